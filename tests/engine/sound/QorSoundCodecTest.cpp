#include "engine/sound/QorSoundCodec.h"
#include "engine/core/QorJSONValue.h"
#include "engine/sound/QorSoundCodecDecoderRange.h"
#include "engine/sound/QorSoundCodecEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

QorJSONValue::SPtr rangeParams(int blockSize, int rangeBit, const char* type = "Range") {
    QorJSONValue::SPtr params(new QorJSONValue);
    params->addChild(new QorJSONValue("CodecType", type));
    params->addChild(new QorJSONValue("RangeBlockSize", std::to_string(blockSize).c_str()));
    params->addChild(new QorJSONValue("RangeBit", std::to_string(rangeBit).c_str()));
    return params;
}

std::vector<uint8_t> bytesOf(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        bytes[2 * i] = uint8_t(samples[i]);
        bytes[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    return bytes;
}

// The coded part of the samples, or an empty buffer when the encoder refused.
QorSharedBuffer::SPtr encodeRange(const std::vector<int16_t>& samples, uint32_t channels, int blockSize,
                                  int rangeBit, uint8_t volume = 180) {
    QorSoundCodecEncoder encoder;
    const std::vector<uint8_t> bytes = bytesOf(samples);
    float progress = -1;
    const bool made = encoder.encode(bytes.data(), 16, channels, uint32_t(samples.size() / channels), volume,
                                     *rangeParams(blockSize, rangeBit), &progress);
    EXPECT_TRUE(encoder.isDone());
    if (made) {
        EXPECT_EQ(progress, samples.empty() ? -1.0f : 1.0f);
    }
    return made ? encoder.getResult() : QorSharedBuffer::SPtr();
}

std::vector<uint8_t> inflated(const QorSharedBuffer::SPtr& part) {
    QorSharedBuffer::SPtr plain = QorSoundCodec::unpack(part->getData(), part->getSize());
    EXPECT_TRUE(plain);
    return plain ? std::vector<uint8_t>(plain->getData(), plain->getData() + plain->getSize())
                 : std::vector<uint8_t>();
}

std::vector<int16_t> decodeAll(QorSoundCodecDecoderRange& decoder, uint32_t frames, uint32_t channels,
                               uint32_t step = 800) {
    std::vector<int16_t> out(size_t(frames + step) * channels);
    uint32_t total = 0, got = 0;
    while (!decoder.decode(out.data() + size_t(total) * channels, step, got)) total += got;
    total += got;
    out.resize(size_t(total) * channels);
    return out;
}

TEST(QorSoundCodecRange, EqualSamplesDecodeToTheFlooredLowValue) {
    const QorSharedBuffer::SPtr part = encodeRange(std::vector<int16_t>(100, 1000), 1, 64, 8);
    ASSERT_TRUE(part);
    QorSoundCodecDecoderRange decoder;
    decoder.open(part->getData(), part->getSize(), 16, 1, 100, 64);
    EXPECT_EQ(decodeAll(decoder, 100, 1), std::vector<int16_t>(100, 992));
}

TEST(QorSoundCodecRange, StereoWidthsFollowTheRangeAndTheLargestWidth) {
    // Left spans 3, right 5000; codes of both channels share one bit stream.
    std::vector<int16_t> samples;
    for (int f = 0; f < 16; ++f) {
        samples.push_back(int16_t(100 + f % 4));
        samples.push_back(int16_t(f % 2 ? 5000 : 0));
    }
    for (auto [rangeBit, rightWidth] : {std::pair{8, 7u}, std::pair{4, 4u}}) {
        const std::vector<uint8_t> plain = inflated(encodeRange(samples, 2, 64, rangeBit));
        ASSERT_EQ(plain.size(), 6 + (16 * (1 + rightWidth) + 7) / 8) << rangeBit;
        EXPECT_EQ(plain[0] & 7, 0) << rangeBit;
        EXPECT_EQ(plain[3] & 7, int(rightWidth - 1)) << rangeBit;
        // First frame: left code 0 in bit 0, right code 0 above it; second
        // frame: left code 0 (101 rounds down), right all ones.
        const uint32_t codes = plain[6] | plain[7] << 8 | plain[8] << 16;
        EXPECT_EQ(codes & ((1u << (2 + 2 * rightWidth)) - 1), ((1u << rightWidth) - 1) << (2 + rightWidth))
            << rangeBit;
    }
}

TEST(QorSoundCodecRange, PartsEndAfterTheirFramesAndDecodeAgainAfterReset) {
    std::vector<int16_t> samples(100);
    for (int i = 0; i < 100; ++i) samples[i] = int16_t(i * 300 - 15000);
    const QorSharedBuffer::SPtr part = encodeRange(samples, 1, 64, 8);
    ASSERT_TRUE(part);
    QorSoundCodecDecoderRange decoder;
    decoder.open(part->getData(), part->getSize(), 16, 1, 100, 64);
    std::vector<int16_t> first(800), second(800);
    uint32_t got = 99;
    EXPECT_TRUE(decoder.decode(first.data(), 800, got));
    EXPECT_EQ(got, 100u);
    EXPECT_TRUE(decoder.decode(second.data(), 800, got));
    EXPECT_EQ(got, 0u);
    decoder.reset();
    // Pieces of 7 frames cross the block boundary in the middle of a call.
    std::vector<int16_t> again = decodeAll(decoder, 100, 1, 7);
    first.resize(100);
    EXPECT_EQ(again, first);
}

TEST(QorSoundCodecRange, ABlockEndingMidByteLetsTheNextHeaderStartOnTheNextByte) {
    // 5 frames of 3-bit codes fill 15 bits; the second block's header is at byte 5.
    std::vector<int16_t> samples = {0, 20, 40, 60, 50, 1000, 1000};
    const QorSharedBuffer::SPtr part = encodeRange(samples, 1, 5, 8);
    ASSERT_TRUE(part);
    const std::vector<uint8_t> plain = inflated(part);
    ASSERT_EQ(plain.size(), 3u + 2 + 3 + 1);
    EXPECT_EQ(plain[5] & 7, 0); // the second block: range 0, one bit
    QorSoundCodecDecoderRange decoder;
    decoder.open(part->getData(), part->getSize(), 16, 1, 7, 5);
    const std::vector<int16_t> out = decodeAll(decoder, 7, 1);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[5], 992);
    EXPECT_EQ(out[6], 992);
}

