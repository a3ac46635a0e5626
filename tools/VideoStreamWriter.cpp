#include "tools/VideoStreamWriter.h"

#include "engine/core/QorNameHash.h"
#include "engine/sound/QorVideoFrameDecoder.h"
#include "tools/LittleEndian.h"
#include "tools/SoundBankWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <zlib.h>

namespace tools {

namespace {

using DecoderPlane = QorVideoPlayer::QorFramePlane;

std::string wordPadded(const VideoBitWriter& stream) {
    std::string bytes = stream.bytes();
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    return bytes;
}

uint16_t wordCount(const std::string& padded) {
    if (padded.size() / 4 > UINT16_MAX) throw std::length_error("video stream longer than 65535 words");
    return uint16_t(padded.size() / 4);
}

// Orthonormal 8x8 DCT of a block, half a step added to every sample to undo
// the decoder's truncation.
void forwardDCT(const uint8_t* samples, uint32_t stride, double (&out)[64]) {
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            double sum = 0.0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    sum += (samples[y * stride + x] + 0.5) *
                           std::cos((2 * x + 1) * u * std::numbers::pi / 16) *
                           std::cos((2 * y + 1) * v * std::numbers::pi / 16);
            const double cu = u == 0 ? std::sqrt(0.125) : 0.5;
            const double cv = v == 0 ? std::sqrt(0.125) : 0.5;
            out[8 * v + u] = cu * cv * sum;
        }
    }
}

uint8_t toByte(double value) {
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

void VideoBitWriter::write(uint32_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, ++mBits) {
        if (mBits % 8 == 0) mBytes += '\0';
        if ((value >> i) & 1) mBytes.back() = char(uint8_t(mBytes.back()) | (1u << (mBits % 8)));
    }
}

void writeVideoDifference(VideoBitWriter& stream, VideoBitWriter& extra, int32_t difference) {
    if (difference < -8192 || difference > 8191) throw std::out_of_range("video coefficient difference");
    if (difference >= -1 && difference <= 2) {
        constexpr uint32_t kShort[4] = {1, 0, 2, 3}; // -1, 0, 1, 2
        stream.write(0, 1);
        stream.write(kShort[difference + 1], 2);
        return;
    }
    stream.write(1, 1);
    if (difference == -2) return stream.write(0, 4);
    if (difference == 3) return stream.write(14, 4);
    if (difference == -3) return stream.write(15, 4);
    // c bits code 2^(c-1) to 2^c - 1 as themselves and -2^c to -2^(c-1) - 1 as r - 2^c.
    const uint32_t magnitude = uint32_t(difference > 0 ? difference : -difference - 1);
    uint32_t c = 1;
    while ((1u << c) <= magnitude) ++c;
    stream.write(c, 4);
    extra.write(uint32_t(difference > 0 ? difference : difference + (1 << c)), c);
}

std::string videoPlaneData(const VideoBitWriter& mode, const std::vector<VideoBitWriter>& coefficients,
                           const VideoBitWriter& extra) {
    std::string out;
    appendU32(out, uint32_t(extra.bytes().size()));
    const std::string modeBytes = wordPadded(mode);
    appendU16(out, wordCount(modeBytes));
    std::string streams = modeBytes;
    for (const VideoBitWriter& coefficient : coefficients) {
        const std::string bytes = wordPadded(coefficient);
        appendU16(out, wordCount(bytes));
        streams += bytes;
    }
    out.resize(8 + 4 * (coefficients.size() / 2), '\0');
    return out + streams + extra.bytes();
}

std::string videoFrameRecord(const std::string& frameData) {
    uLongf bound = compressBound(uLong(frameData.size()));
    std::string out(4 + bound, '\0');
    putU32(out, 0, uint32_t(frameData.size()));
    if (compress2(reinterpret_cast<Bytef*>(out.data() + 4), &bound,
                  reinterpret_cast<const Bytef*>(frameData.data()), uLong(frameData.size()), 9) != Z_OK)
        throw std::runtime_error("deflate failed");
    out.resize(4 + bound);
    return out;
}

VideoPlanes videoPlanesFromRgb(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb) {
    VideoPlanes planes;
    planes.width = width;
    planes.height = height;
    const uint32_t cw = (width / 2 + 7) / 8 * 8, ch = (height / 2 + 7) / 8 * 8;
    planes.y.resize(size_t(width) * height);
    planes.cb.assign(size_t(cw) * ch, 128);
    planes.cr.assign(size_t(cw) * ch, 128);
    std::vector<double> cb(planes.y.size()), cr(planes.y.size());
    for (size_t i = 0; i < planes.y.size(); ++i) {
        const double r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        planes.y[i] = toByte(0.299 * r + 0.587 * g + 0.114 * b);
        cb[i] = -0.168736 * r - 0.331264 * g + 0.5 * b + 128.0;
        cr[i] = 0.5 * r - 0.418688 * g - 0.081312 * b + 128.0;
    }
    for (uint32_t y = 0; y < height / 2; ++y) {
        for (uint32_t x = 0; x < width / 2; ++x) {
            double sumB = 0, sumR = 0;
            for (uint32_t i = 0; i < 4; ++i) {
                const size_t at = size_t(2 * y + i / 2) * width + 2 * x + i % 2;
                sumB += cb[at];
                sumR += cr[at];
            }
            planes.cb[size_t(y) * cw + x] = toByte(sumB / 4);
            planes.cr[size_t(y) * cw + x] = toByte(sumR / 4);
        }
    }
    return planes;
}

