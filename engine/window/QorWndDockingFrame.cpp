#include "engine/window/QorWndDockingFrame.h"

#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndDockingGuide.h"
#include "engine/window/QorWndDockingSplitBar.h"
#include "engine/window/QorWndDockingTab.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndView.h"

namespace {

// Ends the docking frame when the tab left empty sits directly in its client view.
// Closed, it first gives every docked frame back, so that no frame is left
// without its client view when the tabs go.
class QorCollapseHandler : public QorWnd::QorHandler {
public:
    void onCloseQuery(QorWnd* wnd, bool&) override {
        for (const QorWnd::SPtr& w : wnd->collectDescendants())
            if (auto* tab = dynamic_cast<QorWndDockingTab*>(w.get()))
                while (QorWndFrame* frame = tab->getWndFrame(0)) tab->removeWndFrame(frame);
    }
    void onDock(QorWnd* wnd, QorWndDockingTab* tab, QorWnd*) override {
        auto* frame = dynamic_cast<QorWndDockingFrame*>(wnd);
        if (!frame || !tab || tab->getWndFrameCount() != 0) return;
        if (tab->getParentWnd() == frame->getClientView()) frame->end();
    }
};

QorWndSplitBar::Direction splitDirection(int32_t zone) {
    return zone == QorWndDockingGuide::kZoneLeft || zone == QorWndDockingGuide::kZoneRight
               ? QorWndSplitBar::kVertical
               : QorWndSplitBar::kHorizontal;
}

// Left and bottom put the new window in the first slot.
bool newGoesFirst(int32_t zone) {
    return zone == QorWndDockingGuide::kZoneLeft || zone == QorWndDockingGuide::kZoneBottom;
}

void stretchLike(QorWnd& wnd, const QorWnd& model) {
    wnd.setHorizontalMargins(model.mHorizontal.margins[0], model.mHorizontal.margins[1]);
    wnd.setVerticalMargins(model.mVertical.margins[0], model.mVertical.margins[1]);
}

void fill(QorWnd& wnd) {
    wnd.setHorizontalMargins(0.0f, 0.0f);
    wnd.setVerticalMargins(0.0f, 0.0f);
}

// Beside a tab: a new tab and the old one share the old tab's place under a split bar.
void dockBesideTab(QorWndFrame* frame, QorWndDockingTab* tab, int32_t zone) {
    QorWnd::SPtr holdTab(tab);
    auto* added = new QorWndDockingTab(nullptr);
    const QorWndSplitBar::Direction direction = splitDirection(zone);
    const bool first = newGoesFirst(zone);
    if (auto* parent = dynamic_cast<QorWndDockingSplitBar*>(tab->getParentWnd())) {
        const bool wasFirst = tab == parent->getWindow0();
        auto* bar =
            new QorWndDockingSplitBar(nullptr, first ? added : nullptr, first ? nullptr : added, direction);
        stretchLike(*bar, *tab);
        if (wasFirst)
            parent->setWindow0(bar);
        else
            parent->setWindow1(bar);
        if (first)
            bar->setWindow1(tab);
        else
            bar->setWindow0(tab);
    } else {
        QorWnd* place = tab->getParentWnd();
        auto* bar = new QorWndDockingSplitBar(place, first ? added : static_cast<QorWnd*>(tab),
                                              first ? static_cast<QorWnd*>(tab) : added, direction);
        stretchLike(*bar, *tab);
    }
    added->addWndFrame(frame, nullptr);
}

// Onto a docking-target frame: a new docking frame takes its place and holds both.
void dockOntoFrame(QorWndFrame* frame, QorWndFrame* target, int32_t zone) {
    auto* docking = new QorWndDockingFrame(nullptr, frame->getContents()->mShadow);
    const QorWnd::QorSize size = target->getSize();
    docking->setRect(target->getX(), target->getY(), size.width, size.height);
    if (QorWndButton* close = docking->getCloseButton()) close->mVisible = 0;
    QorWndView* client = docking->getClientView();
    if (zone == QorWndDockingGuide::kZoneCentre) {
        auto* tab = new QorWndDockingTab(client);
        fill(*tab);
        tab->addWndFrame(target, nullptr);
        tab->addWndFrame(frame, nullptr);
        return;
    }
    auto* a = new QorWndDockingTab(nullptr);
    auto* b = new QorWndDockingTab(nullptr);
    auto* bar = new QorWndDockingSplitBar(client, a, b, splitDirection(zone));
    fill(*bar);
    const bool first = newGoesFirst(zone);
    a->addWndFrame(first ? frame : target, nullptr);
    b->addWndFrame(first ? target : frame, nullptr);
}

} // namespace

QorWndDockingFrame::QorWndDockingFrame(QorWnd*, bool shadow)
    : QorWndFrame(nullptr, "ドッキングフレーム", shadow) {
    addHandler(new QorCollapseHandler());
    mDockable = true;
    if (QorWndButton* close = getCloseButton()) close->mVisible = 0;
}

QorWndDockingFrame::~QorWndDockingFrame() = default;

QorWnd* findDockingTarget(QorWndFrame* frame) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    if (!engine) return nullptr;
    for (QorWnd* w = engine->hitTest(engine->getMousePos(), nullptr, frame); w; w = w->getParentWnd()) {
        if (dynamic_cast<QorWndDockingTab*>(w)) return w;
        if (auto* target = dynamic_cast<QorWndFrame*>(w)) return target->mDockTarget ? target : nullptr;
    }
    return nullptr;
}

void dropDockingFrame(QorWndFrame* frame, const float startRect[4]) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    QorWnd* target = engine ? findDockingTarget(frame) : nullptr;
    if (!target) return;
    QorWnd::SPtr holdFrame(frame);
    QorWnd::SPtr holdTarget(target);
    const int32_t zone = engine->showDockingGuide(target);
    if (zone == QorWndDockingGuide::kZoneNone) return;
    if (auto* tab = dynamic_cast<QorWndDockingTab*>(target)) {
        if (zone == QorWndDockingGuide::kZoneCentre)
            tab->addWndFrame(frame, nullptr);
        else
            dockBesideTab(frame, tab, zone);
    } else {
        dockOntoFrame(frame, static_cast<QorWndFrame*>(target), zone);
    }
    frame->setRect(startRect[0], startRect[1], startRect[2], startRect[3]);
}
