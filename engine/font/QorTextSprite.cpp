#include "engine/font/QorTextSprite.h"

#include "engine/core/QorSharedInstance.h"
#include "engine/font/QorFontTexture.h"

using QorTextSprite = QorSFontEng::QorTextSprite;

QorTextSprite::QorTextSprite() : mSprite(new QorSOSprite) {
    mSprite->mSnap = 1;
}

QorTextSprite::~QorTextSprite() {
    clearLayout();
    mGlyphRects.clear();
    mTexture.reset();
    QorSharedInstanceLock lock;
    mSprite.reset();
}

void QorTextSprite::layout(int32_t horizontalAlign, int32_t verticalAlign, const QorString& text, bool build,
                           const VariableMap& variables) {
    if (QorSFontEng* engine = QorSFontEng::getInstance())
        engine->layoutText(this, horizontalAlign, verticalAlign, text, build, variables);
}

void QorTextSprite::clearLayout() {
    mChars.clear();
    mAnchors.clear();
    mBounds = Bounds();
    mCharCount = 0;
}

void QorTextSprite::releaseGlyphs() {
    if (mTexture) {
        // Held by the texture's map and this sprite only: no other sprite uses it.
        for (const auto& [hash, rect] : mGlyphRects)
            if (rect->getRefCount() == 2) mTexture->releaseGlyph(hash);
        QorSFontEng* engine = QorSFontEng::getInstance();
        if (engine && mTexture->getRefCount() == 2 && engine->mTextures.size() > 1)
            engine->mTextures.remove_if([this](const auto& t) { return t.get() == mTexture.get(); });
    }
    mGlyphRects.clear();
}
