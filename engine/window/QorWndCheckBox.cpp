#include "engine/window/QorWndCheckBox.h"

#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorWndIndicator.h"

QorWndCheckBox::QorWndCheckBox(QorWnd* parent, const QorString& caption)
    : QorWnd(parent), mCaption(caption), mCaptionSprite(new QorSFontEng::QorTextSprite()),
      mBoxSprite(new QorSOSprite()) {
    mCaptionSprite->mSprite->mParentParams = this;
    mBoxSprite->mParentParams = this;
    addHandler(new QorWndCheckBoxHandler());
    QorWndIndicator::layOutCaption(*this, *mCaptionSprite, mCaption);
}

QorWndCheckBox::~QorWndCheckBox() = default;

void QorWndCheckBox::setCaption(const QorString& caption) {
    mCaption = caption;
    QorWndIndicator::layOutCaption(*this, *mCaptionSprite, mCaption);
}

void QorWndCheckBox::updateFace() {
    QorWndIndicator::updateFace(*this, mChecked ? "QorWndPartsBoxChecked" : "QorWndPartsBox", *mBoxSprite,
                                *mCaptionSprite);
}

void QorWndCheckBox::addSceneObjects(QorSceneGraph* graph) {
    QorWndControl::addFaceAndCaption(*this, graph, mBoxSprite.get(), mCaptionSprite->mSprite.get());
}

CO_FUNC(QorWndCheckBox, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        QorWndControl::stepLook(*this, mHover, mPressed, mEnabled);
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndCheckBoxHandler::act(QorWndCheckBox& box, uint32_t) {
    box.mChecked = !box.mChecked;
    box.forEachHandler([&box](QorWnd::QorHandler& h) { h.onResize(&box); });
    box.forEachHandler([&box](QorWnd::QorHandler& h) { h.onCheck(&box); });
}
