#include "engine/graphics/QorResUpdaterLoadImage.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"

#include "tests/engine/resource/RecordingLoaderTest.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;
using Bytes = std::vector<uint8_t>;

void putLE(std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char(v >> (8 * i)));
}

// ---- Writers of the four formats.

struct PngFixture {
    uint32_t width, height;
    int colorType, bitDepth = 8;
    Bytes rows; // packed rows, top first
    std::vector<png_color> palette = {};
    Bytes paletteAlpha = {};
    int greyTransparent = -1;
    bool interlaced = false;
};

std::string writePng(const PngFixture& fixture) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, fixture.palette.data(), int(fixture.palette.size()));
    if (!fixture.paletteAlpha.empty())
        png_set_tRNS(png, info, fixture.paletteAlpha.data(), int(fixture.paletteAlpha.size()), nullptr);
    if (fixture.greyTransparent >= 0) {
        png_color_16 grey{};
        grey.gray = png_uint_16(fixture.greyTransparent);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    const size_t stride = fixture.rows.size() / fixture.height;
    std::vector<png_bytep> rows;
    for (uint32_t y = 0; y < fixture.height; ++y)
        rows.push_back(const_cast<png_bytep>(fixture.rows.data() + y * stride));
    png_write_image(png, rows.data()); // all passes of an interlaced file
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string writeTga(uint8_t colorMapType, uint8_t imageType, uint16_t width, uint16_t height, uint8_t depth,
                     uint8_t descriptor, const std::string& pixels, const std::string& id = "") {
    std::string s;
    s.push_back(char(id.size()));
    s.push_back(char(colorMapType));
    s.push_back(char(imageType));
    s.append(9, '\0');
    putLE(s, width, 2);
    putLE(s, height, 2);
    s.push_back(char(depth));
    s.push_back(char(descriptor));
    s += id + pixels;
    putLE(s, 0, 8);
    s += std::string("TRUEVISION-XFILE.", 18);
    return s;
}

// rows: the file's rows, bottom first, each already padded to its stride.
std::string writeBmp(int32_t width, int32_t height, uint16_t bits, const std::vector<uint32_t>& palette,
                     const std::string& rows, uint32_t colorsUsed = 0) {
    std::string s = "BM";
    const uint32_t offset = 54 + uint32_t(palette.size()) * 4;
    putLE(s, offset + rows.size(), 4);
    putLE(s, 0, 4);
    putLE(s, offset, 4);
    putLE(s, 40, 4);
    putLE(s, uint32_t(width), 4);
    putLE(s, uint32_t(height), 4);
    putLE(s, 1, 2);
    putLE(s, bits, 2);
    putLE(s, 0, 4);
    putLE(s, rows.size(), 4);
    putLE(s, 2835, 4);
    putLE(s, 2835, 4);
    putLE(s, colorsUsed, 4);
    putLE(s, 0, 4);
    for (uint32_t c : palette) putLE(s, c, 4); // bytes B, G, R, reserved
    return s + rows;
}

struct ExrChannelFixture {
    std::string name;
    int32_t type;
};

void putAttribute(std::string& s, const char* name, const char* type, const std::string& value) {
    s += name;
    s.push_back('\0');
    s += type;
    s.push_back('\0');
    putLE(s, value.size(), 4);
    s += value;
}

// lines: each line's samples as stored uncompressed (per channel, width samples).
std::string writeExr(int32_t width, const std::vector<ExrChannelFixture>& channels, uint8_t compression,
                     const std::vector<std::string>& lines, uint32_t version = 2) {
    std::string s;
    putLE(s, 20000630, 4);
    putLE(s, version, 4);
    std::string list;
    for (const ExrChannelFixture& c : channels) {
        list += c.name;
        list.push_back('\0');
        putLE(list, uint32_t(c.type), 4);
        putLE(list, 0, 4);
        putLE(list, 1, 4);
        putLE(list, 1, 4);
    }
    list.push_back('\0');
    std::string window;
    for (int32_t v : {0, 0, width - 1, int32_t(lines.size()) - 1}) putLE(window, uint32_t(v), 4);
    putAttribute(s, "channels", "chlist", list);
    putAttribute(s, "compression", "compression", std::string(1, char(compression)));
    putAttribute(s, "dataWindow", "box2i", window);
    putAttribute(s, "displayWindow", "box2i", window);
    putAttribute(s, "lineOrder", "lineOrder", std::string(1, '\0'));
    s.push_back('\0');
    std::vector<std::string> blocks;
    for (const std::string& line : lines) {
        std::string data = line;
        if (compression == 2) {
            // Split the bytes into halves, then store differences.
            std::string split;
            for (size_t i = 0; i < line.size(); i += 2) split.push_back(line[i]);
            for (size_t i = 1; i < line.size(); i += 2) split.push_back(line[i]);
            for (size_t i = split.size(); i-- > 1;)
                split[i] = char(uint8_t(split[i]) - uint8_t(split[i - 1]) + 128);
            uLongf size = compressBound(uLong(split.size()));
            data.assign(size, '\0');
            compress(reinterpret_cast<Bytef*>(data.data()), &size,
                     reinterpret_cast<const Bytef*>(split.data()), uLong(split.size()));
            data.resize(size);
        }
        blocks.push_back(data);
    }
    uint64_t at = s.size() + lines.size() * 8;
    for (size_t y = 0; y < blocks.size(); ++y) {
        putLE(s, at, 8);
        at += 8 + blocks[y].size();
    }
    for (size_t y = 0; y < blocks.size(); ++y) {
        putLE(s, y, 4);
        putLE(s, blocks[y].size(), 4);
        s += blocks[y];
    }
    return s;
}

std::string bgra(std::initializer_list<uint32_t> pixels) {
    std::string s;
    for (uint32_t p : pixels) putLE(s, p, 4); // A<<24 | R<<16 | G<<8 | B
    return s;
}

struct LoadedImage {
    bool failed = false;
    bool ready = false;
    int creates = 0;
    int writes = 0;
    int32_t createFormat = -1, writeFormat = -1, width = 0, height = 0;
    std::string pixels; // of the write command
    std::string palette;
};

struct ImageLoader : RecordingLoaderTest {
    void TearDown() override {
        RecordingLoaderTest::TearDown();
        getCommandLine().dataFolder.clear();
    }
    LoadedImage collect(QorResUpdaterLoadImage& loader) {
        LoadedImage out;
        out.failed = loader.isFailed();
        out.ready = loader.getTexture()->isReady();
        out.width = loader.getTexture()->mWidth;
        out.height = loader.getTexture()->mHeight;
        if (QorSharedBuffer* p = loader.getPaletteBuffer())
            out.palette.assign(reinterpret_cast<const char*>(p->getData()), p->getSize());
        engine->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            if (cmd.mCode == G::CmdCreateTex::kCode) {
                ++out.creates;
                out.createFormat = static_cast<const G::CmdCreateTex&>(cmd).mFormat;
            } else if (cmd.mCode == G::CmdWriteTex::kCode) {
                const auto& w = static_cast<const G::CmdWriteTex&>(cmd);
                ++out.writes;
                out.writeFormat = w.mFormat;
                EXPECT_EQ(w.mPixels.mOffset, 0u);
                EXPECT_EQ(w.mPixels.mBuffer.get(), loader.getPixelBuffer());
                out.pixels.assign(reinterpret_cast<const char*>(w.mPixels.mBuffer->getData()),
                                  w.mPixels.mCount);
            }
        });
        engine->newCmdBuffer();
        return out;
    }
    LoadedImage load(const std::string& path, const std::string& bytes, int32_t format = 0,
                     bool paletteMode = false, uint8_t paletteRow = 0) {
        QorSharedBuffer::SPtr file(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        G::QorResTexture::SPtr texture(new G::QorResTexture());
        QorTSharedPointer<QorResUpdaterLoadImage> loader(new QorResUpdaterLoadImage(
            path.c_str(), file.get(), texture.get(), format, paletteMode, paletteRow));
        return collect(*loader);
    }
    void expectFailed(const LoadedImage& l, const char* what) {
        EXPECT_TRUE(l.failed) << what;
        EXPECT_TRUE(l.ready) << what;
        EXPECT_EQ(l.writes, 0) << what;
    }
};

