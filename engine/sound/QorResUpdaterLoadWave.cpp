#include "engine/sound/QorResUpdaterLoadWave.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/resource/QorFile.h"
#include "engine/sound/QorSoundCodecEncoder.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr uint32_t kHeaderSize = 80;
// Block offsets count from the entry, which starts after the bank header.
constexpr uint32_t kEntryStart = 16;
// Deeper "LIST" nesting is not walked: a hostile file cannot exhaust the stack.
constexpr uint32_t kMaxListDepth = 8;
// The encoder's level that leaves the samples as they are.
constexpr uint8_t kUnityVolume = 180;

bool isId(const uint8_t* at, const char* id) {
    return std::memcmp(at, id, 4) == 0;
}

void putLE32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

uint32_t sizeOf(const QorSoundCodecEncoder& encoder) {
    return encoder.getResult() ? encoder.getResult()->getSize() : 0;
}

} // namespace

QorResUpdaterLoadWave::QorResUpdaterLoadWave(const char* path, const QorSetup& setup, bool async)
    : QorTResUpdaterLoad(path), mSoundName(setup.soundName), mOptions(setup.options),
      mOptionsByte(setup.optionsByte) {
    readAndStart(LOCATION_RESOURCE_COMMON, 0, nullptr, async);
}

QorResUpdaterLoadWave::QorResUpdaterLoadWave(uint32_t nameHash, QorSharedBuffer* buffer,
                                             const QorSetup& setup)
    : QorTResUpdaterLoad(nameHash, buffer), mSoundName(setup.soundName), mOptions(setup.options),
      mOptionsByte(setup.optionsByte) {
    start(false);
}

QorResUpdaterLoadWave::~QorResUpdaterLoadWave() = default;

CO_FUNC(QorResUpdaterLoadWave, main) {
    CO_BEGIN(main);
    if (!mPath.isEmpty()) {
        QorString extension;
        extension.assignExtension(mPath.getText());
        if (strcasecmp(extension.getText(), "wav") != 0) {
            mFailed = 1;
            if (mRes) mRes->setState(1);
            CO_RETURN();
        }
    }
    CO_CALL(loadWav);
    if (mRes) mRes->setState(1);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadWave, loadWav) {
    CO_BEGIN(loadWav);
    if (mReader) {
        // Never block the thread that steps the task: test once per update.
        while (!mReader->isDone()) CO_SLEEP(0);
        if (mReader->isFailed()) {
            mFailed = 1;
            CO_RETURN();
        }
        mFileBuffer = mReader->getBuffer();
    }
    if (!mFileBuffer || !encodeWave()) mFailed = 1;
    if (mReader) mReader->releaseBuffer();
    mFileBuffer.reset();
    CO_END;
}

void QorResUpdaterLoadWave::walkChunks(const uint8_t* chunks, uint64_t length, uint32_t depth) {
    while (length >= 8) {
        const uint8_t* data = chunks + 8;
        const uint32_t size = loadLE32(chunks + 4);
        // A chunk that claims more than its parent holds ends the walk here.
        if (size > length - 8) return;
        if (isId(chunks, "LIST")) {
            // Sub-chunks follow the list's four-letter type.
            if (depth < kMaxListDepth && size >= 4) walkChunks(data + 4, size - 4, depth + 1);
        } else if (isId(chunks, "fmt ")) {
            if (size >= 16) {
                mChannels = data[2];
                mSampleRate = loadLE32(data + 4);
                mBitsPerSample = data[14];
            }
        } else if (isId(chunks, "data")) {
            mSamples = data;
            mDataSize = size;
        } else if (isId(chunks, "smpl")) {
            // The first loop record follows the 36-byte sampler header.
            const uint32_t loopCount = size >= 32 ? loadLE32(data + 28) : 0;
            mLoops = loopCount != 0 && size >= 52;
            if (mLoops) {
                mLoopStart = loadLE32(data + 44);
                mLoopEnd = loadLE32(data + 48);
            }
        }
        // The data is padded to an even size.
        const uint64_t step = (uint64_t(size) + 9) & ~uint64_t(1);
        if (step >= length) return;
        chunks += step;
        length -= step;
    }
}

bool QorResUpdaterLoadWave::encodeWave() {
    const uint8_t* file = mFileBuffer->getData();
    const uint32_t size = mFileBuffer->getSize();
    if (size < 12 || !isId(file, "RIFF") || !isId(file + 8, "WAVE")) return false;
    const uint32_t riffSize = loadLE32(file + 4);
    walkChunks(file + 12, std::min<uint64_t>(riffSize < 4 ? 0 : riffSize - 4, size - 12), 0);

    const uint32_t frameSize = mBitsPerSample / 8u * mChannels;
    if (!mSamples || frameSize == 0) return false;
    const uint32_t frames = mDataSize / frameSize;
    uint32_t introFrames = 0, loopFirst = 0, loopFrames = frames;
    if (mLoops) {
        introFrames = std::min(mLoopStart, frames);
        loopFirst = introFrames;
        loopFrames = std::clamp(mLoopEnd, introFrames, frames) - introFrames;
    }

    const QorJSONValue& options = mOptions ? *mOptions : *QorJSONValue::getInvalid();
    QorSoundCodecEncoder intro, loop;
    if (introFrames)
        intro.encode(mSamples, mBitsPerSample, mChannels, introFrames, kUnityVolume, options, nullptr);
    if (loopFrames)
        loop.encode(mSamples + size_t(loopFirst) * frameSize, mBitsPerSample, mChannels, loopFrames,
                    kUnityVolume, options, nullptr);

    const QorString& type = options.getChild("CodecType")->getValue();
    uint32_t codec = 0, blockSize = 0;
    if (type == "Range")
        blockSize = uint32_t(
            std::clamp<int64_t>(options.getChild("RangeBlockSize")->getValue().getInt(), 0, 0xFFFFFFFF));
    else if (type == "DCT")
        codec = 3;

    const uint32_t introSize = sizeOf(intro), loopSize = sizeOf(loop);
    mOutput = new QorSharedBuffer(kHeaderSize + introSize + loopSize);
    uint8_t* out = mOutput->getData();
    std::memset(out, 0, kHeaderSize);
    putLE32(out + 0, kEntryStart);
    putLE32(out + 4, 64);
    putLE32(out + 8, 1);
    putLE32(out + 16, mSoundName.getHash());
    putLE32(out + 20, mOptions ? mOptions->getName().getHash() : QorString().getHash());
    putLE32(out + 24, codec);
    putLE32(out + 28, mSampleRate);
    out[32] = mChannels;
    out[33] = 16;
    out[34] = mOptionsByte;
    putLE32(out + 36, mLoops);
    putLE32(out + 40, blockSize);
    putLE32(out + 44, introFrames);
    putLE32(out + 48, introSize);
    putLE32(out + 52, introSize ? kHeaderSize - kEntryStart : 0);
    putLE32(out + 56, loopFrames);
    putLE32(out + 60, loopSize);
    putLE32(out + 64, loopSize ? kHeaderSize - kEntryStart + introSize : 0);
    if (introSize) std::memcpy(out + kHeaderSize, intro.getResult()->getData(), introSize);
    if (loopSize) std::memcpy(out + kHeaderSize + introSize, loop.getResult()->getData(), loopSize);
    if (!mRes->setData(mOutput.get())) {
        mOutput.reset();
        return false;
    }
    return true;
}
