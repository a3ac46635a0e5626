#include "engine/runtime/QorSFrameWindow.h"

#include "engine/platform/Placement.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Steam.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorFrameRenderer.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSInputEng.h"

#include <cstring>
#include <string>

namespace {
std::unique_ptr<platform::Window> gMainWindow;
bool gOverlayActive = false;
bool gImeEnabled = true;
bool gQuitPosted = false;
int gQuitCode = 0;

void postQuit(int code) {
    gQuitPosted = true;
    gQuitCode = code;
}

QorSInputEng* input() { return QorSInputEng::getInstance(); }

void toCentred(int x, int y, int32_t out[3]) {
    const QorEngineSettings& s = getEngineSettings();
    int cx, cy;
    QorSFrameWindow::clientToEngine(x, y, s.screenWidth, s.screenHeight, cx, cy);
    out[0] = cx;
    out[1] = cy;
    out[2] = 0;
}
} // namespace

// ---------------------------------------------------------------------------

QorSFrameWindow::QorSFrameWindow() : mImpl(std::make_unique<QorImpl::QorSteam>()) {}

QorSFrameWindow::~QorSFrameWindow() {
    mImpl.reset();
    gMainWindow.reset();
    gQuitPosted = false;
}

platform::Window* QorSFrameWindow::getWindowHandle() const { return gMainWindow.get(); }

bool QorSFrameWindow::isOverlayActive() const { return gOverlayActive; }

void QorSFrameWindow::clientToEngine(int x, int y, int width, int height, int& outX, int& outY) {
    outX = x - width / 2;
    outY = (height - height / 2) - y;
}

void QorSFrameWindow::setCursorShape(int index) {
    if (!mImpl) return;
    mImpl->mCursorShape = index;
    if (index < 8 && gMainWindow) gMainWindow->setCursorShape(index);
}

void QorSFrameWindow::setTitle(const char* utf8) {
    if (gMainWindow) gMainWindow->setTitle(utf8);
}

void QorSFrameWindow::setImeEnabled(bool on) {
    if (mImpl) mImpl->setImeEnabled(on);
}

void QorSFrameWindow::setImePosition(int x, int y) {
    if (mImpl) mImpl->setImePosition(x, y);
}

bool QorSFrameWindow::registerWindowClass() {
    if (mImpl->setupWindowClass(kWindowTitle, 101)) return true;
    if (platform::initVideo(getCommandLine().headless)) return true;
    mImpl->showError("Register class error.");
    return false;
}

bool QorSFrameWindow::createWindow() {
    const platform::Rect defaults{0, 0, 1024, 768};
    platform::Rect rect = defaults;
    mImpl->getWindowRect(rect);
    // The stored placement may come from another display or a hand-edited file;
    // the window's normal rectangle, saved at close, is the corrected one.
    rect = platform::fitToDisplay(rect, defaults);
    gMainWindow = std::make_unique<platform::Window>();
    gQuitPosted = false;
    if (!gMainWindow->create(kWindowTitle, rect)) {
        gMainWindow.reset();
        mImpl->showError("Create window error");
        return false;
    }
    mImpl->mWindow = gMainWindow.get();
    // A new window starts with text input on; the switch below turns it off.
    gImeEnabled = true;
    platform::debugPrint("window created at %d,%d %dx%d\n", rect.x, rect.y, rect.width, rect.height);
    mImpl->init();
    gMainWindow->showNormal();
    mImpl->setImeEnabled(false);
    return true;
}

void QorSFrameWindow::destroyWindow() {
    if (gMainWindow) gMainWindow->destroy();
}

void QorSFrameWindow::requestClose() {
    if (gMainWindow) gMainWindow->requestClose();
}

intptr_t QorSFrameWindow::windowProc(const platform::Event& event) {
    intptr_t result = 0;
    if (mImpl && mImpl->handleMessage(event, result)) return result;
    // Default handling: closing destroys the window, once the game agrees to
    // a close the user asked for.
    if (event.kind == platform::EventKind::Close && (event.flag || getEngineHooks().queryClose()))
        destroyWindow();
    return 0;
}

void QorSFrameWindow::postQuitMessage(int exitCode) { postQuit(exitCode); }

void QorSFrameWindow::waitForMessage(float seconds) {
    if (!gQuitPosted && gMainWindow) gMainWindow->waitForEvent(seconds);
}

