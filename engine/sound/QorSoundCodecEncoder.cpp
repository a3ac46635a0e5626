#include "engine/sound/QorSoundCodecEncoder.h"

#include "engine/core/QorJSONValue.h"
#include "engine/sound/QorSoundCodec.h"

#include <algorithm>
#include <vector>

QorSoundCodecEncoder::~QorSoundCodecEncoder() = default;

bool QorSoundCodecEncoder::encode(const uint8_t* samples, uint32_t bitsPerSample, uint32_t channels,
                                  uint32_t frameCount, uint8_t volume, const QorJSONValue& params,
                                  float* progress) {
    mProgress = progress;
    const QorString& type = params.getChild("CodecType")->getValue();
    if (type == "Range")
        return encodeRange(samples, bitsPerSample, channels, frameCount, volume,
                           params.getChild("RangeBit")->getValue().getInt(),
                           params.getChild("RangeBlockSize")->getValue().getInt());
    mDone = true;
    return false;
}

namespace {

// Packs codes least significant bit first; a block's last byte is closed so the
// next block starts on a byte boundary.
struct BitWriter {
    std::vector<uint8_t>& out;
    uint32_t pos = 0;
    void put(uint32_t value, uint32_t bits) {
        for (uint32_t i = 0; i < bits; ++i) {
            if (pos == 0) out.push_back(0);
            out.back() |= uint8_t(((value >> i) & 1) << pos);
            pos = (pos + 1) & 7;
        }
    }
    void close() { pos = 0; }
};

uint32_t widthOf(int32_t range) {
    static const int32_t kLimits[] = {4, 16, 64, 256, 1024, 4096, 16384};
    uint32_t width = 1;
    for (int32_t limit : kLimits) {
        if (range < limit) return width;
        ++width;
    }
    return 8;
}

} // namespace

bool QorSoundCodecEncoder::encodeRange(const uint8_t* samples, uint32_t bitsPerSample, uint32_t channels,
                                       uint32_t frameCount, uint8_t volume, int64_t largestWidth,
                                       int64_t blockSize) {
    mDone = true;
    if (channels < 1 || channels > 2 || bitsPerSample == 8 || bitsPerSample > 24) return false;
    if (bitsPerSample != 16 && bitsPerSample != 24) return false;
    if (blockSize < 1 || largestWidth < 1 || (frameCount > 0 && !samples)) return false;
    const uint32_t bytesPerSample = bitsPerSample / 8;
    auto sampleAt = [&](uint32_t frame, uint32_t channel) {
        // 24-bit samples keep their top two bytes.
        const uint8_t* p =
            samples + (size_t(frame) * channels + channel) * bytesPerSample + (bytesPerSample - 2);
        return int32_t(int16_t(uint16_t(p[0] | p[1] << 8)));
    };
    const uint32_t block = uint32_t(std::min<int64_t>(blockSize, 0xFFFFFFFF));
    std::vector<uint8_t> packed;
    BitWriter writer{packed};
    struct Range {
        int32_t low, range, step;
        uint32_t width, mask;
    } ranges[2];
    for (uint32_t first = 0; first < frameCount;) {
        const uint32_t count = std::min(block, frameCount - first);
        for (uint32_t c = 0; c < channels; ++c) {
            int32_t low = sampleAt(first, c), high = low;
            for (uint32_t f = first; f < first + count; ++f) {
                low = std::min(low, sampleAt(f, c));
                high = std::max(high, sampleAt(f, c));
            }
            low = low * volume / 180;
            high = high * volume / 180;
            Range& r = ranges[c];
            r.low = low;
            r.range = high - low;
            r.width = uint32_t(std::min<int64_t>(widthOf(r.range), largestWidth));
            r.mask = (1u << r.width) - 1;
            r.step = r.range >> r.width;
            const uint32_t h = uint32_t((low >> 2) & 0x3FF8) | uint32_t(high & 0xFFC0) << 8 | (r.width - 1);
            packed.push_back(uint8_t(h));
            packed.push_back(uint8_t(h >> 8));
            packed.push_back(uint8_t(h >> 16));
        }
        for (uint32_t f = first; f < first + count; ++f) {
            for (uint32_t c = 0; c < channels; ++c) {
                const Range& r = ranges[c];
                uint32_t code = 0;
                if (r.range != 0)
                    code = uint32_t((r.step / 2 + (sampleAt(f, c) * volume / 180 - r.low) * int32_t(r.mask)) /
                                    r.range);
                writer.put(code & r.mask, r.width);
            }
        }
        writer.close();
        first += count;
        if (mProgress) *mProgress = float(first) / float(frameCount);
    }
    mResult = QorSoundCodec::pack(packed.data(), uint32_t(packed.size()));
    return bool(mResult);
}
