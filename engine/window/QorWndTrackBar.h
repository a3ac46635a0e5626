#pragma once
// A horizontal slider for a float between a minimum and a maximum: a thin
// groove with a 12-pixel knob, dragged, stepped 12 pixels by a click beside
// it, or moved by the Left and Right keys (1 pixel, 8 with Shift). The knob's
// centre runs from 6 - w/2 to w/2 - 6, so on a 160-wide bar from 0 to 1 the
// values 0, 0.5 and 1 put it at -74, 0 and 74.
//
// Every change from the user reaches the bar's handlers as onValueChanged;
// setValue tells them only when asked to.

#include "engine/core/QorSharedPointer.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorSOSprite;

class QorWndTrackBar : public QorWnd {
public:
    static constexpr float kKnobWidth = 12.0f;

    // Starts at the minimum and tells the handlers present so far.
    QorWndTrackBar(QorWnd* parent, float minimum, float maximum);
    ~QorWndTrackBar() override;

    // Clamps the value into the range and moves the knob.
    void setValue(float value, bool notify);
    float getValue() const { return mValue; }
    float getMinimum() const { return mMinimum; }
    float getMaximum() const { return mMaximum; }

    // The knob's place for the value.
    void updateKnob();
    // The value for the knob's place; tells the handlers.
    void updateValueFromKnob();
    float getKnobX() const;
    // Moves the knob's centre, kept within its range (no value change).
    void setKnobX(float x);

    // Groove, focus frame and knob quads.
    void updateFace();
    void addSceneObjects();

    bool wndMain(QorContext& coContext, Stack& coStack) override;

    QorTSharedPointer<QorSOSprite> mGrooveSprite;
    QorTSharedPointer<QorSOSprite> mKnobSprite;
    int32_t mDirection = 0;
    float mMinimum;
    float mMaximum;
    float mValue = 0.0f;
    bool mHover = false;
    bool mDragging = false;
};

class QorWndTrackBarHandler : public QorWnd::QorHandler {
public:
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
    void onLayout(QorWnd* wnd) override;
    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseLeave(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onFocusQuery(QorWnd* wnd, bool& answer) override;
    void onFocusGained(QorWnd* wnd) override;
    void onFocusLost(QorWnd* wnd) override;
    void onKeyDown(QorWnd* wnd, const KeyEvent& event) override;

    // The knob translation when a drag began.
    float mStartKnob[3] = {0.0f, 0.0f, 0.0f};
};
