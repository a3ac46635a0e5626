#include "engine/resource/QorReader.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorThread.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorFile.h"
#include "engine/runtime/QorTaskNodeAtomic.h"
#include "engine/runtime/QorTaskThread.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

namespace {

// Steps wait this long at most before they look again for a failed request or
// a shutdown.
constexpr int32_t kPollMs = 20;

// Deflate cannot expand its input by more than about 1032 to 1, so a larger
// stated length marks a damaged size word rather than a buffer worth allocating.
constexpr uint64_t kMaxInflateRatio = 1100;

inline void relaxProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// A producing step's pacing: its chunk count, written before its event is set.
struct QorStage {
    std::atomic<int32_t> mChunks{0};
    QorSyncEvent mEvent{false};

    void deliver() {
        mChunks.fetch_add(1, std::memory_order_release);
        mEvent.set();
    }
    // Waits until more than `seen` chunks are delivered or `stop()` holds; true
    // when a chunk is there. The event is reset only after a wake, and the
    // count is tested again after that, so no delivery is lost. Meanwhile
    // `help()` may take on work of the producer's; it returns whether it did.
    template <class Stop, class Help> bool awaitChunk(int32_t seen, Stop stop, Help help) {
        while (mChunks.load(std::memory_order_acquire) == seen) {
            if (stop()) return false;
            if (help()) continue;
            if (mEvent.wait(kPollMs)) mEvent.reset();
        }
        return true;
    }
    template <class Stop> bool awaitChunk(int32_t seen, Stop stop) {
        return awaitChunk(seen, stop, [] { return false; });
    }
};

// One chunk's deciphering, shared with a step that would otherwise wait for it
// (the inflate step): the decipher step publishes the chunk's plan, and
// everyone at hand claims its passes from one counter. Items below kBlocks sum
// a block, the others decipher one; whoever sums last joins the sums.
class QorSharedDecipher {
public:
    // Shorter chunks are not worth the hand-over.
    static constexpr uint32_t kShareMin = 64 << 10;

    // The decipher step: deciphers the range with whoever helps and returns
    // the state after it. `wake` is set once the work is published.
    uint64_t run(uint64_t state, uint8_t* bytes, uint32_t count, uint64_t firstIndex, QorSyncEvent& wake) {
        if (count < kShareMin) {
            QorDecipherPlan plan;
            plan.init(state, bytes, count, firstIndex);
            return plan.run();
        }
        mPlan.init(state, bytes, count, firstIndex, kBlocks);
        mSummed.store(0, std::memory_order_relaxed);
        mDeciphered.store(0, std::memory_order_relaxed);
        mJoined.store(false, std::memory_order_relaxed);
        mNext.store(0, std::memory_order_release);
        wake.set();
        while (work()) {
        }
        // Blocks taken by a helper are finished by it.
        while (mDeciphered.load(std::memory_order_acquire) != kBlocks) relaxProcessor();
        return mEnd;
    }

    // Any thread: takes items of the published range until none is left; true
    // when it did any.
    bool help() {
        bool did = false;
        while (work()) did = true;
        return did;
    }

private:
    static constexpr int kBlocks = QorDecipherPlan::kMaxBlocks;
    static constexpr int kItems = 2 * kBlocks;

    bool work() {
        // Looked at first, so idle helpers leave the counter alone.
        if (mNext.load(std::memory_order_relaxed) >= kItems) return false;
        const int item = mNext.fetch_add(1, std::memory_order_acq_rel);
        if (item >= kItems) return false;
        if (item < kBlocks) {
            mPlan.sum(item);
            if (mSummed.fetch_add(1, std::memory_order_acq_rel) + 1 == kBlocks) {
                mPlan.join();
                mJoined.store(true, std::memory_order_release);
            }
            return true;
        }
        // The last sum is in someone's hands.
        while (!mJoined.load(std::memory_order_acquire)) relaxProcessor();
        const int block = item - kBlocks;
        const uint64_t end = mPlan.decipher(block);
        if (block == kBlocks - 1) mEnd = end;
        mDeciphered.fetch_add(1, std::memory_order_release);
        return true;
    }

    QorDecipherPlan mPlan;
    uint64_t mEnd = 0;
    std::atomic<int> mNext{kItems};
    std::atomic<int> mSummed{0};
    std::atomic<int> mDeciphered{0};
    std::atomic<bool> mJoined{false};
};

} // namespace

class QorDecryptTask;
class QorInflateTask;

class QorSStorageEng::QorReader::QorReadTask : public QorTaskNodeAtomic {
public:
    using SPtr = QorTSharedPointer<QorReadTask>;

