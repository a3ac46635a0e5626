#include "engine/sound/QorVideoFrameDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "tools/VideoStreamWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Decoder = QorVideoPlayer::QorFrameDecoder;
using Plane = QorVideoPlayer::QorFramePlane;

// Parameters as the player builds them: the level byte plus 1, and the scale.
QorJSONValue::SPtr videoParams(int lowPass, const char* scale = "1.0") {
    QorJSONValue::SPtr params(new QorJSONValue);
    if (lowPass >= 0) params->addChild(new QorJSONValue("VideoDCTLowPass", std::to_string(lowPass).c_str()));
    if (scale) params->addChild(new QorJSONValue("VideoDCTScale", scale));
    return params;
}

// A plane built field by field.
struct HandPlane {
    HandPlane(uint32_t k, uint32_t runBits) : streams(k), runBits(runBits) {}
    void copy(uint32_t entry) {
        mode.write(0, 1);
        mode.write(entry, 8);
    }
    void run(uint32_t count) {
        mode.write(1, 1);
        mode.write(count - 1, runBits);
    }
    // A coded block whose only non-zero difference is the DC one.
    void block(int32_t dc) {
        for (size_t j = 0; j < streams.size(); ++j)
            tools::writeVideoDifference(streams[j], extra, j == 0 ? dc : 0);
    }
    std::string data() const { return tools::videoPlaneData(mode, streams, extra); }

    tools::VideoBitWriter mode, extra;
    std::vector<tools::VideoBitWriter> streams;
    uint32_t runBits;
};

// A 16x16 frame at level 0: Y has 2x2 blocks of 15 coefficients (R = 1),
// each chroma plane one block of 4 (R = 0).
std::string frame16(const HandPlane& y, const HandPlane& cb, const HandPlane& cr) {
    return tools::videoFrameRecord(y.data() + cb.data() + cr.data());
}

// A 16x16 frame's Y plane of two runs of two coded blocks with these DC differences.
HandPlane codedLuma(int32_t dc0, int32_t dc1, int32_t dc2, int32_t dc3) {
    HandPlane plane(15, 1);
    plane.run(2);
    plane.block(dc0);
    plane.block(dc1);
    plane.run(2);
    plane.block(dc2);
    plane.block(dc3);
    return plane;
}

HandPlane copiedChroma() {
    HandPlane plane(4, 0);
    plane.copy(0);
    return plane;
}

void decode(Decoder& decoder, const std::string& record) {
    decoder.decodeFrame(reinterpret_cast<const uint8_t*>(record.data()), record.size());
}

uint8_t pixel(const Decoder& decoder, uint32_t x, uint32_t y, uint32_t byte) {
    return decoder.getImage()[(size_t(y) * decoder.getWidth() + x) * 4 + byte];
}

// The luma of the 2x2 blocks of a 16x16 image, one sample per block, after
// checking that each block is uniform.
std::vector<int> blockLuma(const Decoder& decoder) {
    std::vector<int> values;
    for (uint32_t n = 0; n < 4; ++n) {
        const uint32_t x0 = 8 * (n % 2), y0 = 8 * (n / 2);
        for (uint32_t i = 0; i < 64; ++i)
            EXPECT_EQ(pixel(decoder, x0 + i % 8, y0 + i / 8, 2), pixel(decoder, x0, y0, 2)) << "block " << n;
        values.push_back(pixel(decoder, x0, y0, 2));
    }
    return values;
}

bool isBlack(const Decoder& decoder) {
    const std::vector<uint8_t>& image = decoder.getImage();
    for (size_t i = 0; i < image.size(); i += 4)
        if (image[i] != 128 || image[i + 1] != 128 || image[i + 2] != 0 || image[i + 3] != 255) return false;
    return true;
}

