#include "engine/window/QorWndButton.h"

#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"

namespace {

// The centre of a w-wide item placed in a span of the given size: 1 at the
// low edge, 3 at the high edge, anything else centred. lowInset is what a
// low-edge item keeps from the edge besides the margin.
float place(int32_t align, float item, float span, float margin, float lowInset) {
    if (align == 1) return margin + item / 2.0f + lowInset - span / 2.0f;
    if (align == 3) return span / 2.0f - item / 2.0f - margin;
    return 0.0f;
}

} // namespace

QorWndButton::QorWndButton(QorWnd* parent, const QorString& caption)
    : QorWnd(parent), mCaption(caption), mCaptionSprite(new QorSFontEng::QorTextSprite()),
      mButtonSprite(new QorSOSprite()) {
    mCaptionSprite->mSprite->mParentParams = this;
    mButtonSprite->mParentParams = this;
    addHandler(new QorWndButtonHandler());
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}

QorWndButton::~QorWndButton() = default;

void QorWndButton::updateFace() {
    const float w = getSize().width, h = getSize().height;
    QorSWndEng* engine = QorSWndEng::getInstance();
    static constexpr float kThemeButton[4] = {0.15f, 0.15f, 0.25f, 1.0f};
    const float* themeButton = engine ? engine->getThemeColor(2) : kThemeButton;
    const float color[4] = {mButtonColor.r, mButtonColor.g, mButtonColor.b, mButtonColor.a};

    QorWndQuads quads;
    quads.add("QorWndPartsFace", 0.0f, 0.0f, w, h, mButtonColor.r == kDefaultColor ? themeButton : color);
    const QorRectAllocator::QorRect* icon =
        engine && !mIconName.isEmpty() ? engine->findPartsImage(mIconName.getHash()) : nullptr;
    if (icon && mStretchIcon) {
        quads.add(mIconName.getHash(), 0.0f, 0.0f, w, h, QorWndQuads::kWhite);
    } else if (icon) {
        const float iw = mIconWidth != 0.0f ? mIconWidth : float(icon->mWidth) - 2.0f;
        const float ih = mIconHeight != 0.0f ? mIconHeight : float(icon->mHeight) - 2.0f;
        quads.add(mIconName.getHash(), place(mIconAlignX, iw, w, mIconMargin, 1.0f),
                  place(mIconAlignY, ih, h, mIconMargin, 1.0f), iw, ih, QorWndQuads::kWhite);
    }
    if (engine && engine->getFocus() == this) quads.addFrameLines(w, h, engine->getThemeColor(7));
    quads.applyTo(*mButtonSprite);

    mCaptionSprite->mStyle.size = getTextSize();
    mCaptionSprite->layout(1, 1, mCaption, true, {});
    const QorSFontEng::QorTextSprite::Bounds& text = mCaptionSprite->mBounds;
    mCaptionSprite->mSprite->mLocalMatrix.setTranslation(
        place(mCaptionAlignX, text.width, w, mCaptionMargin, 1.0f),
        place(mCaptionAlignY, text.height, h, mCaptionMargin, 1.0f), 0.0f);
}

void QorWndButton::addSceneObjects(QorSceneGraph* graph) {
    QorWndControl::addFaceAndCaption(*this, graph, mButtonSprite.get(), mCaptionSprite->mSprite.get());
}

CO_FUNC(QorWndButton, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        QorWndControl::stepLook(*this, mHover, mPressed, mEnabled);
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndButton::fitWidthToCaption() {
    setWidth(mCaptionSprite->mBounds.width + 16.0f);
}

void QorWndButton::click(uint32_t code) {
    // The list is walked from a copy, so a handler may close the button and
    // the later ones are still told; the caller holds the button.
    forEachHandler([this, code](QorHandler& h) { h.onClick(this, code); });
}

void QorWndButton::resetButtonColor() {
    setColor({kDefaultColor, kDefaultColor, kDefaultColor, kDefaultColor});
}

void QorWndButton::setColor(const QorColor& color) {
    mButtonColor = color;
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}
