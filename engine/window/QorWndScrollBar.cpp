#include "engine/window/QorWndScrollBar.h"

#include "engine/graphics/QorSOSprite.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"

#include <algorithm>

namespace {

constexpr float kTrackColor[4] = {0.11f, 0.11f, 0.13f, 1.0f};
constexpr float kKnobColor[4] = {0.55f, 0.55f, 0.65f, 0.5f};

const float* themeColor(int32_t index, const float* fallback) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(index) : fallback;
}

float scrollBarThickness() {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getTheme().scrollBarSize : 20.0f;
}

void tellScroll(QorWnd* bar) {
    bar->forEachHandler([bar](QorWnd::QorHandler& h) { h.onScroll(bar); });
}

} // namespace

QorWndScrollBar::QorWndScrollBar(QorWnd* parent, int32_t direction)
    : QorWnd(parent), mTrackSprite(new QorSOSprite()), mKnobSprite(new QorSOSprite()), mDirection(direction) {
    mTrackSprite->mParentParams = this;
    mKnobSprite->mParentParams = this;
    addHandler(new QorWndScrollBarHandler());
    setContentSize(0.0f);
    const float t = scrollBarThickness();
    setRect(0.0f, 0.0f, t, t);
}

QorWndScrollBar::~QorWndScrollBar() {
    mKnobSprite.reset();
    mTrackSprite.reset();
}

float QorWndScrollBar::getLength() const {
    return mDirection == kVertical ? getSize().height : getSize().width;
}

float QorWndScrollBar::getKnobTravel() const {
    // A bar shorter than the minimum knob has nowhere to move it; a negative
    // travel would turn every position into the end of the content.
    return std::max(0.0f, getLength() - mKnobLength);
}

void QorWndScrollBar::setContentSize(float size) {
    const float length = getLength();
    mContentSize = size;
    mScrollRange = std::max(0.0f, size - length);
    if (mScrollRange > 0.0f) {
        mKnobLength = length * length / size;
        mVisible = mShown;
    } else {
        mKnobLength = length;
        mVisible = 0;
    }
    mKnobLength = std::max(mKnobLength, kMinKnobLength);
    if (mKnobPos < 0.0f || mKnobPos > getKnobTravel()) mNeedsClamp = 1;
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}

float QorWndScrollBar::setScrollPos(float position) {
    const float travel = getKnobTravel();
    const float p =
        mScrollRange <= 0.0f ? 0.0f : travel * std::clamp(position, 0.0f, mScrollRange) / mScrollRange;
    if (p != mKnobPos) {
        mKnobPos = p;
        moveKnob();
        tellScroll(this);
    }
    if (mKnobPos < 0.0f || mKnobPos > travel) mNeedsClamp = 1;
    return travel;
}

float QorWndScrollBar::getScrollPos() const {
    const float travel = getKnobTravel();
    return travel > 0.0f ? mKnobPos * mScrollRange / travel : 0.0f;
}

void QorWndScrollBar::moveKnob() {
    if (mDirection == kVertical)
        mKnobSprite->mLocalMatrix.setTranslation(0.0f, getSize().height / 2.0f - mKnobPos, 0.0f);
    else
        mKnobSprite->mLocalMatrix.setTranslation(mKnobPos - getSize().width / 2.0f, 0.0f, 0.0f);
}

bool QorWndScrollBar::isOnKnob(const float* local) const {
    if (mDirection == kVertical) {
        const float top = getSize().height / 2.0f - mKnobPos;
        return top - mKnobLength <= local[1] && local[1] <= top;
    }
    const float left = mKnobPos - getSize().width / 2.0f;
    return left <= local[0] && local[0] <= left + mKnobLength;
}