TEST(QorVideoFrameDecoderTest, MasksCodeTheGivenCoefficientCountsPerLevel) {
    constexpr uint32_t kLuma[8] = {15, 28, 39, 48, 55, 60, 63, 64};
    constexpr uint32_t kChroma[8] = {4, 6, 8, 14, 16, 18, 19, 64};
    for (uint32_t level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        Decoder decoder;
        ASSERT_TRUE(decoder.init(32, 32, *videoParams(int(level) + 1)));
        EXPECT_EQ(decoder.getPlane(0).getK(), kLuma[level]);
        EXPECT_EQ(decoder.getPlane(1).getK(), kChroma[level]);
        EXPECT_EQ(decoder.getPlane(2).getK(), kChroma[level]);
    }
    // Level 3 chroma: rows of 6, 3, 2, 1, 1, 1 coded coefficients.
    const std::array<uint8_t, 64> mask = Plane::getChromaMask(3);
    EXPECT_EQ(mask[5], 1);
    EXPECT_EQ(mask[6], 0);
    EXPECT_EQ(mask[8 + 2], 1);
    EXPECT_EQ(mask[8 + 3], 0);
    EXPECT_EQ(mask[8 * 5], 1);
    EXPECT_EQ(mask[8 * 6], 0);
}

TEST(QorVideoFrameDecoderTest, QuantisationKeepsItsThreeDeliberateEntries) {
    // Entry 8v + u: the streams depend on these differing from the JPEG table / 10.
    EXPECT_EQ(Plane::getQuantisation(6), 5.0f);
    EXPECT_EQ(Plane::getQuantisation(8 * 3 + 2), 1.1f);
    EXPECT_EQ(Plane::getQuantisation(8 * 4 + 1), 1.1f);
    EXPECT_EQ(Plane::getQuantisation(0), 1.6f);
    EXPECT_EQ(Plane::getQuantisation(63), 9.9f);
}

TEST(QorVideoFrameDecoderTest, OffsetTableIsASpiralAroundTheBlock) {
    Decoder decoder;
    constexpr int32_t kStart[21][2] = {{0, 0},  {0, -1},  {1, -1},  {1, 0},  {1, 1},  {0, 1},  {-1, 1},
                                       {-1, 0}, {-1, -1}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1},
                                       {2, 0},  {2, 1},   {2, 2},   {1, 2},  {0, 2},  {-1, 2}, {-2, 2}};
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(decoder.getOffsetTable()[i][0], kStart[i][0]);
        EXPECT_EQ(decoder.getOffsetTable()[i][1], kStart[i][1]);
    }
    // 256 entries fill the square of side 16 from (-7, -8) to (8, 7), ending at its corner.
    EXPECT_EQ(decoder.getOffsetTable()[255][0], 8);
    EXPECT_EQ(decoder.getOffsetTable()[255][1], 7);
}

TEST(QorVideoFrameDecoderTest, InitSizesPlanesAndRefusesBadSizesAndLevels) {
    struct Case {
        uint32_t width, height;
        int lowPass;
        bool accepted;
        size_t imageBytes;
    };
    const Case cases[] = {
        {320, 240, 8, true, 320 * 240 * 4},
        {4096, 16, 1, true, 4096 * 16 * 4},
        {0, 16, 1, false, 0},
        {16, 0, 1, false, 0},
        {24, 16, 1, false, 24 * 16 * 4},
        {16, 40, 1, false, 16 * 40 * 4},
        {4112, 16, 1, false, 0},
        {16, 16, 9, false, 16 * 16 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " low-pass " << c.lowPass);
        Decoder decoder;
        EXPECT_EQ(decoder.init(c.width, c.height, *videoParams(c.lowPass)), c.accepted);
        EXPECT_EQ(decoder.getImage().size(), c.imageBytes);
        EXPECT_TRUE(isBlack(decoder));
    }
    Decoder decoder;
    ASSERT_TRUE(decoder.init(320, 240, *videoParams(8)));
    EXPECT_EQ(decoder.getPlane(0).getWidth(), 320u);
    EXPECT_EQ(decoder.getPlane(1).getWidth(), 160u);
    EXPECT_EQ(decoder.getPlane(2).getHeight(), 120u);

    // Absent members: level 2, scale 1.0; a low-pass of 0 is level 0.
    ASSERT_TRUE(decoder.init(16, 16, *videoParams(-1, nullptr)));
    EXPECT_EQ(decoder.getLevel(), 2u);
    EXPECT_EQ(decoder.getScale(), 1.0f);
    ASSERT_TRUE(decoder.init(16, 16, *videoParams(0, "2.5")));
    EXPECT_EQ(decoder.getLevel(), 0u);
    EXPECT_EQ(decoder.getScale(), 2.5f);
}

