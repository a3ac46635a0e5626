#pragma once
// A push button.

#include "engine/runtime/QorColor.h"
#include "engine/window/QorWnd.h"

#include <cfloat>

class QorWndButton : public QorWnd {
public:
    // A first component of FLT_MAX selects the toolkit's default colour.
    static constexpr float kDefaultColor = FLT_MAX;

    // Stores the colour and has every handler rebuild the button's look (onResize).
    void setColor(const QorColor& color);

    QorColor mColor{kDefaultColor, 0.0f, 0.0f, 0.0f};
};
