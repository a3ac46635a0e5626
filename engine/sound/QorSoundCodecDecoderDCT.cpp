#include "engine/sound/QorSoundCodecDecoderDCT.h"

#include "engine/core/QorLittleEndian.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

constexpr uint32_t kBandStep[16] = {4, 6, 8, 10, 12, 12, 13, 15, 16, 16, 20, 24, 28, 35, 41, 41};

uint32_t word(const uint8_t* p) {
    return loadLE32(p);
}

// Nearest integer, halves away from zero, kept in 16 bits.
int16_t toSample(float x) {
    const float rounded = std::clamp(std::round(x), -2147483648.0f, 2147483520.0f);
    return int16_t(uint16_t(uint32_t(int32_t(rounded))));
}

} // namespace

QorSoundCodecDecoderDCT::QorSoundCodecDecoderDCT() {
    std::fill(std::begin(mGain), std::end(mGain), 1.0f);
}

QorSoundCodecDecoderDCT::~QorSoundCodecDecoderDCT() {
    endStreams();
}

void QorSoundCodecDecoderDCT::endStreams() {
    for (BandReader& reader : mReaders) {
        if (!reader.mInflating) continue;
        inflateEnd(&reader.mStream);
        reader.mInflating = false;
    }
}

bool QorSoundCodecDecoderDCT::checkHeader() const {
    if (!mHeader || mByteSize < kHeaderSize || word(mHeader) != kHeaderSize) return false;
    const uint32_t scale = mHeader[4], bands = mHeader[5], channels = mHeader[6];
    if (scale < 1 || bands < 1 || bands > kBands || channels < 1 || channels > 2) return false;
    auto inside = [&](uint32_t offset, uint32_t size) { return isInside(offset, size, mByteSize); };
    for (uint32_t c = 0; c < channels; ++c) {
        for (uint32_t b = 0; b < bands; ++b) {
            const uint32_t offset = word(mHeader + 12 + 4 * (c * kBands + b));
            const uint32_t size = word(mHeader + 140 + 4 * (c * kBands + b));
            // A framed stream holds at least its count.
            if (size < 4 || !inside(offset, size)) return false;
        }
    }
    return inside(word(mHeader + 268), word(mHeader + 272));
}

void QorSoundCodecDecoderDCT::open(const uint8_t* header, uint32_t byteSize) {
    endStreams();
    mHeader = header;
    mByteSize = byteSize;
    mFrameCount = mBandCount = mChannels = 0;
    if (checkHeader()) {
        mBandCount = mHeader[5];
        mChannels = mHeader[6];
        mFrameCount = word(mHeader + 8);
        const double scale = mHeader[4];
        for (uint32_t i = 0; i < kBlockLength / 2; ++i) {
            for (uint32_t j = 0; j < kBands; ++j) {
                const double a = j == 0 ? 0.25 : std::numbers::sqrt2 / 4;
                mMatrix[i][j] =
                    float(kBandStep[j] * scale * a * std::cos((2 * i + 1) * j * std::numbers::pi / 32));
            }
        }
    }
    reset();
}

void QorSoundCodecDecoderDCT::reset() {
    static Bytef none = 0;
    for (uint32_t c = 0; c < mChannels; ++c) {
        for (uint32_t b = 0; b < mBandCount; ++b) {
            BandReader& reader = mReaders[c * kBands + b];
            // A stream already open is reset in place: a looping part restarts
            // on the audio thread, which must not allocate.
            if (reader.mInflating) {
                reader.mInflating = inflateReset(&reader.mStream) == Z_OK;
            } else {
                reader.mStream = z_stream{};
                reader.mInflating = inflateInit(&reader.mStream) == Z_OK;
            }
            const uint32_t offset = word(mHeader + 12 + 4 * (c * kBands + b));
            const uint32_t size = word(mHeader + 140 + 4 * (c * kBands + b));
            reader.mStream.next_in = const_cast<Bytef*>(mHeader + offset + 4);
            reader.mStream.avail_in = size - 4;
            if (size == 4) reader.mStream.next_in = &none;
            reader.mBitPos = reader.mValidBits = 0;
            reader.mStreamDone = !reader.mInflating;
        }
    }
    if (mChannels > 0) {
        mSide = mHeader + word(mHeader + 268);
        mSideBitCount = uint32_t(std::min<uint64_t>(uint64_t(word(mHeader + 272)) * 8, 0xFFFFFFFF));
    } else {
        mSide = nullptr;
        mSideBitCount = 0;
    }
    mSideBitPos = 0;
    std::fill(&mHistory[0][0][0], &mHistory[0][0][0] + sizeof(mHistory) / sizeof(int16_t), int16_t(0));
    mHistoryIndex = 0;
    mFramesDone = 0;
}