TEST(QorVideoFrameDecoderTest, RunFieldWidthIsHalfTheBitsOfTheBlockCount) {
    struct Case {
        uint32_t width, height, runBits;
    };
    for (const Case& c : {Case{8, 8, 0}, Case{16, 16, 1}, Case{64, 32, 2}, Case{160, 120, 4}}) {
        Plane plane;
        plane.init(c.width, c.height, Plane::getLumaMask(0));
        EXPECT_EQ(plane.getRunBits(), c.runBits) << c.width << "x" << c.height;
    }
}

TEST(QorVideoFrameDecoderTest, DifferenceCodesReadTheirBitsAndExtraBits) {
    struct Field {
        uint32_t value, bits;
    };
    struct Case {
        std::vector<Field> code, extra;
        int32_t difference;
    };
    const Case cases[] = {
        {{{1, 1}, {1, 4}}, {{0, 1}}, -2},
        {{{1, 1}, {2, 4}}, {{1, 1}, {0, 1}}, -3},
        {{{0, 1}, {3, 2}}, {}, 2},
        {{{0, 1}, {1, 2}}, {}, -1},
        {{{1, 1}, {0, 4}}, {}, -2},
        {{{1, 1}, {14, 4}}, {}, 3},
        {{{1, 1}, {15, 4}}, {}, -3},
        {{{1, 1}, {3, 4}}, {{4, 3}}, 4},
        {{{1, 1}, {13, 4}}, {{0, 13}}, -8192},
        {{{1, 1}, {13, 4}}, {{8191, 13}}, 8191},
        // Bits past the end of the data read as 0.
        {{}, {}, 0},
        {{{1, 1}, {5, 4}}, {}, -32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        std::vector<tools::VideoBitWriter> streams(15);
        tools::VideoBitWriter mode, extra;
        for (const Field& f : c.code) streams[0].write(f.value, f.bits);
        for (const Field& f : c.extra) extra.write(f.value, f.bits);
        const std::string data = tools::videoPlaneData(mode, streams, extra);
        Plane plane;
        plane.init(16, 16, Plane::getLumaMask(0));
        EXPECT_EQ(plane.parse(reinterpret_cast<const uint8_t*>(data.data()), data.size(), 0), data.size());
        EXPECT_EQ(plane.readDifference(0), c.difference);
    }
}

TEST(QorVideoFrameDecoderTest, WriterCodesEveryDifferenceTheDecoderReadsBack) {
    std::vector<tools::VideoBitWriter> streams(15);
    tools::VideoBitWriter mode, extra;
    for (int32_t d = -8192; d <= 8191; ++d) tools::writeVideoDifference(streams[0], extra, d);
    const std::string data = tools::videoPlaneData(mode, streams, extra);
    Plane plane;
    plane.init(16, 16, Plane::getLumaMask(0));
    plane.parse(reinterpret_cast<const uint8_t*>(data.data()), data.size(), 0);
    for (int32_t d = -8192; d <= 8191; ++d) ASSERT_EQ(plane.readDifference(0), d);
}

TEST(QorVideoFrameDecoderTest, HandWrittenPlaneBytesDecode) {
    // One chroma block at level 0: E = 1, one mode word, four coefficient
    // words, 2 filler bytes; mode bit 1 (R = 0); DC code a = 1, c = 4 and the
    // extra bits r = 8; the other three coefficients a = 0, v = 0.
    const std::vector<uint8_t> data = {
        1,    0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, // header
        0x01, 0, 0, 0,                                     // mode
        0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // coefficients
        0x08,                                              // extra bits
    };
    Plane plane;
    plane.init(8, 8, Plane::getChromaMask(0));
    EXPECT_EQ(plane.getRunBits(), 0u);
    EXPECT_EQ(plane.parse(data.data(), data.size(), 0), data.size());
    QorVideoPlayer::QorIDCTWorker workers[8];
    Decoder decoder;
    plane.decode(decoder.getOffsetTable(), 1.0f, workers, 8);
    // DC 8 at scale 1.0: F = 12.8, every sample 12.8 / 8 = 1.6, truncated.
    EXPECT_EQ(plane.getSamples(), std::vector<uint8_t>(64, 1));
}

TEST(QorVideoFrameDecoderTest, CodedRunsCrossRowEndsAndZeroDifferencesRepeatTheBlock) {
    Decoder decoder;
    ASSERT_TRUE(decoder.init(16, 16, *videoParams(1)));
    // Block 0 copied, a run of two coded blocks (1 and 2, across the row end), block 3 copied.
    HandPlane y(15, 1);
    y.copy(0);
    y.run(2);
    y.block(8);
    y.block(8);
    y.copy(0);
    // A one-block plane has R = 0: a run of one block with zero differences.
    HandPlane chroma(4, 0);
    chroma.run(1);
    chroma.block(0);
    decode(decoder, frame16(y, chroma, chroma));
    EXPECT_EQ(blockLuma(decoder), (std::vector<int>{0, 1, 1, 0}));
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t px = i % 16, py = i / 16;
        const uint8_t chromaValue = px < 8 && py < 8 ? 0 : 128;
        ASSERT_EQ(pixel(decoder, px, py, 0), chromaValue) << px << "," << py;
        ASSERT_EQ(pixel(decoder, px, py, 1), chromaValue) << px << "," << py;
        ASSERT_EQ(pixel(decoder, px, py, 3), 255);
    }

    // Every block coded with zero differences keeps its coefficients.
    const std::vector<uint8_t> first = decoder.getImage();
    const HandPlane same = codedLuma(0, 0, 0, 0);
    decode(decoder, frame16(same, chroma, chroma));
    EXPECT_EQ(decoder.getImage(), first);
}