    explicit QorReadTask(QorReader* reader);
    ~QorReadTask() override;
    bool update() override;

    // Ends the request once; later calls do nothing.
    // The result is handed over, so no step still holds the bytes once the reader is done.
    void finish(bool failed, QorSharedBuffer::SPtr result, std::vector<uint32_t> pieces = {});
    // The stored bytes, null once the request has ended.
    QorSharedBuffer::SPtr takeBuffer() const {
        QorSharedInstanceLock lock;
        return mBuffer;
    }
    bool hasEnded() const { return mEnded.load(std::memory_order_acquire); }
    bool shouldStop() const { return hasEnded() || QorSStorageEng::isStopping(); }

    QorReader::SPtr mReader;
    QorTSharedPointer<QorDecryptTask> mDecrypt;
    QorTSharedPointer<QorInflateTask> mInflate;
    // Copied from the reader when the task is made; the caller may restart it.
    std::string mPath;
    int32_t mLocation;
    std::string mKey;
    int32_t mStepFlags;
    uint32_t mOffset;
    uint32_t mSize;
    // Made by the read step before any chunk is delivered.
    QorSharedBuffer::SPtr mBuffer;
    std::atomic<uint32_t> mReadTotal{0};
    QorStage mStage;

private:
    friend class QorSStorageEng::QorReader;
    std::atomic<bool> mEnded{false};
    // The task's place among the requests still running; guarded by the registry lock.
    std::list<SPtr>::iterator mEntry;
    bool mRegistered = false;
};

namespace {

using QorReadTask = QorSStorageEng::QorReader::QorReadTask;

// Both outlive the program's static objects: a reader thread still running
// at exit may finish a request after they would have been destroyed.
std::mutex& registryLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
// Requests that have not ended, so shutdown can end them.
std::list<QorReadTask::SPtr>& registry() {
    static auto* list = new std::list<QorReadTask::SPtr>;
    return *list;
}

} // namespace

class QorDecryptTask : public QorTaskNodeAtomic {
public:
    explicit QorDecryptTask(QorReadTask* read) : mRead(read) {}
    ~QorDecryptTask() override = default;

    bool update() override {
        QorReadTask* read = mRead.get();
        auto stop = [read] { return read->shouldStop(); };
        QorSharedBuffer::SPtr buffer = read->takeBuffer();
        if (!buffer) return true;
        mCursor.init(read->mKey, buffer->getData(), buffer->getSize());
        for (;;) {
            if (!read->mStage.awaitChunk(mStage.mChunks.load(), stop)) {
                mStage.mEvent.set();
                return true;
            }
            const uint64_t state = mShared.run(mCursor.mState, mCursor.mData, mCursor.nextLength(),
                                               mCursor.mIndex, mStage.mEvent);
            const bool last = mCursor.advance(state);
            mStage.deliver();
            if (last) break;
            QorThread::sleep(0);
        }
        if (!(read->mStepFlags & 2)) read->finish(false, std::move(buffer));
        return true;
    }

    QorDecipherCursor mCursor;
    QorReadTask::SPtr mRead;
    QorStage mStage;
    QorSharedDecipher mShared;
};

class QorInflateTask : public QorTaskNodeAtomic {
public:
    QorInflateTask(QorReadTask* read, QorDecryptTask* decrypt) : mRead(read), mDecrypt(decrypt) {
        std::memset(&mStream, 0, sizeof mStream);
        mReady = inflateInit(&mStream) == Z_OK;
    }
    ~QorInflateTask() override {
        if (mReady) inflateEnd(&mStream);
    }

