#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/runtime/QorFrameRenderer.h"
#include "tests/engine/font/TextFixture.h"

#include <algorithm>
#include <cstring>

namespace {

using G = QorSGraEng;
using QorRect = QorRectAllocator::QorRect;

class TextSprites : public TextFixture {
protected:
    template <class T> std::vector<const T*> recorded() {
        std::vector<const T*> out;
        for (const QorGraCmd::Cmd* cmd : recordedCommands(*mGraphics))
            if (cmd->mCode == T::kCode) out.push_back(static_cast<const T*>(cmd));
        return out;
    }
    size_t commandCount() { return recordedCommands(*mGraphics).size(); }
    const QorRect* rectOf(const TextSprite& sprite, const char* character, float size = 16.0f) {
        auto it = sprite.mGlyphRects.find(keyOf(character, size));
        return it == sprite.mGlyphRects.end() ? nullptr : it->second.get();
    }
    bool textureHolds(const QorSFontEng::QorFontTexture& texture, const char* character, float size = 16.0f) {
        return texture.mGlyphRects.count(keyOf(character, size)) != 0;
    }
};

TEST_F(TextSprites, SpriteIsMadeWithWholePixelFlag) {
    TextSprite::SPtr text = makeSprite();
    EXPECT_EQ(text->mSprite->mSnap, 1);
    EXPECT_EQ(text->mStyle.size, 16.0f);
    EXPECT_EQ(text->mStyle.charCount, 0xFFFFFFFFu);
}

TEST_F(TextSprites, FirstTextureStartsTransparentAndGetsTheGlyphs) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "A");
    ASSERT_EQ(mFonts->mTextures.size(), 1u);
    const auto creates = recorded<G::CmdCreateTex>();
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]->mFormat, 0);
    EXPECT_EQ(creates[0]->mWidth, 2048);
    EXPECT_EQ(creates[0]->mHeight, 2048);
    const auto writes = recorded<G::CmdWriteTex>();
    ASSERT_EQ(writes.size(), 2u);
    const QorGraCmd::BufferView& clear = writes[0]->mPixels;
    EXPECT_EQ(writes[0]->mFormat, 0);
    EXPECT_EQ(clear.mCount, 16777216u);
    EXPECT_EQ(writes[0]->mWidth, 2048);
    EXPECT_EQ(writes[0]->mX, 0);
    const uint8_t* bytes = clear.mBuffer->getData() + clear.mOffset;
    EXPECT_TRUE(std::all_of(bytes, bytes + clear.mCount, [](uint8_t b) { return b == 0; }));

    // The glyph's own write: its rectangle, its pixels.
    const QorRect* rect = rectOf(*text, "A");
    const QorGlyph::QorGlyphData* glyph = glyphOf("A");
    ASSERT_TRUE(rect && glyph);
    EXPECT_EQ(writes[1]->mX, rect->mX);
    EXPECT_EQ(writes[1]->mY, rect->mY);
    EXPECT_EQ(writes[1]->mWidth, glyph->mWidth);
    EXPECT_EQ(writes[1]->mHeight, glyph->mHeight);
    ASSERT_EQ(writes[1]->mPixels.mCount, glyph->mPixels->getSize());
    EXPECT_EQ(std::memcmp(writes[1]->mPixels.mBuffer->getData(), glyph->mPixels->getData(),
                          glyph->mPixels->getSize()),
              0);
    EXPECT_EQ(text->mSprite->mTextureSet.get(), text->mTexture->mTextureSet.get());
}