TEST(QorVideoFrameDecoderTest, CopyBlocksTakeTheirOffsetAndTheNearestBlockInside) {
    Decoder decoder;
    ASSERT_TRUE(decoder.init(16, 16, *videoParams(1)));
    const HandPlane y = codedLuma(8, 16, 24, 32);
    decode(decoder, frame16(y, copiedChroma(), copiedChroma()));
    EXPECT_EQ(blockLuma(decoder), (std::vector<int>{1, 3, 4, 6}));

    // (-1, -1), (1, -1), (0, -1) and (2, 2): all but the third leave the plane.
    HandPlane copies(15, 1);
    copies.copy(8);
    copies.copy(2);
    copies.copy(1);
    copies.copy(16);
    decode(decoder, frame16(copies, copiedChroma(), copiedChroma()));
    EXPECT_EQ(blockLuma(decoder), (std::vector<int>{1, 3, 1, 6}));
}

TEST(QorVideoFrameDecoderTest, DamagedRecordsDecodeFromZeros) {
    Decoder decoder;
    ASSERT_TRUE(decoder.init(16, 16, *videoParams(1)));
    const HandPlane y = codedLuma(8, 8, 8, 8);
    const std::string good = frame16(y, copiedChroma(), copiedChroma());

    // A stated size beyond any valid frame is skipped: the image stays black.
    std::string huge = good;
    huge[0] = char(0x01), huge[1] = char(0x04), huge[2] = char(0x01), huge[3] = 0; // 4 * 16 * 16 + 65537
    decode(decoder, huge);
    EXPECT_TRUE(isBlack(decoder));

    decode(decoder, good);
    EXPECT_EQ(blockLuma(decoder), (std::vector<int>{1, 1, 1, 1}));
    // A stream cut in the middle decodes what it holds; the missing extra bits read as zeros.
    decode(decoder, good.substr(0, good.size() / 2));
    const std::vector<uint8_t> cut = decoder.getImage();
    EXPECT_EQ(cut.size(), 16u * 16 * 4);
    // No zlib stream at all, or no room for the size: every block reads as a copy of itself.
    for (const std::string& damaged : {std::string("\x40\0\0\0garbage", 11), good.substr(0, 2)}) {
        decode(decoder, damaged);
        EXPECT_EQ(decoder.getImage(), cut);
    }
}

TEST(QorVideoFrameDecoderTest, FramesStillDecodeAfterTheWorkersStop) {
    Decoder decoder;
    ASSERT_TRUE(decoder.init(16, 16, *videoParams(1)));
    // Returns once the eight threads have ended; the transform then runs on the caller.
    decoder.stopWorkers();
    decode(decoder, frame16(codedLuma(8, 16, 24, 32), copiedChroma(), copiedChroma()));
    EXPECT_EQ(blockLuma(decoder), (std::vector<int>{1, 3, 4, 6}));
}

