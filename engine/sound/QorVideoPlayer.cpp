#include "engine/sound/QorVideoPlayer.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorFile.h"
#include "engine/sound/QorResSound.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/sound/QorVideoFrameDecoder.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using G = QorSGraEng;
constexpr int32_t kPlayerThreadType = 7;
constexpr int32_t kTextureFormat = 0;

uint32_t audioKey() {
    return calcNameHash("QMVAudioPlayer");
}

} // namespace

// Runs a body on its own worker; the worker holds the object until it ends.
template <class T> class QorVideoThreadObject : public QorTSharedInstanceAtomic<T> {
public:
    QorVideoThreadObject() : mThread(new QorThread(&body, &ended, this, kPlayerThreadType)) {}
    void start() {
        mSelf = static_cast<T*>(this);
        if (!mThread->start()) mSelf.reset();
    }
    bool isStopRequested() const { return mThread->isStopRequested(); }
    void requestStop() {
        mThread->requestStop();
        mWake.set();
    }

protected:
    // Runs on the worker after its last body call, outside every lock.
    void onEnded() {}

    QorTSharedPointer<QorThread> mThread;
    // Set whenever a count this thread waits on moves, and on a stop.
    QorSyncEvent mWake{false};

private:
    static bool body(void* userData) {
        return static_cast<T*>(static_cast<QorVideoThreadObject*>(userData))->run();
    }
    static void ended(void* userData) {
        auto* self = static_cast<QorVideoThreadObject*>(userData);
        static_cast<T*>(self)->onEnded();
        QorTSharedPointer<T> keep(self->mSelf);
        self->mSelf.reset();
    }
    QorTSharedPointer<T> mSelf;
};

// Serves one read at a time for whichever thread owns the file at the moment.
class QorVideoPlayer::QorFileReader : public QorVideoThreadObject<QorFileReader> {
public:
    using SPtr = QorTSharedPointer<QorFileReader>;

    explicit QorFileReader(const char* path) : mFile(path, LOCATION_RESOURCE, kFileModeRead) {
        if (!mFile.isClosed() && !mFile.getLength(mLength)) mFile.close();
    }
    bool isOpen() const { return !mFile.isClosed(); }
    uint64_t getLength() const { return mLength; }

    void request(QorSharedBuffer* buffer, uint32_t size, int64_t position) {
        mBuffer = buffer;
        mSize = size;
        mPosition = position;
        mDone.reset();
        mRequest.set();
    }
    void waitDone() const { mDone.wait(); }
    bool isDone() const { return mDone.wait(0); }
    void stop() {
        mThread->requestStop();
        mDone.set();
        mRequest.set();
    }

    bool run() {
        mRequest.wait();
        if (isStopRequested()) return true;
        if (isOpen() && mBuffer) {
            bool ok = true;
            if (mPosition != -1) ok = mFile.seek(uint64_t(mPosition));
            // A short read leaves the rest of the buffer as it was; the checks
            // made on the header keep every read inside the file.
            if (ok && mBuffer->getSize() >= mSize) mFile.read(mBuffer->getData(), mSize);
        }
        mBuffer.reset();
        mRequest.reset();
        mDone.set();
        return false;
    }

private:
    QorFile mFile;
    uint64_t mLength = 0;
    QorSyncEvent mRequest{false};
    QorSyncEvent mDone{true};
    int64_t mPosition = -1;
    QorSharedBuffer::SPtr mBuffer;
    uint32_t mSize = 0;
};

// Reads frame records ahead into a ring of eight buffers.
class QorVideoPlayer::QorStreamThread : public QorVideoThreadObject<QorStreamThread> {
public:
    using SPtr = QorTSharedPointer<QorStreamThread>;

    QorStreamThread(QorFileReader* reader, QorSharedBuffer* sizeTable, uint32_t total, int64_t firstRecord)
        : mReader(reader), mSizeTable(sizeTable), mTotal(total), mPosition(firstRecord) {
        for (auto& slot : mRing) slot = new QorSharedBuffer();
    }

    bool run() {
        uint32_t produced = mProduced.load(std::memory_order_relaxed);
        if (produced >= mTotal) return true;
        mWake.reset();
        while (produced - mConsumed.load(std::memory_order_acquire) < kRingSize) {
            QorSharedBuffer* buffer = mRing[produced % kRingSize].get();
            const uint32_t size = loadLE32(mSizeTable->getData() + size_t(produced) * 4);
            // Grows only: the capacity becomes the power of two above the size.
            if (buffer->getSize() < size) buffer->resize(size, true);
            mReader->request(buffer, size, mPosition);
            mPosition = -1;
            mReader->waitDone();
            if (mReader->isStopRequested() || isStopRequested()) return true;
            mProduced.store(++produced, std::memory_order_release);
            if (produced >= mTotal) return false;
        }
        // Checked after the reset, so a stop or a move of the count is never missed.
        if (isStopRequested()) return true;
        mWake.wait();
        return false;
    }

