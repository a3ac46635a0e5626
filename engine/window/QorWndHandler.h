#pragma once
// The handler every window gets when it is built, first in its list. Laying
// the window out, drawing its background and resetting the cursor come with
// the window toolkit; until then it keeps the base behaviour.

#include "engine/window/QorWndHandlerBase.h"

class QorWndHandler : public QorWnd::QorHandler {
public:
    QorWndHandler();
    ~QorWndHandler() override;
};
