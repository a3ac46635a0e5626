#include "engine/window/QorWnd.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSync.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandler.h"
#include "engine/window/QorWndView.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

namespace {

uint64_t sLastWndId = 0;

// The root view, or null while the window engine has none.
QorWnd* rootView() {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getRootView() : nullptr;
}

std::string classNameOf(const QorWnd& wnd) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(wnd).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(wnd).name();
    std::free(name);
    return out;
}

} // namespace

QorWnd::QorWnd(QorWnd* parent) : mFaceSprite(new QorSOSprite()), mWndId(++sLastWndId) {
    mFaceSprite->mParentParams = this;
    {
        QorScopedLock lock(&QorSWndEng::getLock());
        if (QorWnd* to = parent ? parent : rootView()) to->addChild(this);
        notifyUpdate();
    }
    mTaskRoot = new QorTask();
    setRect(0.0f, 0.0f, 500.0f, 500.0f);
    addHandler(new QorWndHandler());
}

QorWnd::~QorWnd() {
    if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->forgetWindow(this);
    mHandlerList.clear();
    mFaceSprite.reset();
}

void QorWnd::setParent(QorWnd* parent) {
    {
        QorScopedLock lock(&QorSWndEng::getLock());
        QorWnd* to = parent ? parent : rootView();
        if (to && to != this) to->addChild(this);
    }
    notifyUpdate();
}

QorWnd* QorWnd::getFirstChild() const {
    return getChildList().empty() ? nullptr : dynamic_cast<QorWnd*>(getNext());
}

QorWnd* QorWnd::getNextSibling() const {
    const QorWnd* parent = mParentWnd;
    if (!parent || getLast() == parent->getLast()) return nullptr;
    return dynamic_cast<QorWnd*>(getLast()->getNext());
}

QorWnd* QorWnd::getTopLevel() {
    QorWnd* root = rootView();
    for (QorWnd* w = this; w; w = w->mParentWnd)
        if (w->mParentWnd == root && root) return w;
    return nullptr;
}

void QorWnd::addHandler(QorHandler* handler) {
    if (!handler) return;
    // Held across the notice, so a handler nobody else holds yet survives it.
    QorTSharedPointer<QorHandler> hold(handler);
    handler->onHandlerAdded(this);
    mHandlerList.push_back(hold);
}

void QorWnd::addHandlerFront(QorHandler* handler) {
    if (!handler) return;
    QorTSharedPointer<QorHandler> hold(handler);
    handler->onHandlerAdded(this);
    mHandlerList.push_front(hold);
}

void QorWnd::removeHandler(QorHandler* handler) {
    mHandlerList.remove_if([handler](const QorTSharedPointer<QorHandler>& h) { return h.get() == handler; });
}

void QorWnd::setRect(float x, float y, float width, float height) {
    const bool resized = width != mSize.width || height != mSize.height;
    mSize = {width, height};
    mLocalMatrix.setTranslation(x, y, 0.0f);
    if (!resized) return;
    notifyUpdate();
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}