    bool hasFrame() const {
        return mConsumed.load(std::memory_order_relaxed) != mProduced.load(std::memory_order_acquire);
    }
    const QorSharedBuffer& front() const {
        return *mRing[mConsumed.load(std::memory_order_relaxed) % kRingSize];
    }
    void advance() {
        mConsumed.fetch_add(1, std::memory_order_release);
        mWake.set();
    }

private:
    QorFileReader::SPtr mReader;
    QorSharedBuffer::SPtr mSizeTable;
    QorSharedBuffer::SPtr mRing[kRingSize];
    std::atomic<uint32_t> mProduced{0};
    std::atomic<uint32_t> mConsumed{0};
    uint32_t mTotal;
    // Where the first record starts; then -1, on from the last read. The sound
    // block may have been read since the size table, from anywhere in the file.
    int64_t mPosition;
};

// Decodes frames ahead into a ring of eight images.
class QorVideoPlayer::QorDecodeThread : public QorVideoThreadObject<QorDecodeThread> {
public:
    using SPtr = QorTSharedPointer<QorDecodeThread>;

    QorDecodeThread(QorFileReader* reader, QorSharedBuffer* sizeTable, const uint8_t (&header)[kHeaderSize])
        : mSizeTable(sizeTable) {
        std::memcpy(mHeader, header, kHeaderSize);
        mTotal = loadLE32(header + 12);
        mStream = new QorStreamThread(reader, sizeTable, mTotal,
                                      int64_t(loadLE32(header + 20)) + int64_t(mTotal) * 4);
        QorJSONValue::SPtr params(new QorJSONValue);
        char scale[32];
        std::snprintf(scale, sizeof scale, "%.9g", double(loadLEF32(header + 8)));
        params->addChild(new QorJSONValue("VideoDCTScale", scale));
        params->addChild(new QorJSONValue("VideoDCTLowPass", std::to_string(header[2] + 1).c_str()));
        mDecoder.init(loadLE16(header + 24), loadLE16(header + 26), *params);
        mImageSize = uint32_t(mDecoder.getImage().size());
        for (auto& image : mImages) image.resize(mImageSize);
        mStream->start();
    }
    ~QorDecodeThread() {
        // The stream thread may be waiting for room in its ring.
        mStream->requestStop();
    }

    bool run() {
        uint32_t produced = mProduced.load(std::memory_order_relaxed);
        if (produced >= mTotal || isStopRequested()) {
            mDecoder.stopWorkers();
            mStream->requestStop();
            return true;
        }
        mWake.reset();
        bool starved = false;
        while (produced < mTotal && !isStopRequested()) {
            if (produced - mConsumed.load(std::memory_order_acquire) >= kRingSize) break;
            if (!mStream->hasFrame()) {
                starved = true;
                break;
            }
            const QorSharedBuffer& record = mStream->front();
            const uint32_t size = loadLE32(mSizeTable->getData() + size_t(produced) * 4);
            mDecoder.decodeFrame(record.getData(), size);
            std::memcpy(mImages[produced % kRingSize].data(), mDecoder.getImage().data(), mImageSize);
            mStream->advance();
            mProduced.store(++produced, std::memory_order_release);
            mWake.reset();
        }
        // Waits for the display to take a frame, or briefly for the stream's next record.
        if (produced < mTotal && !isStopRequested()) mWake.wait(starved ? 1 : -1);
        return false;
    }

    // The transform workers are joined here: the object itself may die under
    // the shared-instance lock, where no worker can end.
    void onEnded() {
        mDecoder.stopWorkers();
        mStream->requestStop();
    }

    uint32_t getProduced() const { return mProduced.load(std::memory_order_acquire); }
    uint32_t getConsumed() const { return mConsumed.load(std::memory_order_relaxed); }
    uint32_t getImageSize() const { return mImageSize; }
    const uint8_t* front() const { return mImages[getConsumed() % kRingSize].data(); }
    void advance() {
        mConsumed.fetch_add(1, std::memory_order_release);
        mWake.set();
    }
    void stop() {
        mStream->requestStop();
        requestStop();
    }

private:
    QorStreamThread::SPtr mStream;
    QorFrameDecoder mDecoder;
    QorSharedBuffer::SPtr mSizeTable;
    std::vector<uint8_t> mImages[kRingSize];
    uint32_t mImageSize = 0;
    uint8_t mHeader[kHeaderSize] = {};
    std::atomic<uint32_t> mProduced{0};
    std::atomic<uint32_t> mConsumed{0};
    uint32_t mTotal = 0;
};