VideoFrameEncoder::VideoFrameEncoder(uint32_t width, uint32_t height, uint32_t level, float scale)
    : mScale(scale) {
    const uint32_t cw = (width / 2 + 7) / 8 * 8, ch = (height / 2 + 7) / 8 * 8;
    const auto luma = DecoderPlane::getLumaMask(level), chroma = DecoderPlane::getChromaMask(level);
    mPlanes[0] = {width, height, {luma.begin(), luma.end()}, {}};
    mPlanes[1] = {cw, ch, {chroma.begin(), chroma.end()}, {}};
    mPlanes[2] = mPlanes[1];
    for (Plane& plane : mPlanes) plane.previous.assign(size_t(plane.width / 8) * (plane.height / 8) * 64, 0);
}

std::string VideoFrameEncoder::encode(const VideoPlanes& planes) {
    return videoFrameRecord(encodePlane(mPlanes[0], planes.y) + encodePlane(mPlanes[1], planes.cb) +
                            encodePlane(mPlanes[2], planes.cr));
}

std::string VideoFrameEncoder::encodePlane(Plane& plane, const std::vector<uint8_t>& samples) {
    const uint32_t columns = plane.width / 8, rows = plane.height / 8, blocks = columns * rows;
    uint32_t e = 0;
    while ((1u << e) < blocks) ++e;
    const uint32_t runBits = e / 2;

    // The quantised coefficients of every block; a block equal to its previous one is copied.
    std::vector<int32_t> next(size_t(blocks) * 64, 0);
    std::vector<bool> coded(blocks);
    for (uint32_t n = 0; n < blocks; ++n) {
        double f[64];
        forwardDCT(samples.data() + size_t(n / columns) * 8 * plane.width + (n % columns) * 8, plane.width,
                   f);
        for (uint32_t i = 0; i < 64; ++i) {
            if (!plane.mask[i]) continue;
            const int32_t previous = plane.previous[size_t(n) * 64 + i];
            const long q = std::lround(f[i] / (DecoderPlane::getQuantisation(i) * mScale));
            next[size_t(n) * 64 + i] = previous + int32_t(std::clamp(q - previous, -8192L, 8191L));
        }
        coded[n] =
            !std::equal(next.begin() + n * 64, next.begin() + (n + 1) * 64, plane.previous.begin() + n * 64);
    }

    VideoBitWriter mode, extra;
    std::vector<VideoBitWriter> streams(std::count(plane.mask.begin(), plane.mask.end(), 1));
    for (uint32_t n = 0; n < blocks;) {
        if (!coded[n]) {
            mode.write(0, 1);
            mode.write(0, 8);
            ++n;
            continue;
        }
        uint32_t length = 1;
        while (n + length < blocks && coded[n + length] && length < (1u << runBits)) ++length;
        mode.write(1, 1);
        mode.write(length - 1, runBits);
        for (uint32_t end = n + length; n < end; ++n) {
            uint32_t j = 0;
            for (uint32_t i = 0; i < 64; ++i) {
                if (!plane.mask[i]) continue;
                const size_t at = size_t(n) * 64 + i;
                writeVideoDifference(streams[j++], extra, next[at] - plane.previous[at]);
            }
        }
    }
    plane.previous = std::move(next);
    return videoPlaneData(mode, streams, extra);
}

std::string writeVideoStream(const VideoStream& stream) {
    std::string out(40, '\0');
    out[2] = char(stream.level);
    putF32(out, 4, stream.framesPerSecond);
    putF32(out, 8, stream.scale);
    putU32(out, 12, uint32_t(stream.frames.size()));
    putU32(out, 20, 40);
    putU16(out, 24, uint16_t(stream.width));
    putU16(out, 26, uint16_t(stream.height));
    VideoFrameEncoder encoder(stream.width, stream.height, stream.level, stream.scale);
    std::string records;
    for (const std::vector<uint8_t>& rgb : stream.frames) {
        const std::string record = encoder.encode(videoPlanesFromRgb(stream.width, stream.height, rgb));
        appendU32(out, uint32_t(record.size()));
        records += record;
    }
    out += records;
    if (!stream.soundBank.empty()) {
        putU32(out, 16, uint32_t(out.size()));
        putU32(out, 32, uint32_t(stream.soundBank.size()));
        out += stream.soundBank;
    }
    return out;
}

std::string videoSoundBank(const std::vector<int16_t>& samples, uint32_t sampleRate) {
    SoundBankEntry entry;
    entry.kind = 0;
    entry.wave.soundId = calcNameHash("QMVAudio");
    entry.wave.limitKey = calcNameHash("QMVAudioPlayer");
    entry.wave.sampleRate = sampleRate;
    entry.wave.intro = samples;
    return writeSoundBank({entry});
}

} // namespace tools
