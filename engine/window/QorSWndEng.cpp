#include "engine/window/QorSWndEng.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/core/QorSync.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorFrameRenderer.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/window/QorWndDockingGuide.h"
#include "engine/window/QorWndDockingTab.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndParts.h"
#include "engine/window/QorWndRootHandler.h"
#include "engine/window/QorWndView.h"

#include <cstring>
#include <vector>

namespace {

bool sWindowStep = false;

void drawRootView() {
    QorSWndEng* windows = QorSWndEng::getInstance();
    QorSSceneGraphEng* sceneGraph = QorSSceneGraphEng::getInstance();
    QorWndView* view = windows ? windows->getRootView() : nullptr;
    if (view && sceneGraph) sceneGraph->drawObject(view->getPassList());
}

void updateWindows() {
    if (QorSWndEng* windows = QorSWndEng::getInstance()) windows->update();
}

constexpr QorSWndEng::QorTheme kTheme = {
    30.0f,
    20.0f,
    {{0.15f, 0.15f, 0.25f, 1.0f},
     {0.11f, 0.11f, 0.13f, 1.0f},
     {0.15f, 0.15f, 0.25f, 1.0f},
     {0.55f, 0.55f, 0.65f, 0.5f},
     {0.55f, 0.55f, 0.65f, 1.0f},
     {0.15f, 0.15f, 0.25f, 1.0f},
     {0.04f, 0.04f, 0.06f, 1.0f},
     {0.3f, 0.4f, 0.5f, 1.0f},
     {0.11f, 0.11f, 0.13f, 1.0f},
     {0.16f, 0.16f, 0.18f, 1.0f},
     {0.0f, 0.25f, 0.45f, 1.0f},
     {0.4f, 0.5f, 0.6f, 1.0f}},
    16.0f,
};

using WndHandler = QorWnd::QorHandler;
using PointerEvent = QorSInputEng::PointerEvent;
using PointerOp = void (WndHandler::*)(QorWnd*, const PointerEvent&, const float*);

// Tells the operation to the window and then, while the window last told
// passes its input on, to its parent; each hears the event at its own local
// position. Each is held while it is told, so a handler may close it.
void tellPointer(QorWnd* wnd, const PointerEvent& event, PointerOp op) {
    const float position[3] = {float(event.position[0]), float(event.position[1]), float(event.position[2])};
    for (QorWnd::SPtr w(wnd); w;) {
        float local[3];
        w->toLocal(position, local);
        w->forEachHandler([&](WndHandler& h) { (h.*op)(w.get(), event, local); });
        if (!w->mPassInputToParent) break;
        w = w->getParentWnd();
    }
}

void tellFocusLost(QorWnd* wnd) {
    if (!wnd) return;
    QorWnd::SPtr hold(wnd);
    wnd->forEachHandler([wnd](WndHandler& h) { h.onFocusLost(wnd); });
}

void tellFocusGained(QorWnd* wnd) {
    if (!wnd) return;
    QorWnd::SPtr hold(wnd);
    wnd->forEachHandler([wnd](WndHandler& h) { h.onFocusGained(wnd); });
}

// The root view clears to this, transparent, so the game's picture shows where no window draws.
constexpr float kRootClearColor[4] = {0.1f, 0.1f, 0.1f, 0.0f};

} // namespace

QorSWndEng::QorSWndEng() : mWindowRoot(new QorTask()), mTheme(kTheme) {}

QorSWndEng::~QorSWndEng() {
    if (QorFrameRenderer::getViewDrawing() == &drawRootView) QorFrameRenderer::setViewDrawing(nullptr);
    if (getEngineHooks().updateWindowsFn == &updateWindows) getEngineHooks().updateWindowsFn = nullptr;
    mRaiseQueue.clear();
    mCapture.reset();
    mPartsAllocator.reset();
    mPartsTextureSet.reset();
    {
        QorSharedInstanceLock lock;
        mPartsTexture.reset();
    }
    mPartsImages.clear();
    mWindowRoot.reset();
}

QorCriticalSection& QorSWndEng::getLock() {
    static QorCriticalSection lock;
    return lock;
}