struct QorVideoPlayer::QorState {
    QorTSharedPointer<QorSOSprite> mSprite;
    G::QorResTexture::SPtr mTexture;
    G::QorTextureSet::SPtr mTextureSet;
    QorFileReader::SPtr mFileReader;
    uint8_t mHeader[kHeaderSize] = {};
    bool mValid = false;
    QorSharedBuffer::SPtr mSoundBuffer;
    QorTSharedPointer<QorSSoundEng::QorResSound> mSoundBank;
    QorTimer mTimer;
    // The main coroutine's locals.
    QorSharedBuffer::SPtr mSizeTable;
    QorDecodeThread::SPtr mDecodeThread;

    uint32_t frameCount() const { return loadLE32(mHeader + 12); }
    uint32_t width() const { return loadLE16(mHeader + 24); }
    uint32_t height() const { return loadLE16(mHeader + 26); }
    uint32_t soundOffset() const { return loadLE32(mHeader + 16); }
    uint32_t soundSize() const { return loadLE32(mHeader + 32); }
    uint32_t tableOffset() const { return loadLE32(mHeader + 20); }

    // Video files are untrusted: the header's sizes, the size table and every
    // frame record must lie inside the file before anything is allocated.
    bool checkHeader(uint64_t length) const {
        const uint32_t w = width(), h = height(), n = frameCount();
        if (w == 0 || h == 0 || w > QorFrameDecoder::kMaxSize || h > QorFrameDecoder::kMaxSize ||
            w % 16 != 0 || h % 16 != 0 || mHeader[2] > QorFramePlane::kMaxLevel)
            return false;
        if (n == 0 || uint64_t(tableOffset()) + uint64_t(n) * 4 > length) return false;
        if (soundSize() > QorSharedBufferBase::kMaxSize) return false;
        return uint64_t(soundOffset()) + soundSize() <= length;
    }
    bool checkSizeTable(uint64_t length) const {
        uint64_t end = uint64_t(tableOffset()) + uint64_t(frameCount()) * 4;
        for (uint32_t i = 0; i < frameCount(); ++i) {
            const uint32_t size = loadLE32(mSizeTable->getData() + size_t(i) * 4);
            // A buffer that could not grow to the record would fail on the stream thread.
            if (size > QorSharedBufferBase::kMaxSize) return false;
            end += size;
            if (end > length) return false;
        }
        return true;
    }
};

QorVideoPlayer::QorVideoPlayer(const char* path) : mState(new QorState) {
    QorState& s = *mState;
    s.mSprite = new QorSOSprite();
    s.mTexture = new G::QorResTexture();
    s.mTextureSet = new G::QorTextureSet();
    s.mTextureSet->setTexture(QorSOSprite::getDiffuseKey(), s.mTexture.get());
    s.mFileReader = new QorFileReader(path ? path : "");
    s.mFileReader->start();
    if (!s.mFileReader->isOpen()) return;

    const uint64_t length = s.mFileReader->getLength();
    if (length < kHeaderSize) return;
    QorSharedBuffer::SPtr header(new QorSharedBuffer(kHeaderSize));
    s.mFileReader->request(header.get(), kHeaderSize, -1);
    s.mFileReader->waitDone();
    std::memcpy(s.mHeader, header->getData(), kHeaderSize);
    if (!s.checkHeader(length)) return;
    // The size table is read and checked here so that a stream whose records
    // run past the file never starts.
    const uint32_t n = s.frameCount();
    s.mSizeTable = new QorSharedBuffer(n * 4);
    s.mFileReader->request(s.mSizeTable.get(), n * 4, s.tableOffset());
    s.mFileReader->waitDone();
    if (!s.checkSizeTable(length)) {
        s.mSizeTable.reset();
        return;
    }
    s.mValid = true;

    const int32_t w = int32_t(s.width()), h = int32_t(s.height());
    G::pushToInstance(G::CmdCreateTex(*s.mTexture, 1, kTextureFormat, w, h, 1, 0));
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    s.mSprite->setWholeTexture(white, s.mTextureSet.get());
    s.mSprite->mColorBlendMode = 2;
    s.mSprite->mMinFilter = 1;
    s.mSprite->mMagFilter = 1;
    const float bias[4] = {0.0f, -0.5f, -0.5f, 0.0f};
    const float params[12] = {1.0f,        0.0f, 1.402f, 0.0f,   1.0f, -0.3441363f,
                              -0.7141363f, 0.0f, 1.0f,   1.772f, 0.0f, 0.0f};
    uint32_t words[12];
    std::memcpy(words, bias, sizeof bias);
    s.mSprite->setUniform(calcNameHash("BIAS"), words, 4, 0);
    std::memcpy(words, params, sizeof params);
    s.mSprite->setUniform(calcNameHash("PARAMS"), words, 12, 0);

    const uint32_t bytes = uint32_t(w) * uint32_t(h) * 4;
    QorSharedBuffer::SPtr black(new QorSharedBuffer(bytes));
    for (uint32_t i = 0; i < bytes; i += 4) {
        uint8_t* pixel = black->getData() + i;
        pixel[0] = 128;
        pixel[1] = 128;
        pixel[2] = 0;
        pixel[3] = 255;
    }
    G::pushToInstance(G::CmdWriteTex(*s.mTexture, {black, 0, bytes}, kTextureFormat, 0, 0, w, h));

    if (QorSSoundEng* sound = QorSSoundEng::getInstance()) sound->setLimitGroup(audioKey(), 1);
}

