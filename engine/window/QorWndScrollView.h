#pragma once
// A view that shows a window larger than itself: the owner puts its controls
// into the contents window and gives the contents' size; every frame the
// scroll view places the contents by its alignment, offset and the bars'
// positions inside an inner clip view, which gives up the room of visible
// bars. The horizontal bar always exists, the vertical one on request.
//
// Alignment per axis: 0 leaves the contents unbounded (FLT_MAX long) from the
// left or top edge; 1, 2, 3 give them the content size, aligned left/bottom,
// centred, or right/top. With alignment 1 and contents 600 wide in a clip
// view 400 wide, the contents' centre is at x = 100 at the start and at -100
// with the horizontal bar at its end.
//
// User scrolling reaches the scroll view's handlers as onViewScroll.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorColor.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndView.h"

#include <cfloat>
#include <cstdint>
#include <map>

class QorWndScrollBar;

class QorWndScrollView : public QorWndView {
public:
    // A first component of FLT_MAX selects the toolkit's default colour.
    static constexpr float kDefaultColor = FLT_MAX;

    // The first flag is unused: the horizontal bar is always made.
    QorWndScrollView(QorWnd* parent, bool horizontalBar, bool verticalBar);
    ~QorWndScrollView() override;

    QorWnd* getContents() const { return mContents; }
    QorWndView* getClipView() const { return mClipView; }
    // A missing scroll bar is skipped.
    void setScrollBarsShown(bool horizontal, bool vertical);
    // Applied to the clip view on the next frame.
    void setBackgroundColor(const QorColor& color) { mBackgroundColor = color; }

    // Gives the bars the scrolled lengths: the size and both margins of the offset.
    void setContentSize(float width, float height);
    // The translation scrolling adds to the contents: (-horizontal position, vertical position).
    void setScrollPosition(float x, float y);
    void getScrollPosition(float out[3]) const;
    void getContentOffset(float out[3]) const;
    QorWnd::QorSize getClipSize() const;

    // The scroll view shows the window only while it overlaps the scroll
    // view; a window leaves the set when it leaves the window tree.
    void addClipWindow(QorWnd* wnd);
    void removeClipWindow(QorWnd* wnd);
    bool hasClipWindow(QorWnd* wnd) const;

    bool wndMain(QorContext& coContext, Stack& coStack) override;
    // One frame: clip view room for the bars, the bars' extents, culling,
    // the contents' place and size, the background. The flags hold the
    // bars' visibility of the previous frame.
    void placeContents(bool& wasHorizontalShown, bool& wasVerticalShown);

    QorWndView* mClipView = nullptr;
    QorWnd* mContents = nullptr;
    // By window number, so the order never depends on addresses.
    std::map<uint64_t, QorTWeakPointer<QorWnd>> mClipWindows;
    QorWndScrollBar* mHorizontalBar = nullptr;
    QorWndScrollBar* mVerticalBar = nullptr;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    float mOffsetZ = 0.0f;
    int32_t mContentAlignX = 0;
    int32_t mContentAlignY = 0;
    float mContentWidth = 0.0f;
    float mContentHeight = 0.0f;
    QorColor mBackgroundColor{kDefaultColor, kDefaultColor, kDefaultColor, kDefaultColor};
};

// The scroll view's own handler: it draws at its parent's priority.
class QorWndScrollViewHandler : public QorWnd::QorHandler {
public:
    void onDraw(QorWnd* wnd) override;
};

// Attached to each window the scroll view culls: takes it out of the set
// when it leaves the window tree.
class QorWndClipHandler : public QorWnd::QorHandler {
public:
    explicit QorWndClipHandler(QorWndScrollView* scrollView) : mScrollView(scrollView) {}
    void onWindowDetached(QorWnd* wnd) override;

    QorWndScrollView* mScrollView;
};