    bool update() override {
        QorReadTask* read = mRead.get();
        // Without deciphering the bytes are ready as soon as they are read.
        QorStage& producer = mDecrypt ? mDecrypt->mStage : read->mStage;
        auto stop = [read] { return read->shouldStop(); };
        // Rather than wait for a chunk, help decipher it.
        QorDecryptTask* decrypt = mDecrypt.get();
        auto help = [decrypt] { return decrypt && decrypt->mShared.help(); };
        QorSharedBuffer::SPtr input = read->takeBuffer();
        if (!input) return true;
        const uint32_t total = input->getSize();
        if (!mReady || total < 4) return fail();
        for (;;) {
            if (!producer.awaitChunk(mPieces, stop, help)) return true;
            const uint64_t chunkEnd = std::min<uint64_t>(uint64_t(mPieces + 1) * kStorageChunkLength, total);
            const uint8_t* bytes = input->getData();
            if (!mStarted) {
                const uint32_t length = loadLE32(bytes);
                if (length > QorSharedBufferBase::kMaxSize ||
                    length > (uint64_t(total) - 4) * kMaxInflateRatio + 64)
                    return fail();
                mOutput = new QorSharedBuffer(length);
                mStream.next_in = const_cast<Bytef*>(bytes + 4);
                mStream.avail_in = 0;
                // zlib wants an output pointer even for an empty output.
                mStream.next_out = length ? mOutput->getData() : &mEmptyOutput;
                mStream.avail_out = length;
                mStarted = true;
            }
            const uint32_t piece = static_cast<uint32_t>(chunkEnd - 4 - mConsumed);
            mConsumed += piece;
            mStream.avail_in += piece;
            const int result = inflate(&mStream, Z_NO_FLUSH);
            ++mPieces;
            mPieceList.push_back(piece);
            const bool last = chunkEnd == total;
            if (result == Z_STREAM_END) {
                // The stream must fill exactly the stated length.
                if (mStream.avail_out != 0) return fail();
                // The stored bytes go first: the reader ends holding only the result.
                input.reset();
                read->finish(false, std::move(mOutput), std::move(mPieceList));
                return true;
            }
            if ((result != Z_OK && result != Z_BUF_ERROR) || last) return fail();
            QorThread::sleep(0);
        }
    }

private:
    bool fail() {
        mRead->finish(true, QorSharedBuffer::SPtr(), std::move(mPieceList));
        return true;
    }

    z_stream mStream;
    bool mReady = false;
    QorReadTask::SPtr mRead;
    QorTSharedPointer<QorDecryptTask> mDecrypt;
    QorSharedBuffer::SPtr mOutput;
    int32_t mPieces = 0;
    uint32_t mConsumed = 0;
    bool mStarted = false;
    Bytef mEmptyOutput = 0;
    std::vector<uint32_t> mPieceList;
};

QorReadTask::QorReadTask(QorReader* reader)
    : mReader(reader), mPath(reader->mPath), mLocation(reader->mLocation), mKey(reader->mKey),
      mStepFlags(reader->mStepFlags), mOffset(reader->mOffset), mSize(reader->mSize) {}

QorReadTask::~QorReadTask() = default;

bool QorReadTask::update() {
    // Finishing drops the registry's reference, and at exit the thread's may
    // already be gone: the step keeps the task alive until it returns.
    const SPtr self(this);
    QorSStorageEng* engine = QorSStorageEng::getInstance();
    if (shouldStop() || !engine) return true;
    std::shared_ptr<QorFile> file = engine->getFile(mPath, mLocation);
    {
        QorSharedInstanceLock lock;
        mReader->mFile = file;
    }
    if (file->isClosed()) {
        finish(true, QorSharedBuffer::SPtr());
        return true;
    }
    int64_t modified = 0;
    if (getFileStatus(mPath, mLocation, modified)) mReader->mModificationTime.store(modified);
    uint32_t size = mSize;
    if (size == 0) {
        const uint32_t length = file->size();
        size = mOffset < length ? length - mOffset : 0;
    }
    // A region past the end of the file fails before its buffer is made, so a
    // damaged table cannot ask for gigabytes.
    if (uint64_t(mOffset) + size > file->size() || !file->seek(mOffset)) {
        finish(true, QorSharedBuffer::SPtr());
        return true;
    }
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(size));
    {
        QorSharedInstanceLock lock;
        mBuffer = buffer;
    }
    QorDecryptTask* decrypt = nullptr;
    QorInflateTask* inflate = nullptr;
    {
        QorSharedInstanceLock lock;
        if (mStepFlags & 1) decrypt = (mDecrypt = new QorDecryptTask(this)).get();
        if (mStepFlags & 2) inflate = (mInflate = new QorInflateTask(this, decrypt)).get();
    }
    // Queued outside the shared-instance lock: a task thread takes its own lock first.
    if (decrypt) engine->getDecipherThread()->addRoot(decrypt);
    if (inflate) engine->getInflateThread()->addRoot(inflate);
    uint32_t remaining = size;
    for (;;) {
        const uint32_t n = std::min(remaining, kStorageChunkLength);
        // A block that comes back short (the region runs past the end of the
        // file) fails the request rather than leaving bytes unread.
        if (n != 0 && !file->read(buffer->getData() + mReadTotal.load(), n)) {
            finish(true, QorSharedBuffer::SPtr());
            break;
        }
        remaining -= n;
        mReadTotal.fetch_add(n, std::memory_order_release);
        mStage.deliver();
        if (remaining == 0) {
            if (mStepFlags == 0) finish(false, std::move(buffer));
            break;
        }
        if (shouldStop()) break;
        QorThread::sleep(0);
    }
    mStage.mEvent.set();
    return true;
}

