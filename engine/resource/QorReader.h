#pragma once
// One storage read as its requester sees it: a completion event, a failure
// flag and the processed bytes. The storage threads fill it; loaders poll it
// once per update without waiting.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorSync.h"

#include <atomic>

class QorSStorageEng::QorReader : public QorTSharedInstanceAtomic<QorReader> {
public:
    using SPtr = QorTSharedPointer<QorReader>;

    QorReader();
    ~QorReader() override;
    QorReader(const QorReader&) = delete;
    QorReader& operator=(const QorReader&) = delete;

    // True once the read and its processing have ended or failed.
    bool isDone() const { return mDone.isSet(); }
    // True when the file could not be opened; read it after isDone.
    bool isFailed() const { return mFailed.load(std::memory_order_acquire) != 0; }
    // A new reference to the processed bytes (null before the read or after
    // releaseBuffer).
    QorSharedBuffer::SPtr getBuffer() const;

    // The storage side: the buffer first, then the completion.
    void setBuffer(QorSharedBuffer* buffer);
    void complete();
    void fail();

    // Drops the reader's own reference; the bytes live on with their other holders.
    void releaseBuffer();

private:
    QorSyncEvent mDone{false};
    std::atomic<uint8_t> mFailed{0};
    QorSharedBuffer::SPtr mBuffer;
};
