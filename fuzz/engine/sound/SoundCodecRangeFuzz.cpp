// Range-coded parts from outside: after four bytes that choose the channel
// count, block size and frame count, any framing must decode to at most its
// frames, or end early, without reading past it; a reset decodes it again.

#include "engine/sound/QorSoundCodecDecoderRange.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint8_t channels = uint8_t(data[0] % 4);
    const uint32_t blockSize = data[1];
    const uint32_t frames = uint32_t(data[2] | data[3] << 8);
    // The part's own copy, so a read past it is caught.
    const std::vector<uint8_t> part(data + 4, data + size);
    QorSoundCodecDecoderRange decoder;
    decoder.open(part.data(), uint32_t(part.size()), 16, channels, frames, blockSize);
    std::vector<int16_t> out(800 * 2);
    for (int pass = 0; pass < 2; ++pass) {
        uint32_t total = 0, got = 0;
        while (!decoder.decode(out.data(), 800, got)) {
            total += got;
            if (total > frames) __builtin_trap();
        }
        if (total + got > frames) __builtin_trap();
        decoder.reset();
    }
    return 0;
}
