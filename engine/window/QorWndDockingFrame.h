#pragma once
// A floating frame that holds docked tabs and split bars in its client view.
// It is dockable itself (dropped on a tab, its frames move there) and has no
// close button: it closes when its last tab directly in the client view is
// left empty. Asked to close, it gives its docked frames back first.

#include "engine/window/QorWndFrame.h"

class QorWndDockingFrame : public QorWndFrame {
public:
    // The frame is always a top-level window: the parent is not used.
    QorWndDockingFrame(QorWnd* parent, bool shadow);
    ~QorWndDockingFrame() override;
};

// The docking target under the window engine's mouse position for a frame
// being dragged: the first docking tab up from the window hit (the frame's
// own subtree left out), or the first frame when it is a docking target.
QorWnd* findDockingTarget(QorWndFrame* frame);
// Docks the released frame into the target under the mouse by the guide's
// zone; a docked frame gets back the rectangle it had when the drag began.
void dropDockingFrame(QorWndFrame* frame, const float startRect[4]);
