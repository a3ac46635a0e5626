#pragma once
// The root view's own handler: the root view always takes the keyboard
// focus, so a click on empty screen moves the focus there.

#include "engine/window/QorWndHandlerBase.h"

class QorWndRootHandler : public QorWnd::QorHandler {
public:
    void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }
};
