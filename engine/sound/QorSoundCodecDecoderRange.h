#pragma once
// Decoder of the Range codec: blocks of frames, each with a 3-byte header per
// channel (code width, low and high value) and then the packed codes, inflated
// from the zlib framing a window at a time.

#include "engine/sound/QorSoundCodecDecoderBase.h"

#include <cstdint>
#include <zlib.h>

class QorSoundCodecDecoderRange : public QorSoundCodecDecoderBase {
public:
    static constexpr uint32_t kWindowSize = 2048;

    QorSoundCodecDecoderRange();
    ~QorSoundCodecDecoderRange() override;
    QorSoundCodecDecoderRange(const QorSoundCodecDecoderRange&) = delete;
    QorSoundCodecDecoderRange& operator=(const QorSoundCodecDecoderRange&) = delete;

    // Stores the part (the framing of `byteSize` bytes, count included) and resets.
    void open(const uint8_t* data, uint32_t byteSize, uint8_t bitsPerSample, uint8_t channels,
              uint32_t frameCount, uint32_t blockSize);

    // A part with no blocks (block size 0), a channel count other than 1 or 2,
    // or a stream that is damaged or ends early ends after the frames it has
    // produced.
    bool decode(int16_t* destination, uint32_t wanted, uint32_t& got) override;
    void reset() override;

    // Fields a voice fills from a bank entry before calling reset.
    const uint8_t* mData = nullptr;
    uint32_t mByteSize = 0;
    uint32_t mFrameCount = 0;
    uint32_t mBlockSize = 0;
    uint8_t mBitsPerSample = 0;
    uint8_t mChannels = 0;

private:
    struct Channel {
        int16_t mLow = 0;
        int16_t mHigh = 0;
        int16_t mBits = 0;
        int16_t mMask = 0;
    };

    // False when the stream has no further byte.
    bool readByte(uint8_t& byte);
    void endInflate();

    uint32_t mFramesDone = 0;
    uint32_t mWindowPos = kWindowSize;
    // Bytes of the window that the last inflate filled.
    uint32_t mWindowFill = 0;
    uint8_t mWindow[kWindowSize] = {};
    z_stream mStream{};
    uint32_t mBlockFramesLeft = 0;
    uint32_t mBitPos = 0;
    Channel mChannel[2];
    uint8_t mCurrentByte = 0;
    bool mInflating = false;
    // Set once the stream has ended or failed: no window follows.
    bool mStreamDone = false;
};
