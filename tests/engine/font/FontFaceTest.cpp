#include "engine/font/QorFontFace.h"
#include "engine/font/QorGlyph.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <limits>

namespace {

QorSharedBuffer::SPtr makeBuffer(const void* bytes, size_t size) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size) std::memcpy(buffer->getData(), bytes, size);
    return buffer;
}

QorSharedBuffer::SPtr loadFixture() {
    std::string bytes;
    if (!platform::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", bytes)) return nullptr;
    return makeBuffer(bytes.data(), bytes.size());
}

} // namespace

TEST(FontFace, CharacterHeightIsTruncated26_6) {
    QorSharedBuffer::SPtr font = loadFixture();
    ASSERT_TRUE(font) << "fonts-dejavu-core is not installed";
    struct Case {
        float size;
        long height;
        int ppem;
    } cases[] = {{16.5f, 1056, 17}, {16.99f, 1087, 17}, {12.0f, 768, 12}};
    for (const Case& c : cases) {
        QorFontFace face(font.get(), c.size);
        ASSERT_TRUE(face.isValid()) << c.size;
        EXPECT_EQ(face.getCharHeight(), c.height) << c.size;
        EXPECT_EQ(face.mFace->size->metrics.y_ppem, c.ppem) << c.size;
        EXPECT_EQ(face.mFace->size->metrics.x_ppem, c.ppem) << c.size; // width follows the height
    }
    EXPECT_EQ(QorFontFace::charHeight26_6(std::nanf("")), 0);
    EXPECT_EQ(QorFontFace::charHeight26_6(std::numeric_limits<float>::infinity()), INT32_MAX);
}

TEST(FontFace, BothFaceAndSlotFieldsAgreeAfterConstruction) {
    QorSharedBuffer::SPtr font = loadFixture();
    ASSERT_TRUE(font);
    QorFontFace face(font.get(), 20.0f);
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
    QorSharedBuffer::SPtr font = loadFixture();
    ASSERT_TRUE(font);
    QorTWeakPointer<QorSharedBuffer> watch(font.get());
    {
        QorGlyph::SPtr glyph(new QorGlyph(font.get(), 16.0f));
        EXPECT_EQ(font->getRefCount(), 2);
        EXPECT_FLOAT_EQ(glyph->mScaleX, 1.0f);
        EXPECT_FLOAT_EQ(glyph->mScaleY, 1.0f);
        ASSERT_TRUE(glyph->getFace()->isValid());
    }
    EXPECT_EQ(font->getRefCount(), 1);
    {
        QorFontFace face(font.get(), 16.0f);
        font.reset();
        EXPECT_FALSE(watch.isNull()); // the holder keeps the bytes FreeType reads
    }
    EXPECT_TRUE(watch.isNull());
}

TEST(FontFace, RefusedDataLeavesNoFace) {
    const std::vector<uint8_t> noise(4096, uint8_t(0xA5));
    QorSharedBuffer::SPtr font = loadFixture();
    ASSERT_TRUE(font);
    struct Case {
        const char* what;
        QorSharedBuffer::SPtr data;
        float size;
    } cases[] = {
        {"null", nullptr, 16.0f},
        {"empty", makeBuffer(nullptr, 0), 16.0f},
        {"garbage", makeBuffer(noise.data(), noise.size()), 16.0f},
        {"truncated", makeBuffer(font->getData(), 200), 16.0f},
    };
    for (const Case& c : cases) {
        QorFontFace face(c.data.get(), c.size);
        EXPECT_FALSE(face.isValid()) << c.what;
        EXPECT_NE(face.getError(), 0) << c.what;
        EXPECT_EQ(face.mAltFace, nullptr) << c.what;
        EXPECT_EQ(face.mGlyphSlot, nullptr) << c.what;
    }
}

TEST(FontFace, GlyphCacheDropsTheOldestPastItsLimit) {
    QorFontFace face(nullptr, 16.0f); // the cache works without a face
    QorTWeakPointer<QorGlyph::QorGlyphData> first;
    for (uint32_t key = 0; key <= QorFontFace::kGlyphCacheLimit; ++key) {
        auto* glyph = new QorGlyph::QorGlyphData();
        if (key == 0) first = glyph;
        face.addGlyph(key, glyph);
    }
    EXPECT_EQ(face.getGlyphCount(), QorFontFace::kGlyphCacheLimit);
    EXPECT_EQ(face.findGlyph(0), nullptr);
    EXPECT_TRUE(first.isNull()); // the dropped entry held the last reference
    EXPECT_NE(face.findGlyph(1), nullptr);
    EXPECT_EQ(face.mGlyphList.front().first, QorFontFace::kGlyphCacheLimit);
    EXPECT_EQ(face.mGlyphList.back().first, 1u);
}
