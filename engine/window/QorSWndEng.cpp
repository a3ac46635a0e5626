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
        // Stands in for the docking guide until docking exists: a hidden
        // stay-on-top window of its own.
        QorWnd* guide = new QorWnd(nullptr);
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
