#pragma once
// A view that scrolls a contents window, with optional scroll bars.

#include "engine/runtime/QorColor.h"
#include "engine/window/QorWnd.h"

#include <cfloat>
#include <memory>

class QorWndScrollBar;

class QorWndScrollView : public QorWnd {
public:
    // A first component of FLT_MAX selects the toolkit's default colour.
    static constexpr float kDefaultColor = FLT_MAX;

    QorWnd* getContents() const { return mContents.get(); }
    // A missing scroll bar is skipped.
    void setScrollBarsShown(bool horizontal, bool vertical);
    // Applied to the inner view on the next update.
    void setBackgroundColor(const QorColor& color) { mBackgroundColor = color; }

    std::shared_ptr<QorWndScrollBar> mHorizontalBar;
    std::shared_ptr<QorWndScrollBar> mVerticalBar;
    std::shared_ptr<QorWnd> mContents;
    QorColor mBackgroundColor{kDefaultColor, 0.0f, 0.0f, 0.0f};
};