TEST(QorSoundCodecRange, VolumeByteScalesTheLevel) {
    for (auto [volume, expected] :
         {std::pair{uint8_t(180), int16_t(8000)}, std::pair{uint8_t(90), int16_t(4000)}}) {
        const QorSharedBuffer::SPtr part = encodeRange(std::vector<int16_t>(10, 8000), 1, 64, 8, volume);
        ASSERT_TRUE(part);
        QorSoundCodecDecoderRange decoder;
        decoder.open(part->getData(), part->getSize(), 16, 1, 10, 64);
        EXPECT_EQ(decodeAll(decoder, 10, 1), std::vector<int16_t>(10, expected)) << int(volume);
    }
}

TEST(QorSoundCodecRange, SineDecodesCloseToItsInputAtAnyPhase) {
    constexpr double kPi = 3.14159265358979323846;
    // Phases in steps of 1/96 of a period.
    int worst = 0;
    for (int phase = 0; phase < 96; ++phase) {
        std::vector<int16_t> samples(4800);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(
                std::lround(8000 * std::sin(2 * kPi * 1000 * double(i) / 48000 + 2 * kPi * phase / 96)));
        const QorSharedBuffer::SPtr part = encodeRange(samples, 1, 64, 8);
        ASSERT_TRUE(part);
        EXPECT_EQ(inflated(part)[0] & 7, 6); // 7-bit codes
        QorSoundCodecDecoderRange decoder;
        decoder.open(part->getData(), part->getSize(), 16, 1, uint32_t(samples.size()), 64);
        const std::vector<int16_t> out = decodeAll(decoder, uint32_t(samples.size()), 1, 800);
        ASSERT_EQ(out.size(), samples.size());
        for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - samples[i]));
    }
    EXPECT_LE(worst, 192);
}

TEST(QorSoundCodecRange, UnsupportedInputGivesNoResult) {
    const std::vector<uint8_t> bytes(600, 1);
    struct Case {
        const char* type;
        uint32_t bits, channels;
        int blockSize, rangeBit;
    } cases[] = {
        {"DCTX", 16, 1, 64, 8},  {"range", 16, 1, 64, 8}, {"Range", 8, 1, 64, 8},  {"Range", 16, 3, 64, 8},
        {"Range", 32, 1, 64, 8}, {"Range", 12, 1, 64, 8}, {"Range", 16, 0, 64, 8}, {"Range", 16, 1, 0, 8},
        {"Range", 16, 1, -5, 8}, {"Range", 16, 1, 64, 0},
    };
    for (const Case& c : cases) {
        QorSoundCodecEncoder encoder;
        EXPECT_FALSE(encoder.encode(bytes.data(), c.bits, c.channels, 100, 180,
                                    *rangeParams(c.blockSize, c.rangeBit, c.type), nullptr))
            << c.type << " " << c.bits << " " << c.channels << " " << c.blockSize << " " << c.rangeBit;
        EXPECT_TRUE(encoder.isDone());
        EXPECT_FALSE(encoder.getResult());
    }
}

