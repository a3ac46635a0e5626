#include "engine/window/QorSCursor.h"

QorSCursor::QorSCursor() = default;
QorSCursor::~QorSCursor() = default;
