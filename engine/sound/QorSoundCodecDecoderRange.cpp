#include "engine/sound/QorSoundCodecDecoderRange.h"

#include <algorithm>

QorSoundCodecDecoderRange::QorSoundCodecDecoderRange() = default;

QorSoundCodecDecoderRange::~QorSoundCodecDecoderRange() {
    endInflate();
}

void QorSoundCodecDecoderRange::open(const uint8_t* data, uint32_t byteSize, uint8_t bitsPerSample,
                                     uint8_t channels, uint32_t frameCount, uint32_t blockSize) {
    mData = data;
    mByteSize = byteSize;
    mBitsPerSample = bitsPerSample;
    mChannels = channels;
    mFrameCount = frameCount;
    mBlockSize = blockSize;
    reset();
}

void QorSoundCodecDecoderRange::endInflate() {
    if (!mInflating) return;
    inflateEnd(&mStream);
    mInflating = false;
}

void QorSoundCodecDecoderRange::reset() {
    // A stream already open is reset in place: a looping part restarts on the
    // audio thread, which must not allocate.
    if (mInflating) {
        mInflating = inflateReset(&mStream) == Z_OK;
    } else {
        mStream = z_stream{};
        mInflating = inflateInit(&mStream) == Z_OK;
    }
    static Bytef none = 0;
    const bool framed = mData && mByteSize >= 4;
    mStream.next_in = framed ? const_cast<Bytef*>(mData + 4) : &none;
    mStream.avail_in = framed ? mByteSize - 4 : 0;
    mStreamDone = !mInflating;
    mFramesDone = 0;
    mBlockFramesLeft = 0;
    mBitPos = 0;
    mWindowPos = kWindowSize;
    mWindowFill = 0;
}

bool QorSoundCodecDecoderRange::readByte(uint8_t& byte) {
    if (mWindowPos >= mWindowFill) {
        if (mStreamDone) return false;
        mStream.next_out = mWindow;
        mStream.avail_out = kWindowSize;
        const int result = inflate(&mStream, Z_NO_FLUSH);
        mWindowFill = kWindowSize - mStream.avail_out;
        mWindowPos = 0;
        if (result != Z_OK) mStreamDone = true;
        if (mWindowFill == 0) {
            mStreamDone = true;
            return false;
        }
    }
    byte = mWindow[mWindowPos++];
    return true;
}

bool QorSoundCodecDecoderRange::decode(int16_t* destination, uint32_t wanted, uint32_t& got) {
    got = 0;
    if (mBlockSize == 0 || mChannels < 1 || mChannels > 2) mFramesDone = mFrameCount;
    while (mFramesDone < mFrameCount) {
        if (got >= wanted) return false;
        if (mBlockFramesLeft == 0) {
            for (uint32_t c = 0; c < mChannels; ++c) {
                uint8_t b[3];
                if (!readByte(b[0]) || !readByte(b[1]) || !readByte(b[2])) {
                    mFramesDone = mFrameCount;
                    return true;
                }
                const uint32_t h = b[0] | b[1] << 8 | b[2] << 16;
                Channel& ch = mChannel[c];
                ch.mBits = int16_t((h & 7) + 1);
                ch.mMask = int16_t((1 << ch.mBits) - 1);
                ch.mLow = int16_t(uint16_t((h >> 3) << 5));
                ch.mHigh = int16_t(uint16_t((h >> 8) & 0xFFC0));
            }
            mBlockFramesLeft = std::min(mBlockSize, mFrameCount - mFramesDone);
            mBitPos = 0;
        }
        int16_t* frame = destination + size_t(got) * mChannels;
        for (uint32_t c = 0; c < mChannels; ++c) {
            const Channel& ch = mChannel[c];
            if (mBitPos == 0 && !readByte(mCurrentByte)) {
                mFramesDone = mFrameCount;
                return true;
            }
            const uint32_t oldPos = mBitPos;
            const uint32_t bits = uint32_t(ch.mBits);
            int32_t v = (mCurrentByte >> oldPos) & ch.mMask;
            if (bits > 8 - oldPos) {
                if (!readByte(mCurrentByte)) {
                    mFramesDone = mFrameCount;
                    return true;
                }
                v = (v | mCurrentByte << (8 - oldPos)) & ch.mMask;
                mBitPos = oldPos + bits - 8;
            } else {
                mBitPos = (oldPos + bits) & 7;
            }
            frame[c] = int16_t(ch.mLow + (ch.mHigh - ch.mLow) * v / ch.mMask);
        }
        ++mFramesDone;
        --mBlockFramesLeft;
        ++got;
    }
    return true;
}