TEST(QorSoundCodecRange, TwentyFourBitSamplesKeepTheirTopBytes) {
    // 0x12 0x34 0x12 -> 0x1234 = 4660 for every frame.
    const std::vector<uint8_t> bytes = {0x99, 0x34, 0x12, 0x00, 0x34, 0x12};
    QorSoundCodecEncoder encoder;
    ASSERT_TRUE(encoder.encodeRange(bytes.data(), 24, 1, 2, 180, 8, 64));
    QorSoundCodecDecoderRange decoder;
    decoder.open(encoder.getResult()->getData(), encoder.getResult()->getSize(), 16, 1, 2, 64);
    EXPECT_EQ(decodeAll(decoder, 2, 1), std::vector<int16_t>(2, 4640));
}

TEST(QorSoundCodecRange, BadPartsEndWithTheFramesTheyProduced) {
    std::vector<int16_t> samples(3000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 7919) % 20000 - 10000);
    const QorSharedBuffer::SPtr part = encodeRange(samples, 1, 64, 8);
    ASSERT_TRUE(part);
    std::vector<int16_t> out(4000, 77);
    uint32_t got = 1;

    // Block size 0 would never move on.
    QorSoundCodecDecoderRange noBlocks;
    noBlocks.open(part->getData(), part->getSize(), 16, 1, 3000, 0);
    EXPECT_TRUE(noBlocks.decode(out.data(), 800, got));
    EXPECT_EQ(got, 0u);

    QorSoundCodecDecoderRange threeChannels;
    threeChannels.open(part->getData(), part->getSize(), 16, 3, 3000, 64);
    EXPECT_TRUE(threeChannels.decode(out.data(), 800, got));
    EXPECT_EQ(got, 0u);

    // Cut short: the stream runs out before the frame count.
    QorSoundCodecDecoderRange cut;
    cut.open(part->getData(), part->getSize() / 2, 16, 1, 3000, 64);
    const std::vector<int16_t> partial = decodeAll(cut, 3000, 1);
    EXPECT_LT(partial.size(), 3000u);
    QorSoundCodecDecoderRange whole;
    whole.open(part->getData(), part->getSize(), 16, 1, 3000, 64);
    const std::vector<int16_t> all = decodeAll(whole, 3000, 1);
    ASSERT_EQ(all.size(), 3000u);
    EXPECT_TRUE(std::equal(partial.begin(), partial.end(), all.begin()));

    // A frame count beyond the stream's frames ends where the stream ends.
    QorSoundCodecDecoderRange longer;
    longer.open(part->getData(), part->getSize(), 16, 1, 100000, 64);
    const size_t longerFrames = decodeAll(longer, 100000, 1).size();
    EXPECT_GE(longerFrames, 3000u);
    EXPECT_LT(longerFrames, 3000u + 8);

    // Damaged bytes inside the stream.
    std::vector<uint8_t> damaged(part->getData(), part->getData() + part->getSize());
    for (size_t i = 4; i < damaged.size(); i += 3) damaged[i] ^= 0x5A;
    QorSoundCodecDecoderRange broken;
    broken.open(damaged.data(), uint32_t(damaged.size()), 16, 1, 3000, 64);
    EXPECT_LT(decodeAll(broken, 3000, 1).size(), 3000u);

    // Shorter than its count.
    QorSoundCodecDecoderRange empty;
    empty.open(part->getData(), 3, 16, 1, 3000, 64);
    EXPECT_TRUE(empty.decode(out.data(), 800, got));
    EXPECT_EQ(got, 0u);
}

TEST(QorSoundCodecFraming, PackAndUnpackRoundTrip) {
    std::string text(5000, 'a');
    for (size_t i = 0; i < text.size(); i += 13) text[i] = char('a' + i % 26);
    const QorSharedBuffer::SPtr packed =
        QorSoundCodec::pack(reinterpret_cast<const uint8_t*>(text.data()), 5000);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->getData()[0] | packed->getData()[1] << 8, 5000);
    EXPECT_LT(packed->getSize(), 5000u);
    const QorSharedBuffer::SPtr plain = QorSoundCodec::unpack(packed->getData(), packed->getSize());
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain->getData()), plain->getSize()), text);

    std::vector<uint8_t> whole(5000);
    EXPECT_TRUE(
        QorSoundCodec::inflateWhole(packed->getData() + 4, packed->getSize() - 4, whole.data(), 5000));
    EXPECT_FALSE(
        QorSoundCodec::inflateWhole(packed->getData() + 4, packed->getSize() / 2, whole.data(), 5000));
    EXPECT_FALSE(QorSoundCodec::unpack(packed->getData(), packed->getSize() / 2));
    EXPECT_FALSE(QorSoundCodec::unpack(packed->getData(), 3));
}

} // namespace
