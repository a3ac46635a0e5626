// Video frame records from outside: damage to a written frame, either to its
// record bytes or to its inflated planes (then deflated again, so the damage
// reaches the bit streams), decodes without reading outside memory, and the
// next, intact copy frame decodes from whatever the damaged one left.
//
// The first byte picks the level (bits 1 to 3) and where the damage goes
// (bit 0); the rest is damage as FuzzDamage.h reads it.

#include "engine/core/QorJSONValue.h"
#include "engine/resource/QorInflate.h"
#include "engine/sound/QorVideoFrameDecoder.h"
#include "fuzz/FuzzDamage.h"
#include "tools/VideoStreamWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWidth = 32;
constexpr uint32_t kHeight = 16;

struct Sample {
    std::string record;
    std::string copy;
};

Sample makeSample(uint32_t level) {
    std::vector<uint8_t> rgb;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            rgb.insert(rgb.end(), {uint8_t(8 * x), uint8_t(16 * y), uint8_t((x * y) * 5)});
    tools::VideoFrameEncoder encoder(kWidth, kHeight, level, 1.0f);
    const tools::VideoPlanes planes = tools::videoPlanesFromRgb(kWidth, kHeight, rgb);
    Sample sample;
    sample.record = encoder.encode(planes);
    sample.copy = encoder.encode(planes);
    return sample;
}

const Sample& sampleOf(uint32_t level) {
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> all;
        for (uint32_t level = 0; level < 8; ++level) all.push_back(makeSample(level));
        return all;
    }();
    return samples[level];
}

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint32_t level = (data[0] >> 1) % 8;
    const Sample& sample = sampleOf(level);
    std::vector<uint8_t> record;
    if (data[0] & 1) {
        record = damageSample(bytesOf(sample.record), data + 1, size - 1);
    } else {
        const uint8_t* stored = reinterpret_cast<const uint8_t*>(sample.record.data());
        std::string planes(stored[0] | stored[1] << 8 | stored[2] << 16 | size_t(stored[3]) << 24, '\0');
        inflateData(planes.data(), planes.size(), stored + 4, sample.record.size() - 4);
        const std::vector<uint8_t> damaged = damageSample(bytesOf(planes), data + 1, size - 1);
        record = bytesOf(tools::videoFrameRecord(std::string(damaged.begin(), damaged.end())));
    }

    QorJSONValue params;
    params.addChild(new QorJSONValue("VideoDCTLowPass", std::to_string(level + 1).c_str()));
    QorVideoPlayer::QorFrameDecoder decoder;
    if (!decoder.init(kWidth, kHeight, params)) __builtin_trap();
    decoder.decodeFrame(record.data(), record.size());
    // Only the luma and chroma bytes change.
    const std::vector<uint8_t>& image = decoder.getImage();
    if (image.size() != kWidth * kHeight * 4) __builtin_trap();
    for (size_t i = 0; i < image.size(); i += 4)
        if (image[i + 3] != 255) __builtin_trap();
    const std::vector<uint8_t> copy = bytesOf(sample.copy);
    decoder.decodeFrame(copy.data(), copy.size());
    return 0;
}