uint32_t QorSoundCodecDecoderDCT::readNibble(BandReader& reader) {
    if (reader.mBitPos >= reader.mValidBits) {
        // Past the stream's end every category is 0.
        if (reader.mStreamDone) return 0;
        reader.mStream.next_out = reader.mWindow;
        reader.mStream.avail_out = kWindowSize;
        const int result = inflate(&reader.mStream, Z_NO_FLUSH);
        reader.mValidBits = 8 * (kWindowSize - reader.mStream.avail_out);
        reader.mBitPos = 0;
        if (result != Z_OK) reader.mStreamDone = true;
        if (reader.mValidBits == 0) {
            reader.mStreamDone = true;
            return 0;
        }
    }
    const uint32_t nibble = (reader.mWindow[reader.mBitPos / 8] >> (reader.mBitPos & 7)) & 15;
    reader.mBitPos += 4;
    return nibble;
}

uint32_t QorSoundCodecDecoderDCT::readSideBits(uint32_t count) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Past the side stream's end every bit is 0.
        if (mSideBitPos >= mSideBitCount) break;
        value |= uint32_t((mSide[mSideBitPos / 8] >> (mSideBitPos & 7)) & 1) << i;
        ++mSideBitPos;
    }
    return value;
}

void QorSoundCodecDecoderDCT::decodeBlock() {
    const uint32_t r = mHistoryIndex;
    const uint32_t r1 = (r + 3) & 3, r2 = (r + 2) & 3;
    for (uint32_t c = 0; c < mChannels; ++c) {
        for (uint32_t j = 0; j < mBandCount; ++j) {
            const uint32_t category = readNibble(mReaders[c * kBands + j]);
            int32_t residual;
            if (category == 0) {
                residual = -int32_t(readSideBits(1));
            } else {
                residual = int32_t(readSideBits(category));
                if (residual < (1 << (category - 1))) residual -= 1 << category;
            }
            mHistory[c][r][j] = int16_t(uint16_t(2 * mHistory[c][r1][j] - mHistory[c][r2][j] + residual));
        }
        // Frame 15 - i sees band j's basis value of frame i with the sign of
        // (-1)^j: the even and odd bands' sums serve both frames.
        for (uint32_t i = 0; i < kBlockLength / 2; ++i) {
            float even = 0, odd = 0;
            for (uint32_t j = 0; j < mBandCount; ++j) {
                const float term = (float(mHistory[c][r][j]) * mGain[j]) * mMatrix[i][j];
                (j & 1 ? odd : even) += term;
            }
            mOutput[i * mChannels + c] = toSample(even + odd);
            mOutput[(kBlockLength - 1 - i) * mChannels + c] = toSample(even - odd);
        }
    }
    mHistoryIndex = (r + 1) & 3;
    if (mChannels == 2) {
        for (uint32_t i = 0; i < kBlockLength; ++i) {
            const int16_t mid = mOutput[2 * i], side = mOutput[2 * i + 1];
            mOutput[2 * i] = int16_t(uint16_t(mid + side));
            mOutput[2 * i + 1] = int16_t(uint16_t(mid - side));
        }
    }
}

bool QorSoundCodecDecoderDCT::decode(int16_t* destination, uint32_t wanted, uint32_t& got) {
    got = 0;
    uint32_t n = std::min(wanted, mFrameCount - std::min(mFramesDone, mFrameCount));
    while (mFramesDone < mFrameCount && n > 0) {
        const uint32_t inBlock = mFramesDone % kBlockLength;
        if (inBlock == 0) decodeBlock();
        const uint32_t k = std::min(n, kBlockLength - inBlock);
        std::copy_n(mOutput + inBlock * mChannels, k * mChannels, destination + size_t(got) * mChannels);
        mFramesDone += k;
        got += k;
        n -= k;
    }
    return mFramesDone >= mFrameCount;
}
