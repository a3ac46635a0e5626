#include "engine/core/QorNameHash.h"
#include "engine/core/QorString.h"
#include "engine/font/QorFontFace.h"
#include "engine/font/QorGlyph.h"
#include "engine/font/QorSFontEng.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResSCLFont.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <filesystem>
#include <string>

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

QorSharedBuffer::SPtr readFont(const char* path) {
    std::string bytes;
    if (!platform::readFile(path, bytes)) return nullptr;
    return QorSharedBuffer::createCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

QorResSCLFont::SPtr makeFont(const char* path, float ascentScale = 1.0f, float descentScale = 1.0f) {
    QorResSCLFont::SPtr font(new QorResSCLFont(calcNameHash(path)));
    font->setData(readFont(path).get());
    font->setScale(ascentScale, descentScale);
    return font;
}

// A fresh engine per test with the font and size on its stacks.
class FontEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kDejaVu)) << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(std::filesystem::exists(kDroid)) << "fonts-droid-fallback is not installed";
        eng = QorSFontEng::create();
    }
    void TearDown() override { QorSFontEng::destroy(); }

    QorSFontEng::QorGlyphList* listFor(const char* font, float size) {
        eng->mFontStack = {QorString(font)};
        eng->mSizeStack = {size};
        return eng->getGlyphList(key);
    }

    QorSFontEng* eng = nullptr;
    QorString key;
};

} // namespace

TEST_F(FontEngine, ConstructionState) {
    EXPECT_TRUE(eng->mLanguage == "ja");
    ASSERT_EQ(eng->mNamedColors.size(), 3u);
    struct Case {
        const char* name;
        float r, g, b;
    } cases[] = {{"red", 1.0f, 0.5f, 0.5f}, {"blue", 0.5f, 0.5f, 1.0f}, {"green", 0.5f, 1.0f, 0.5f}};
    for (const Case& c : cases) {
        const QorVector4& color = eng->mNamedColors.at(calcNameHash(c.name));
        EXPECT_EQ(color.x, c.r) << c.name;
        EXPECT_EQ(color.y, c.g) << c.name;
        EXPECT_EQ(color.z, c.b) << c.name;
        EXPECT_EQ(color.w, 1.0f) << c.name;
    }
    EXPECT_TRUE(eng->mSizeStack.empty());
    EXPECT_TRUE(eng->mFontStack.empty());
    EXPECT_TRUE(eng->mEmojis.empty());
    EXPECT_NE(eng->getLock(), nullptr);
}

TEST_F(FontEngine, FamilyFallsBackInRegistrationOrder) {
    eng->addFont("main", makeFont(kDejaVu).get());
    eng->addFont("main", makeFont(kDroid).get());
    QorSFontEng::QorGlyphList* list = listFor("main", 24.0f);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(key.getText(), "main/24.0000000000");
    ASSERT_EQ(list->mGlyphs.size(), 2u);
    EXPECT_NE(list->mGlyphs[0]->getGlyphData("A", false, true), nullptr);
    EXPECT_EQ(list->mGlyphs[0]->getGlyphData("あ", false, true), nullptr);
    EXPECT_NE(list->mGlyphs[1]->getGlyphData("あ", false, true), nullptr);
    // A private-use character neither face draws.
    for (const QorGlyph::SPtr& face : list->mGlyphs)
        EXPECT_EQ(face->getGlyphData("\xEE\x80\x80", false, true), nullptr);
}

TEST_F(FontEngine, OneListPerFontAndSize) {
    eng->addFont("main", makeFont(kDejaVu).get());
    QorSFontEng::QorGlyphList* a = listFor("main", 24.0f);
    QorSFontEng::QorGlyphList* b = listFor("main", 24.0f);
    QorSFontEng::QorGlyphList* c = listFor("main", 12.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a->mGlyphs[0].get(), c->mGlyphs[0].get());
    EXPECT_EQ(a->mGlyphs[0]->getFace()->mFace->size->metrics.y_ppem, 24);
    EXPECT_EQ(c->mGlyphs[0]->getFace()->mFace->size->metrics.y_ppem, 12);
    EXPECT_EQ(eng->mGlyphLists.size(), 2u);
}