void QorWndScrollBar::buildQuads() {
    const float w = getSize().width, h = getSize().height;
    QorWndQuads track;
    track.add("QorWndPartsFace", 0.0f, 0.0f, w, h, themeColor(8, kTrackColor));
    track.applyTo(*mTrackSprite);
    // Half transparent and 4 pixels narrower than the track on each side.
    QorWndQuads knob;
    if (mDirection == kVertical)
        knob.add("QorWndPartsFace", 0.0f, -mKnobLength / 2.0f, w - 8.0f, mKnobLength,
                 themeColor(3, kKnobColor));
    else
        knob.add("QorWndPartsFace", mKnobLength / 2.0f, 0.0f, mKnobLength, h - 8.0f,
                 themeColor(3, kKnobColor));
    knob.applyTo(*mKnobSprite);
}

CO_FUNC(QorWndScrollBar, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        if (mNeedsClamp) {
            if (mKnobPos < 0.0f) {
                mKnobPos = 0.0f;
                mNeedsClamp = 0;
            }
            if (mKnobPos > getKnobTravel()) {
                mKnobPos = getKnobTravel();
                mNeedsClamp = 0;
            }
            moveKnob();
        }
        mTrackSprite->mModColor.a = 1.0f;
        if (!mShown) mVisible = 0;
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndScrollBarHandler::onResize(QorWnd* wnd) {
    auto* bar = dynamic_cast<QorWndScrollBar*>(wnd);
    if (!bar) return;
    bar->buildQuads();
    bar->moveKnob();
}

void QorWndScrollBarHandler::onDraw(QorWnd* wnd) {
    auto* bar = dynamic_cast<QorWndScrollBar*>(wnd);
    if (!bar) return;
    addToNearestGraph(bar, bar->mTrackSprite.get());
    addToNearestGraph(bar, bar->mKnobSprite.get());
}

void QorWndScrollBarHandler::onLayout(QorWnd* wnd) {
    auto* bar = dynamic_cast<QorWndScrollBar*>(wnd);
    if (!bar) return;
    bar->setContentSize(bar->getContentSize());
}

void QorWndScrollBarHandler::onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) {
    auto* bar = dynamic_cast<QorWndScrollBar*>(wnd);
    if (!bar) return;
    if (bar->isOnKnob(localPos)) {
        mDragging = true;
        mStartKnobPos = bar->mKnobPos;
        mStartPointer[0] = float(event.position[0]);
        mStartPointer[1] = float(event.position[1]);
    } else {
        // A page step of one knob length towards the point.
        const float d = bar->mDirection == QorWndScrollBar::kVertical
                            ? bar->getSize().height / 2.0f - localPos[1]
                            : localPos[0] + bar->getSize().width / 2.0f;
        if (d < bar->mKnobPos + bar->mKnobLength / 2.0f)
            bar->mKnobPos = std::max(0.0f, bar->mKnobPos - bar->mKnobLength);
        else
            bar->mKnobPos = std::min(bar->getKnobTravel(), bar->mKnobPos + bar->mKnobLength);
        bar->moveKnob();
    }
    bar->mNeedsClamp = 0;
}

void QorWndScrollBarHandler::onMouseMove(QorWnd* wnd, const PointerEvent& event, const float*) {
    if (!mDragging) return;
    auto* bar = dynamic_cast<QorWndScrollBar*>(wnd);
    if (!bar) return;
    // Moving the pointer down scrolls a vertical bar forward.
    const float pos = bar->mDirection == QorWndScrollBar::kVertical
                          ? mStartKnobPos - (float(event.position[1]) - mStartPointer[1])
                          : mStartKnobPos + (float(event.position[0]) - mStartPointer[0]);
    bar->mKnobPos = std::clamp(pos, 0.0f, bar->getKnobTravel());
    bar->moveKnob();
    tellScroll(bar);
}

void QorWndScrollBarHandler::onLButtonUp(QorWnd* wnd, const PointerEvent&, const float*) {
    if (!mDragging) return;
    auto* bar = dynamic_cast<QorWndScrollBar*>(wnd);
    if (!bar) return;
    if (bar->mKnobPos < 0.0f || bar->mKnobPos > bar->getKnobTravel()) bar->mNeedsClamp = 1;
    mDragging = false;
}
