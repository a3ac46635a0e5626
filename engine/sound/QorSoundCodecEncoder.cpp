#include "engine/sound/QorSoundCodecEncoder.h"

#include "engine/core/QorJSONValue.h"
#include "engine/sound/QorSoundCodec.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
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
    if (type == "DCT")
        return encodeDCT(samples, bitsPerSample, channels, frameCount, volume,
                         params.getChild("DCTScale")->getValue().getInt(),
                         params.getChild("DCTLowPass")->getValue().getInt());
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

namespace {

constexpr uint32_t kDCTBlock = 16;
constexpr uint32_t kDCTBands = 16;
constexpr uint32_t kDCTHeaderSize = 276;
constexpr uint32_t kDCTBandStep[kDCTBands] = {4, 6, 8, 10, 12, 12, 13, 15, 16, 16, 20, 24, 28, 35, 41, 41};

// The encoder runs beside the game on a loader task.
void yieldProcessor() {
    std::this_thread::sleep_for(std::chrono::milliseconds(0));
}

// The size category of a residual: the bits that hold it as a signed value,
// less one.
uint32_t categoryOf(int16_t residual) {
    const uint32_t magnitude = uint32_t(residual < 0 ? ~int32_t(residual) : int32_t(residual));
    return magnitude == 0 ? 0 : uint32_t(std::bit_width(magnitude));
}

void putLE32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

} // namespace

bool QorSoundCodecEncoder::encodeDCT(const uint8_t* samples, uint32_t bitsPerSample, uint32_t channels,
                                     uint32_t frameCount, uint8_t volume, int64_t scaleParam,
                                     int64_t bandParam) {
    mDone = true;
    if (channels < 1 || channels > 2 || (bitsPerSample != 16 && bitsPerSample != 24)) return false;
    if (bandParam < 1 || (frameCount > 0 && !samples)) return false;
    const uint32_t scale = uint32_t(std::clamp<int64_t>(scaleParam, 1, 255));
    const uint32_t bands = uint32_t(std::min<int64_t>(bandParam, kDCTBands));
    const uint32_t bytesPerSample = bitsPerSample / 8;
    auto sampleAt = [&](uint32_t frame, uint32_t channel) -> int32_t {
        if (frame >= frameCount) return 0;
        // 24-bit samples keep their top two bytes.
        const uint8_t* p =
            samples + (size_t(frame) * channels + channel) * bytesPerSample + (bytesPerSample - 2);
        return int32_t(int16_t(uint16_t(p[0] | p[1] << 8))) * volume / 180;
    };
    double basis[kDCTBlock][kDCTBands];
    for (uint32_t i = 0; i < kDCTBlock; ++i) {
        for (uint32_t j = 0; j < kDCTBands; ++j) {
            const double a = j == 0 ? 0.25 : std::numbers::sqrt2 / 4;
            basis[i][j] = a * std::cos((2 * i + 1) * j * std::numbers::pi / 32);
        }
    }
    std::vector<uint8_t> nibbles[2][kDCTBands];
    std::vector<uint8_t> side;
    BitWriter sideWriter{side};
    // The quantised values of the two previous blocks, kept in 16 bits as the
    // decoder keeps them.
    int16_t previous[2][2][kDCTBands] = {};
    const uint32_t blocks = frameCount / kDCTBlock + (frameCount % kDCTBlock != 0);
    for (uint32_t block = 0; block < blocks; ++block) {
        const uint32_t first = block * kDCTBlock;
        int32_t x[2][kDCTBlock];
        for (uint32_t i = 0; i < kDCTBlock; ++i) {
            if (channels == 2) {
                const int32_t left = sampleAt(first + i, 0), right = sampleAt(first + i, 1);
                x[0][i] = (left + right) / 2;
                x[1][i] = (left - right) / 2;
            } else {
                x[0][i] = sampleAt(first + i, 0);
            }
        }
        for (uint32_t c = 0; c < channels; ++c) {
            for (uint32_t j = 0; j < bands; ++j) {
                double coefficient = 0;
                for (uint32_t i = 0; i < kDCTBlock; ++i) coefficient += x[c][i] * basis[i][j];
                const double q = std::round(coefficient / (double(scale) * kDCTBandStep[j]));
                const int16_t quantised = int16_t(uint16_t(int32_t(q)));
                const int16_t residual =
                    int16_t(uint16_t(quantised - 2 * previous[c][0][j] + previous[c][1][j]));
                previous[c][1][j] = previous[c][0][j];
                previous[c][0][j] = quantised;
                const uint32_t category = categoryOf(residual);
                std::vector<uint8_t>& stream = nibbles[c][j];
                if (block % 2 == 0)
                    stream.push_back(uint8_t(category));
                else
                    stream.back() |= uint8_t(category << 4);
                sideWriter.put(uint32_t(uint16_t(residual)), category == 0 ? 1 : category);
            }
        }
        if (mProgress) *mProgress = 0.5f * float(std::min(first + kDCTBlock, frameCount)) / float(frameCount);
        yieldProcessor();
    }
    std::vector<uint8_t> part(kDCTHeaderSize, 0);
    putLE32(part, 0, kDCTHeaderSize);
    part[4] = uint8_t(scale);
    part[5] = uint8_t(bands);
    part[6] = uint8_t(channels);
    putLE32(part, 8, frameCount);
    const uint32_t streamCount = channels * bands;
    for (uint32_t c = 0; c < channels; ++c) {
        for (uint32_t j = 0; j < bands; ++j) {
            const std::vector<uint8_t>& stream = nibbles[c][j];
            const QorSharedBuffer::SPtr framed = QorSoundCodec::pack(stream.data(), uint32_t(stream.size()));
            if (!framed) return false;
            putLE32(part, 12 + 4 * (c * kDCTBands + j), uint32_t(part.size()));
            putLE32(part, 140 + 4 * (c * kDCTBands + j), uint32_t(framed->getSize()));
            part.insert(part.end(), framed->getData(), framed->getData() + framed->getSize());
            const uint32_t index = c * bands + j;
            if (mProgress)
                *mProgress = streamCount > 1 ? 0.5f + 0.5f * float(index) / float(streamCount - 1) : 1.0f;
            yieldProcessor();
        }
    }
    putLE32(part, 268, uint32_t(part.size()));
    putLE32(part, 272, uint32_t(side.size()));
    part.insert(part.end(), side.begin(), side.end());
    mResult = QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(part.data(), uint32_t(part.size())));
    return true;
}
