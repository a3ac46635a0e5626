#pragma once
// A scroll bar; while its shown flag is clear it hides itself on its next update.

#include "engine/window/QorWnd.h"

class QorWndScrollBar : public QorWnd {
public:
    void setShown(bool shown) { mShown = shown; }
    bool isShown() const { return mShown; }

    bool mShown = true;
};
