#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/sound/QorSoundCodec.h"
#include "engine/sound/QorSoundCodecDecoderDCT.h"
#include "engine/sound/QorSoundCodecEncoder.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

QorJSONValue::SPtr dctParams(int scale, int lowPass) {
    QorJSONValue::SPtr params(new QorJSONValue);
    params->addChild(new QorJSONValue("CodecType", "DCT"));
    params->addChild(new QorJSONValue("DCTScale", std::to_string(scale).c_str()));
    params->addChild(new QorJSONValue("DCTLowPass", std::to_string(lowPass).c_str()));
    return params;
}

// The coded part of 16-bit samples, or an empty vector when the encoder refused.
std::vector<uint8_t> encodeDCT(const std::vector<int16_t>& samples, uint32_t channels, int scale,
                               int lowPass) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        bytes[2 * i] = uint8_t(samples[i]);
        bytes[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    QorSoundCodecEncoder encoder;
    float progress = -1;
    const bool made = encoder.encode(bytes.data(), 16, channels, uint32_t(samples.size() / channels), 180,
                                     *dctParams(scale, lowPass), &progress);
    EXPECT_TRUE(encoder.isDone());
    if (!made) return {};
    EXPECT_EQ(progress, 1.0f);
    const QorSharedBuffer::SPtr& result = encoder.getResult();
    return std::vector<uint8_t>(result->getData(), result->getData() + result->getSize());
}

std::vector<int16_t> decodeAll(QorSoundCodecDecoderDCT& decoder, uint32_t channels, uint32_t step = 800) {
    std::vector<int16_t> out;
    std::vector<int16_t> piece(size_t(step) * channels);
    uint32_t got = 0;
    bool ended = false;
    while (!ended) {
        ended = decoder.decode(piece.data(), step, got);
        out.insert(out.end(), piece.begin(), piece.begin() + size_t(got) * channels);
    }
    return out;
}

std::vector<int16_t> decodePart(const std::vector<uint8_t>& part, uint32_t channels) {
    QorSoundCodecDecoderDCT decoder;
    decoder.open(part.data(), uint32_t(part.size()));
    return decodeAll(decoder, channels);
}

uint32_t streamOffset(const std::vector<uint8_t>& part, uint32_t channel, uint32_t band) {
    return loadLE32(part.data() + 12 + 4 * (channel * 16 + band));
}
uint32_t streamSize(const std::vector<uint8_t>& part, uint32_t channel, uint32_t band) {
    return loadLE32(part.data() + 140 + 4 * (channel * 16 + band));
}

// The category nibbles of one band stream.
std::vector<uint8_t> nibblesOf(const std::vector<uint8_t>& part, uint32_t channel, uint32_t band) {
    const QorSharedBuffer::SPtr plain = QorSoundCodec::unpack(part.data() + streamOffset(part, channel, band),
                                                              streamSize(part, channel, band));
    EXPECT_TRUE(plain);
    std::vector<uint8_t> nibbles;
    for (uint32_t i = 0; plain && i < plain->getSize(); ++i) {
        nibbles.push_back(plain->getData()[i] & 15);
        nibbles.push_back(plain->getData()[i] >> 4);
    }
    return nibbles;
}

std::vector<uint8_t> sideOf(const std::vector<uint8_t>& part) {
    const uint8_t* side = part.data() + loadLE32(part.data() + 268);
    return std::vector<uint8_t>(side, side + loadLE32(part.data() + 272));
}

std::vector<int16_t> sine(uint32_t frames, double phase) {
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = int16_t(std::lround(8000 * std::sin(2 * std::numbers::pi * 1000 * i / 48000 + phase)));
    return samples;
}

TEST(QorSoundCodecDCT, PartsEndAfterTheirFramesAndDecodeAgainAfterReset) {
    const std::vector<int16_t> samples = sine(20, 0.3);
    const std::vector<uint8_t> part = encodeDCT(samples, 1, 1, 16);
    ASSERT_FALSE(part.empty());
    QorSoundCodecDecoderDCT decoder;
    decoder.open(part.data(), uint32_t(part.size()));
    std::vector<int16_t> first(800), second(800);
    uint32_t got = 99;
    EXPECT_TRUE(decoder.decode(first.data(), 800, got));
    EXPECT_EQ(got, 20u);
    EXPECT_TRUE(decoder.decode(second.data(), 800, got));
    EXPECT_EQ(got, 0u);
    first.resize(20);
    decoder.reset();
    EXPECT_EQ(decodeAll(decoder, 1, 7), first);
}

