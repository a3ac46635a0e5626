#include "tests/engine/font/TextFixture.h"

#include <cmath>

namespace {

class TextLayout : public TextFixture {};

TEST_F(TextLayout, DrawnRangeLimitsQuadsButEveryCharacterIsPlaced) {
    struct Case {
        uint32_t first, count;
        size_t quads;
    } cases[] = {{0, 3, 3}, {3, 0xFFFFFFFFu, 2}, {0, 0, 0}, {0, 0xFFFFFFFFu, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        TextSprite::SPtr text = makeSprite();
        text->mStyle.firstChar = c.first;
        text->mStyle.charCount = c.count;
        lay(*text, "ABCDE");
        EXPECT_EQ(vertices(*text).size(), 4 * c.quads);
        EXPECT_EQ(text->mChars.size(), 5u);
        EXPECT_EQ(text->mCharCount, 5u);
        // Every character's glyph is placed in the texture once something is drawn.
        EXPECT_EQ(text->mGlyphRects.size(), c.quads ? 5u : 0u);
    }
}

TEST_F(TextLayout, SizeTagsPushAndPop) {
    for (const char* source : {"<size/32>X<size>Y", "<size/32>X<size><size>Y"}) {
        SCOPED_TRACE(source);
        TextSprite::SPtr text = makeSprite();
        lay(*text, source);
        ASSERT_EQ(text->mChars.size(), 2u);
        EXPECT_EQ(text->mChars[1].x - text->mChars[0].x, advanceOf("X", 32.0f));
        EXPECT_TRUE(text->mGlyphRects.count(keyOf("X", 32.0f)));
        EXPECT_TRUE(text->mGlyphRects.count(keyOf("Y", 16.0f)));
    }
}

TEST_F(TextLayout, TagsOffDrawsTheTagAsCharacters) {
    TextSprite::SPtr text = makeSprite(16.0f, false);
    lay(*text, "<color/red>A");
    EXPECT_EQ(text->mCharCount, 12u);
}

TEST_F(TextLayout, VariableTagsInsertTextThatMayHoldTags) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "<var/who>b<var/nobody>c", 0, 0, {{calcNameHash("who"), QorString("<color/green>Bo")}});
    EXPECT_EQ(text->mCharCount, 4u);
    const std::vector<Vertex> corners = vertices(*text);
    ASSERT_EQ(corners.size(), 16u);
    for (const Vertex& v : corners) {
        EXPECT_EQ(v.r, 0.5f);
        EXPECT_EQ(v.g, 1.0f);
        EXPECT_EQ(v.b, 0.5f);
        EXPECT_EQ(v.a, 1.0f);
    }
}

TEST_F(TextLayout, VariableNamingItselfStopsExpanding) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "<var/loop>", 0, 0, {{calcNameHash("loop"), QorString("x<var/loop>")}});
    EXPECT_EQ(text->mCharCount, 64u);
}

TEST_F(TextLayout, CodeAndEmojiTagsInsertCharacters) {
    struct Case {
        const char* source;
        const char* inserted; // null: nothing drawn
        uint32_t count;
    } cases[] = {
        {"<code/0x3042>", "あ", 1},    {"<code/0x3000>", "\xE3\x80\x80", 1},
        {"<code/12354>", "あ", 1},     {"<code/0xD800>", "\xEF\xBF\xBD", 1}, // a lone surrogate
        {"<emoji/smile>", nullptr, 0}, {"A<code/0>B", "A", 1},               // a zero ends the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TextSprite::SPtr text = makeSprite();
        lay(*text, c.source);
        EXPECT_EQ(text->mCharCount, c.count);
        if (c.inserted) {
            EXPECT_TRUE(text->mGlyphRects.count(keyOf(c.inserted)));
        }
    }
}

TEST_F(TextLayout, TabAdvancesFourSpaces) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "\tA");
    ASSERT_EQ(text->mChars.size(), 2u);
    EXPECT_EQ(text->mChars[1].x - text->mChars[0].x, 4.0f * advanceOf(" "));
}

TEST_F(TextLayout, PosTagStoresTheRawPen) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "AB<pos/here>C", 1, 1);
    ASSERT_TRUE(text->mAnchors.count(calcNameHash("here")));
    const TextSprite::Anchor& anchor = text->mAnchors.at(calcNameHash("here"));
    EXPECT_EQ(anchor.x, advanceOf("A") + advanceOf("B"));
    EXPECT_EQ(anchor.y, 0.0f);
}