TEST_F(FontEngine, LineMetricsAreScaledAndTheLargestOfTheFaces) {
    eng->addFont("plain", makeFont(kDejaVu).get());
    eng->addFont("half", makeFont(kDejaVu, 1.0f, 0.5f).get());
    eng->addFont("both", makeFont(kDejaVu, 1.0f, 0.5f).get());
    eng->addFont("both", makeFont(kDroid).get());
    QorSFontEng::QorGlyphList* plain = listFor("plain", 32.0f);
    QorSFontEng::QorGlyphList* half = listFor("half", 32.0f);
    QorSFontEng::QorGlyphList* both = listFor("both", 32.0f);
    ASSERT_TRUE(plain && half && both);
    const FT_Size_Metrics& own = plain->mGlyphs[0]->getFace()->mFace->size->metrics;
    EXPECT_EQ(plain->mAscent, own.ascender);
    EXPECT_EQ(plain->mDescent, -own.descender);
    EXPECT_EQ(half->mAscent, plain->mAscent);
    EXPECT_EQ(half->mDescent, static_cast<int32_t>(-own.descender * 0.5f));
    const FT_Size_Metrics& droid = both->mGlyphs[1]->getFace()->mFace->size->metrics;
    EXPECT_EQ(both->mAscent, std::max<int32_t>(own.ascender, droid.ascender));
    EXPECT_EQ(both->mDescent,
              std::max<int32_t>(static_cast<int32_t>(-own.descender * 0.5f), -droid.descender));
}

TEST_F(FontEngine, UnregisteredFamilyCachesNothing) {
    EXPECT_EQ(listFor("late", 20.0f), nullptr);
    EXPECT_TRUE(eng->mGlyphLists.empty());
    eng->addFont("late", makeFont(kDejaVu).get());
    EXPECT_NE(listFor("late", 20.0f), nullptr);
}

TEST_F(FontEngine, DefaultFontIsRetriedUntilOneReads) {
    const std::string saveFolder = QorSFontEng::getSystemFontFolder();
    const auto saveFallbacks = QorSFontEng::getFallbackFontPaths();
    const std::string empty = std::string(OZ_BINARY_DIR) + "/scratch/NoSystemFonts";
    std::filesystem::create_directories(empty);
    QorSFontEng::setSystemFontFolder(empty.c_str());
    QorSFontEng::getFallbackFontPaths().clear();
    EXPECT_EQ(listFor("", 16.0f), nullptr);
    EXPECT_TRUE(eng->mDefaultFonts.empty());
    EXPECT_TRUE(eng->mGlyphLists.empty());

    std::filesystem::copy_file(kDejaVu, empty + "/meiryo.ttc",
                               std::filesystem::copy_options::overwrite_existing);
    QorSFontEng::QorGlyphList* list = listFor("", 16.0f);
    std::filesystem::remove(empty + "/meiryo.ttc");
    QorSFontEng::setSystemFontFolder(saveFolder.c_str());
    QorSFontEng::getFallbackFontPaths() = saveFallbacks;
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(key.getText(), "/16.0000000000");
    ASSERT_EQ(list->mGlyphs.size(), 1u);
    EXPECT_NE(list->mGlyphs[0]->getGlyphData("A", false, true), nullptr);
    EXPECT_EQ(eng->mDefaultFonts.size(), 1u);
}

TEST(Glyph, ImageLargerThanAFontTextureIsRefused) {
    QorSharedBuffer::SPtr font = readFont(kDejaVu);
    ASSERT_TRUE(font);
    QorGlyph fits(font.get(), 1500.0f), huge(font.get(), 3000.0f);
    const QorGlyph::QorGlyphData* glyph = fits.getGlyphData("W", false, true);
    ASSERT_NE(glyph, nullptr);
    EXPECT_LE(glyph->mWidth, QorGlyph::kMaxImageSide);
    EXPECT_EQ(huge.getGlyphData("W", false, true), nullptr);
    EXPECT_EQ(huge.getFace()->getGlyphCount(), 0u);
}

