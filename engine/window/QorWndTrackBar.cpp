#include "engine/window/QorWndTrackBar.h"

#include "engine/graphics/QorSOSprite.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfKnob = QorWndTrackBar::kKnobWidth / 2.0f;
constexpr float kClickStep = 12.0f;
constexpr int32_t kKeyLeft = 28;
constexpr int32_t kKeyRight = 29;
constexpr uint32_t kShift = 1;
constexpr float kHighlight = 0.2f;
constexpr float kHighlightFade = 0.02f;
constexpr float kGrooveColor[4] = {0.3f, 0.4f, 0.5f, 1.0f};
constexpr float kTrackKnobColor[4] = {0.55f, 0.55f, 0.65f, 1.0f};

const float* trackThemeColor(int32_t index, const float* fallback) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(index) : fallback;
}

QorWndTrackBar* asTrackBar(QorWnd* wnd) {
    return dynamic_cast<QorWndTrackBar*>(wnd);
}

void tellTrackResize(QorWnd* wnd) {
    wnd->forEachHandler([wnd](QorWnd::QorHandler& h) { h.onResize(wnd); });
}

} // namespace

QorWndTrackBar::QorWndTrackBar(QorWnd* parent, float minimum, float maximum)
    : QorWnd(parent), mGrooveSprite(new QorSOSprite()), mKnobSprite(new QorSOSprite()), mMinimum(minimum),
      mMaximum(maximum) {
    mGrooveSprite->mParentParams = this;
    mKnobSprite->mParentParams = this;
    addHandler(new QorWndTrackBarHandler());
    tellTrackResize(this);
    mValue = mMinimum;
    updateKnob();
    forEachHandler([this](QorHandler& h) { h.onValueChanged(this); });
}

QorWndTrackBar::~QorWndTrackBar() {
    mKnobSprite.reset();
    mGrooveSprite.reset();
}

void QorWndTrackBar::setValue(float value, bool notify) {
    mValue = std::clamp(value, mMinimum, std::max(mMinimum, mMaximum));
    updateKnob();
    if (notify) forEachHandler([this](QorHandler& h) { h.onValueChanged(this); });
}

void QorWndTrackBar::updateKnob() {
    const float w = getSize().width;
    // An empty range leaves the knob at the start rather than nowhere.
    const float range = mMaximum - mMinimum;
    const float t = range > 0.0f ? (mValue - mMinimum) / range : 0.0f;
    mKnobSprite->mLocalMatrix.setTranslation((w - kKnobWidth) * t - (w / 2.0f - kHalfKnob), 0.0f, 0.0f);
}

void QorWndTrackBar::updateValueFromKnob() {
    const float w = getSize().width;
    // A bar no wider than its knob has one place: the minimum.
    const float t = w > kKnobWidth ? (w / 2.0f - kHalfKnob + getKnobX()) / (w - kKnobWidth) : 0.0f;
    mValue = std::clamp(mMinimum + (mMaximum - mMinimum) * t, mMinimum, std::max(mMinimum, mMaximum));
    forEachHandler([this](QorHandler& h) { h.onValueChanged(this); });
}

float QorWndTrackBar::getKnobX() const {
    return mKnobSprite->mLocalMatrix.get(3, 0);
}

void QorWndTrackBar::setKnobX(float x) {
    const float half = getSize().width / 2.0f - kHalfKnob;
    mKnobSprite->mLocalMatrix.setTranslation(std::max(-half, std::min(x, half)), 0.0f, 0.0f);
}

void QorWndTrackBar::updateFace() {
    const float w = getSize().width, h = getSize().height;
    const float* line = trackThemeColor(7, kGrooveColor);
    QorWndQuads groove;
    groove.add("QorWndPartsFace", 0.0f, 0.0f, w - kKnobWidth, 3.0f, line);
    QorSWndEng* engine = QorSWndEng::getInstance();
    if (engine && engine->getFocus() == this) {
        groove.add("QorWndPartsFace", 1.0f - w / 2.0f, 0.0f, 1.0f, h, line);
        groove.add("QorWndPartsFace", w / 2.0f, 0.0f, 1.0f, h, line);
        groove.add("QorWndPartsFace", 0.0f, 1.0f - h / 2.0f, w, 1.0f, line);
        groove.add("QorWndPartsFace", 0.0f, h / 2.0f, w, 1.0f, line);
    }
    groove.applyTo(*mGrooveSprite);
    QorWndQuads knob;
    knob.add("QorWndPartsFace", 0.0f, 0.0f, kKnobWidth, h, trackThemeColor(4, kTrackKnobColor));
    knob.applyTo(*mKnobSprite);
}

