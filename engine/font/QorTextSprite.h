#pragma once
// A text sprite: what a text is laid out on and drawn as. It owns a sprite
// scene object and a text style, keeps the results of its last layout (the
// block's bounds, one placement per character, the "pos" anchors) and the
// glyph rectangles its text uses in one font texture, so the whole text draws
// in one pass with one texture set:
//
//     QorSFontEng::QorTextSprite::SPtr text(new QorSFontEng::QorTextSprite);
//     text->mStyle.fontName = "main";
//     text->mStyle.useTags = 1;
//     text->layout(1, 1, "<color/red>3<color> lives", true, {});
//     graph->addSOByPriority(text->mSprite.get(), 224);
//
// Laying the same characters out again, on this sprite or another, reuses
// their rectangles and uploads nothing.

#include "engine/core/QorRectAllocator.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorSOSprite.h"

#include <cstdint>
#include <map>
#include <vector>

class QorSFontEng::QorTextSprite : public QorTSharedInstance<QorSFontEng::QorTextSprite> {
public:
    using SPtr = QorTSharedPointer<QorTextSprite>;

    // A character's pen position on its aligned line, y the bottom of its line's box.
    struct CharPlacement {
        float x = 0.0f;
        float y = 0.0f;
        float advance = 0.0f;
        float lineHeight = 0.0f;
    };
    // The text block: from x to x + width, and from y down to y - height.
    struct Bounds {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    // The raw pen position of a "pos" tag.
    struct Anchor {
        float x = 0.0f;
        float y = 0.0f;
        uint32_t reserved = 0;
    };

    // The scene sprite is made with its whole-pixel flag set.
    QorTextSprite();
    // Keeps its glyphs in the texture: later layouts of any sprite reuse them.
    ~QorTextSprite() override;
    QorTextSprite(const QorTextSprite&) = delete;
    QorTextSprite& operator=(const QorTextSprite&) = delete;

    void layout(int32_t horizontalAlign, int32_t verticalAlign, const QorString& text, bool build,
                const VariableMap& variables);
    void clearLayout();
    // Gives back the glyphs no other sprite uses, and the texture when only
    // this sprite holds it and it is not the engine's last one.
    void releaseGlyphs();

    QorTSharedPointer<QorFontTexture> mTexture;
    std::map<uint32_t, QorTSharedPointer<QorRectAllocator::QorRect>> mGlyphRects;
    QorSOSprite::SPtr mSprite;
    Bounds mBounds;
    std::vector<CharPlacement> mChars;
    TextStyle mStyle;
    std::map<uint32_t, Anchor> mAnchors;
    uint32_t mCharCount = 0;
};
