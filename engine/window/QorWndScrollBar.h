#pragma once
// A scroll bar: a track with a draggable knob whose length shows how much of
// a longer content is in view. It has no arrows. The owner stretches it and
// gives it the content size; the bar shows itself only while the content is
// longer than the bar (and its shown flag is set).
//
// Positions: knob position 0 is the track's start (left, or top for a
// vertical bar); the content position is the knob position scaled to the
// scroll range (content size less bar length). A 200-long bar over content
// 1000 has a knob of 50 (40 raised to the minimum) that travels 150, so
// content position 400 of 800 puts the knob at 75.
//
// Dragging and setScrollPos tell the bar's handlers onScroll; a page step (a
// click in the track) tells nobody, since owners read the position every frame.

#include "engine/core/QorSharedPointer.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorSOSprite;

class QorWndScrollBar : public QorWnd {
public:
    enum : int32_t { kHorizontal, kVertical };
    static constexpr float kMinKnobLength = 50.0f;

    // A bar of the engine's scroll-bar size square, over no content.
    QorWndScrollBar(QorWnd* parent, int32_t direction);
    ~QorWndScrollBar() override;

    void setContentSize(float size);
    float getContentSize() const { return mContentSize; }
    // Moves the knob to show the content from the position; returns how far the knob can travel.
    float setScrollPos(float position);
    float getScrollPos() const;
    // The knob sprite's translation for the current knob position.
    void moveKnob();
    // Clear: the bar stays hidden whatever its content; set: it shows while something can scroll.
    void setShown(bool shown) { mShown = shown; }
    bool isShown() const { return mShown; }

    // Width for a horizontal bar, height for a vertical one.
    float getLength() const;
    // How far the knob can travel; 0 when the knob fills (or overfills) the track.
    float getKnobTravel() const;
    bool isOnKnob(const float* local) const;
    // Track and knob quads.
    void buildQuads();

    bool wndMain(QorContext& coContext, Stack& coStack) override;

    QorTSharedPointer<QorSOSprite> mTrackSprite;
    QorTSharedPointer<QorSOSprite> mKnobSprite;
    int32_t mDirection;
    float mContentSize = 0.0f;
    float mScrollRange = 0.0f;
    float mKnobPos = 0.0f;
    float mKnobLength = 0.0f;
    // The knob may lie outside its travel; the next frame brings it back.
    uint8_t mNeedsClamp = 0;
    bool mShown = true;
};

// Knob dragging and paging; added by the bar itself.
class QorWndScrollBarHandler : public QorWnd::QorHandler {
public:
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
    void onLayout(QorWnd* wnd) override;
    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;

    bool mDragging = false;
    float mStartKnobPos = 0.0f;
    float mStartPointer[2] = {0.0f, 0.0f};
};
