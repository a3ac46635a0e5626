#include "engine/window/QorWndHandlerBase.h"

QorWnd::QorHandler::QorHandler() = default;
QorWnd::QorHandler::~QorHandler() = default;
