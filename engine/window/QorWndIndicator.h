#pragma once
// The look shared by check boxes and radio buttons: an indicator image 8
// pixels inside the left edge, the caption 8 pixels right of it.

#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"

class QorSOSprite;
class QorWnd;

namespace QorWndIndicator {

// Lays the caption out left-anchored and vertically centred at the window's
// text size, with its glyphs, and sizes the window to it plus (44, 16).
void layOutCaption(QorWnd& wnd, QorSFontEng::QorTextSprite& caption, const QorString& text);
// The indicator quad, the focus frame while the window has the focus, and the caption's place.
void updateFace(QorWnd& wnd, const char* image, QorSOSprite& indicator, QorSFontEng::QorTextSprite& caption);

} // namespace QorWndIndicator
