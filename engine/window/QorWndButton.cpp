#include "engine/window/QorWndButton.h"

#include "engine/window/QorWndHandlerBase.h"

void QorWndButton::setColor(const QorColor& color) {
    mColor = color;
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}
