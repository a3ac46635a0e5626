#pragma once
// Turns PCM samples into a coded part (the zlib framing) by the codec that the
// wave's parameters name.

#include "engine/core/QorSharedBuffer.h"

#include <cstdint>

class QorJSONValue;

class QorSoundCodecEncoder {
public:
    QorSoundCodecEncoder() = default;
    virtual ~QorSoundCodecEncoder();
    QorSoundCodecEncoder(const QorSoundCodecEncoder&) = delete;
    QorSoundCodecEncoder& operator=(const QorSoundCodecEncoder&) = delete;

    // Picks the codec by "CodecType"; true when a result was made. `progress`
    // (may be null) follows the encode from 0 to 1. `samples` holds
    // `frameCount` frames of `channels` little-endian samples.
    bool encode(const uint8_t* samples, uint32_t bitsPerSample, uint32_t channels, uint32_t frameCount,
                uint8_t volume, const QorJSONValue& params, float* progress);

    // The Range codec with its largest code width (1 to 8) and frames per
    // block. Refuses 8-bit samples, more than 24 bits, channel counts other
    // than 1 or 2, a block size below 1 and a code width below 1.
    bool encodeRange(const uint8_t* samples, uint32_t bitsPerSample, uint32_t channels, uint32_t frameCount,
                     uint8_t volume, int64_t largestWidth, int64_t blockSize);

    // The DCT codec with its quantiser scale (at least 1, at most 255) and
    // the number of bands coded (1 to 16). Refuses widths other than 16 and
    // 24 bits and channel counts other than 1 or 2.
    bool encodeDCT(const uint8_t* samples, uint32_t bitsPerSample, uint32_t channels, uint32_t frameCount,
                   uint8_t volume, int64_t scale, int64_t bandCount);

    const QorSharedBuffer::SPtr& getResult() const { return mResult; }
    bool isDone() const { return mDone; }

private:
    QorSharedBuffer::SPtr mResult;
    float* mProgress = nullptr;
    bool mDone = false;
};