TEST_F(TextLayout, CentredLinesMoveByHalfTheirOwnWidth) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "AB\nC", 1);
    const float wide = advanceOf("A") + advanceOf("B"), narrow = advanceOf("C"), line = lineHeightAt(16.0f);
    ASSERT_EQ(text->mChars.size(), 3u);
    EXPECT_EQ(text->mChars[0].x, -wide * 0.5f);
    EXPECT_EQ(text->mChars[1].x, -wide * 0.5f + advanceOf("A"));
    EXPECT_EQ(text->mChars[2].x, -narrow * 0.5f);
    EXPECT_EQ(text->mChars[0].y, -line);
    EXPECT_EQ(text->mChars[2].y, -2.0f * line);
    EXPECT_EQ(text->mChars[2].lineHeight, line);
    EXPECT_EQ(text->mBounds.x, std::floor(-wide * 0.5f));
    EXPECT_EQ(text->mBounds.width, std::floor(wide));
}

TEST_F(TextLayout, LineBreaksAndBlockHeight) {
    const float line = lineHeightAt(16.0f);
    struct Case {
        const char* source;
        float lines;
        uint32_t count;
    } cases[] = {{"A\n", 1, 1}, {"A\n\nB", 3, 2}, {"A\rB", 1, 3}, {"A\nB", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TextSprite::SPtr text = makeSprite();
        lay(*text, c.source);
        EXPECT_EQ(text->mBounds.height, std::floor(c.lines * line));
        EXPECT_EQ(text->mCharCount, c.count);
    }
}

TEST_F(TextLayout, WidthLimitWrapsAndHeightLimitDropsLines) {
    float size = 0.0f;
    for (float s = 40.0f; s < 60.0f && size == 0.0f; s += 1.0f)
        if (advanceOf("0", s) == 30.0f) size = s;
    ASSERT_NE(size, 0.0f) << "no size draws '0' 30 pixels wide";
    TextSprite::SPtr text = makeSprite(size);
    text->mStyle.maxWidth = 100.0f;
    lay(*text, "00000");
    ASSERT_EQ(text->mChars.size(), 5u);
    EXPECT_EQ(text->mChars[2].x, 60.0f);
    EXPECT_EQ(text->mChars[3].x, 0.0f);
    EXPECT_LT(text->mChars[3].y, text->mChars[2].y);

    // Not even one character fits: the layout stops with nothing counted.
    text->mStyle.maxWidth = 5.0f;
    lay(*text, "00000");
    EXPECT_EQ(text->mCharCount, 0u);

    // The second line does not fit the height: its quads go, its height counts.
    const float line = lineHeightAt(16.0f);
    TextSprite::SPtr low = makeSprite();
    low->mStyle.maxHeight = 1.5f * line;
    lay(*low, "A\nB\nC");
    EXPECT_EQ(vertices(*low).size(), 4u);
    EXPECT_EQ(low->mCharCount, 1u);
    EXPECT_EQ(low->mBounds.height, std::floor(2.0f * line));
}

TEST_F(TextLayout, BottomAlignmentPutsTheBlockAboveZero) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "A\nB", 0, 2);
    ASSERT_EQ(text->mChars.size(), 2u);
    EXPECT_EQ(text->mChars[1].y, 0.0f);
    EXPECT_EQ(text->mBounds.y, text->mBounds.height);
    for (const Vertex& v : vertices(*text)) EXPECT_GT(v.y, -text->mChars[1].lineHeight);
}

TEST_F(TextLayout, UnknownFontStopsAndKeepsThePreviousBuild) {
    TextSprite::SPtr text = makeSprite(20.0f);
    lay(*text, "AB");
    const QorSharedBuffer* geometry = text->mSprite->getGeometry();
    const QorSFontEng::QorFontTexture* texture = text->mTexture.get();
    ASSERT_NE(geometry, nullptr);
    text->mStyle.fontName = "unregistered";
    lay(*text, "CD");
    EXPECT_EQ(text->mCharCount, 0u);
    EXPECT_EQ(text->mBounds.x, 0.0f);
    EXPECT_EQ(text->mBounds.width, 0.0f);
    EXPECT_EQ(text->mBounds.height, 20.0f);
    EXPECT_EQ(text->mSprite->getGeometry(), geometry);
    EXPECT_EQ(text->mTexture.get(), texture);
    EXPECT_EQ(text->mGlyphRects.size(), 2u);
}

TEST_F(TextLayout, MissingCharacterFallsBackToQuestionMark) {
    TextSprite::SPtr text = makeSprite();
    lay(*text, "\xEE\x80\x80"); // private use: in no face
    EXPECT_EQ(text->mCharCount, 1u);
    ASSERT_EQ(text->mChars.size(), 1u);
    EXPECT_EQ(text->mChars[0].advance, advanceOf("?"));
}

} // namespace