TEST(Glyph, RenderedImagesByAntialias) {
    QorSharedBuffer::SPtr font = readFont(kDejaVu);
    ASSERT_TRUE(font);
    QorGlyph face(font.get(), 24.0f);
    FT_Face ft = face.getFace()->mFace;
    for (bool antialias : {false, true}) {
        QorGlyph::QorGlyphData::SPtr glyph(face.getGlyphData(antialias ? "W" : "g", false, antialias));
        ASSERT_TRUE(glyph);
        ASSERT_EQ(FT_Load_Char(ft, antialias ? 'W' : 'g',
                               antialias ? FT_LOAD_FORCE_AUTOHINT : FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT),
                  0);
        ASSERT_EQ(FT_Render_Glyph(ft->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO), 0);
        const FT_Bitmap& bitmap = ft->glyph->bitmap;
        EXPECT_EQ(glyph->mWidth, static_cast<int32_t>(bitmap.width) + 2);
        EXPECT_EQ(glyph->mHeight, static_cast<int32_t>(bitmap.rows) + 2);
        EXPECT_EQ(glyph->mAdvance, ft->glyph->metrics.horiAdvance);
        EXPECT_EQ(glyph->mBearingY, ft->glyph->metrics.horiBearingY);
        EXPECT_EQ(glyph->mPixels->getSize(), static_cast<uint32_t>(glyph->mWidth * glyph->mHeight * 4));
        const uint8_t* px = glyph->mPixels->getData();
        int opaque = 0, partial = 0;
        for (int y = 0; y < glyph->mHeight; ++y)
            for (int x = 0; x < glyph->mWidth; ++x) {
                const uint8_t* p = px + (y * glyph->mWidth + x) * 4;
                uint32_t value;
                std::memcpy(&value, p, 4);
                const bool margin = x >= glyph->mWidth - 2 || y >= glyph->mHeight - 2;
                if (margin) {
                    EXPECT_EQ(value, 0u) << x << "," << y;
                    continue;
                }
                // Every source pixel lands at its own place, row by row.
                const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
                const uint8_t coverage = antialias ? row[x] : ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0);
                if (!antialias) {
                    EXPECT_TRUE(value == 0u || value == 0xFFFFFFFFu) << x << "," << y;
                    EXPECT_EQ(value != 0, coverage != 0) << x << "," << y;
                } else if (coverage) {
                    EXPECT_EQ(p[0], 255);
                    EXPECT_EQ(p[1], 255);
                    EXPECT_EQ(p[2], 255);
                    EXPECT_EQ(p[3], coverage) << x << "," << y;
                } else {
                    EXPECT_EQ(value, 0u);
                }
                opaque += value == 0xFFFFFFFFu;
                partial += p[3] != 0 && p[3] != 255;
            }
        EXPECT_GT(opaque, 0);
        if (antialias) {
            EXPECT_GT(partial, 0);
        }
    }
}

