#include "engine/window/QorWndIndicator.h"

#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndQuads.h"

namespace QorWndIndicator {

void layOutCaption(QorWnd& wnd, QorSFontEng::QorTextSprite& caption, const QorString& text) {
    caption.mStyle.size = wnd.getTextSize();
    caption.layout(0, 1, text, true, {});
    wnd.setSize(caption.mBounds.width + 44.0f, caption.mBounds.height + 16.0f);
}

void updateFace(QorWnd& wnd, const char* image, QorSOSprite& indicator, QorSFontEng::QorTextSprite& caption) {
    const float w = wnd.getSize().width, h = wnd.getSize().height;
    QorSWndEng* engine = QorSWndEng::getInstance();
    const QorRectAllocator::QorRect* rect = engine ? engine->findPartsImage(image) : nullptr;
    // The images are always registered; without an engine nothing is drawn anyway.
    const float iw = rect ? float(rect->mWidth) : 2.0f, ih = rect ? float(rect->mHeight) : 2.0f;
    QorWndQuads quads;
    quads.add(image, 9.0f - w / 2.0f + (iw - 2.0f) / 2.0f, 0.0f, iw - 2.0f, ih - 2.0f, QorWndQuads::kWhite);
    if (engine && engine->getFocus() == &wnd) quads.addFrameLines(w, h, engine->getThemeColor(7));
    quads.applyTo(indicator);
    caption.mSprite->mLocalMatrix.setTranslation(iw + 17.0f - w / 2.0f, 0.0f, 0.0f);
}

} // namespace QorWndIndicator