// Three pixels, R G B A each: (200, 100, 50, 255), (16, 32, 64, 128), (255, 255, 255, 0).
PngFixture rgbaPng() {
    return {.width = 3,
            .height = 1,
            .colorType = PNG_COLOR_TYPE_RGBA,
            .rows = {200, 100, 50, 255, 16, 32, 64, 128, 255, 255, 255, 0}};
}

// ---- PNG and the choice of decoder.

TEST_F(ImageLoader, ExtensionPicksTheDecoderIgnoringCaseAndElseFailsButMarksReady) {
    const std::string png = writePng(rgbaPng());
    LoadedImage upper = load("dir/X.PNG", png);
    EXPECT_FALSE(upper.failed);
    EXPECT_TRUE(upper.ready);
    EXPECT_EQ(upper.writes, 1);
    EXPECT_EQ(upper.width, 3);
    EXPECT_EQ(upper.height, 1);
    for (const char* path : {"x.png.bak", "a.b/c", "noextension"}) {
        LoadedImage l = load(path, png);
        expectFailed(l, path);
        EXPECT_EQ(l.creates, 0) << path;
    }
}

TEST_F(ImageLoader, PngConvertsToEveryTargetFormat) {
    const std::string png = writePng(rgbaPng());
    struct Case {
        int32_t format;
        Bytes expected;
    };
    const Case cases[] = {
        {0, {50, 100, 200, 255, 64, 32, 16, 128, 255, 255, 255, 0}},
        {1, {200, 100, 50, 16, 32, 64, 255, 255, 255}},
        // A1R5G5B5: 1 11001 01100 00110 / 1 00010 00100 01000 / 0 11111 11111 11111
        {2, {0x86, 0xE5, 0x88, 0x88, 0xFF, 0x7F}},
        // R5G6B5: 11001 011001 00110 / 00010 001000 01000 / all ones
        {3, {0x26, 0xCB, 0x08, 0x11, 0xFF, 0xFF}},
        // B>>4 G>>4 R>>4 A>>4 from the top nibble down
        {4, {0xCF, 0x36, 0x18, 0x42, 0xF0, 0xFF}},
        {5, {255, 128, 0}},
        // Pairs of 4-bit alpha, the earlier high; the odd third pixel is dropped.
        {6, {0xF8}},
    };
    for (const Case& c : cases) {
        LoadedImage l = load("t.png", png, c.format);
        EXPECT_FALSE(l.failed) << c.format;
        EXPECT_EQ(l.createFormat, c.format);
        EXPECT_EQ(l.writeFormat, c.format);
        EXPECT_EQ(l.pixels, std::string(c.expected.begin(), c.expected.end())) << "format " << c.format;
    }
}

