#include "engine/window/QorWndDockingSplitBar.h"

#include "engine/window/QorWndDockingTab.h"
#include "engine/window/QorWndHandlerBase.h"

namespace {

class QorSplitCollapseHandler : public QorWnd::QorHandler {
public:
    void onDock(QorWnd* wnd, QorWndDockingTab* tab, QorWnd*) override {
        auto* bar = dynamic_cast<QorWndDockingSplitBar*>(wnd);
        if (!bar || !tab || tab->getWndFrameCount() != 0 || tab->getParentWnd() != bar) return;
        QorWnd::SPtr hold(bar);
        QorWnd* survivor = tab == bar->getWindow0() ? bar->getWindow1() : bar->getWindow0();
        if (auto* parent = dynamic_cast<QorWndDockingSplitBar*>(bar->getParentWnd())) {
            if (bar == parent->getWindow0())
                parent->setWindow0(survivor);
            else
                parent->setWindow1(survivor);
        } else if (survivor) {
            survivor->setParent(bar->getParentWnd());
            survivor->setHorizontalMargins(bar->mHorizontal.margins[0], bar->mHorizontal.margins[1]);
            survivor->notifyUpdate();
            survivor->setVerticalMargins(bar->mVertical.margins[0], bar->mVertical.margins[1]);
            survivor->notifyUpdate();
        }
        bar->end();
    }
};

} // namespace

QorWndDockingSplitBar::QorWndDockingSplitBar(QorWnd* parent, QorWnd* window0, QorWnd* window1,
                                             Direction direction)
    : QorWndSplitBar(parent, window0, window1, direction) {
    addHandler(new QorSplitCollapseHandler());
}

QorWndDockingSplitBar::~QorWndDockingSplitBar() = default;