bool QorSFrameWindow::pumpMessages(int& exitCode) {
    platform::Event event;
    while (!gQuitPosted && gMainWindow && gMainWindow->pollEvent(event)) windowProc(event);
    if (gQuitPosted || !gMainWindow) {
        exitCode = gQuitPosted ? gQuitCode : -1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Base implementation: message translation into input events.

QorSFrameWindow::QorImpl::QorImpl() = default;
QorSFrameWindow::QorImpl::~QorImpl() = default;

bool QorSFrameWindow::QorImpl::setupWindowClass(const char*, int) { return false; }
void QorSFrameWindow::QorImpl::showError(const char*) {}
bool QorSFrameWindow::QorImpl::init() { return true; }
void QorSFrameWindow::QorImpl::getWindowRect(platform::Rect&) {}
void QorSFrameWindow::QorImpl::idle() {}
void QorSFrameWindow::QorImpl::frame(QorSApplication* application) {
    if (application) application->frame();
}
void QorSFrameWindow::QorImpl::setImeEnabled(bool) {}
void QorSFrameWindow::QorImpl::setImePosition(int, int) {}
void QorSFrameWindow::QorImpl::setTopmost(bool) {}
void QorSFrameWindow::QorImpl::screenToClient(int&, int&) {}

bool QorSFrameWindow::QorImpl::handleMessage(const platform::Event& e, intptr_t& result) {
    using platform::EventKind;
    QorSInputEng* in = input();
    auto pushPointer = [&](int32_t kind, int x, int y, float mx, float my) {
        if (!in) return;
        QorSInputEng::PointerEvent p;
        p.kind = kind;
        toCentred(x, y, p.position);
        p.movement[0] = mx;
        p.movement[1] = my;
        p.modifiers = getModifierFlags();
        in->pushPointerEvent(p);
    };
    switch (e.kind) {
    case EventKind::Activate:
        setTopmost(e.flag);
        if (in) in->mWindowActive = e.flag;
        return false;
    case EventKind::Show: mWindowShown = e.flag; return false;
    case EventKind::KeyDown: {
        int vk = e.virtualKey;
        if (vk == 16 || vk == 17 || vk == 18) return false;
        if (in && vk < 128) {
            QorSInputEng::KeyEvent k;
            k.keyCode = QorSInputEng::keyCodeFromVirtualKey(vk);
            k.modifiers = getModifierFlags();
            in->pushKeyEvent(k);
        }
        if (in && (vk == 8 || vk == 46)) {
            QorSInputEng::TextEvent t;
            t.kind = vk == 8 ? 4 : 3;
            in->pushTextEvent(t);
        }
        return false;
    }
    case EventKind::Char:
        if (in && (e.character == 9 || (e.character >= 32 && e.character <= 126))) {
            QorSInputEng::TextEvent t;
            t.kind = 2;
            t.text = std::string(1, static_cast<char>(e.character));
            in->pushTextEvent(t);
        }
        return false;
    case EventKind::MouseMove: {
        float mx = static_cast<float>(e.x) - mPointerX;
        float my = -(static_cast<float>(e.y) - mPointerY);
        pushPointer(0, e.x, e.y, mx, my);
        if (!mButtonPressed) {
            mPointerX = static_cast<float>(e.x);
            mPointerY = static_cast<float>(e.y);
        }
        return false;
    }
    case EventKind::ButtonDown: {
        static const int32_t kinds[3][2] = {{1, 2}, {4, 5}, {7, 8}};
        pushPointer(kinds[e.button][e.flag ? 1 : 0], e.x, e.y, 0.0f, 0.0f);
        mPointerX = static_cast<float>(e.x);
        mPointerY = static_cast<float>(e.y);
        mButtonPressed = true;
        return false;
    }
    case EventKind::ButtonUp: {
        static const int32_t kinds[3] = {3, 6, 9};
        float mx = static_cast<float>(e.x) - mPointerX;
        float my = -(static_cast<float>(e.y) - mPointerY);
        if (mButtonPressed) {
            mButtonPressed = false;
        } else {
            mPointerX = static_cast<float>(e.x);
            mPointerY = static_cast<float>(e.y);
        }
        pushPointer(kinds[e.button], e.x, e.y, mx, my);
        return false;
    }
    case EventKind::Wheel: {
        int x = e.x, y = e.y;
        screenToClient(x, y);
        pushPointer(10, x, y, 0.0f, static_cast<float>(e.wheelDelta));
        return false;
    }
    case EventKind::MouseLeave:
        if (in) {
            QorSInputEng::PointerEvent p;
            p.kind = 15;
            p.position[0] = static_cast<int32_t>(mPointerX);
            p.position[1] = static_cast<int32_t>(mPointerY);
            p.position[2] = static_cast<int32_t>(mPointerZ);
            p.modifiers = getModifierFlags();
            in->pushPointerEvent(p);
        }
        mMouseTracking = false;
        result = 0;
        return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Desktop implementation.

QorSFrameWindow::QorImpl::QorDesktop::QorDesktop()
    : mWindowRect(new platform::Rect), mClientRect(new platform::Rect) {}

QorSFrameWindow::QorImpl::QorDesktop::~QorDesktop() {
    delete mWindowRect;
    delete mClientRect;
}

const char* QorSFrameWindow::QorImpl::QorDesktop::placementKey() {
    static std::string key = [] {
        std::string path = platform::executablePath();
        size_t slash = path.find_last_of('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        size_t dot = name.find_last_of('.');
        if (dot != std::string::npos && dot > 0) name.resize(dot);
        return name.empty() ? std::string("orvanta-zephrin-2") : name;
    }();
    return key.c_str();
}

bool QorSFrameWindow::QorImpl::QorDesktop::setupWindowClass(const char*, int) {
    return platform::isVideoReady();
}

void QorSFrameWindow::QorImpl::QorDesktop::showError(const char* caption) {
    platform::showErrorBox(caption, platform::lastErrorText().c_str());
}

void QorSFrameWindow::QorImpl::QorDesktop::getWindowRect(platform::Rect& rect) {
    int32_t x = rect.x, y = rect.y, width = rect.width, height = rect.height;
    platform::PlacementStore(placementKey())
        .read({{"WinPosX", &x}, {"WinPosY", &y}, {"WinWidth", &width}, {"WinHeight", &height}});
    rect = {x, y, width, height};
}

void QorSFrameWindow::QorImpl::QorDesktop::savePlacement() {
    if (!mWindow) return;
    platform::Rect r = mWindow->normalRect();
    platform::PlacementStore(placementKey()).write(r.x, r.y, r.width, r.height);
}

bool QorSFrameWindow::QorImpl::QorDesktop::init() {
    if (mWindow) {
        *mWindowRect = mWindow->outerRect();
        *mClientRect = mWindow->clientRect();
    }
    QorEngineSettings& s = getEngineSettings();
    if (s.displayMode == 1) s.displayFlags |= 2u;
    else s.displayFlags &= ~2u;
    mPendingDisplayMode = s.displayMode;
    setDisplayMode(mPendingDisplayMode);
    return true;
}

uint32_t QorSFrameWindow::QorImpl::QorDesktop::getWindowStyle(int32_t mode) {
    if (mode == 0) return getEngineSettings().windowStyleExtra | kStyleCaption | kStyleSysMenu;
    if (mode == 2) return kStylePopup | kStyleSysMenu;
    return kStyleOverlappedWindow;
}

void QorSFrameWindow::QorImpl::QorDesktop::setDisplayMode(int32_t mode) {
    const QorEngineSettings& s = getEngineSettings();
    bool cursorInFullScreen = (s.engineOptions & 2u) != 0;
    if (mWindow) {
        switch (mode) {
        case 0:
            mWindow->setCaption((getWindowStyle(0) & kStyleCaption) != 0);
            mWindow->showNormal();
            mWindow->setOuterRect(*mWindowRect);
            mWindow->setTopmost(false);
            mWindow->setCursorVisible(true);
            break;
        case 1: mWindow->setCursorVisible(cursorInFullScreen); break;
        case 2:
            mWindow->setCaption((getWindowStyle(2) & kStyleCaption) != 0);
            mWindow->showMaximised();
            mWindow->setTopmost(true);
            mWindow->setCursorVisible(cursorInFullScreen);
            break;
        default: break;
        }
    }
    mDisplayMode = mode;
}

void QorSFrameWindow::QorImpl::QorDesktop::idle() {
    QorEngineSettings& s = getEngineSettings();
    if (s.displayMode == mDisplayMode) return;
    if (mDisplayMode == 0 && s.displayMode != 0 && mWindow) *mWindowRect = mWindow->outerRect();
    if (s.displayMode == 1) s.displayFlags |= 2u;
    else s.displayFlags &= ~2u;
    mPendingDisplayMode = s.displayMode;
}

void QorSFrameWindow::QorImpl::QorDesktop::frame(QorSApplication* application) {
    QorImpl::frame(application);
    QorEngineSettings& s = getEngineSettings();
    if (mPendingDisplayMode != -1) {
        // Unless every frame already waits, let the graphics engine finish the
        // frame before the display changes under it.
        if (!(s.engineOptions & 1u))
            if (QorFrameRenderer* renderer = QorFrameRenderer::getCurrent()) renderer->waitForExecution();
        setDisplayMode(mPendingDisplayMode);
        mPendingDisplayMode = -1;
    }
    if (mDisplayMode == 0 && s.windowResizeRequested && mWindow) {
        platform::Rect work = platform::workArea();
        platform::Rect outer = mWindow->outerRect();
        platform::Rect client = mWindow->clientRect();
        int left = outer.x - client.x, top = outer.y - client.y;
        int grownW = s.requestedClientWidth + (outer.width - client.width);
        int grownH = s.requestedClientHeight + (outer.height - client.height);
        int16_t halfWorkW = static_cast<int16_t>(static_cast<int16_t>(work.width) >> 1);
        int16_t halfWorkH = static_cast<int16_t>(static_cast<int16_t>(work.height) >> 1);
        int x = halfWorkW - (s.requestedClientWidth >> 1) + left;
        int y = halfWorkH - (s.requestedClientHeight >> 1) + top;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        mWindow->setOuterRect({x, y, grownW, grownH});
        s.windowResizeRequested = false;
    }
}

void QorSFrameWindow::QorImpl::QorDesktop::setImeEnabled(bool on) {
    if (on == gImeEnabled) return;
    gImeEnabled = on;
    if (mWindow) mWindow->setTextInput(on);
}

void QorSFrameWindow::QorImpl::QorDesktop::setImePosition(int x, int y) {
    if (!mWindow) return;
    platform::Rect client = mWindow->clientRect();
    mWindow->setTextInputPoint(client.width / 2 + x, client.height / 2 - y);
}

void QorSFrameWindow::QorImpl::QorDesktop::setTopmost(bool active) {
    if (mDisplayMode == 2 && mWindow) mWindow->setTopmost(active);
}

uint32_t QorSFrameWindow::QorImpl::QorDesktop::getModifierFlags() { return platform::modifierFlags(); }

bool QorSFrameWindow::QorImpl::QorDesktop::handleMessage(const platform::Event& e, intptr_t& result) {
    using platform::EventKind;
    QorSInputEng* in = input();
    QorEngineSettings& s = getEngineSettings();
    switch (e.kind) {
    case EventKind::Destroy:
        postQuit(0);
        result = 0;
        return true;
    case EventKind::Size:
        if (!s.lockScreenSize && !e.flag && e.width > 0 && e.height > 0) {
            s.screenWidth = static_cast<uint16_t>(e.width);
            s.screenHeight = static_cast<uint16_t>(e.height);
        }
        if (mWindow) *mClientRect = mWindow->clientRect();
        if (in) in->mMinimized = e.flag;
        break;
    case EventKind::Close: savePlacement(); break;
    case EventKind::CompositionEnd:
        if (in && gImeEnabled) {
            QorSInputEng::TextEvent t;
            t.kind = 1;
            in->pushTextEvent(t);
        }
        result = 0;
        return true;
    case EventKind::Composition:
        if (in && gImeEnabled) {
            QorSInputEng::TextEvent t;
            t.kind = 0;
            t.text = e.text;
            t.selectionStart = e.selectionStart;
            t.selectionLength = e.selectionLength;
            in->pushTextEvent(t);
        }
        result = 0;
        return true;
    case EventKind::TextResult:
        if (in) {
            QorSInputEng::TextEvent t;
            t.kind = 2;
            t.text = e.text;
            in->pushTextEvent(t);
        }
        result = 0;
        return true;
    case EventKind::MouseMove: mMouseTracking = true; break;
    case EventKind::DragEnter:
    case EventKind::Drop:
        if (in) {
            QorSInputEng::PointerEvent p;
            p.kind = e.kind == EventKind::DragEnter ? 11 : 14;
            toCentred(e.x, e.y, p.position);
            p.modifiers = getModifierFlags();
            p.files = e.files; // POSIX paths are already in the engine's native form
            in->pushPointerEvent(p);
        }
        result = 0;
        return true;
    default: break;
    }
    return QorImpl::handleMessage(e, result);
}

// ---------------------------------------------------------------------------
// Steam implementation.

QorSFrameWindow::QorImpl::QorSteam::QorSteam() {
    mOverlayCallback = platform::steam::registerCallback(331, [](const void* data) {
        gOverlayActive = static_cast<const unsigned char*>(data)[0] != 0;
    });
    mStatsCallback = platform::steam::registerCallback(1101, [](const void*) {});
}

QorSFrameWindow::QorImpl::QorSteam::~QorSteam() {
    if (mSteamStarted) platform::steam::shutdown();
    if (mOverlayCallback) platform::steam::unregisterCallback(mOverlayCallback);
    if (mStatsCallback) platform::steam::unregisterCallback(mStatsCallback);
}

bool QorSFrameWindow::QorImpl::QorSteam::init() {
    QorDesktop::init();
    platform::steam::init();
    platform::steam::requestCurrentStats();
    mSteamStarted = true;
    return true;
}

void QorSFrameWindow::QorImpl::QorSteam::idle() {
    platform::steam::runCallbacks();
    QorDesktop::idle();
}