QorVideoPlayer::~QorVideoPlayer() {
    releaseLocals();
    QorState& s = *mState;
    if (s.mFileReader) s.mFileReader->stop();
    if (QorSSoundEng* sound = QorSSoundEng::getInstance()) sound->stopInstancesByKey(audioKey());
    QorSharedInstanceLock lock;
    s.mSoundBank.reset();
    s.mSoundBuffer.reset();
    s.mFileReader.reset();
    s.mTextureSet.reset();
    s.mTexture.reset();
    s.mSprite.reset();
}

bool QorVideoPlayer::isFileOpen() const {
    return mState->mValid;
}

QorSOSprite* QorVideoPlayer::getSprite() const {
    return mState->mSprite.get();
}

uint32_t QorVideoPlayer::getProducedCount() const {
    return mState->mDecodeThread ? mState->mDecodeThread->getProduced() : 0;
}

uint32_t QorVideoPlayer::getConsumedCount() const {
    return mState->mDecodeThread ? mState->mDecodeThread->getConsumed() : 0;
}

void QorVideoPlayer::releaseLocals() {
    QorState& s = *mState;
    if (s.mDecodeThread) {
        // The decode thread stops its transform workers itself when it sees the stop.
        s.mDecodeThread->stop();
        if (QorSSoundEng* sound = QorSSoundEng::getInstance()) sound->stopInstancesByKey(audioKey());
        s.mDecodeThread.reset();
    }
}

CO_FUNC(QorVideoPlayer, coReadAudio) {
    CO_BEGIN(coReadAudio);
    if (isFileOpen() && mState->soundSize() != 0) {
        mState->mSoundBuffer = new QorSharedBuffer(mState->soundSize());
        mState->mFileReader->request(mState->mSoundBuffer.get(), mState->soundSize(), mState->soundOffset());
        while (!mState->mFileReader->isDone()) CO_SLEEP(0);
        mState->mSoundBank = new QorSSoundEng::QorResSound("");
        mState->mSoundBank->setData(mState->mSoundBuffer.get());
    }
    CO_END;
}

CO_FUNC(QorVideoPlayer, main) {
    CO_BEGIN(main);
    if (!isFileOpen()) CO_RETURN();
    CO_CALL(coReadAudio);
    // The size table was read and checked by the constructor.
    mState->mDecodeThread =
        new QorDecodeThread(mState->mFileReader.get(), mState->mSizeTable.get(), mState->mHeader);
    mState->mDecodeThread->start();
    // Short streams start once all their frames are decoded.
    while (mState->mDecodeThread->getProduced() - mState->mDecodeThread->getConsumed() <
           std::min(kRingSize, mState->frameCount()))
        CO_SLEEP(0);
    while (!mPlayFlag) CO_SLEEP(0);
    if (QorSSoundEng* sound = QorSSoundEng::getInstance()) {
        QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
        sound->play(handle, 0, 0, calcNameHash("QMVAudio"), 1.0f, 1.0f, 0.0f, 0, nullptr);
    }
    mState->mTimer.restart();
    mStartedFlag = 1;
    while (mPlayFlag) {
        {
            QorDecodeThread& decode = *mState->mDecodeThread;
            const float fps = loadLEF32(mState->mHeader + 4);
            const double due = double(mState->mTimer.getElapsed()) * double(fps);
            // Saturates: a huge or broken rate only makes every frame due.
            const uint32_t target = due >= 4294967295.0 ? UINT32_MAX : due > 0.0 ? uint32_t(due) : 0;
            bool uploaded = false;
            while (decode.getConsumed() < target) {
                if (decode.getConsumed() == decode.getProduced()) {
                    if (decode.getConsumed() >= mState->frameCount()) mPlayFlag = 0;
                    break;
                }
                if (!uploaded) {
                    const uint32_t bytes = decode.getImageSize();
                    QorSharedBuffer::SPtr copy(QorSharedBuffer::createCopy(decode.front(), bytes));
                    G::pushToInstance(G::CmdWriteTex(*mState->mTexture, {copy, 0, bytes}, kTextureFormat, 0,
                                                     0, int32_t(mState->width()), int32_t(mState->height())));
                    uploaded = true;
                }
                decode.advance();
            }
        }
        CO_SLEEP(0);
    }
    releaseLocals();
    CO_END;
}