void QorWnd::setSize(float width, float height) {
    setRect(getX(), getY(), width, height);
}
void QorWnd::setWidth(float width) {
    setRect(getX(), getY(), width, mSize.height);
}
void QorWnd::setHeight(float height) {
    setRect(getX(), getY(), mSize.width, height);
}
void QorWnd::setPosition(float x, float y) {
    mLocalMatrix.setTranslation(x, y, 0.0f);
}
void QorWnd::setX(float x) {
    mLocalMatrix.setTranslation(x, getY(), 0.0f);
}
float QorWnd::getX() const {
    return mLocalMatrix.get(3, 0);
}
float QorWnd::getY() const {
    return mLocalMatrix.get(3, 1);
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

void QorWnd::setHorizontalAlign(int32_t align, float offset) {
    mHorizontal.align = align;
    mHorizontal.offset = offset;
    notifyUpdate();
}
void QorWnd::setVerticalAlign(int32_t align, float offset) {
    mVertical.align = align;
    mVertical.offset = offset;
    notifyUpdate();
}

void QorWnd::setTextScale(float scale) {
    mTextScale = scale;
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}

QorMatrix QorWnd::getWorldTransform() const {
    return accumulateLocalMatrices(nullptr);
}

void QorWnd::toLocal(const float screen[3], float local[3]) const {
    const QorMatrix world = getWorldTransform();
    for (int i = 0; i < 3; ++i) local[i] = screen[i] - world.get(3, i);
}

QorWnd::QorRect QorWnd::getScreenRect() const {
    const QorMatrix world = getWorldTransform();
    const float cx = world.get(3, 0), cy = world.get(3, 1);
    const float halfWidth = mSize.width * world.get(0, 0) / 2.0f;
    const float halfHeight = mSize.height * world.get(1, 1) / 2.0f;
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

QorSceneGraph* QorWnd::findSceneGraph() const {
    for (const QorWnd* owner = this; owner; owner = owner->mParentWnd)
        if (QorSceneGraph* graph = owner->getSceneGraph()) return graph;
    return nullptr;
}

bool QorWnd::isShownInWorld() const {
    for (const QorObjParams* block = this; block; block = block->mParentParams) {
        if (!block->mVisible) return false;
        if (!(block->mInheritFlags & kInheritVisible)) return true;
    }
    return true;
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
    // Each handler is fetched after its call: a layout handler must not remove itself.
    auto layOut = [](QorWnd* w) {
        for (auto it = w->mHandlerList.begin(); it != w->mHandlerList.end(); ++it) (*it)->onLayout(w);
    };
    layOut(this);
    for (const SPtr& w : descendants) layOut(w.get());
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

void QorWnd::notify(const QorString& name, intptr_t argument) {
    const QorString copy = name;
    forEachHandler([&](QorHandler& h) { h.onCommand(this, copy, argument); });
}

void QorWnd::writeLayout(QorJSONValue& parent) {
    QorJSONValue::SPtr object(new QorJSONValue(QorString(int64_t(mWndId)), QorString()));
    parent.addChild(object.get());
    auto member = [&object](const char* name, const QorString& value) {
        object->addChild(QorJSONValue::SPtr(new QorJSONValue(name, value)).get());
    };
    // A qualified name keeps only its last word.
    std::string name = classNameOf(*this);
    if (const size_t space = name.find_last_of(' '); space != std::string::npos) name.erase(0, space + 1);
    member("class", QorString(name.c_str()));
    member("tagId", QorString(int64_t(mNodeType)));
    member("x", QorString(getX()));
    member("y", QorString(getY()));
    member("w", QorString(mSize.width));
    member("h", QorString(mSize.height));
    QorJSONValue::SPtr children(new QorJSONValue("children", QorString()));
    object->addChild(children.get());
    for (QorWnd* child = getFirstChild(); child; child = child->getNextSibling())
        child->writeLayout(*children);
}

void QorWnd::readLayout(const QorJSONValue& value) {
    setRect(value.getChild("x")->getValue().getFloat(), value.getChild("y")->getValue().getFloat(),
            value.getChild("w")->getValue().getFloat(), value.getChild("h")->getValue().getFloat());
}

void QorWnd::onAttach() {
    mParentWnd = dynamic_cast<QorWnd*>(getParent());
    mParentParams = mParentWnd;
}

void QorWnd::onDetach() {
    QorTask::onDetach();
    mParentWnd = nullptr;
    mParentParams = nullptr;
    if (mReordering) return;
    // A parent being destroyed takes its children down with it; they left
    // the window tree with it (and heard of it then, if it was closed).
    const auto* parent = getParentNode();
    if (!parent || parent->getRefCount() == 0) return;
    std::list<SPtr> windows = collectDescendants();
    windows.emplace_front(this);
    QorSWndEng* engine = QorSWndEng::getInstance();
    for (const SPtr& w : windows) {
        if (engine) engine->onWindowLeaving(w.get());
        w->forEachHandler([&](QorHandler& h) { h.onWindowDetached(w.get()); });
    }
}

bool QorWnd::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    startCoroutine(&QorWnd::wndMain, new QorCoArgswndMain());
    startCoroutine(&QorWnd::updateTask, new QorCoArgsupdateTask());
    for (;;) {
        if (mStayOnTop) {
            if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->queueRaise(this);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(QorWnd, wndMain) {
    CO_BEGIN(wndMain);
    CO_END;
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
