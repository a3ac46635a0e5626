#pragma once
// A text edit window: a scroll view around its contents window.

#include "engine/window/QorWnd.h"

class QorWndScrollView;

class QorWndEdit : public QorWnd {
public:
    QorWndEdit();
    ~QorWndEdit() override;

    void setScrollBarsShown(bool horizontal, bool vertical);
    QorWnd* getContents() const;
    // From now on the whole text is selected whenever the contents window gains the focus.
    void enableSelectAllOnFocus() { mSelectAllOnFocus = 1; }

    QorTSharedPointer<QorWndScrollView> mScrollView;
    uint8_t mSelectAllOnFocus = 0;
};
