#pragma once
// Two panes sharing one area, divided by a 12-pixel bar the user drags. A
// vertical bar puts window 0 on the left and window 1 on the right and moves
// along x; a horizontal bar puts window 0 below and window 1 above and moves
// along y. The position is the bar's centre from the split bar's centre,
// kept 6 pixels inside the area; each pane ends 6 pixels before it. In a
// 400-wide vertical split, setPosition(500) stops at 194: window 0 spans
// -200 to 188 and window 1 is empty at 200.
//
// The layout JSON keeps the direction, the position and the identities of
// both panes; reading it back restores the position only.

#include "engine/core/QorSharedPointer.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorSOSprite;

class QorWndSplitBar : public QorWnd {
public:
    enum Direction : int32_t { kHorizontal, kVertical };
    static constexpr float kBarWidth = 12.0f;

    // Takes the given panes (either may be null) under the split bar.
    QorWndSplitBar(QorWnd* parent, QorWnd* window0, QorWnd* window1, Direction direction);
    ~QorWndSplitBar() override;

    void setPosition(float position);
    float getPosition() const { return mPosition; }
    Direction getDirection() const { return mDirection; }
    // The pane that held the slot goes back under the root view; the new one
    // is taken under the split bar and laid out at the current position.
    void setWindow0(QorWnd* wnd);
    void setWindow1(QorWnd* wnd);
    QorWnd* getWindow0() const { return mWindow0.get(); }
    QorWnd* getWindow1() const { return mWindow1.get(); }

    void writeLayout(QorJSONValue& parent) override;
    void readLayout(const QorJSONValue& value) override;

    // The length the bar moves along: width for a vertical bar, height for a horizontal one.
    float getLength() const;
    // The bar quad.
    void buildQuad();

    QorTSharedPointer<QorSOSprite> mBarSprite;
    // Weak: a pane closed by its user must not leave a dangling slot.
    QorTWeakPointer<QorWnd> mWindow0;
    QorTWeakPointer<QorWnd> mWindow1;
    Direction mDirection;
    float mPosition = 0.0f;

private:
    void setWindow(QorTWeakPointer<QorWnd>& slot, QorWnd* wnd);
    void moveBar();
};

class QorWndSplitBarHandler : public QorWnd::QorHandler {
public:
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
    void onLayout(QorWnd* wnd) override;
    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;

    float mStartPosition = 0.0f;
    bool mDragging = false;
};