void QorSWndEng::getBackBufferSize(float& width, float& height) {
    QorSGraEng* graphics = QorSGraEng::getInstance();
    width = graphics ? float(graphics->getScreenWidth()) : 0.0f;
    height = graphics ? float(graphics->getScreenHeight()) : 0.0f;
}

void QorSWndEng::start() {
    buildPartsTexture();
    if (!mRootView) {
        QorWndView* root = new QorWndView(nullptr);
        mWindowRoot->addChild(root);
        mRootView = root;
        root->addHandler(new QorWndRootHandler());
        if (QorSceneGraph::QorPassContext* pass = root->getPassContext())
            std::memcpy(pass->mClearColor, kRootClearColor, sizeof kRootClearColor);
    }
    if (!mDockingGuide) {
        QorWnd* guide = new QorWndDockingGuide(nullptr);
        mDockingGuide = guide;
        guide->forEachHandler([guide](QorWnd::QorHandler& h) { h.onResize(guide); });
        guide->setStayOnTop(true);
        guide->mVisible = 0;
    }
    QorFrameRenderer::setViewDrawing(&drawRootView);
    getEngineHooks().updateWindowsFn = &updateWindows;
    update();
}

void QorSWndEng::update() {
    float width = 0.0f, height = 0.0f;
    getBackBufferSize(width, height);
    if (width != mBackBufferWidth || height != mBackBufferHeight) {
        mBackBufferWidth = width;
        mBackBufferHeight = height;
        if (mRootView) mRootView->setRect(0.0f, 0.0f, width, height);
    }
    std::list<QorTWeakPointer<QorWnd>> queue;
    queue.swap(mRaiseQueue);
    for (const QorTWeakPointer<QorWnd>& entry : queue)
        if (QorWnd* wnd = entry.get()) raise(wnd);
    deliverMouseEvents();
    deliverKeysAndText();
    stepWindowTasks();
    updateAndDrawWindows();
}

bool QorSWndEng::isWindowStepRunning() {
    return sWindowStep;
}

void QorSWndEng::stepWindowTasks() {
    sWindowStep = true;
    mWindowRoot->updateTree();
    sWindowStep = false;
}

void QorSWndEng::updateAndDrawWindows() {
    if (!mRootView) return;
    std::list<QorWnd::SPtr> windows = mRootView->collectDescendants();
    windows.emplace_front(mRootView);
    for (const QorWnd::SPtr& wnd : windows) {
        wnd->forEachHandler([&wnd](QorWnd::QorHandler& h) { h.onUpdate(wnd.get()); });
        wnd->forEachHandler([&wnd](QorWnd::QorHandler& h) { h.onDraw(wnd.get()); });
    }
}

QorWnd* QorSWndEng::raise(QorWnd* wnd) {
    if (!wnd || !mRootView) return nullptr;
    if (wnd == mRootView) return wnd;
    QorWnd* top = wnd->getTopLevel();
    if (!top) return nullptr;
    if (sWindowStep) {
        queueRaise(wnd);
        return top;
    }
    if (top->mRaisable) {
        // Moving the window is no leaving: focus and hover stay.
        top->mReordering = 1;
        mRootView->addChild(top);
        top->mReordering = 0;
    }
    return top;
}

void QorSWndEng::queueRaise(QorWnd* wnd) {
    if (wnd) mRaiseQueue.emplace_back(wnd);
}

