#include "engine/window/QorSCursor.h"

#include "engine/runtime/QorSFrameWindow.h"

QorSCursor::QorSCursor() = default;
QorSCursor::~QorSCursor() = default;

void QorSCursor::setCursor(int32_t index) {
    if (QorSFrameWindow* frame = QorSFrameWindow::getInstance()) frame->setCursorShape(index);
}
