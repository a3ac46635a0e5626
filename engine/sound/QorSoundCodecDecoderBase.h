#pragma once
// The shared face of the sample decoders: signed 16-bit PCM, frame by frame,
// channels interleaved, written straight into the caller's buffer.

#include <cstdint>

class QorSoundCodecDecoderBase {
public:
    virtual ~QorSoundCodecDecoderBase() = default;
    // Writes up to `wanted` frames and sets `got`; true once every frame of the
    // part has been produced.
    virtual bool decode(int16_t* destination, uint32_t wanted, uint32_t& got) = 0;
    // Back to the first frame of the part.
    virtual void reset() = 0;
};