void QorReadTask::finish(bool failed, QorSharedBuffer::SPtr result, std::vector<uint32_t> pieces) {
    if (mEnded.exchange(true, std::memory_order_acq_rel)) return;
    // Called from any step's thread: the reader's and the registry's
    // references may both go below, before the members are done with.
    const SPtr self(this);
    QorReader::SPtr reader;
    {
        QorSharedInstanceLock lock;
        reader = mReader;
        mDecrypt.reset();
        mInflate.reset();
        mBuffer.reset();
    }
    reader->completeRead(this, failed, std::move(result), std::move(pieces));
    mStage.mEvent.set();
    std::list<SPtr> entry;
    {
        std::lock_guard<std::mutex> lock(registryLock());
        if (mRegistered) entry.splice(entry.end(), registry(), mEntry);
        mRegistered = false;
    }
    // The registry's reference goes after the registry lock is left.
}

QorSStorageEng::QorReader::QorReader() = default;

QorSStorageEng::QorReader::QorReader(int32_t location, const char* path, int32_t stepFlags, const char* key,
                                     uint32_t offset, uint32_t size)
    : mPath(path ? path : ""), mLocation(location), mKey(key ? key : ""), mStepFlags(stepFlags),
      mOffset(offset), mSize(size) {}

QorSStorageEng::QorReader::~QorReader() = default;

void QorSStorageEng::QorReader::start() {
    QorSStorageEng* engine = QorSStorageEng::create();
    mFailed.store(0, std::memory_order_release);
    mDone.reset();
    QorReadTask::SPtr task(new QorReadTask(this));
    {
        QorSharedInstanceLock lock;
        mSelf = this;
        mCurrentTask = task;
    }
    {
        std::lock_guard<std::mutex> lock(registryLock());
        task->mEntry = registry().insert(registry().end(), task);
        task->mRegistered = true;
    }
    engine->getReadThread()->addRoot(task.get());
}

void QorSStorageEng::QorReader::reload() {
    if (!isDone()) return;
    mSize = 0;
    start();
}

bool QorSStorageEng::QorReader::isModified() const {
    int64_t modified = 0;
    return getFileStatus(mPath, mLocation, modified) && modified != mModificationTime.load();
}

void QorSStorageEng::QorReader::completeRead(QorReadTask* task, bool failed, QorSharedBuffer::SPtr result,
                                             std::vector<uint32_t> pieces) {
    SPtr hold;
    QorReadTask::SPtr finished;
    std::shared_ptr<QorFile> file;
    {
        QorSharedInstanceLock lock;
        if (mCurrentTask.get() != task) return;
        hold = this;
        if (!failed) mBuffer = std::move(result);
        result.reset();
        file = std::move(mFile);
        mSelf.reset();
        finished = std::move(mCurrentTask);
    }
    if (!pieces.empty()) mInflatePieces = std::move(pieces);
    mFailed.store(failed ? 1 : 0, std::memory_order_release);
    // The file closes outside the lock (unless the engine's cache still holds it).
    file.reset();
    mDone.set();
    QorSharedInstanceLock lock;
    finished.reset();
    hold.reset();
}

void QorSStorageEng::QorReader::endAllReads() {
    std::list<QorReadTask::SPtr> pending;
    {
        std::lock_guard<std::mutex> lock(registryLock());
        pending.swap(registry());
        for (QorReadTask::SPtr& task : pending) task->mRegistered = false;
    }
    for (QorReadTask::SPtr& task : pending) task->finish(true, QorSharedBuffer::SPtr());
    QorSharedInstanceLock lock;
    pending.clear();
}

QorSharedBuffer::SPtr QorSStorageEng::QorReader::getBuffer() const {
    QorSharedInstanceLock lock;
    return mBuffer;
}

void QorSStorageEng::QorReader::setBuffer(QorSharedBuffer* buffer) {
    QorSharedInstanceLock lock;
    mBuffer = buffer;
}

void QorSStorageEng::QorReader::complete() {
    mDone.set();
}

void QorSStorageEng::QorReader::fail() {
    mFailed.store(1, std::memory_order_release);
    mDone.set();
}

void QorSStorageEng::QorReader::releaseBuffer() {
    QorSharedInstanceLock lock;
    mBuffer.reset();
}
