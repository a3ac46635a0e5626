#include "engine/window/QorWndScrollView.h"

#include "engine/window/QorWndScrollBar.h"

QorWndScrollView::QorWndScrollView() = default;
QorWndScrollView::~QorWndScrollView() = default;

void QorWndScrollView::setScrollBarsShown(bool horizontal, bool vertical) {
    if (mHorizontalBar) mHorizontalBar->setShown(horizontal);
    if (mVerticalBar) mVerticalBar->setShown(vertical);
}