TEST(Glyph, CacheKeepsTheMostRecentlyUsed) {
    QorSharedBuffer::SPtr font = readFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    ASSERT_TRUE(font) << "fonts-wqy-microhei is not installed";
    QorGlyph face(font.get(), 8.0f);
    auto charAt = [](uint32_t code) {
        // Three-byte UTF-8 of a CJK ideograph.
        char bytes[4] = {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)),
                         char(0x80 | (code & 0x3F)), 0};
        return QorString(bytes);
    };
    const uint32_t first = 0x4E00;
    for (uint32_t i = 0; i < QorFontFace::kGlyphCacheLimit; ++i)
        ASSERT_NE(face.getGlyphData(charAt(first + i), false, true), nullptr) << i;
    QorGlyph::QorGlyphData* oldest = face.getGlyphData(charAt(first), false, true); // a hit: now the newest
    EXPECT_EQ(face.getFace()->mGlyphList.front().second.get(), oldest);
    ASSERT_NE(face.getGlyphData(charAt(first + QorFontFace::kGlyphCacheLimit), false, true), nullptr);
    QorFontFace* holder = face.getFace();
    EXPECT_EQ(holder->getGlyphCount(), QorFontFace::kGlyphCacheLimit);
    EXPECT_NE(holder->findGlyph(charAt(first).getHash()), nullptr);
    EXPECT_EQ(holder->findGlyph(charAt(first + 1).getHash()), nullptr); // used longest ago
    EXPECT_NE(holder->findGlyph(charAt(first + 2).getHash()), nullptr);
}

// Rows step by the pitch in every mode: padding past the width is skipped, and
// a negative pitch means the rows are stored bottom-up.
TEST(Glyph, BitmapRowsStepByThePitch) {
    // Two rows of three pixels; the visible values, top row first, as alpha.
    const uint8_t topAlpha[3] = {10, 20, 30}, bottomAlpha[3] = {40, 0, 60};
    const uint8_t grayPadded[] = {10, 20, 30, 99, 40, 0, 60, 99};
    const uint8_t grayBottomUp[] = {40, 0, 60, 99, 10, 20, 30, 99};
    const uint8_t monoBottomUp[] = {0x40, 0xFF, 0xA0, 0xFF}; // bottom row .#. then top row #.#
    struct Case {
        const char* name;
        unsigned char mode;
        int pitch;
        const uint8_t* buffer;
        uint32_t expect[2][3];
    };
    auto white = [](uint8_t a) { return a ? (uint32_t(a) << 24) | 0xFFFFFFu : 0u; };
    const Case cases[] = {
        {"gray padded",
         FT_PIXEL_MODE_GRAY,
         4,
         grayPadded,
         {{white(topAlpha[0]), white(topAlpha[1]), white(topAlpha[2])},
          {white(bottomAlpha[0]), white(bottomAlpha[1]), white(bottomAlpha[2])}}},
        {"gray bottom-up",
         FT_PIXEL_MODE_GRAY,
         -4,
         grayBottomUp,
         {{white(topAlpha[0]), white(topAlpha[1]), white(topAlpha[2])},
          {white(bottomAlpha[0]), white(bottomAlpha[1]), white(bottomAlpha[2])}}},
        {"mono bottom-up",
         FT_PIXEL_MODE_MONO,
         -2,
         monoBottomUp,
         {{0xFFFFFFFFu, 0, 0xFFFFFFFFu}, {0, 0xFFFFFFFFu, 0}}},
        {"lcd draws nothing", FT_PIXEL_MODE_LCD, 4, grayPadded, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        FT_Bitmap bitmap{};
        bitmap.rows = 2;
        bitmap.width = 3;
        bitmap.pitch = c.pitch;
        bitmap.buffer = const_cast<uint8_t*>(c.buffer);
        bitmap.pixel_mode = c.mode;
        uint32_t image[4][5] = {};
        QorFontFace::copyBitmap(bitmap, reinterpret_cast<uint8_t*>(image), 5);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                uint32_t expect = y < 2 && x < 3 ? c.expect[y][x] : 0u;
                EXPECT_EQ(image[y][x], expect) << c.name << " at " << x << "," << y;
            }
    }
    const uint8_t bgra[] = {1, 2, 3, 4, 5, 6, 7, 8};
    FT_Bitmap colour{};
    colour.rows = 1;
    colour.width = 2;
    colour.pitch = 8;
    colour.buffer = const_cast<uint8_t*>(bgra);
    colour.pixel_mode = FT_PIXEL_MODE_BGRA;
    uint8_t out[8] = {};
    QorFontFace::copyBitmap(colour, out, 2);
    EXPECT_EQ(std::memcmp(out, bgra, 8), 0);
}