TEST_F(TextSprites, TextLaidOutBetweenFramesUploadsRightAfterTheNextBeginScene) {
    // Handed over: the buffer takes no more records until the next frame.
    ASSERT_TRUE(mGraphics->submitCmdBuffer());
    TextSprite::SPtr text = makeSprite();
    lay(*text, "A");
    ASSERT_TRUE(text->mTexture);

    QorFrameRenderer::getCurrent()->beginFrame();
    lay(*text, "AB"); // laid out inside the frame: after the waiting records
    const std::vector<uint32_t> expected = {G::CmdBeginScene::kCode, G::CmdCreateTex::kCode,
                                            G::CmdWriteTex::kCode, G::CmdWriteTex::kCode,
                                            G::CmdWriteTex::kCode};
    EXPECT_EQ(recordedCodes(*mGraphics), expected);
    const auto writes = recorded<G::CmdWriteTex>();
    ASSERT_EQ(writes.size(), 3u);
    const QorRect* a = rectOf(*text, "A");
    const QorRect* b = rectOf(*text, "B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(writes[1]->mX, a->mX);
    EXPECT_EQ(writes[1]->mY, a->mY);
    EXPECT_EQ(writes[2]->mX, b->mX);
    EXPECT_EQ(writes[2]->mPixels.mCount, glyphOf("B")->mPixels->getSize());
}

TEST_F(TextSprites, SameTextAgainAllocatesAndUploadsNothing) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "AB");
    const QorRect* a = rectOf(*text, "A");
    const size_t commands = commandCount();
    lay(*text, "AB");
    EXPECT_EQ(commandCount(), commands);
    EXPECT_EQ(rectOf(*text, "A"), a);
    // Only the drawn range was different: still nothing new.
    text->mStyle.charCount = 1;
    lay(*text, "AB");
    EXPECT_EQ(commandCount(), commands);
}

TEST_F(TextSprites, NeighbouringNewGlyphsUploadTogetherWhileTheBoxIsSmall) {
    TextSprite::SPtr small = makeSprite();
    lay(*small, "AB");
    EXPECT_EQ(recorded<G::CmdWriteTex>().size(), 2u);
    TextSprite::SPtr big = makeSprite(300.0f);
    lay(*big, "AB");
    EXPECT_EQ(recorded<G::CmdWriteTex>().size(), 4u);
}

TEST_F(TextSprites, SpritesShareGlyphsUntilTheLastOneLetsGo) {
    TextSprite::SPtr first = makeSprite(), second = makeSprite();
    lay(*first, "AB");
    lay(*second, "BA");
    EXPECT_EQ(rectOf(*first, "B"), rectOf(*second, "B"));
    const QorSFontEng::QorFontTexture& texture = *first->mTexture;

    lay(*first, "B");
    EXPECT_EQ(rectOf(*first, "A"), nullptr);
    EXPECT_TRUE(textureHolds(texture, "A")); // the second sprite still shows it

    lay(*second, "B");
    EXPECT_FALSE(textureHolds(texture, "A"));
    EXPECT_TRUE(textureHolds(texture, "B"));

    // A destroyed sprite leaves its glyphs to the texture.
    first = nullptr;
    second = nullptr;
    EXPECT_TRUE(textureHolds(texture, "B"));
}

TEST_F(TextSprites, AGlyphNoTextUsesIsClearedFromTheTexture) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "A");
    const QorRect* placed = rectOf(*text, "A");
    ASSERT_TRUE(placed);
    const int32_t x = placed->mX, y = placed->mY, width = placed->mWidth, height = placed->mHeight;
    QorSFontEng::QorFontTexture& texture = *text->mTexture;
    const auto area = [&] {
        std::vector<uint8_t> bytes;
        const uint8_t* row = texture.mPixels->getData() + uint32_t(y) * texture.kRowBytes + uint32_t(x) * 4;
        for (int32_t r = 0; r < height; ++r, row += texture.kRowBytes) bytes.insert(bytes.end(), row, row + width * 4);
        return bytes;
    };
    const auto zero = [](const std::vector<uint8_t>& bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
    };
    ASSERT_FALSE(zero(area()));

    // Its space freed, the glyph's image goes too, in the copy and on the GPU.
    lay(*text, "B");
    EXPECT_FALSE(textureHolds(texture, "A"));
    EXPECT_TRUE(zero(area()));
    const auto writes = recorded<G::CmdWriteTex>();
    const bool cleared = std::any_of(writes.begin(), writes.end(), [&](const G::CmdWriteTex* write) {
        const uint8_t* bytes = write->mPixels.mBuffer->getData() + write->mPixels.mOffset;
        return write->mX == x && write->mY == y && write->mWidth == width && write->mHeight == height &&
               std::all_of(bytes, bytes + write->mPixels.mCount, [](uint8_t b) { return b == 0; });
    });
    EXPECT_TRUE(cleared);
}

