#pragma once
// One storage write: the writer keeps its own copy of the bytes and stores
// them on a thread of its own through a temporary file and a rename, so an
// interrupted write never leaves a half-written file.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorThread.h"
#include "engine/resource/QorSStorageEng.h"

#include <atomic>
#include <cstdint>
#include <string>

class QorSStorageEng::QorWriter : public QorTSharedInstanceAtomic<QorWriter> {
public:
    using SPtr = QorTSharedPointer<QorWriter>;

    // Copies `size` bytes; start begins the write.
    QorWriter(int32_t location, const char* path, const void* bytes, uint32_t size);
    ~QorWriter() override;
    QorWriter(const QorWriter&) = delete;
    QorWriter& operator=(const QorWriter&) = delete;

    // Clears both flags and stores the bytes on a new thread.
    void start();
    // Set once the thread has ended, whatever the outcome.
    bool isFinished() const { return mFinished.load(std::memory_order_acquire) != 0; }
    // Final once isFinished: the path could not be resolved or the file not written.
    bool isFailed() const { return mFailed.load(std::memory_order_acquire) != 0; }

private:
    static bool run(void* writer);
    static void onThreadEnd(void* writer);

    SPtr mSelf;
    std::string mPath;
    int32_t mLocation;
    QorSharedBuffer::SPtr mData;
    QorThread::SPtr mThread;
    std::atomic<uint8_t> mFailed{0};
    std::atomic<uint8_t> mFinished{0};
};