TEST_F(ImageLoader, PngGreyPaletteAndSixteenBitBecomeEightBitRgba) {
    // Grey with a transparent grey value: R = G = B, alpha from the chunk.
    PngFixture grey{.width = 2, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY, .rows = {10, 20}};
    grey.greyTransparent = 20;
    EXPECT_EQ(load("g.png", writePng(grey)).pixels, bgra({0xFF0A0A0A, 0x00141414}));

    // 2-bit grey is scaled to 8 bits.
    PngFixture low{.width = 4, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 2, .rows = {0x1B}};
    EXPECT_EQ(load("l.png", writePng(low)).pixels, bgra({0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}));

    PngFixture palette{.width = 3, .height = 1, .colorType = PNG_COLOR_TYPE_PALETTE, .rows = {1, 0, 1}};
    palette.palette = {{1, 2, 3}, {40, 50, 60}};
    palette.paletteAlpha = {7};
    EXPECT_EQ(load("p.png", writePng(palette)).pixels, bgra({0xFF28323C, 0x07010203, 0xFF28323C}));

    PngFixture deep{.width = 1,
                    .height = 2,
                    .colorType = PNG_COLOR_TYPE_RGB,
                    .bitDepth = 16,
                    .rows = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0x80, 0}};
    EXPECT_EQ(load("d.png", writePng(deep)).pixels, bgra({0xFF12569A, 0xFFFF0080}));

    PngFixture interlaced = rgbaPng();
    interlaced.interlaced = true;
    EXPECT_EQ(load("i.png", writePng(interlaced)).pixels, load("n.png", writePng(rgbaPng())).pixels);
}

