#include "engine/resource/QorWriter.h"

#include "engine/platform/Platform.h"
#include "engine/resource/QorFile.h"

#include <cstring>
#include <string_view>

QorSStorageEng::QorWriter::QorWriter(int32_t location, const char* path, const void* bytes, uint32_t size)
    : mPath(path ? path : ""), mLocation(location), mData(new QorSharedBuffer(size)) {
    if (size != 0 && bytes) std::memcpy(mData->getData(), bytes, size);
}

QorSStorageEng::QorWriter::~QorWriter() = default;

void QorSStorageEng::QorWriter::start() {
    mFailed.store(0, std::memory_order_release);
    mFinished.store(0, std::memory_order_release);
    QorThread::SPtr thread(new QorThread(&QorWriter::run, &QorWriter::onThreadEnd, this, 7));
    {
        QorSharedInstanceLock lock;
        mSelf = this;
        mThread = thread;
    }
    if (!thread->start()) {
        // No thread: end as its end hook would.
        mFailed.store(1, std::memory_order_release);
        onThreadEnd(this);
    }
}

bool QorSStorageEng::QorWriter::run(void* user) {
    auto* writer = static_cast<QorWriter*>(user);
    const std::string path = buildFilePath(writer->mPath, writer->mLocation);
    const std::string_view bytes(reinterpret_cast<const char*>(writer->mData->getData()),
                                 writer->mData->getSize());
    if (path.empty() || !platform::writeFileAtomic(path, bytes))
        writer->mFailed.store(1, std::memory_order_release);
    return true;
}

void QorSStorageEng::QorWriter::onThreadEnd(void* user) {
    auto* writer = static_cast<QorWriter*>(user);
    writer->mFinished.store(1, std::memory_order_release);
    SPtr self;
    QorSharedInstanceLock lock;
    self = std::move(writer->mSelf);
    // The writer may die here, on its own thread; its thread object lives until the thread ends.
    self.reset();
}