void QorSWndEng::deliverMouseEvents() {
    QorSInputEng* input = QorSInputEng::getInstance();
    if (!input) return;
    std::vector<PointerEvent> events;
    input->takePointerEvents(events);
    static constexpr PointerOp kDrags[3] = {&WndHandler::onLButtonDrag, &WndHandler::onMButtonDrag,
                                            &WndHandler::onRButtonDrag};
    for (const PointerEvent& event : events) {
        for (int i = 0; i < 3; ++i) mMousePos[i] = float(event.position[i]);
        if (QorWnd::SPtr captured{mCapture.get()}) {
            switch (event.kind) {
            case 0:
                tellPointer(captured.get(), event, &WndHandler::onMouseMove);
                tellPointer(captured.get(), event, kDrags[mCaptureButton]);
                break;
            case 2:
                tellPointer(captured.get(), event, &WndHandler::onLButtonDoubleClick);
                break;
            case 5:
                tellPointer(captured.get(), event, &WndHandler::onMButtonDoubleClick);
                break;
            case 8:
                tellPointer(captured.get(), event, &WndHandler::onRButtonDoubleClick);
                break;
            case 3:
            case 6:
            case 9: {
                // Only the button that took the capture releases it.
                if (event.kind != mCaptureKind + 2) break;
                static constexpr PointerOp kUps[3] = {&WndHandler::onLButtonUp, &WndHandler::onMButtonUp,
                                                      &WndHandler::onRButtonUp};
                tellPointer(captured.get(), event, kUps[(event.kind - 3) / 3]);
                mCapture.reset();
                break;
            }
            default:
                break;
            }
        }
        if (mCapture.get()) continue;

        const float position[3] = {mMousePos[0], mMousePos[1], mMousePos[2]};
        QorWnd::SPtr hit(hitTest(position, nullptr, nullptr));
        if (hit.get() != mHovered) {
            QorWnd::SPtr left(mHovered);
            mHovered = hit.get();
            if (left) tellPointer(left.get(), event, &WndHandler::onMouseLeave);
            if (hit) tellPointer(hit.get(), event, &WndHandler::onMouseEnter);
        }
        if (!hit) continue;
        // A press takes the capture before the window hears of it.
        auto press = [&](int32_t kind, int32_t button, PointerOp op) {
            mCaptureKind = kind;
            mCapture = hit.get();
            mCaptureButton = button;
            tellPointer(hit.get(), event, op);
            activate(hit.get());
        };
        switch (event.kind) {
        case 0:
            tellPointer(hit.get(), event, &WndHandler::onMouseMove);
            break;
        case 1:
            press(1, kCaptureLeft, &WndHandler::onLButtonDown);
            break;
        case 2:
            tellPointer(hit.get(), event, &WndHandler::onLButtonDoubleClick);
            break;
        case 4:
            press(4, kCaptureMiddle, &WndHandler::onMButtonDown);
            break;
        case 7:
            press(7, kCaptureRight, &WndHandler::onRButtonDown);
            break;
        case 10:
            tellPointer(hit.get(), event, &WndHandler::onMouseWheel);
            break;
        case 11:
            tellPointer(hit.get(), event, &WndHandler::onDragEnter);
            break;
        case 12:
            tellPointer(hit.get(), event, &WndHandler::onDragOver);
            break;
        case 13:
            tellPointer(hit.get(), event, &WndHandler::onDragLeave);
            break;
        case 14:
            tellPointer(hit.get(), event, &WndHandler::onDrop);
            break;
        default:
            break;
        }
    }
}

bool QorSWndEng::focusTakesInput() const {
    return mFocus && mFocus != mRootView && mFocus->isShownInWorld();
}

void QorSWndEng::deliverKeysAndText() {
    QorSInputEng* input = QorSInputEng::getInstance();
    if (!input) return;
    std::vector<QorSInputEng::KeyEvent> keys;
    std::vector<QorSInputEng::TextEvent> texts;
    input->takeKeyEvents(keys);
    input->takeTextEvents(texts);
    // Only presses are queued as kind 0.
    auto isPress = [](const QorSInputEng::KeyEvent& key) { return key.zero == 0.0f; };
    if (QorWnd::SPtr root{mRootView}) {
        for (const auto& key : keys)
            if (isPress(key)) root->forEachHandler([&](WndHandler& h) { h.onKeyDown(root.get(), key); });
    }
    for (const auto& key : keys) {
        if (!focusTakesInput()) return;
        if (!isPress(key)) continue;
        QorWnd::SPtr focus(mFocus);
        focus->forEachHandler([&](WndHandler& h) { h.onKeyDown(focus.get(), key); });
    }
    using TextOp = void (WndHandler::*)(QorWnd*, const QorSInputEng::TextEvent&);
    static constexpr TextOp kTextOps[5] = {&WndHandler::onTextComposition, &WndHandler::onTextCompositionEnd,
                                           &WndHandler::onTextInput, &WndHandler::onDeleteKey,
                                           &WndHandler::onBackspaceKey};
    for (const auto& text : texts) {
        if (!focusTakesInput()) return;
        if (text.kind < 0 || text.kind > 4) continue;
        QorWnd::SPtr focus(mFocus);
        const TextOp op = kTextOps[text.kind];
        focus->forEachHandler([&](WndHandler& h) { (h.*op)(focus.get(), text); });
    }
}

