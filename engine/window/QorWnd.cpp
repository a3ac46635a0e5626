#include "engine/window/QorWnd.h"

#include "engine/runtime/QorSync.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandler.h"

#include <algorithm>
#include <cmath>

namespace {

// The window and then its subtree, parents before children.
template <class F> void forEachInSubtree(QorWnd& wnd, F&& f) {
    f(wnd);
    std::vector<std::shared_ptr<QorWnd>> children = wnd.getChildren();
    for (const auto& child : children) forEachInSubtree(*child, f);
}

} // namespace

QorWnd::QorWnd() {
    addHandler(std::make_shared<QorWndHandler>());
}

QorWnd::~QorWnd() {
    for (const auto& child : mChildren) child->mParent = nullptr;
}

void QorWnd::addHandler(const std::shared_ptr<QorHandler>& handler) {
    if (!handler) return;
    handler->onHandlerAdded(this);
    mHandlerList.push_back(handler);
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

void QorWnd::notifyUpdate() {
    forEachInSubtree(*this, [](QorWnd& w) { w.forEachHandler([&](QorHandler& h) { h.onLayout(&w); }); });
}

bool QorWnd::queryClose() {
    bool answer = false;
    forEachHandler([&](QorHandler& h) { h.onCloseQuery(this, answer); });
    // Without handlers nobody consents, so the window stays.
    if (!answer) return false;
    QorScopedLock lock(&QorSWndEng::getLock());
    detach();
    return true;
}

void QorWnd::addChild(const std::shared_ptr<QorWnd>& child) {
    if (!child || child.get() == this) return;
    child->detach();
    child->mParent = this;
    mChildren.push_back(child);
}

void QorWnd::detach() {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::shared_ptr<QorWnd> self; // keeps this window alive until the notices are out
    if (it != siblings.end()) {
        self = *it;
        siblings.erase(it);
    }
    mParent = nullptr;
    forEachInSubtree(*this,
                     [](QorWnd& w) { w.forEachHandler([&](QorHandler& h) { h.onWindowDetached(&w); }); });
}
