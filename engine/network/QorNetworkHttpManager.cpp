#include "engine/network/QorNetworkHttpManager.h"

#include "engine/runtime/QorSApplication.h"

#include <curl/curl.h>

#include <algorithm>
#include <vector>

namespace {

uint32_t gMaxBodySize = QorNetworkHttpManager::kDefaultMaxBodySize;

} // namespace

QorNetworkHttpShare::~QorNetworkHttpShare() {
    if (mHandle) curl_share_cleanup(mHandle);
}

QorNetworkHttpManager::QorNetworkHttpManager() {
    startTransfers();
}

QorNetworkHttpManager::~QorNetworkHttpManager() {
    if (mPopTask) mPopTask->end();
    if (mUpdateTask) mUpdateTask->end();
    // Callers poll their requests: none may wait for a manager that has gone.
    RequestList sent;
    sent.swap(mSentList);
    for (const QorNetworkHttpRequest::SPtr& request : sent) {
        if (!request->isFinished()) request->complete();
    }
    stopTransfers();
    // Requests may die here; they find their handles already out of the transfer set.
    {
        QorScopedLock lock(&mIncomingLock);
        mIncomingQueue.clear();
    }
    sent.clear();
    mPopTask.reset();
    mUpdateTask.reset();
}

void QorNetworkHttpManager::setMaxBodySize(uint32_t size) {
    gMaxBodySize = size;
}

uint32_t QorNetworkHttpManager::getMaxBodySize() {
    return gMaxBodySize;
}

QorNetworkHttpShare::SPtr QorNetworkHttpManager::getShareHandle() {
    QorNetworkHttpManager* manager = create();
    if (!manager->mReady) manager->startTransfers();
    return manager->mShare;
}

void QorNetworkHttpManager::startTransfers() {
    if (mReady) return;
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return;
    mTransferSet = curl_multi_init();
    CURLSH* share = curl_share_init();
    if (share) {
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        mShare = new QorNetworkHttpShare(share);
    }
    if (mTransferSet && share) {
        mReady = 1;
        return;
    }
    // Half a start is undone, so the next attempt starts from nothing.
    mShare.reset();
    if (mTransferSet) curl_multi_cleanup(mTransferSet);
    mTransferSet = nullptr;
    curl_global_cleanup();
}

// Every handle leaves the transfer set first: libcurl does not free a set
// that still holds handles. The share handle lives on in the handles made
// with it; the next start makes a new one.
void QorNetworkHttpManager::stopTransfers() {
    for (CURL* handle : mTransferHandles) curl_multi_remove_handle(mTransferSet, handle);
    mTransferHandles.clear();
    // Emptied through a local list: a request that dies here takes itself out of the active list.
    RequestList released;
    released.swap(mActiveList);
    released.splice(released.end(), mRetireList);
    released.clear();
    resetSlots();
    if (mTransferSet) curl_multi_cleanup(mTransferSet);
    mTransferSet = nullptr;
    mShare.reset();
    if (mReady) curl_global_cleanup();
    mReady = 0;
}

size_t QorNetworkHttpManager::getIncomingCount() {
    QorScopedLock lock(&mIncomingLock);
    return mIncomingQueue.size();
}

void QorNetworkHttpManager::attachTask(QorTask* task) {
    if (QorSApplication* app = QorSApplication::getInstance()) app->addTask(task);
}

void QorNetworkHttpManager::addRequest(const QorNetworkHttpRequest::SPtr& request) {
    mSentList.push_back(request);
    {
        QorScopedLock lock(&mIncomingLock);
        mIncomingQueue.push_back(request);
    }
    if (!mReady) startTransfers();
    if (!mUpdateTaskRunning && QorSApplication::getInstance()) {
        mUpdateTask = new QorNetworkHttpManagerUpdateTask();
        attachTask(mUpdateTask.get());
        mUpdateTaskRunning = 1;
    }
    if (mPopTask.isNull()) {
        mLastPopTime = mClock.getElapsed();
        mPopTask = new QorNetworkHttpManagerRequestPopTask();
        attachTask(mPopTask.get());
    }
}

bool QorNetworkHttpManager::isSlotFree(uint32_t index) const {
    return !mSlotHandles[index] || mSlotRequests[index].isNull();
}

bool QorNetworkHttpManager::startTransfer(QorNetworkHttpRequest* request) {
    CURL* handle = request->mHandle;
    int32_t found = -1;
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        if (mSlotHandles[i] == handle) {
            found = static_cast<int32_t>(i);
            break;
        }
    }
    if (found >= 0 && !mSlotRequests[found].isNull()) {
        // Refused with a code, so the request is completed as failed rather than waiting forever.
        request->mAddResult = CURLM_ADDED_ALREADY;
        return false;
    }
    int32_t slot = found;
    for (uint32_t i = 0; slot < 0 && i < kSlotCount; ++i) {
        if (isSlotFree(i)) slot = static_cast<int32_t>(i);
    }
    const CURLMcode result = !handle        ? CURLM_BAD_EASY_HANDLE
                             : slot < 0     ? CURLM_INTERNAL_ERROR
                             : mTransferSet ? curl_multi_add_handle(mTransferSet, handle)
                                            : CURLM_BAD_HANDLE;
    request->mAddResult = result;
    if (result != CURLM_OK) return false;
    mTransferHandles.push_back(handle);
    // The running count is the number of slots holding a handle.
    if (!mSlotHandles[slot]) ++mRunningCount;
    mSlotHandles[slot] = handle;
    mSlotRequests[slot] = request;
    request->mElapsedTime = 0.0f;
    request->mIdleTime = 0.0f;
    {
        QorScopedLock lock(&request->mLock);
        request->mDone = 0;
    }
    request->mFinished = 0;
    return true;
}

