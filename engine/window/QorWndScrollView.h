#pragma once
// A view that scrolls a contents window, with optional scroll bars.

#include "engine/runtime/QorColor.h"
#include "engine/window/QorWnd.h"

#include <cfloat>

class QorWndScrollBar;

class QorWndScrollView : public QorWnd {
public:
    // A first component of FLT_MAX selects the toolkit's default colour.
    static constexpr float kDefaultColor = FLT_MAX;

    QorWndScrollView();
    ~QorWndScrollView() override;

    QorWnd* getContents() const { return mContents.get(); }
    // A missing scroll bar is skipped.
    void setScrollBarsShown(bool horizontal, bool vertical);
    // Applied to the inner view on the next update.
    void setBackgroundColor(const QorColor& color) { mBackgroundColor = color; }

    QorTSharedPointer<QorWndScrollBar> mHorizontalBar;
    QorTSharedPointer<QorWndScrollBar> mVerticalBar;
    QorTSharedPointer<QorWnd> mContents;
    QorColor mBackgroundColor{kDefaultColor, 0.0f, 0.0f, 0.0f};
};
