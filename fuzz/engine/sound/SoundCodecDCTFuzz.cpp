// DCT-coded parts from outside: any bytes, taken as a part header and its
// streams, must decode to at most the header's frames, or none when the header
// is refused, without reading past them; a reset decodes it again identically.

#include "engine/sound/QorSoundCodecDecoderDCT.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The part's own copy, so a read past it is caught.
    const std::vector<uint8_t> part(data, data + size);
    QorSoundCodecDecoderDCT decoder;
    decoder.open(part.data(), uint32_t(part.size()));
    // Long parts are cut short here: the frame count is the part's own word.
    constexpr uint32_t kLimit = 1 << 16;
    std::vector<int16_t> out(800 * 2);
    std::vector<int16_t> first;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int16_t> all;
        uint32_t total = 0, got = 0;
        bool ended = false;
        while (!ended && total < kLimit) {
            ended = decoder.decode(out.data(), 800, got);
            if (got > 800) __builtin_trap();
            total += got;
            all.insert(all.end(), out.begin(), out.begin() + got * 2);
        }
        if (total > decoder.getFrameCount()) __builtin_trap();
        if (pass == 1 && all != first) __builtin_trap();
        first = std::move(all);
        decoder.reset();
    }
    return 0;
}
