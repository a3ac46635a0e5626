#include "engine/resource/QorSStorageEng.h"

#include "engine/resource/QorFile.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorWriter.h"
#include "engine/runtime/QorTaskThread.h"

#include <atomic>

namespace {

std::atomic<bool> sStopping{false};

} // namespace

QorSStorageEng::QorSStorageEng() {
    sStopping.store(false);
    mReadThread = new QorTaskThread();
    mDecipherThread = new QorTaskThread();
    mInflateThread = new QorTaskThread();
    mReadThread->start();
    mDecipherThread->start();
    mInflateThread->start();
}

QorSStorageEng::~QorSStorageEng() {
    // Steps blocked in a wait see the flag within one poll and return.
    sStopping.store(true);
    mReadThread->stop();
    mDecipherThread->stop();
    mInflateThread->stop();
    mReadThread->join();
    mDecipherThread->join();
    mInflateThread->join();
    // Reads still queued or cut short end as failed, so nobody waits for them.
    QorReader::endAllReads();
    std::shared_ptr<QorFile> cached;
    {
        QorSharedInstanceLock lock;
        cached = std::move(mCachedFile);
        mCachedPath.clear();
    }
    mInflateThread.reset();
    mDecipherThread.reset();
    mReadThread.reset();
}

bool QorSStorageEng::isStopping() {
    return sStopping.load(std::memory_order_acquire);
}

QorTaskThread* QorSStorageEng::getReadThread() const {
    return mReadThread.get();
}
QorTaskThread* QorSStorageEng::getDecipherThread() const {
    return mDecipherThread.get();
}
QorTaskThread* QorSStorageEng::getInflateThread() const {
    return mInflateThread.get();
}

QorTSharedPointer<QorSStorageEng::QorReader> QorSStorageEng::requestRead(int32_t location, const char* path,
                                                                         int32_t processing, const char* tag,
                                                                         uint32_t offset, uint32_t length) {
    QorReader::SPtr reader(new QorReader(location, path, processing, tag, offset, length));
    reader->start();
    return reader;
}

QorTSharedPointer<QorSStorageEng::QorWriter> QorSStorageEng::requestWrite(int32_t location, const char* path,
                                                                          const void* bytes, uint32_t size) {
    QorWriter::SPtr writer(new QorWriter(location, path, bytes, size));
    writer->start();
    return writer;
}

void QorSStorageEng::setKeepFileOpen(bool keep) {
    std::shared_ptr<QorFile> dropped;
    QorSharedInstanceLock lock;
    mKeepFileOpen = keep;
    if (!keep) {
        dropped = std::move(mCachedFile);
        mCachedPath.clear();
    }
}

std::shared_ptr<QorFile> QorSStorageEng::getFile(const std::string& path, int32_t location) {
    {
        QorSharedInstanceLock lock;
        if (mKeepFileOpen && mCachedFile && mCachedPath == path && mCachedLocation == location)
            return mCachedFile;
    }
    auto file = std::make_shared<QorFile>(path, location, kFileModeRead);
    QorSharedInstanceLock lock;
    if (mKeepFileOpen && !file->isClosed()) {
        mCachedFile = file;
        mCachedPath = path;
        mCachedLocation = location;
    }
    return file;
}
