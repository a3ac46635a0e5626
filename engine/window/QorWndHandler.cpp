#include "engine/window/QorWndHandler.h"

QorWndHandler::QorWndHandler() = default;
QorWndHandler::~QorWndHandler() = default;