TEST_F(TextSprites, TextThatNoLongerFitsGoesWholeIntoTheNextTexture) {
    TextSprite::SPtr mover = makeSprite(), filler = makeSprite(2000.0f);
    lay(*mover, "a");
    lay(*filler, "W");
    ASSERT_EQ(mFonts->mTextures.size(), 1u);
    QorSFontEng::QorFontTexture* first = mFonts->mTextures.front().get();

    mover->mStyle.size = 1000.0f;
    lay(*mover, "<size/16>a<size>MA");
    ASSERT_EQ(mFonts->mTextures.size(), 2u);
    QorSFontEng::QorFontTexture* second = mFonts->mTextures.back().get();
    EXPECT_EQ(mover->mTexture.get(), second);
    ASSERT_EQ(mover->mGlyphRects.size(), 3u);
    for (const auto& [hash, rect] : mover->mGlyphRects) EXPECT_TRUE(second->mGlyphRects.count(hash));
    // "a" only the mover used, so the first texture lets it go; the filler's glyph stays.
    EXPECT_FALSE(textureHolds(*first, "a"));
    EXPECT_TRUE(textureHolds(*first, "W", 2000.0f));
    EXPECT_EQ(filler->mTexture.get(), first);
}

TEST_F(TextSprites, TextTooLargeForAnyTextureKeepsTheSpriteDrawable) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "A");
    QorSFontEng::QorFontTexture* texture = text->mTexture.get();
    // Each glyph fits a texture; the two together fit none.
    text->mStyle.size = 1500.0f;
    for (int round = 0; round < 2; ++round) {
        lay(*text, "WM");
        EXPECT_EQ(text->mTexture.get(), texture);
        EXPECT_TRUE(text->mGlyphRects.empty());
        const std::vector<Vertex> corners = vertices(*text);
        ASSERT_EQ(corners.size(), 8u);
        for (const Vertex& v : corners) EXPECT_EQ(v.u + v.v, 0.0f);
    }
    // The first round tried one new texture and let the emptied first one go;
    // an empty texture that fails makes trying another pointless.
    EXPECT_EQ(mFonts->mTextures.size(), 1u);
}

TEST_F(TextSprites, GeometryHoldsOneQuadPerDrawnCharacter) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "AB");
    const QorSharedBuffer* geometry = text->mSprite->getGeometry();
    ASSERT_NE(geometry, nullptr);
    const uint8_t* d = geometry->getData();
    const uint32_t V = 8;
    const uint32_t header[7] = {1, 24, 1, 24, 24 + 36 * V, V, 6 * V / 4};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(loadLE32(d + 4 * i), header[i]) << "word " << i;
    EXPECT_EQ(geometry->getSize(), 28 + 39 * V);
    const uint16_t indices[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(loadLE16(d + 28 + 36 * V + 2 * i), indices[i]);
    ASSERT_NE(text->mSprite->getMeshRecord(), nullptr);

    const std::vector<Vertex> corners = vertices(*text);
    const QorRect& r = *rectOf(*text, "A");
    const QorGlyph::QorGlyphData& glyph = *glyphOf("A");
    EXPECT_EQ(corners[0].u, float(r.mX) / 2048.0f);
    EXPECT_EQ(corners[1].u, float(r.mX + r.mWidth - 1) / 2048.0f);
    EXPECT_EQ(corners[0].v, float(r.mY) / 2048.0f);
    EXPECT_EQ(corners[2].v, float(r.mY + r.mHeight - 1) / 2048.0f);
    EXPECT_EQ(corners[1].x - corners[0].x, float(glyph.mWidth - 1));
    EXPECT_EQ(corners[0].y - corners[2].y, float(glyph.mHeight - 1));
    EXPECT_EQ(corners[0].x, float(glyph.mBearingX) / 64.0f);
    EXPECT_EQ(corners[0].z, 0.0f);
    EXPECT_EQ(corners[0].a, 1.0f);
}

TEST_F(TextSprites, TextWithoutDrawnCharactersInstallsAnEmptyGeometry) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "");
    const QorSharedBuffer* geometry = text->mSprite->getGeometry();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->getSize(), 28u);
    EXPECT_EQ(loadLE32(geometry->getData() + 16), 24u);
    EXPECT_EQ(loadLE32(geometry->getData() + 20), 0u);
}

TEST_F(TextSprites, MeasuringChangesNeitherTextureNorGeometry) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "AB");
    const QorSharedBuffer* geometry = text->mSprite->getGeometry();
    const size_t commands = commandCount();
    text->layout(0, 0, "CDE", false, {});
    EXPECT_EQ(text->mCharCount, 3u);
    EXPECT_EQ(text->mSprite->getGeometry(), geometry);
    EXPECT_EQ(commandCount(), commands);
    EXPECT_NE(rectOf(*text, "A"), nullptr);
}

} // namespace