void QorWndTrackBar::addSceneObjects() {
    addToNearestGraph(this, mGrooveSprite.get());
    addToNearestGraph(this, mKnobSprite.get());
}

CO_FUNC(QorWndTrackBar, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        if (!mHover && !mDragging) {
            mAddColor.r = std::max(0.0f, mAddColor.r - kHighlightFade);
            mAddColor.g = std::max(0.0f, mAddColor.g - kHighlightFade);
            mAddColor.b = std::max(0.0f, mAddColor.b - kHighlightFade);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndTrackBarHandler::onResize(QorWnd* wnd) {
    if (QorWndTrackBar* bar = asTrackBar(wnd)) bar->updateFace();
}

void QorWndTrackBarHandler::onDraw(QorWnd* wnd) {
    if (QorWndTrackBar* bar = asTrackBar(wnd)) bar->addSceneObjects();
}

void QorWndTrackBarHandler::onLayout(QorWnd* wnd) {
    if (QorWndTrackBar* bar = asTrackBar(wnd)) bar->updateKnob();
}

void QorWndTrackBarHandler::onLButtonDown(QorWnd* wnd, const PointerEvent&, const float* localPos) {
    QorWndTrackBar* bar = asTrackBar(wnd);
    if (!bar) return;
    const float knobX = bar->getKnobX();
    if (std::fabs(localPos[0] - knobX) <= kHalfKnob) {
        bar->mDragging = true;
        for (int i = 0; i < 3; ++i) mStartKnob[i] = bar->mKnobSprite->mLocalMatrix.get(3, i);
        return;
    }
    bar->setKnobX(knobX > localPos[0] ? knobX - kClickStep : knobX + kClickStep);
    bar->updateValueFromKnob();
}

void QorWndTrackBarHandler::onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) {
    QorWndTrackBar* bar = asTrackBar(wnd);
    if (!bar) return;
    if (bar->mDragging) {
        // While the button is held the event carries the displacement since the press.
        bar->setKnobX(mStartKnob[0] + event.movement[0]);
        bar->updateValueFromKnob();
    }
    bar->mHover = std::fabs(localPos[0] - bar->getKnobX()) <= kHalfKnob;
    if (bar->mHover) bar->mAddColor.r = bar->mAddColor.g = bar->mAddColor.b = kHighlight;
}

void QorWndTrackBarHandler::onLButtonUp(QorWnd* wnd, const PointerEvent&, const float*) {
    if (QorWndTrackBar* bar = asTrackBar(wnd)) bar->mDragging = false;
}

void QorWndTrackBarHandler::onMouseLeave(QorWnd* wnd, const PointerEvent&, const float*) {
    if (QorWndTrackBar* bar = asTrackBar(wnd)) bar->mHover = false;
}

void QorWndTrackBarHandler::onFocusQuery(QorWnd*, bool& answer) {
    answer = true;
}

void QorWndTrackBarHandler::onFocusGained(QorWnd* wnd) {
    tellTrackResize(wnd);
}

void QorWndTrackBarHandler::onFocusLost(QorWnd* wnd) {
    tellTrackResize(wnd);
}

void QorWndTrackBarHandler::onKeyDown(QorWnd* wnd, const KeyEvent& event) {
    QorWndTrackBar* bar = asTrackBar(wnd);
    if (!bar || (event.keyCode != kKeyLeft && event.keyCode != kKeyRight)) return;
    const float step = (event.modifiers & kShift) ? 8.0f : 1.0f;
    bar->setKnobX(bar->getKnobX() + (event.keyCode == kKeyLeft ? -step : step));
    bar->updateValueFromKnob();
}
