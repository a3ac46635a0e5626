#pragma once
// One storage read: the request (file, region, key text, steps), a completion
// event, a failure flag and the processed bytes. The storage engine's read,
// decipher and inflate threads fill it; loaders poll it once per update
// without waiting. While a read runs the reader holds itself, so a caller may
// let go early.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSync.h"
#include "engine/resource/QorSStorageEng.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QorFile;

class QorSStorageEng::QorReader : public QorTSharedInstanceAtomic<QorReader> {
public:
    using SPtr = QorTSharedPointer<QorReader>;
    class QorReadTask; // the read step and the state one request shares

    // A reader with no request; it is done only once completed by hand.
    QorReader();
    // A request; start begins it. Step flags: bit 0 deciphers, bit 1 inflates.
    QorReader(int32_t location, const char* path, int32_t stepFlags, const char* key, uint32_t offset,
              uint32_t size);
    ~QorReader() override;
    QorReader(const QorReader&) = delete;
    QorReader& operator=(const QorReader&) = delete;

    // Begins (or begins again) the read on the storage threads, creating the
    // storage engine when none exists.
    void start();
    // A done reader reads its whole file again; a running one is left alone.
    void reload();

    // True once the read and its processing have ended or failed.
    bool isDone() const { return mDone.isSet(); }
    // Waits for completion; timeoutMs < 0 waits without limit. True when done.
    bool wait(int32_t timeoutMs = -1) const { return mDone.wait(timeoutMs); }
    // True when the file, a block of the region or its zlib stream could not
    // be read; read it after isDone.
    bool isFailed() const { return mFailed.load(std::memory_order_acquire) != 0; }
    // True when the file's modification time differs from the one the last read saw.
    bool isModified() const;
    // A new reference to the processed bytes (null before the read, after a
    // failed first read, or after releaseBuffer).
    QorSharedBuffer::SPtr getBuffer() const;
    // The lengths of stream handed to the inflater, piece by piece, in the last inflated read.
    const std::vector<uint32_t>& getInflatePieces() const { return mInflatePieces; }

    // Completion by hand, for readers without a request: the buffer first, then the completion.
    void setBuffer(QorSharedBuffer* buffer);
    void complete();
    void fail();

    // Drops the reader's own reference; the bytes live on with their other holders.
    void releaseBuffer();

private:
    friend class QorReadTask;
    friend class QorSStorageEng;

    // Ends the read of `task` (once): publishes the outcome, drops the file,
    // the task and the self reference, then signals done.
    void completeRead(QorReadTask* task, bool failed, QorSharedBuffer::SPtr result,
                      std::vector<uint32_t> pieces);
    // Ends every read still in progress as failed (engine shutdown, threads joined).
    static void endAllReads();

    QorSyncEvent mDone{false};
    std::atomic<uint8_t> mFailed{0};
    QorSharedBuffer::SPtr mBuffer;
    SPtr mSelf;
    QorTSharedPointer<QorReadTask> mCurrentTask;
    std::shared_ptr<QorFile> mFile;
    std::atomic<int64_t> mModificationTime{0};
    std::vector<uint32_t> mInflatePieces;

    std::string mPath;
    int32_t mLocation = 0;
    std::string mKey;
    int32_t mStepFlags = 0;
    uint32_t mOffset = 0;
    uint32_t mSize = 0;
};
