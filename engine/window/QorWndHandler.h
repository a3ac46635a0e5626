#pragma once
// The handler every window gets when it is built, first in its list: it
// keeps the window's bound and clip rectangle, hit-tests it against the clip
// rectangle, lays it out by its margins or alignment, builds its face quad
// from the parts texture and puts the face into the nearest view's graph.

#include "engine/window/QorWndHandlerBase.h"

class QorWndHandler : public QorWnd::QorHandler {
public:
    QorWndHandler();
    ~QorWndHandler() override;

    // The window when it is shown and the point lies in its clip rectangle, borders included.
    void hitTest(QorWnd* wnd, float x, float y, intptr_t spare, QorWnd*& found) override;
    // bound from the parent (the screen without one); clip = screen rectangle within bound.
    void onUpdate(QorWnd* wnd) override;
    // Stretch between margins or align to an edge or the centre of the parent.
    void onLayout(QorWnd* wnd) override;
    // Back to the arrow cursor.
    void onMouseLeave(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    // One quad of the face image in the face colour, or none without a face.
    void onResize(QorWnd* wnd) override;
    // The face into the graph of the nearest window up the chain that has one.
    void onDraw(QorWnd* wnd) override;
};