TEST(QorSoundCodecDCT, SmallCallsShareOneDecodedBlock) {
    const std::vector<int16_t> samples = sine(40, 1.0);
    std::vector<uint8_t> part = encodeDCT(samples, 1, 1, 16);
    ASSERT_FALSE(part.empty());
    const std::vector<int16_t> reference = decodePart(part, 1);
    ASSERT_EQ(reference.size(), 40u);

    QorSoundCodecDecoderDCT decoder;
    decoder.open(part.data(), uint32_t(part.size()));
    std::vector<int16_t> out(5);
    uint32_t got = 0;
    EXPECT_FALSE(decoder.decode(out.data(), 5, got));
    EXPECT_EQ(out, std::vector<int16_t>(reference.begin(), reference.begin() + 5));
    // Clearing the residual bits now changes only blocks decoded from here on.
    const uint32_t sideAt = loadLE32(part.data() + 268);
    std::fill(part.begin() + sideAt, part.end(), uint8_t(0));
    for (uint32_t call = 1; call < 3; ++call) {
        EXPECT_FALSE(decoder.decode(out.data(), 5, got));
        EXPECT_EQ(got, 5u);
        EXPECT_EQ(out, std::vector<int16_t>(reference.begin() + 5 * call, reference.begin() + 5 * call + 5))
            << call;
    }
    EXPECT_FALSE(decoder.decode(out.data(), 5, got));
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(out[0], reference[15]);
    EXPECT_NE(std::vector<int16_t>(out.begin() + 1, out.end()),
              std::vector<int16_t>(reference.begin() + 16, reference.begin() + 20));
}

TEST(QorSoundCodecDCT, BandsAboveTheBandCountAreNeverOpened) {
    const std::vector<int16_t> samples = sine(64, 0.5);
    std::vector<uint8_t> part = encodeDCT(samples, 1, 1, 4);
    ASSERT_FALSE(part.empty());
    EXPECT_EQ(part[5], 4);
    EXPECT_EQ(streamSize(part, 0, 4), 0u);
    const std::vector<int16_t> reference = decodePart(part, 1);
    ASSERT_EQ(reference.size(), 64u);
    for (uint32_t band = 4; band < 16; ++band) {
        for (uint32_t field : {12u, 140u}) {
            const uint32_t at = field + 4 * band;
            part[at] = part[at + 1] = part[at + 2] = part[at + 3] = 0xF0;
        }
    }
    EXPECT_EQ(decodePart(part, 1), reference);
}