void QorNetworkHttpManager::removeFromTransferSet(CURL* handle) {
    auto found = std::find(mTransferHandles.begin(), mTransferHandles.end(), handle);
    if (found == mTransferHandles.end()) return;
    curl_multi_remove_handle(mTransferSet, handle);
    mTransferHandles.erase(found);
}

void QorNetworkHttpManager::dropTransfer(CURL* handle) {
    if (!handle) return;
    removeFromTransferSet(handle);
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        if (mSlotHandles[i] != handle) continue;
        mSlotHandles[i] = nullptr;
        mSlotRequests[i].reset();
        if (mRunningCount) --mRunningCount;
    }
    mActiveList.remove_if(
        [handle](const QorNetworkHttpRequest::SPtr& request) { return request->mHandle == handle; });
}

void QorNetworkHttpManager::performTransfers() {
    if (!mTransferSet || mActiveList.empty()) return;
    int running = -1;
    curl_multi_perform(mTransferSet, &running);
    // The messages are always read: a transfer left running after its
    // time-out may finish while the active ones still run, and its slot is
    // wanted back.
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(mTransferSet, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with the removal: both are read first.
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        removeFromTransferSet(handle);
        for (uint32_t i = 0; i < kSlotCount; ++i) {
            if (mSlotHandles[i] != handle) continue;
            if (QorNetworkHttpRequest* request = mSlotRequests[i].get()) {
                QorScopedLock lock(&request->mLock);
                request->mDone = 1;
                request->mTransferResult = result;
            }
            mSlotHandles[i] = nullptr;
            mSlotRequests[i].reset();
            // Only a slot counted as running is taken off: after a slot reset the count is already 0.
            if (mRunningCount) --mRunningCount;
            break;
        }
    }
}

bool QorNetworkHttpManager::popRequests() {
    if (!mUpdateTaskRunning) return true;
    {
        // Requests beyond the running limit wait in the queue for a later step.
        QorScopedLock lock(&mIncomingLock);
        while (!mIncomingQueue.empty() && mRunningCount < kSlotCount) {
            QorNetworkHttpRequest::SPtr request = std::move(mIncomingQueue.front());
            mIncomingQueue.pop_front();
            // Completed while it waited (its time-out ran out): nothing to start.
            if (request->getState() != QorNetworkHttpRequest::kStateSent) continue;
            if (startTransfer(request.get()))
                mActiveList.push_back(std::move(request));
            else
                mRetireList.push_back(std::move(request));
        }
    }
    const float now = mClock.getElapsed();
    const float step = now - mLastPopTime;
    mLastPopTime = now;
    for (const QorNetworkHttpRequest::SPtr& request : mActiveList) {
        request->mElapsedTime += step;
        request->mIdleTime += step;
    }
    performTransfers();
    for (auto it = mActiveList.begin(); it != mActiveList.end();) {
        if ((*it)->isOver()) {
            mRetireList.push_back(std::move(*it));
            it = mActiveList.erase(it);
        } else {
            ++it;
        }
    }
    mRetireList.clear();
    return mActiveList.empty() && getIncomingCount() == 0;
}

void QorNetworkHttpManager::resetSlots() {
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        mSlotHandles[i] = nullptr;
        mSlotRequests[i].reset();
    }
    mRunningCount = 0;
}

void QorNetworkHttpManager::popTaskEnded(QorTask* task) {
    if (mPopTask.get() == task) mPopTask.reset();
    resetSlots();
}

bool QorNetworkHttpManager::updateStep() {
    if (mSentList.empty()) {
        mUpdateTaskRunning = 0;
        stopTransfers();
        return true;
    }
    // The engine's frame is 1/60 s at speed 1.
    QorSApplication* app = QorSApplication::getInstance();
    const float step = app ? app->speed / 60.0f : 0.0f;
    const RequestList sent = mSentList;
    std::vector<QorNetworkHttpRequest*> completed;
    for (const QorNetworkHttpRequest::SPtr& request : sent) {
        request->mElapsedTime += step;
        request->mIdleTime += step;
        if (request->isOver()) {
            request->complete();
            completed.push_back(request.get());
        }
    }
    mSentList.remove_if([&completed](const QorNetworkHttpRequest::SPtr& request) {
        return std::find(completed.begin(), completed.end(), request.get()) != completed.end();
    });
    return false;
}

bool QorNetworkHttpManager::QorNetworkHttpManagerRequestPopTask::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    for (;;) {
        {
            QorNetworkHttpManager* manager = QorNetworkHttpManager::getInstance();
            if (!manager || manager->popRequests()) break;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (QorNetworkHttpManager* manager = QorNetworkHttpManager::getInstance()) manager->popTaskEnded(this);
    CO_END;
}

bool QorNetworkHttpManager::QorNetworkHttpManagerUpdateTask::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    // The first step only sets up.
    CO_SLEEP(0);
    for (;;) {
        {
            QorNetworkHttpManager* manager = QorNetworkHttpManager::getInstance();
            if (!manager || manager->updateStep()) break;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    // Also when the task is torn down from outside: the next request starts a new one.
    if (QorNetworkHttpManager* manager = QorNetworkHttpManager::getInstance()) {
        if (manager->mUpdateTask.get() == this) manager->mUpdateTaskRunning = 0;
    }
    CO_END;
}
