#include "engine/window/QorWndEdit.h"

#include "engine/window/QorWndScrollView.h"

QorWndEdit::QorWndEdit() = default;
QorWndEdit::~QorWndEdit() = default;

void QorWndEdit::setScrollBarsShown(bool horizontal, bool vertical) {
    if (mScrollView) mScrollView->setScrollBarsShown(horizontal, vertical);
}

QorWnd* QorWndEdit::getContents() const {
    return mScrollView ? mScrollView->getContents() : nullptr;
}