TEST(QorVideoFrameDecoderTest, RefusedDecoderKeepsBlackFrames) {
    Decoder decoder;
    EXPECT_FALSE(decoder.init(16, 16, *videoParams(9)));
    const HandPlane y = codedLuma(80, 80, 80, 80);
    decode(decoder, frame16(y, copiedChroma(), copiedChroma()));
    EXPECT_TRUE(isBlack(decoder));
}

// The writer's stream: header fields at their offsets, then each frame record.
struct ReadStream {
    uint32_t level, count, width, height;
    float scale;
    std::vector<std::string> records;
};

ReadStream readStream(const std::string& file) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    ReadStream stream{
        bytes[2], loadLE32(bytes + 12), loadLE16(bytes + 24), loadLE16(bytes + 26), loadLEF32(bytes + 8), {}};
    uint64_t at = loadLE32(bytes + 20) + 4 * uint64_t(stream.count);
    for (uint32_t i = 0; i < stream.count; ++i) {
        const uint32_t size = loadLE32(bytes + loadLE32(bytes + 20) + 4 * i);
        stream.records.push_back(file.substr(at, size));
        at += size;
    }
    EXPECT_EQ(at, file.size());
    return stream;
}

void expectNear(const Decoder& decoder, const std::vector<uint8_t>& plane, uint32_t width, uint32_t height,
                uint32_t byte) {
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            ASSERT_LE(std::abs(int(pixel(decoder, x, y, byte)) - int(plane[size_t(y) * width + x])), 4)
                << "byte " << byte << " at " << x << "," << y;
        }
    }
}

TEST(QorVideoFrameDecoderTest, WriterEncodedGradientDecodesCloseToItsSource) {
    tools::VideoStream stream;
    stream.width = 64;
    stream.height = 32;
    stream.level = 7;
    std::vector<uint8_t> rgb;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 64; ++x)
            rgb.insert(rgb.end(), {uint8_t(4 * x), uint8_t(8 * y), uint8_t(128 + x - y)});
    stream.frames = {rgb, rgb, rgb};
    const std::string file = tools::writeVideoStream(stream);
    EXPECT_EQ(file[0], 0);
    const ReadStream read = readStream(file);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.level, 7u);
    EXPECT_EQ(read.scale, 1.0f);

    Decoder decoder;
    ASSERT_TRUE(decoder.init(read.width, read.height, *videoParams(int(read.level) + 1, "1.0")));
    const tools::VideoPlanes source = tools::videoPlanesFromRgb(64, 32, rgb);
    std::vector<uint8_t> first;
    for (const std::string& record : read.records) {
        decode(decoder, record);
        expectNear(decoder, source.y, 64, 32, 2);
        expectNear(decoder, source.cb, 32, 16, 1);
        expectNear(decoder, source.cr, 32, 16, 0);
        // The repeated frames are copies: the image does not move at all.
        if (!first.empty()) {
            EXPECT_EQ(decoder.getImage(), first);
        }
        first = decoder.getImage();
    }
    EXPECT_LT(read.records[1].size(), read.records[0].size());
}

TEST(QorVideoFrameDecoderTest, ChromaOfAWideFrameFillsTheTopLeftQuarter) {
    tools::VideoStream stream;
    stream.width = 320;
    stream.height = 240;
    stream.level = 2;
    std::vector<uint8_t> rgb;
    for (uint32_t i = 0; i < 320 * 240; ++i) rgb.insert(rgb.end(), {40, 80, 200});
    stream.frames = {rgb};
    const ReadStream read = readStream(tools::writeVideoStream(stream));
    Decoder decoder;
    ASSERT_TRUE(decoder.init(320, 240, *videoParams(3)));
    decode(decoder, read.records[0]);
    const tools::VideoPlanes source = tools::videoPlanesFromRgb(320, 240, rgb);
    for (uint32_t y = 0; y < 240; ++y) {
        for (uint32_t x = 0; x < 320; ++x) {
            const bool inside = x < 160 && y < 120;
            ASSERT_NEAR(pixel(decoder, x, y, 1), inside ? source.cb[0] : 128, 4) << x << "," << y;
            ASSERT_NEAR(pixel(decoder, x, y, 0), inside ? source.cr[0] : 128, 4) << x << "," << y;
            ASSERT_NEAR(pixel(decoder, x, y, 2), source.y[0], 4) << x << "," << y;
        }
    }
}

} // namespace
