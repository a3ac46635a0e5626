#include "engine/resource/QorLoadTask.h"

#include "engine/resource/QorFile.h"
#include "engine/resource/QorResUpdaterLoadBin.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"

#include <cstdio>

namespace {

// A read that does not end within one poll is waited for again, unless the
// file engine shuts down meanwhile.
constexpr int32_t kReadPollMs = 50;

} // namespace

QorConstrutTaskRoot::QorConstrutTaskRoot() = default;
QorConstrutTaskRoot::~QorConstrutTaskRoot() = default;

QorLoadTask::QorLoadTask(QorSFileEng* engine, const tFileTableWin* table, QorConstrutTaskRoot* root)
    : mEngine(engine), mTable(table), mRoot(root) {}

QorLoadTask::~QorLoadTask() = default;

std::string QorLoadTask::makeKeyText(uint32_t id, const std::string& packageName) {
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%08x/", id);
    return digits + packageName;
}

void QorLoadTask::addContainer(QorSFileEng::QorResContainer* container) {
    if (!container || !mTable) return;
    for (uint32_t id : container->getKeys()) {
        const tFileTableWin::QorRecord entry = mEngine->findEntry(id);
        if (!entry) continue;
        const uint32_t index = mTable->indexOf(entry);
        // An alias or a name template stands for one file, however its is-file byte reads.
        if (entry.isFile() || entry.isAlias() || entry.isSuffix()) {
            addFile(index, entry, container);
            continue;
        }
        // Every file below the folder, sub-folders' files included.
        for (uint32_t below = index + 1; below < mTable->size(); ++below) {
            const tFileTableWin::QorRecord file = mTable->get(below);
            if (file.getDepth() <= entry.getDepth()) break;
            if (file.isFile()) addFile(below, file, container);
        }
    }
}

void QorLoadTask::addFile(uint32_t index, tFileTableWin::QorRecord requested,
                          QorSFileEng::QorResContainer* container) {
    const tFileTableWin::QorRecord stored = mEngine->resolveEntry(requested.getKey());
    // An alias or template that names nothing, or names a folder, has no bytes to read.
    if (!stored || !stored.isFile()) return;

    QorRes::SPtr pooled;
    if (QorSResPool* pool = QorSResPool::getInstance()) {
        QorSharedInstanceLock lock;
        pooled = pool->find(stored.getKey());
    }
    if (pooled) {
        if (requested.data() != stored.data())
            QorSResPool::getInstance()->bindKey(requested.getKey(), pooled.get());
        container->addResource(pooled.get());
        return;
    }
    if (mFiles.count(index)) return; // read once, for the container that asked first
    QorLoadFileRecord& record = mFiles[index];
    record.mRequested = requested;
    record.mStored = stored;
    record.mContainer = container;
    container->addPending();
    mEngine->addBytesRequested(stored.getSize());
}

bool QorLoadTask::update() {
    const std::string packageName = mEngine->getPackageName();
    // Reads in table order mostly follow each other in one stored file.
    QorSStorageEng* storage = QorSStorageEng::getInstance();
    if (storage) storage->setKeepFileOpen(true);

    for (auto& [index, record] : mFiles) {
        const tFileTableWin::QorRecord stored = record.mStored;
        if (stored.getSize() == 0) {
            // A region of no bytes: a read of size 0 would take the whole stored file.
            QorSStorageEng::QorReader::SPtr empty(new QorSStorageEng::QorReader());
            empty->setBuffer(QorSharedBuffer::SPtr(new QorSharedBuffer(0)).get());
            empty->complete();
            record.mReader = empty;
            continue;
        }
        const std::string key = makeKeyText(stored.getKey(), packageName);
        const std::string path = mTable->getStoragePath(stored);
        record.mReader =
            QorSStorageEng::requestRead(LOCATION_RESOURCE_COMMON, path.c_str(), stored.isCompressed() ? 3 : 1,
                                        key.c_str(), stored.getOffset(), stored.getSize());
    }

    for (auto& [index, record] : mFiles) {
        if (!record.mReader) continue;
        while (!record.mReader->wait(kReadPollMs))
            if (mEngine->isStopping()) {
                if (storage) storage->setKeepFileOpen(false);
                return true;
            }
        QorLoadCompleteTask::SPtr complete(new QorLoadCompleteTask(record));
        mEngine->postCompletion(complete.get(), mRoot.get());
    }

    if (storage) storage->setKeepFileOpen(false);
    return true;
}

QorLoadCompleteTask::QorLoadCompleteTask(const QorLoadFileRecord& record) : mRecord(record) {}
QorLoadCompleteTask::~QorLoadCompleteTask() = default;

QorRes::SPtr QorLoadCompleteTask::createResource(QorSFileEng::QorResContainer* container, uint32_t kind,
                                                 uint32_t id, QorSharedBuffer* buffer) {
    QorSFileEng* engine = QorSFileEng::getInstance();
    QorRes::SPtr res;
    if (const QorResKindHandler* handler = engine ? engine->findHandler(kind) : nullptr) {
        res = (*handler)(id, buffer);
    } else {
        QorTSharedPointer<QorResUpdaterLoadBin> loader(new QorResUpdaterLoadBin(id, buffer));
        res = loader->getResource();
    }
    if (res && container) container->addResource(res.get());
    return res;
}

bool QorLoadCompleteTask::update() {
    if (mRan) return true;
    mRan = 1;
    QorSFileEng* engine = QorSFileEng::getInstance();
    const tFileTableWin::QorRecord stored = mRecord.mStored;
    QorSharedBuffer::SPtr buffer;
    if (mRecord.mReader && !mRecord.mReader->isFailed()) buffer = mRecord.mReader->getBuffer();
    if (mRecord.mReader) mRecord.mReader->releaseBuffer();

    QorRes::SPtr res =
        createResource(mRecord.mContainer.get(), stored.getKind(), stored.getKey(), buffer.get());
    if (res && mRecord.mRequested.data() != stored.data())
        if (QorSResPool* pool = QorSResPool::getInstance())
            pool->bindKey(mRecord.mRequested.getKey(), res.get());
    res.reset();
    buffer.reset();

    if (mRecord.mContainer) mRecord.mContainer->removePending();
    if (engine) engine->onFileDone(stored.getSize());
    mRecord = {};
    return true;
}

QorLoadCompleteCallTask::QorLoadCompleteCallTask() = default;
QorLoadCompleteCallTask::~QorLoadCompleteCallTask() = default;

CO_FUNC(QorLoadCompleteCallTask, main) {
    CO_BEGIN(main);
    for (;;) {
        if (QorSFileEng* engine = QorSFileEng::getInstance()) {
            if (engine->runPostedCompletions()) break;
        } else {
            break;
        }
        CO_SLEEP(0);
    }
    CO_END;
}