TEST_F(ImageLoader, DamagedPngFailsWithoutWriting) {
    const std::string png = writePng(rgbaPng());
    std::string flipped = png;
    flipped[flipped.find("IDAT") + 6] ^= 0x55;
    std::string badTail = png;
    badTail[5] = 'x'; // the first four bytes pass, libpng rejects the rest
    const std::pair<const char*, std::string> cases[] = {
        {"cut inside the image data", png.substr(0, png.find("IDAT") + 8)},
        {"image data changed", flipped},
        {"signature", "\x89PNx" + png.substr(4)},
        {"signature tail", badTail},
        {"three bytes", png.substr(0, 3)},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : cases) {
        LoadedImage l = load("bad.png", bytes);
        expectFailed(l, what);
        EXPECT_EQ(l.creates, 0) << what;
    }
}

// ---- TGA.

// File rows: p0 p1, then p2 p3.
const std::string kQuad = bgra({0x11000001, 0x22000002, 0x33000003, 0x44000004});

TEST_F(ImageLoader, TgaDescriptorBitsOrientTheRows) {
    // A run-length copy of the same pixels: one raw packet of 3, one repeated pixel.
    const std::string rle = "\x02" + kQuad.substr(0, 12) + "\x80" + kQuad.substr(12);
    const std::pair<uint8_t, std::string> cases[] = {
        {0x00, bgra({0x33000003, 0x44000004, 0x11000001, 0x22000002})}, // bottom-left: rows reversed
        {0x20, kQuad},                                                  // top-left: as stored
        {0x10, bgra({0x44000004, 0x33000003, 0x22000002, 0x11000001})}, // bottom-right: both
        {0x30, bgra({0x22000002, 0x11000001, 0x44000004, 0x33000003})}, // top-right: each row
    };
    for (const auto& [descriptor, expected] : cases) {
        LoadedImage raw = load("q.tga", writeTga(0, 2, 2, 2, 32, descriptor, kQuad, "id"));
        EXPECT_FALSE(raw.failed);
        EXPECT_EQ(raw.pixels, expected) << int(descriptor);
        EXPECT_EQ(load("q.tga", writeTga(0, 10, 2, 2, 32, descriptor, rle)).pixels, expected)
            << int(descriptor);
    }
}

TEST_F(ImageLoader, TgaTwentyFourBitsGainFullAlphaAndConvertToRgb) {
    const std::string pixels = "\x01\x02\x03\x04\x05\x06";
    LoadedImage raw = load("c.tga", writeTga(0, 2, 2, 1, 24, 0x20, pixels));
    EXPECT_EQ(raw.pixels, bgra({0xFF030201, 0xFF060504}));
    // Repeated and copied pixels alike.
    LoadedImage rle =
        load("c.tga", writeTga(0, 10, 3, 1, 24, 0x20, std::string("\x81\x01\x02\x03\x00\x04\x05\x06", 8)));
    EXPECT_EQ(rle.pixels, bgra({0xFF030201, 0xFF030201, 0xFF060504}));
    LoadedImage rgb = load("c.tga", writeTga(0, 2, 2, 1, 24, 0x20, pixels), 1);
    EXPECT_EQ(rgb.writeFormat, 1);
    EXPECT_EQ(rgb.pixels, "\x03\x02\x01\x06\x05\x04");
    // Other codes get the four-byte layout.
    LoadedImage other = load("c.tga", writeTga(0, 2, 2, 1, 24, 0x20, pixels), 3);
    EXPECT_EQ(other.writeFormat, 3);
    EXPECT_EQ(other.pixels, raw.pixels);
}

