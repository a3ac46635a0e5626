#include "engine/window/QorWndRadioButton.h"

#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorWndIndicator.h"

namespace {

void redraw(QorWnd& wnd) {
    wnd.forEachHandler([&wnd](QorWnd::QorHandler& h) { h.onResize(&wnd); });
}

} // namespace

QorWndRadioButton::QorWndRadioButton(QorWnd* parent, const QorString& caption, QorWndRadioButton* ringMember)
    : QorWnd(parent), mCaption(caption), mCaptionSprite(new QorSFontEng::QorTextSprite()),
      mIndicatorSprite(new QorSOSprite()) {
    mCaptionSprite->mSprite->mParentParams = this;
    mIndicatorSprite->mParentParams = this;
    addHandler(new QorWndRadioButtonHandler());
    QorWndIndicator::layOutCaption(*this, *mCaptionSprite, mCaption);
    if (ringMember) {
        mNextInRing = ringMember->mNextInRing;
        mPrevInRing = ringMember;
        ringMember->mNextInRing->mPrevInRing = this;
        ringMember->mNextInRing = this;
    }
}

QorWndRadioButton::~QorWndRadioButton() {
    mPrevInRing->mNextInRing = mNextInRing;
    mNextInRing->mPrevInRing = mPrevInRing;
}

void QorWndRadioButton::setCaption(const QorString& caption) {
    mCaption = caption;
    QorWndIndicator::layOutCaption(*this, *mCaptionSprite, mCaption);
}

void QorWndRadioButton::select() {
    for (QorWndRadioButton* other = mNextInRing; other != this; other = other->mNextInRing) {
        other->mSelected = false;
        redraw(*other);
    }
    mSelected = true;
    redraw(*this);
}

void QorWndRadioButton::updateFace() {
    QorWndIndicator::updateFace(*this, mSelected ? "QorWndPartsRadioChecked" : "QorWndPartsRadio",
                                *mIndicatorSprite, *mCaptionSprite);
}

void QorWndRadioButton::addSceneObjects(QorSceneGraph* graph) {
    QorWndControl::addFaceAndCaption(*this, graph, mIndicatorSprite.get(), mCaptionSprite->mSprite.get());
}

CO_FUNC(QorWndRadioButton, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        QorWndControl::stepLook(*this, mHover, mPressed, mEnabled);
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndRadioButtonHandler::act(QorWndRadioButton& button, uint32_t) {
    button.select();
    button.forEachHandler([&button](QorWnd::QorHandler& h) { h.onRadioCheck(&button); });
}
