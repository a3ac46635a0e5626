#pragma once
// A split bar between docked places. When a tab in one of its slots is left
// empty, the bar gives way to its other side: that window takes the bar's
// slot in a parent docking split bar, or else the bar's place and margins.

#include "engine/window/QorWndSplitBar.h"

class QorWndDockingSplitBar : public QorWndSplitBar {
public:
    QorWndDockingSplitBar(QorWnd* parent, QorWnd* window0, QorWnd* window1, Direction direction);
    ~QorWndDockingSplitBar() override;
};