QorWnd* QorSWndEng::hitTest(const float position[3], float local[3], QorWnd* excluded) {
    if (!mRootView) return nullptr;
    std::list<QorWnd::SPtr> windows = mRootView->collectDescendants();
    windows.emplace_front(mRootView);
    // Later windows are drawn later, so they are hit first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QorWnd* wnd = it->get();
        QorWnd* found = nullptr;
        wnd->forEachHandler([&](WndHandler& h) { h.hitTest(wnd, position[0], position[1], 0, found); });
        if (!found) continue;
        bool inExcluded = false;
        for (QorWnd* up = found; up && excluded && !inExcluded; up = up->getParentWnd())
            inExcluded = up == excluded;
        if (inExcluded) continue;
        if (local) found->toLocal(position, local);
        return found;
    }
    return nullptr;
}

void QorSWndEng::activate(QorWnd* wnd) {
    if (!wnd) return;
    QorWnd::SPtr hold(wnd);
    for (const QorWnd* up = wnd; up; up = up->getParentWnd())
        if (!up->mVisible) return;
    QorWnd::SPtr top(raise(wnd));
    if (!top) return;
    bool accepted = false;
    wnd->forEachHandler([&](WndHandler& h) { h.onFocusQuery(wnd, accepted); });
    if (accepted) {
        if (mFocus != wnd) {
            QorWnd::SPtr old(mFocus);
            mFocus = wnd;
            tellFocusLost(old.get());
            tellFocusGained(wnd);
        }
        top->mLastFocus = wnd;
    } else if (QorWnd* last = top->getLastFocus(); last != mFocus) {
        tellFocusLost(mFocus);
        mFocus = last;
        tellFocusGained(last);
    }
    std::list<QorWnd::SPtr> windows = top->collectDescendants();
    windows.emplace_front(top);
    for (const QorWnd::SPtr& w : windows) w->forEachHandler([&w](WndHandler& h) { h.onActivate(w.get()); });
}

void QorSWndEng::setFocus(QorWnd* wnd) {
    if (!wnd) {
        QorWnd::SPtr old(mFocus);
        mFocus = nullptr;
        tellFocusLost(old.get());
        return;
    }
    // A frame held by a docking tab is first shown there; the focus is then
    // looked for in its client view, which the tab holds. The tab's own strip
    // buttons come first in the tab and must not take it.
    for (auto* frame = dynamic_cast<QorWndFrame*>(wnd); frame; frame = dynamic_cast<QorWndFrame*>(wnd)) {
        QorWndView* client = frame->getClientView();
        auto* tab = client ? dynamic_cast<QorWndDockingTab*>(client->getParentWnd()) : nullptr;
        if (!tab) break;
        tab->selectWndFrame(frame);
        wnd = client;
    }
    std::list<QorWnd::SPtr> windows = wnd->collectDescendants();
    windows.emplace_front(wnd);
    for (const QorWnd::SPtr& w : windows) {
        bool accepted = false;
        w->forEachHandler([&](WndHandler& h) { h.onFocusQuery(w.get(), accepted); });
        if (accepted) return activate(w.get());
    }
}

int32_t QorSWndEng::showDockingGuide(QorWnd* target) {
    QorWnd* guide = mDockingGuide;
    if (!guide) return 0;
    if (!target) {
        guide->mVisible = 0;
        return 0;
    }
    guide->mVisible = 1;
    auto* docking = dynamic_cast<QorWndDockingGuide*>(guide);
    const QorMatrix world = target->getWorldTransform();
    if (docking) {
        docking->mMouseOffset[0] = mMousePos[0] - world.get(3, 0);
        docking->mMouseOffset[1] = mMousePos[1] - world.get(3, 1);
        docking->mMouseOffset[2] = mMousePos[2] - world.get(3, 2);
    }
    guide->setSize(target->getSize().width, target->getSize().height);
    guide->forEachHandler([guide](WndHandler& h) { h.onResize(guide); });
    const QorMatrix place = target->accumulateLocalMatrices(mRootView);
    guide->setPosition(place.get(3, 0), place.get(3, 1));
    return docking ? docking->getDropZone() : 0;
}