TEST(QorSoundCodecDCT, ResidualsCodeAsCategoryAndBits) {
    // A constant block of value v with scale 1 has band 0 value v and nothing
    // above: its first residual is v, and it decodes back to v.
    struct Case {
        int16_t value;
        uint8_t category;
        uint32_t bits;
    } cases[] = {
        {0, 0, 0}, {-1, 0, 1}, {1, 1, 1},        {-2, 1, 0},
        {3, 2, 3}, {-4, 2, 0}, {1000, 10, 1000}, {-32768, 15, 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> part = encodeDCT(std::vector<int16_t>(16, c.value), 1, 1, 16);
        ASSERT_FALSE(part.empty()) << c.value;
        EXPECT_EQ(nibblesOf(part, 0, 0)[0], c.category) << c.value;
        const std::vector<uint8_t> side = sideOf(part);
        uint32_t bits = 0;
        const uint32_t width = c.category == 0 ? 1 : c.category;
        for (uint32_t i = 0; i < width; ++i) bits |= uint32_t((side[i / 8] >> (i % 8)) & 1) << i;
        EXPECT_EQ(bits, c.bits) << c.value;
        EXPECT_EQ(decodePart(part, 1), std::vector<int16_t>(16, c.value)) << c.value;
    }
}

TEST(QorSoundCodecDCT, SilenceCodesEveryResidualAsCategoryZeroBitZero) {
    const std::vector<uint8_t> part = encodeDCT(std::vector<int16_t>(2 * 64, 0), 2, 3, 16);
    ASSERT_FALSE(part.empty());
    for (uint32_t c = 0; c < 2; ++c) {
        for (uint32_t band = 0; band < 16; ++band) {
            const std::vector<uint8_t> nibbles = nibblesOf(part, c, band);
            EXPECT_EQ(nibbles, std::vector<uint8_t>(4, 0)) << c << " " << band;
        }
    }
    // 4 blocks x 2 channels x 16 bands, one bit each.
    EXPECT_EQ(sideOf(part), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(decodePart(part, 2), std::vector<int16_t>(2 * 64, 0));
}

TEST(QorSoundCodecDCT, StereoIsCodedAsMidAndSide) {
    std::vector<int16_t> samples;
    for (int f = 0; f < 32; ++f) {
        samples.push_back(70);
        samples.push_back(130);
    }
    const std::vector<uint8_t> part = encodeDCT(samples, 2, 1, 16);
    ASSERT_FALSE(part.empty());
    EXPECT_EQ(part[6], 2);
    // Mid 100 and side -30: categories 7 and 5.
    EXPECT_EQ(nibblesOf(part, 0, 0)[0], 7);
    EXPECT_EQ(nibblesOf(part, 1, 0)[0], 5);
    EXPECT_EQ(decodePart(part, 2), samples);
}

TEST(QorSoundCodecDCT, SineDecodesCloseToItsInput) {
    for (auto [bands, limit] : {std::pair{16, 32}, std::pair{8, 160}}) {
        int worst = 0;
        for (int phase = 0; phase < 16; ++phase) {
            const std::vector<int16_t> samples = sine(4800, 2 * std::numbers::pi * phase / 16);
            const std::vector<uint8_t> part = encodeDCT(samples, 1, 1, bands);
            ASSERT_FALSE(part.empty());
            const std::vector<int16_t> out = decodePart(part, 1);
            ASSERT_EQ(out.size(), samples.size());
            for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - samples[i]));
        }
        EXPECT_LE(worst, limit) << bands;
    }
}

TEST(QorSoundCodecDCT, BadHeadersDecodeNoFrames) {
    const std::vector<uint8_t> good = encodeDCT(sine(100, 0.2), 1, 2, 8);
    ASSERT_FALSE(good.empty());
    auto setWord = [](std::vector<uint8_t>& part, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) part[at + i] = uint8_t(value >> (8 * i));
    };
    const uint32_t size = uint32_t(good.size());
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
        bool word;
    } cases[] = {
        {"header size", 0, 280, true},
        {"scale 0", 4, 0, false},
        {"band count 0", 5, 0, false},
        {"band count 17", 5, 17, false},
        {"channels 0", 6, 0, false},
        {"channels 3", 6, 3, false},
        {"band stream past the part", 12 + 4 * 7, size, true},
        {"band stream running past the part", 140 + 4 * 3, size, true},
        {"band stream offset wrapping", 12, 0xFFFFFFFF, true},
        {"band stream shorter than its count", 140, 3, true},
        {"side stream past the part", 268, size + 1, true},
        {"side stream running past the part", 272, size, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> part = good;
        if (c.word)
            setWord(part, c.at, c.value);
        else
            part[c.at] = uint8_t(c.value);
        QorSoundCodecDecoderDCT decoder;
        decoder.open(part.data(), uint32_t(part.size()));
        std::vector<int16_t> out(800 * 3, 77);
        uint32_t got = 1;
        EXPECT_TRUE(decoder.decode(out.data(), 800, got)) << c.name;
        EXPECT_EQ(got, 0u) << c.name;
    }
    QorSoundCodecDecoderDCT shorter;
    shorter.open(good.data(), 275);
    EXPECT_EQ(decodeAll(shorter, 1).size(), 0u);
}