TEST_F(ImageLoader, TgaRunLengthDataIsCutNotRefused) {
    // A run longer than the image fills it and stops.
    EXPECT_EQ(load("r.tga", writeTga(0, 10, 2, 1, 32, 0x20, "\xFF" + bgra({0x01020304}))).pixels,
              bgra({0x01020304, 0x01020304}));
    // Data used up early, also inside a packet: the rest stays zero.
    for (const std::string& data :
         {"\x80" + bgra({0x01020304}), "\x81" + bgra({0x01020304}) + "\x01\x05\x06"}) {
        LoadedImage l = load("r.tga", writeTga(0, 10, 2, 2, 32, 0x20, data));
        EXPECT_FALSE(l.failed);
        EXPECT_EQ(l.pixels.substr(0, 4), bgra({0x01020304}));
        EXPECT_EQ(l.pixels.substr(8), std::string(8, '\0'));
    }
}

TEST_F(ImageLoader, TgaOtherDepthsGiveABlankTextureAndBadHeadersFail) {
    LoadedImage blank = load("b.tga", writeTga(0, 2, 3, 2, 16, 0, std::string(12, '\x7F')));
    EXPECT_FALSE(blank.failed);
    EXPECT_EQ(blank.pixels, std::string(24, '\0'));
    EXPECT_EQ(load("b.tga", writeTga(2, 2, 3, 2, 32, 0, kQuad), 1).pixels, std::string(18, '\0'));

    const std::string good = writeTga(0, 2, 2, 2, 32, 0, kQuad);
    const std::pair<const char*, std::string> cases[] = {
        {"colour map", writeTga(1, 2, 2, 2, 32, 0, kQuad)},
        {"depth 8", writeTga(0, 2, 2, 2, 8, 0, kQuad)},
        {"pixels cut", good.substr(0, good.size() - 1)},
        {"ID past the file", writeTga(0, 2, 0, 0, 32, 0, "", std::string(20, 'i')).substr(0, 30)},
        {"header cut", good.substr(0, 17)},
    };
    for (const auto& [what, bytes] : cases) expectFailed(load("bad.tga", bytes), what);
}

// ---- BMP.

TEST_F(ImageLoader, Bmp4BitOddWidthUsesItsStrideAndTheLastHighNibble) {
    std::vector<uint32_t> palette(16);
    for (uint32_t i = 0; i < 16; ++i) palette[i] = 0xFF000000u | i * 0x10101u;
    palette[0] = 0xFF808080;
    palette[1] = 0x00112233;
    // Width 9: five bytes of pixels, three of padding (filled, so reading them shows).
    std::string rows;
    rows += std::string("\x12\x34\x56\x78\x9F\xEE\xEE\xEE", 8); // bottom row
    rows += std::string("\x01\x00\x00\x00\x20\xEE\xEE\xEE", 8); // top row
    LoadedImage l = load("f.bmp", writeBmp(9, 2, 4, palette, rows));
    ASSERT_FALSE(l.failed);
    ASSERT_EQ(l.pixels.size(), 9u * 2 * 4);
    auto pixel = [&](int x, int y) { return l.pixels.substr((y * 9 + x) * 4, 4); };
    // Top row: index 0 is transparent black, palette entry 0 notwithstanding.
    EXPECT_EQ(pixel(0, 0), bgra({0}));
    EXPECT_EQ(pixel(1, 0), bgra({0xFF112233}));
    EXPECT_EQ(pixel(8, 0), bgra({0xFF020202}));
    // Bottom row: indices 1 to 9 in order, the ninth from the fifth byte's high nibble.
    for (int x = 1; x < 9; ++x) EXPECT_EQ(pixel(x, 1), bgra({0xFF000000u | uint32_t(x + 1) * 0x10101u})) << x;
    EXPECT_EQ(pixel(0, 1), bgra({0xFF112233}));
    // Sixteen palette entries, 0 transparent.
    ASSERT_EQ(l.palette.size(), 64u);
    EXPECT_EQ(l.palette.substr(0, 8), bgra({0x00808080, 0xFF112233}));
}

