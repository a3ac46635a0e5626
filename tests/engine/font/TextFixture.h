#pragma once
// What text layout tests stand on: the scene-graph engines recording into a
// fresh command buffer, and a font engine whose family "main" is DejaVu Sans
// with Droid Sans Fallback behind it (Latin from the first, kana from the second).

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/font/QorFontTexture.h"
#include "engine/font/QorSFontEng.h"
#include "engine/font/QorTextSprite.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResSCLFont.h"
#include "tests/engine/graphics/SceneGraphEngines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TextFixture : public SceneGraphEngines {
protected:
    using TextSprite = QorSFontEng::QorTextSprite;

    static constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    // One corner as the geometry buffer holds it.
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };

    void SetUp() override {
        SceneGraphEngines::SetUp();
        mFonts = QorSFontEng::create();
        addFaces(*mFonts, "main");
    }

public:
    // DejaVu Sans, then Droid Sans Fallback, as the family.
    static void addFaces(QorSFontEng& fonts, const char* family) {
        for (const char* path : {kDejaVu, kDroid}) {
            std::string bytes;
            ASSERT_TRUE(platform::readFile(path, bytes)) << path;
            QorResSCLFont::SPtr font(new QorResSCLFont(calcNameHash(path)));
            font->setData(
                QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())))
                    .get());
            fonts.addFont(family, font.get());
        }
    }

protected:
    void TearDown() override {
        QorSFontEng::destroy();
        SceneGraphEngines::TearDown();
    }

    static TextSprite::SPtr makeSprite(float size = 16.0f, bool tags = true) {
        TextSprite::SPtr sprite(new TextSprite);
        sprite->mStyle.fontName = "main";
        sprite->mStyle.size = size;
        sprite->mStyle.useTags = tags ? 1 : 0;
        return sprite;
    }
    static void lay(TextSprite& sprite, const char* text, int32_t h = 0, int32_t v = 0,
                    const QorSFontEng::VariableMap& variables = {}) {
        sprite.layout(h, v, text, true, variables);
    }
    // The glyph key's hash as the layout forms it: font, size, character.
    static uint32_t keyOf(const char* character, float size = 16.0f, const char* font = "main") {
        QorString key(font);
        key += "/";
        key += QorString(size);
        key += "/";
        key += character;
        return key.getHash();
    }
    static std::vector<Vertex> vertices(const TextSprite& sprite) {
        std::vector<Vertex> out;
        const QorSharedBuffer* geometry = sprite.mSprite->getGeometry();
        if (!geometry) return out;
        const uint8_t* d = geometry->getData();
        for (uint32_t k = 0; k < loadLE32(d + 20); ++k) {
            float f[9];
            for (int i = 0; i < 9; ++i) f[i] = loadLEF32(d + 28 + 36 * k + 4 * i);
            out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
        }
        return out;
    }
    // The first face's glyph of the character at the size.
    QorGlyph::QorGlyphData* glyphOf(const char* character, float size = 16.0f, size_t face = 0) {
        mFonts->mFontStack = {QorString("main")};
        mFonts->mSizeStack = {size};
        QorString key;
        return mFonts->getGlyphList(key)->mGlyphs[face]->getGlyphData(character, false, true);
    }
    float advanceOf(const char* character, float size = 16.0f) {
        return float(glyphOf(character, size)->mAdvance) / 64.0f;
    }
    float lineHeightAt(float size, float spacing = 10.0f) {
        mFonts->mFontStack = {QorString("main")};
        mFonts->mSizeStack = {size};
        QorString key;
        const QorSFontEng::QorGlyphList* list = mFonts->getGlyphList(key);
        return float(list->mAscent + list->mDescent) / 64.0f + spacing;
    }

    QorSFontEng* mFonts = nullptr;
};