TEST(QorSoundCodecDCT, DamagedStreamsStillEndAfterTheirFrames) {
    const std::vector<int16_t> samples = sine(3000, 0.7);
    const std::vector<uint8_t> good = encodeDCT(samples, 1, 1, 16);
    ASSERT_FALSE(good.empty());
    // Streams cut short: categories and bits past their ends read as 0.
    std::vector<uint8_t> cut = good;
    for (uint32_t band = 0; band < 16; ++band) {
        const uint32_t at = 140 + 4 * band;
        cut[at] = 6;
        cut[at + 1] = cut[at + 2] = cut[at + 3] = 0;
    }
    cut[272] = cut[273] = cut[274] = cut[275] = 0;
    EXPECT_EQ(decodePart(cut, 1).size(), 3000u);
    std::vector<uint8_t> damaged = good;
    for (size_t i = 280; i < damaged.size(); i += 5) damaged[i] ^= 0x5A;
    EXPECT_EQ(decodePart(damaged, 1).size(), 3000u);
}

TEST(QorSoundCodecDCT, UnsupportedInputGivesNoResult) {
    const std::vector<uint8_t> bytes(600, 1);
    struct Case {
        uint32_t bits, channels;
        int lowPass;
    } cases[] = {{16, 3, 16}, {32, 1, 16}, {8, 1, 16}, {16, 0, 16}, {16, 1, 0}};
    for (const Case& c : cases) {
        QorSoundCodecEncoder encoder;
        EXPECT_FALSE(
            encoder.encode(bytes.data(), c.bits, c.channels, 100, 180, *dctParams(1, c.lowPass), nullptr))
            << c.bits << " " << c.channels << " " << c.lowPass;
        EXPECT_TRUE(encoder.isDone());
        EXPECT_FALSE(encoder.getResult());
    }
}

TEST(QorSoundCodecDCT, ScaleAndBandCountAreKeptInRange) {
    // 24-bit samples keep their top bytes; volume 90 halves them.
    QorSoundCodecEncoder encoder;
    std::vector<uint8_t> samples;
    for (int frame = 0; frame < 16; ++frame) samples.insert(samples.end(), {0x99, 0xE8, 0x03});
    ASSERT_TRUE(encoder.encodeDCT(samples.data(), 24, 1, 16, 90, 0, 40));
    const QorSharedBuffer::SPtr& result = encoder.getResult();
    EXPECT_EQ(result->getData()[4], 1);
    EXPECT_EQ(result->getData()[5], 16);
    const std::vector<uint8_t> part(result->getData(), result->getData() + result->getSize());
    EXPECT_EQ(decodePart(part, 1), std::vector<int16_t>(16, 500));
    ASSERT_TRUE(encoder.encodeDCT(samples.data(), 24, 1, 16, 180, 1000, 4));
    EXPECT_EQ(encoder.getResult()->getData()[4], 255);
}

TEST(QorSoundCodecDCT, BankWriterCodesKindThreeEntriesWithTheDCTEncoder) {
    tools::SoundBankEntry entry;
    entry.kind = 3;
    entry.wave.soundId = 7;
    entry.wave.channels = 2;
    entry.wave.loop = true;
    entry.wave.dctLowPass = 4;
    // Whole blocks of constant frames decode exactly.
    for (int f = 0; f < 32; ++f) entry.wave.intro.insert(entry.wave.intro.end(), {70, 130});
    for (int f = 0; f < 48; ++f) entry.wave.body.insert(entry.wave.body.end(), {-500, 500});
    const std::string text = tools::writeSoundBank({entry});
    const std::vector<uint8_t> bank(text.begin(), text.end());
    const uint8_t* e = bank.data() + tools::kSoundBankHeaderSize;
    EXPECT_EQ(e[8], 3);
    EXPECT_EQ(loadLE32(e + 24), 0u);
    struct Part {
        uint32_t frames;
        int16_t left, right;
    } parts[] = {{32, 70, 130}, {48, -500, 500}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(loadLE32(e + 28 + 12 * i), parts[i].frames) << i;
        const uint8_t* data = e + loadLE32(e + 36 + 12 * i);
        const std::vector<uint8_t> part(data, data + loadLE32(e + 32 + 12 * i));
        EXPECT_EQ(part[5], 4) << i;
        std::vector<int16_t> expected;
        for (uint32_t f = 0; f < parts[i].frames; ++f)
            expected.insert(expected.end(), {parts[i].left, parts[i].right});
        EXPECT_EQ(decodePart(part, 2), expected) << i;
    }
}

} // namespace