TEST_F(ImageLoader, Bmp8BitPaletteModeAndPaletteCopy) {
    const std::vector<uint32_t> palette = {0xFF0000FF, 0xFF00FF00, 0x00FF0000};
    const std::string rows = std::string("\x00\x01\x02\x03", 4); // one row
    LoadedImage plain = load("e.bmp", writeBmp(4, 1, 8, palette, rows, 3));
    // Index 3, past the three entries, reads the bytes at its place (here the pixels).
    EXPECT_EQ(plain.pixels, bgra({0, 0xFF00FF00, 0xFFFF0000, 0xFF020100}));
    EXPECT_EQ(plain.palette, bgra({0x000000FF, 0xFF00FF00, 0xFFFF0000}));

    LoadedImage indexed = load("e.bmp", writeBmp(4, 1, 8, palette, rows, 3), 0, true, 7);
    EXPECT_EQ(indexed.pixels, bgra({0x00000700, 0xFF010700, 0xFF020700, 0xFF030700}));
    LoadedImage rgb = load("e.bmp", writeBmp(4, 1, 8, palette, rows, 3), 1, true, 7);
    EXPECT_EQ(rgb.pixels, std::string("\x00\x07\x00\x01\x07\x00\x02\x07\x00\x03\x07\x00", 12));
}

TEST_F(ImageLoader, Bmp24BitRowsRunBottomUp) {
    // Width 3: nine bytes of pixels and three of padding per row.
    const std::string rows = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\xAA\xAA\xAA", 12) +
                             std::string("\x11\x12\x13\x14\x15\x16\x17\x18\x19\xAA\xAA\xAA", 12);
    LoadedImage l = load("t.bmp", writeBmp(3, 2, 24, {}, rows));
    EXPECT_EQ(l.pixels, bgra({0xFF131211, 0xFF161514, 0xFF191817, 0xFF030201, 0xFF060504, 0xFF090807}));
    EXPECT_TRUE(l.palette.empty());

    const std::string good = writeBmp(3, 2, 24, {}, rows);
    std::string wrongBits = good, hugeOffset = good, negative = good;
    wrongBits[28] = 16;
    hugeOffset[13] = '\x7F';
    negative[25] = '\xFF';
    const std::pair<const char*, std::string> cases[] = {
        {"signature", "XM" + good.substr(2)},
        {"16 bits", wrongBits},
        {"rows past the file", good.substr(0, good.size() - 1)},
        {"pixel offset past the file", hugeOffset},
        {"negative height", negative},
        {"header cut", good.substr(0, 53)},
    };
    for (const auto& [what, bytes] : cases) expectFailed(load("bad.bmp", bytes), what);
}

// ---- EXR.

std::string halfs(std::initializer_list<uint16_t> v) {
    std::string s;
    for (uint16_t h : v) putLE(s, h, 2);
    return s;
}
std::string floats(std::initializer_list<float> v) {
    std::string s;
    for (float f : v) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        putLE(s, bits, 4);
    }
    return s;
}
std::string uints(std::initializer_list<uint32_t> v) {
    std::string s;
    for (uint32_t u : v) putLE(s, u, 4);
    return s;
}

// Channels in the format's order (sorted by name): A half, AO float, B half, G uint, R float.
const std::vector<ExrChannelFixture> kChannels = {{"A", 1}, {"AO", 2}, {"B", 1}, {"G", 0}, {"R", 2}};
const std::vector<std::string> kLines = {
    halfs({0x3C00, 0x3800}) + floats({0.9f, 0.9f}) + halfs({0x3800, 0x0001}) +
        uints({0xAB000000, 0x01FFFFFF}) + floats({0.25f, 2.0f}),
    halfs({0x0000, 0x7C00}) + floats({0.9f, 0.9f}) + halfs({0xBC00, 0x7E00}) + uints({0xFFFFFFFF, 0}) +
        floats({-1.0f, 1.0f}),
};
// Half 0.5 and float 0.25 truncate; a zero exponent gives 0; infinity and
// values above 1 give 255; negatives and NaN give 0.
const std::string kExrPixels = bgra({0xFF3FAB7F, 0x7FFF0100, 0x0000FF00, 0xFFFF0000});

