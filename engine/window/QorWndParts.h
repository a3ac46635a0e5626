#pragma once
// The pictures of the window parts texture, drawn in code: the plain white
// face every window tints, frame shadows, arrows, boxes, radios and icons.

class QorSWndEng;

// Registers every image with the engine, in the order controls expect.
void addWindowParts(QorSWndEng& engine);