void QorSWndEng::onWindowLeaving(QorWnd* wnd) {
    if (wnd && mFocus == wnd) {
        wnd->forEachHandler([wnd](QorWnd::QorHandler& h) { h.onFocusLost(wnd); });
        mFocus = nullptr;
    }
    if (wnd && mHovered == wnd) mHovered = nullptr;
}

void QorSWndEng::forgetWindow(QorWnd* wnd) {
    if (mFocus == wnd) mFocus = nullptr;
    if (mHovered == wnd) mHovered = nullptr;
    if (mRootView == wnd) mRootView = nullptr;
    if (mDockingGuide == wnd) mDockingGuide = nullptr;
}

void QorSWndEng::buildPartsTexture() {
    using G = QorSGraEng;
    {
        QorSharedInstanceLock lock;
        mPartsTexture = new G::QorResTexture();
    }
    mPartsTextureSet = new G::QorTextureSet();
    mPartsTextureSet->setTexture(calcNameHash("diffuse"), mPartsTexture.get());
    mPartsAllocator = new QorRectAllocator(kPartsTextureSize, kPartsTextureSize);
    mPartsImages.clear();
    // Creating the record sizes the texture at once.
    const G::CmdCreateTex create(*mPartsTexture, 0, 0, kPartsTextureSize, kPartsTextureSize, 0, 0);
    G::pushToInstance(create);
    // Texels no image covers stay transparent black.
    const uint32_t bytes = uint32_t(kPartsTextureSize) * kPartsTextureSize * 4;
    QorSharedBuffer::SPtr zeros(new QorSharedBuffer(bytes));
    std::memset(zeros->getData(), 0, bytes);
    G::pushToInstance(
        G::CmdWriteTex(*mPartsTexture, {zeros, 0, bytes}, 0, 0, 0, kPartsTextureSize, kPartsTextureSize));
    addWindowParts(*this);
}

QorRectAllocator::QorRect* QorSWndEng::addPartsImage(const char* name, const uint8_t* pixels, int32_t width,
                                                     int32_t height) {
    if (!pixels || width <= 0 || height <= 0 || width > kPartsTextureSize || height > kPartsTextureSize)
        return nullptr;
    std::vector<uint8_t> swapped(pixels, pixels + size_t(width) * height * 4);
    for (size_t i = 0; i < swapped.size(); i += 4) std::swap(swapped[i], swapped[i + 2]);
    return registerPartsImage(name, swapped.data(), width, height);
}

QorRectAllocator::QorRect* QorSWndEng::registerPartsImage(const char* name, const uint8_t* pixels,
                                                          int32_t width, int32_t height) {
    if (!mPartsAllocator || !pixels || width <= 0 || height <= 0) return nullptr;
    QorTSharedPointer<QorRectAllocator::QorRect> rect = mPartsAllocator->allocate(width, height);
    if (!rect) return nullptr;
    const uint32_t bytes = uint32_t(width) * uint32_t(height) * 4;
    QorSharedBuffer::SPtr copy(QorSharedBuffer::createCopy(pixels, bytes));
    QorSGraEng::pushToInstance(
        QorSGraEng::CmdWriteTex(*mPartsTexture, {copy, 0, bytes}, 0, rect->mX, rect->mY, width, height));
    // The image registered before under the name, if any, frees its texels here.
    mPartsImages[int32_t(calcNameHash(name))] = rect;
    return rect.get();
}

QorRectAllocator::QorRect* QorSWndEng::findPartsImage(const char* name) const {
    return findPartsImage(calcNameHash(name));
}

QorRectAllocator::QorRect* QorSWndEng::findPartsImage(uint32_t nameHash) const {
    auto it = mPartsImages.find(int32_t(nameHash));
    return it == mPartsImages.end() ? nullptr : it->second.get();
}