TEST_F(ImageLoader, ExrDecodesItsChannelsWithAndWithoutCompression) {
    for (uint8_t compression : {0, 2}) {
        LoadedImage l = load("h.exr", writeExr(2, kChannels, compression, kLines), 3);
        EXPECT_FALSE(l.failed);
        EXPECT_EQ(l.createFormat, 0);
        EXPECT_EQ(l.writeFormat, 0);
        EXPECT_EQ(l.width, 2);
        EXPECT_EQ(l.height, 2);
        EXPECT_EQ(l.pixels, kExrPixels) << int(compression);
    }
    // Without an alpha channel every alpha is full.
    LoadedImage rgb = load("h.exr", writeExr(1, {{"B", 2}, {"G", 2}, {"R", 2}}, 0, {floats({0, 0.5f, 1})}));
    EXPECT_EQ(rgb.pixels, bgra({0xFFFF7F00}));
}

TEST_F(ImageLoader, ExrLineThatDoesNotInflateStaysBlack) {
    std::string file = writeExr(2, kChannels, 2, kLines);
    // Spoil the zlib header of the second line's block.
    const size_t table = file.find(std::string("lineOrder\0lineOrder\0", 20)) + 20 + 4 + 1 + 1;
    uint64_t block = 0;
    std::memcpy(&block, file.data() + table + 8, 8);
    file[block + 8] = '\x00';
    LoadedImage l = load("h.exr", file);
    EXPECT_FALSE(l.failed);
    EXPECT_EQ(l.pixels.substr(0, 8), kExrPixels.substr(0, 8));
    EXPECT_EQ(l.pixels.substr(8), bgra({0xFF000000, 0xFF000000}));
}

TEST_F(ImageLoader, ExrBadHeadersFail) {
    const std::string good = writeExr(2, kChannels, 0, kLines);
    const size_t table = good.find(std::string("lineOrder\0lineOrder\0", 20)) + 20 + 4 + 1 + 1;
    auto with = [&](size_t at, uint64_t value, int bytes) {
        std::string s = good;
        for (int i = 0; i < bytes; ++i) s[at + i] = char(value >> (8 * i));
        return s;
    };
    std::string zip3 = good;
    zip3[good.find("compression\0compression", 0, 23) + 28] = 3;
    const std::pair<const char*, std::string> cases[] = {
        {"version bit", writeExr(2, kChannels, 0, kLines, 0x20002)},
        {"magic", with(0, 20000631, 4)},
        {"compression 3", zip3},
        {"header cut", good.substr(0, table - 3)},
        {"offset table cut", good.substr(0, table + 12)},
        {"line offset past the file", with(table + 8, good.size() - 4, 8)},
        {"line data past the file", with(table + 8 * 2 + 4, 1000, 4)},
        {"unknown sample type", writeExr(2, {{"R", 3}}, 0, {"", ""})},
    };
    for (const auto& [what, bytes] : cases) expectFailed(load("bad.exr", bytes), what);
}

// ---- Reading from the data folder.

TEST_F(ImageLoader, PathConstructorReadsTheCommonFolderAsStored) {
    const std::string root = std::string(OZ_BINARY_DIR) + "/scratch/ImageLoader";
    std::filesystem::create_directories(root + "/img");
    getCommandLine().dataFolder = root;
    setupFolders();
    std::ofstream(root + "/img/Mark.bmp", std::ios::binary)
        << writeBmp(1, 1, 8, {0, 0xFF445566}, std::string("\x01\x00\x00\x00", 4));

    QorTSharedPointer<QorResUpdaterLoadImage> loader(
        new QorResUpdaterLoadImage("img/Mark.bmp", 1, false, 0, false));
    LoadedImage l = collect(*loader);
    EXPECT_FALSE(l.failed);
    EXPECT_TRUE(l.ready);
    EXPECT_EQ(loader->getTexture()->getKey(), calcNameHash("Mark.bmp"));
    EXPECT_EQ(l.pixels, "\x44\x55\x66");

    QorTSharedPointer<QorResUpdaterLoadImage> missing(
        new QorResUpdaterLoadImage("img/None.png", 0, false, 0, false));
    expectFailed(collect(*missing), "missing file");
}

} // namespace
