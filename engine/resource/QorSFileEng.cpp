#include "engine/resource/QorSFileEng.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorThread.h"
#include "engine/resource/QorLoadTask.h"
#include "engine/resource/QorResContainer.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTaskThread.h"

QorSFileEng::QorSFileEng()
    : mLoaderThread(new QorTaskThread()), mConstructLock(new QorCriticalSection),
      mConstructPosted(new QorSyncEvent(false)) {
    mLoaderThread->start();
    registerBuiltInKinds();
}

QorSFileEng::~QorSFileEng() {
    // A load task waiting for a read sees the flag within one poll and gives up.
    mStopping.store(true, std::memory_order_release);
    mLoaderThread->stop();
    mLoaderThread->join();
    mLoaderThread.reset();
    {
        std::lock_guard<std::mutex> lock(mPostLock);
        mPosted.clear();
    }
    mWaiting.clear();
    mQueue.clear();
    delete mConstructLock;
    mConstructLock = nullptr;
    delete mConstructPosted;
    mConstructPosted = nullptr;
}

void QorSFileEng::registerHandler(const char* extension, QorResKindHandler handler) {
    mHandlers[calcNameHash(extension)] = std::move(handler);
}

const QorResKindHandler* QorSFileEng::findHandler(uint32_t kind) const {
    auto it = mHandlers.find(kind);
    return it == mHandlers.end() ? nullptr : &it->second;
}

void QorSFileEng::setVariable(const char* name, const char* value, const char* alternative) {
    QorVariable& variable = mVariables[calcNameHash(name)];
    variable.mValue = value;
    if (alternative) variable.mAlternative = alternative;
}

void QorSFileEng::setPackageName(const char* name) {
    std::lock_guard<std::mutex> lock(mPackageLock);
    mPackageName = name;
}

std::string QorSFileEng::getPackageName() const {
    std::lock_guard<std::mutex> lock(mPackageLock);
    return mPackageName.getText();
}

tFileTableWin::QorRecord QorSFileEng::findEntry(uint32_t id) const {
    return mFileTable ? mFileTable->getByLabelHash(id) : tFileTableWin::QorRecord();
}

tFileTableWin::QorRecord QorSFileEng::resolveEntry(uint32_t id) {
    tFileTableWin::QorRecord entry = findEntry(id);
    if (entry && entry.isAlias()) entry = findEntry(entry.getLinkKey());
    if (!entry || !entry.isSuffix()) return entry;

    const QorVariable& variable = getVariable(entry.getLinkKey());
    const char* format = mFileTable->getPath(entry);
    std::string name;
    if (tFileTableWin::formatSuffixName(format, variable.mValue.getText(), name))
        if (tFileTableWin::QorRecord found = findEntry(calcNameHash(name.c_str()))) return found;
    if (tFileTableWin::formatSuffixName(format, variable.mAlternative.getText(), name))
        return findEntry(calcNameHash(name.c_str()));
    return {};
}

void QorSFileEng::queueContainer(QorResContainer* container) {
    if (container) mQueue.emplace_back(container);
}

void QorSFileEng::loadQueued(bool async) {
    ContainerList containers(mQueue.begin(), mQueue.end());
    mQueue.clear();
    startLoad(std::move(containers), async, nullptr);
}

void QorSFileEng::loadContainer(QorResContainer* container, bool async) {
    if (!container) return;
    startLoad({QorTSharedPointer<QorResContainer>(container)}, async, container);
}

bool QorSFileEng::isLoading() const {
    return isBatchRunning() || !mWaiting.empty();
}

void QorSFileEng::startLoad(ContainerList containers, bool async, QorResContainer* single) {
    // Without an application's task tree nothing would run the completions.
    QorSApplication* app = QorSApplication::getInstance();
    if (async && !(app && app->rootTask)) async = false;
    if (isLoading()) {
        // Starting now would move the batch base under the running load.
        if (async) {
            // Held pending while in line, so a caller polling the container waits too.
            for (const auto& container : containers) container->addPending();
            mWaiting.push_back({std::move(containers)});
            return;
        }
        finishRunning();
    }
    runLoad(containers, async, single);
}

void QorSFileEng::runLoad(const ContainerList& containers, bool async, QorResContainer* single) {
    QorTSharedPointer<QorConstrutTaskRoot> root(async ? nullptr : new QorConstrutTaskRoot());
    QorLoadTask::SPtr task(new QorLoadTask(this, mFileTable, root.get()));
    mBatchBase = mBytesRequested;
    for (const auto& container : containers) task->addContainer(container.get());
    mLoaderThread->addRoot(task.get());
    task.reset();
    if (async) {
        QorSApplication* app = QorSApplication::getInstance();
        if (!mCalling && app) {
            mCalling = true;
            app->addTask(new QorLoadCompleteCallTask());
        }
        return;
    }

    // The waiting thread builds the resources itself. Between completions it
    // sleeps until the loader thread posts the next one (a bounded wait):
    // polling with yields took processor time from the storage threads.
    auto running = [&] { return single ? single->getPendingCount() != 0 : isBatchRunning(); };
    while (running()) {
        mConstructPosted->reset();
        {
            QorScopedLock lock(mConstructLock);
            root->updateTree();
        }
        if (running()) mConstructPosted->wait(1);
    }
}

void QorSFileEng::finishRunning() {
    while (isLoading()) {
        runPostedCompletions();
        QorThread::sleep(0);
    }
}

bool QorSFileEng::runPostedCompletions() {
    for (;;) {
        QorTSharedPointer<QorLoadCompleteTask> complete;
        {
            std::lock_guard<std::mutex> lock(mPostLock);
            if (mPosted.empty()) break;
            complete = mPosted.front();
            mPosted.pop_front();
        }
        complete->update();
    }
    if (isLoading()) return false;
    mCalling = false;
    return true;
}

void QorSFileEng::onFileDone(uint32_t size) {
    mBytesDone += size;
    while (!isBatchRunning() && !mWaiting.empty()) {
        QorWaitingLoad load = std::move(mWaiting.front());
        mWaiting.pop_front();
        for (const auto& container : load.mContainers) container->removePending();
        runLoad(load.mContainers, true, nullptr);
    }
}

void QorSFileEng::postCompletion(QorLoadCompleteTask* complete, QorConstrutTaskRoot* root) {
    if (root) {
        {
            QorScopedLock lock(mConstructLock);
            root->addChild(complete);
        }
        mConstructPosted->set();
        return;
    }
    std::lock_guard<std::mutex> lock(mPostLock);
    mPosted.emplace_back(complete);
}
