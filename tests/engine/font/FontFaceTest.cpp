#include "engine/font/QorFontFace.h"
#include "engine/font/QorGlyph.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <limits>

namespace {

QorFontFace::Buffer loadFixture() {
    std::string bytes;
    if (!platform::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", bytes)) return nullptr;
    return std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
}

} // namespace

TEST(FontFace, CharacterHeightIsTruncated26_6) {
    QorFontFace::Buffer font = loadFixture();
    ASSERT_TRUE(font) << "fonts-dejavu-core is not installed";
    struct Case {
        float size;
        long height;
        int ppem;
    } cases[] = {{16.5f, 1056, 17}, {16.99f, 1087, 17}, {12.0f, 768, 12}};
    for (const Case& c : cases) {
        QorFontFace face(font, c.size);
        ASSERT_TRUE(face.isValid()) << c.size;
        EXPECT_EQ(face.getCharHeight(), c.height) << c.size;
        EXPECT_EQ(face.mFace->size->metrics.y_ppem, c.ppem) << c.size;
        EXPECT_EQ(face.mFace->size->metrics.x_ppem, c.ppem) << c.size; // width follows the height
    }
    EXPECT_EQ(QorFontFace::charHeight26_6(std::nanf("")), 0);
    EXPECT_EQ(QorFontFace::charHeight26_6(std::numeric_limits<float>::infinity()), INT32_MAX);
}

TEST(FontFace, BothFaceAndSlotFieldsAgreeAfterConstruction) {
    QorFontFace::Buffer font = loadFixture();
    ASSERT_TRUE(font);
    QorFontFace face(font, 20.0f);
    ASSERT_TRUE(face.isValid());
    EXPECT_EQ(face.mAltFace, face.mFace);
    EXPECT_EQ(face.mGlyphSlot, face.mFace->glyph);
    EXPECT_EQ(face.mAltGlyphSlot, face.mGlyphSlot);
    EXPECT_FALSE(face.mSecondFontData);
    EXPECT_EQ(face.getGlyphCount(), 0u);
    // The face reads the bytes in place: a glyph loads from them.
    EXPECT_EQ(FT_Load_Char(face.mFace, 'A', FT_LOAD_RENDER), 0);
    EXPECT_GT(face.mGlyphSlot->bitmap.rows, 0u);
}

TEST(FontFace, FontBufferOutlivesTheHolderOnlyWhileShared) {
    QorFontFace::Buffer font = loadFixture();
    ASSERT_TRUE(font);
    std::weak_ptr<std::vector<uint8_t>> watch = font;
    {
        QorGlyph glyph(font, 16.0f);
        EXPECT_EQ(font.use_count(), 2);
        EXPECT_FLOAT_EQ(glyph.mScaleX, 1.0f);
        EXPECT_FLOAT_EQ(glyph.mScaleY, 1.0f);
        ASSERT_TRUE(glyph.getFace()->isValid());
    }
    EXPECT_EQ(font.use_count(), 1);
    {
        QorFontFace face(font, 16.0f);
        font.reset();
        EXPECT_FALSE(watch.expired()); // the holder keeps the bytes FreeType reads
    }
    EXPECT_TRUE(watch.expired());
}

TEST(FontFace, RefusedDataLeavesNoFace) {
    auto garbage = std::make_shared<std::vector<uint8_t>>(4096, uint8_t(0xA5));
    QorFontFace::Buffer font = loadFixture();
    ASSERT_TRUE(font);
    auto truncated = std::make_shared<std::vector<uint8_t>>(font->begin(), font->begin() + 200);
    struct Case {
        const char* what;
        QorFontFace::Buffer data;
        float size;
    } cases[] = {
        {"null", nullptr, 16.0f},
        {"empty", std::make_shared<std::vector<uint8_t>>(), 16.0f},
        {"garbage", garbage, 16.0f},
        {"truncated", truncated, 16.0f},
    };
    for (const Case& c : cases) {
        QorFontFace face(c.data, c.size);
        EXPECT_FALSE(face.isValid()) << c.what;
        EXPECT_NE(face.getError(), 0) << c.what;
        EXPECT_EQ(face.mAltFace, nullptr) << c.what;
        EXPECT_EQ(face.mGlyphSlot, nullptr) << c.what;
    }
}

TEST(FontFace, GlyphCacheDropsTheOldestPastItsLimit) {
    QorFontFace face(nullptr, 16.0f); // the cache works without a face
    std::weak_ptr<QorGlyph::QorGlyphData> first;
    for (uint32_t key = 0; key <= QorFontFace::kGlyphCacheLimit; ++key) {
        auto glyph = std::make_shared<QorGlyph::QorGlyphData>();
        if (key == 0) first = glyph;
        face.addGlyph(key, glyph);
    }
    EXPECT_EQ(face.getGlyphCount(), QorFontFace::kGlyphCacheLimit);
    EXPECT_EQ(face.findGlyph(0), nullptr);
    EXPECT_TRUE(first.expired());
    EXPECT_NE(face.findGlyph(1), nullptr);
    EXPECT_EQ(face.mGlyphList.front().first, QorFontFace::kGlyphCacheLimit);
    EXPECT_EQ(face.mGlyphList.back().first, 1u);
}
