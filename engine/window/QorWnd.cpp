#include "engine/window/QorWnd.h"

#include "engine/core/QorSync.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandler.h"

#include <cmath>

QorWnd::QorWnd() : mTaskRoot(new QorTask()) {
    addHandler(new QorWndHandler());
    startCoroutine(&QorWnd::updateTask, new QorCoArgsupdateTask());
}

QorWnd::~QorWnd() = default;

void QorWnd::addHandler(QorHandler* handler) {
    if (!handler) return;
    // Held across the notice, so a handler nobody else holds yet survives it.
    QorTSharedPointer<QorHandler> hold(handler);
    handler->onHandlerAdded(this);
    mHandlerList.push_back(hold);
}

QorWnd* QorWnd::getParentWnd() const {
    return dynamic_cast<QorWnd*>(getParent());
}

void QorWnd::addTask(QorTaskNode* task) {
    if (task) mTaskRoot->addChild(task);
}

CO_FUNC(QorWnd, updateTask) {
    CO_BEGIN(updateTask);
    for (;;) {
        mTaskRoot->updateTree();
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWnd::setMargins(QorAxisLayout& axis, float first, float second) {
    axis.stretch = 1;
    axis.margins[0] = std::floor(first);
    axis.margins[1] = std::floor(second);
    notifyUpdate();
}

void QorWnd::setHorizontalMargins(float first, float second) {
    setMargins(mHorizontal, first, second);
}
void QorWnd::setVerticalMargins(float first, float second) {
    setMargins(mVertical, first, second);
}

std::list<QorWnd::SPtr> QorWnd::collectDescendants() {
    // The threaded list runs through the subtree in pre-order and ends at its last node.
    std::list<SPtr> windows;
    QorTaskNode* const last = getLast();
    for (QorTaskNode* node = this; node != last;) {
        node = node->getNext();
        if (auto* wnd = dynamic_cast<QorWnd*>(node)) windows.emplace_back(wnd);
    }
    return windows;
}

void QorWnd::notifyUpdate() {
    std::list<SPtr> descendants = collectDescendants();
    forEachHandler([&](QorHandler& h) { h.onLayout(this); });
    for (const SPtr& w : descendants) w->forEachHandler([&](QorHandler& h) { h.onLayout(w.get()); });
}

bool QorWnd::queryClose() {
    bool answer = false;
    forEachHandler([&](QorHandler& h) { h.onCloseQuery(this, answer); });
    // Without handlers nobody consents, so the window stays.
    if (!answer) return false;
    QorScopedLock lock(&QorSWndEng::getLock());
    detach(true);
    return true;
}

void QorWnd::onDetach() {
    QorTask::onDetach();
    // A parent being destroyed takes its children down with it; they left
    // the window tree with it (and heard of it then, if it was closed).
    const auto* parent = getParentNode();
    if (!parent || parent->getRefCount() == 0) return;
    std::list<SPtr> descendants = collectDescendants();
    forEachHandler([&](QorHandler& h) { h.onWindowDetached(this); });
    for (const SPtr& w : descendants) w->forEachHandler([&](QorHandler& h) { h.onWindowDetached(w.get()); });
}
