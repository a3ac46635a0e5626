#include "engine/window/QorWndLabel.h"

#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSWndEng.h"

QorWndLabel::QorWndLabel(QorWnd* parent, const QorString& text, int32_t horizontalAlign)
    : QorWnd(parent), mText(text), mTextSprite(new QorSFontEng::QorTextSprite()),
      mHorizontalAlign(horizontalAlign) {
    mTextSprite->mSprite->mParentParams = this;
    addHandler(new QorWndLabelHandler());
    setText(text, horizontalAlign, true);
}

QorWndLabel::~QorWndLabel() = default;

void QorWndLabel::setText(const QorString& text, int32_t horizontalAlign, bool setAlignment) {
    if (setAlignment) {
        mHorizontalAlign = horizontalAlign;
        mVerticalAlign = 1;
    }
    mText = text;
    mText.replaceAll("\r\n", "\n");
    mText.replaceAll("\r", "\n");
    mTextSprite->mStyle = QorSFontEng::TextStyle();
    mTextSprite->mStyle.size = getTextSize();
    mTextSprite->layout(mHorizontalAlign, mVerticalAlign, mText, false, {});
    setSize(mTextSprite->mBounds.width, mTextSprite->mBounds.height);
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}

void QorWndLabel::updateFace() {
    mTextSprite->mStyle.size = getTextSize();
    mTextSprite->layout(mHorizontalAlign, mVerticalAlign, mText, true, {});
}

void QorWndLabel::addSceneObjects(QorSceneGraph* graph) {
    if (graph) graph->addSOByPriority(mTextSprite->mSprite.get(), uint32_t(mDrawPriority + 1));
}

CO_FUNC(QorWndLabel, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) CO_SLEEP(0);
    CO_END;
}

void QorWndLabelHandler::onLayout(QorWnd* wnd) {
    auto* label = dynamic_cast<QorWndLabel*>(wnd);
    if (!label) return;
    const int32_t alignX = label->getHorizontalAlign();
    if (alignX != QorWnd::kAlignLow && alignX != QorWnd::kAlignHigh) return;
    const float x = label->getX(), y = label->getY();
    const float w = label->getSize().width, h = label->getSize().height;
    if (label->mHorizontalAlign == 0) label->setRect(x - w / 2.0f, y, w, h);
    if (label->mHorizontalAlign == 2) label->setRect(x + w / 2.0f, y, w, h);
}

void QorWndLabelHandler::onResize(QorWnd* wnd) {
    if (auto* label = dynamic_cast<QorWndLabel*>(wnd)) label->updateFace();
}

void QorWndLabelHandler::onDraw(QorWnd* wnd) {
    if (auto* label = dynamic_cast<QorWndLabel*>(wnd)) label->addSceneObjects(wnd->findSceneGraph());
}
