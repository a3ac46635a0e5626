#include "engine/platform/Window.h"

#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool gHeadless = false;
KeyDownFunc gKeyStateOverride = nullptr;

int scancodeToVirtualKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 65 + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 49 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return 48;
    case SDL_SCANCODE_KP_0:
        return 96;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_SPACE:
        return 32;
    case SDL_SCANCODE_PAGEUP:
        return 33;
    case SDL_SCANCODE_PAGEDOWN:
        return 34;
    case SDL_SCANCODE_END:
        return 35;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_LEFT:
        return 37;
    case SDL_SCANCODE_UP:
        return 38;
    case SDL_SCANCODE_RIGHT:
        return 39;
    case SDL_SCANCODE_DOWN:
        return 40;
    case SDL_SCANCODE_INSERT:
        return 45;
    case SDL_SCANCODE_DELETE:
        return 46;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_PERIOD:
        return 110;
    case SDL_SCANCODE_KP_DIVIDE:
        return 111;
    case SDL_SCANCODE_LSHIFT:
        return 160;
    case SDL_SCANCODE_RSHIFT:
        return 161;
    case SDL_SCANCODE_LCTRL:
        return 162;
    case SDL_SCANCODE_RCTRL:
        return 163;
    case SDL_SCANCODE_LALT:
        return 164;
    case SDL_SCANCODE_RALT:
        return 165;
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    default:
        return 0;
    }
}

// Key-down messages name the generic modifier keys, as the window system does.
int genericVirtualKey(int vk) {
    switch (vk) {
    case 160:
    case 161:
        return 16;
    case 162:
    case 163:
        return 17;
    case 164:
    case 165:
        return 18;
    default:
        return vk;
    }
}

void mousePosition(int& x, int& y) {
    SDL_GetMouseState(&x, &y);
}

} // namespace

uint32_t modifierFlags() {
    SDL_Keymod mod = SDL_GetModState();
    uint32_t flags = 0;
    if (mod & KMOD_SHIFT) flags |= 1;
    if (mod & KMOD_CTRL) flags |= 2;
    if (mod & KMOD_ALT) flags |= 4;
    return flags;
}

int virtualKeyFromScancode(int scancode) {
    return scancodeToVirtualKey(static_cast<SDL_Scancode>(scancode));
}

void setKeyStateOverride(KeyDownFunc func) {
    gKeyStateOverride = func;
}

bool isVirtualKeyDown(int virtualKey) {
    if (virtualKey <= 0) return false;
    if (gKeyStateOverride) return gKeyStateOverride(virtualKey);
    uint32_t buttons = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetMouseState(nullptr, nullptr) : 0;
    switch (virtualKey) {
    case 1:
        return buttons & SDL_BUTTON_LMASK;
    case 2:
        return buttons & SDL_BUTTON_RMASK;
    case 4:
        return buttons & SDL_BUTTON_MMASK;
    case 5:
        return buttons & SDL_BUTTON_X1MASK;
    case 6:
        return buttons & SDL_BUTTON_X2MASK;
    default:
        break;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; ++sc) {
        if (!state[sc]) continue;
        int vk = scancodeToVirtualKey(static_cast<SDL_Scancode>(sc));
        if (vk == virtualKey || genericVirtualKey(vk) == virtualKey) return true;
    }
    return false;
}

bool initVideo(bool headless) {
    gHeadless = headless;
    if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        gHeadless = true;
    return true;
}

void shutdownVideo() {
    SDL_Quit();
}

bool isHeadless() {
    return gHeadless;
}

bool isVideoReady() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

Rect workArea() {
    SDL_Rect r{0, 0, 1024, 768};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumVideoDisplays() > 0) {
        if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    }
    return {r.x, r.y, r.w, r.h};
}

namespace {
// Smaller than this a window is lost to its user; SDL refuses larger than the maximum.
constexpr int kMinWindowSize = 64;
constexpr int kMaxWindowSize = 16384;

int64_t overlapArea(const Rect& r, const SDL_Rect& b) {
    int64_t w = std::min<int64_t>(int64_t{r.x} + r.width, int64_t{b.x} + b.w) - std::max<int64_t>(r.x, b.x);
    int64_t h = std::min<int64_t>(int64_t{r.y} + r.height, int64_t{b.y} + b.h) - std::max<int64_t>(r.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Cuts one axis to the display's extent; a cut window starts at the display's edge.
void fitAxis(int& position, int& size, int displayPosition, int displaySize) {
    if (size <= displaySize) return;
    size = displaySize;
    position = displayPosition;
}
} // namespace

Rect fitToDisplay(const Rect& outer, const Rect& defaults) {
    Rect r = outer;
    if (r.width < kMinWindowSize) r.width = defaults.width;
    if (r.height < kMinWindowSize) r.height = defaults.height;
    r.width = std::min(r.width, kMaxWindowSize);
    r.height = std::min(r.height, kMaxWindowSize);
    int displays = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumVideoDisplays() : 0;
    SDL_Rect best{};
    int64_t bestArea = 0;
    for (int i = 0; i < displays; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        int64_t area = overlapArea(r, b);
        if (area > bestArea) {
            best = b;
            bestArea = area;
        }
    }
    if (bestArea == 0) {
        if (displays <= 0 || SDL_GetDisplayBounds(0, &best) != 0) return r;
        r.x = best.x;
        r.y = best.y;
    }
    fitAxis(r.x, r.width, best.x, best.w);
    fitAxis(r.y, r.height, best.y, best.h);
    return r;
}

Window::~Window() {
    destroy();
}

bool Window::create(const char* title, const Rect& outer) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    mWindow = SDL_CreateWindow(title, outer.x, outer.y, std::max(outer.width, 1), std::max(outer.height, 1),
                               flags | SDL_WINDOW_OPENGL);
    if (!mWindow)
        mWindow = SDL_CreateWindow(title, outer.x, outer.y, std::max(outer.width, 1),
                                   std::max(outer.height, 1), flags);
    if (!mWindow) return false;
    static const SDL_SystemCursor shapes[8] = {SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_IBEAM,
                                               SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_SIZENESW,
                                               SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE,
                                               SDL_SYSTEM_CURSOR_HAND,   SDL_SYSTEM_CURSOR_NO};
    for (int i = 0; i < 8; ++i) mCursors[i] = SDL_CreateSystemCursor(shapes[i]);
    mNormalRect = outer;
    SDL_StartTextInput();
    return true;
}

void Window::destroy() {
    if (mWindow) {
        Event e;
        e.kind = EventKind::Destroy;
        mPending.push_back(e);
    }
    for (SDL_Cursor*& c : mCursors) {
        if (c) SDL_FreeCursor(c);
        c = nullptr;
    }
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
}

void Window::setTitle(const char* utf8) {
    if (mWindow) SDL_SetWindowTitle(mWindow, utf8);
}

void Window::setCaption(bool captioned) {
    if (mWindow) SDL_SetWindowBordered(mWindow, captioned ? SDL_TRUE : SDL_FALSE);
}

void Window::showNormal() {
    if (!mWindow) return;
    SDL_ShowWindow(mWindow);
    SDL_RestoreWindow(mWindow);
    pushSizeEvent();
}

void Window::showMaximised() {
    if (!mWindow) return;
    SDL_ShowWindow(mWindow);
    SDL_MaximizeWindow(mWindow);
    pushSizeEvent();
}

// Showing a window reports its size, as the window system does.
void Window::pushSizeEvent() {
    Event e;
    e.kind = EventKind::Size;
    SDL_GetWindowSize(mWindow, &e.width, &e.height);
    mPending.push_back(e);
}

void Window::setTopmost(bool topmost) {
    if (mWindow) SDL_SetWindowAlwaysOnTop(mWindow, topmost ? SDL_TRUE : SDL_FALSE);
}

void Window::setOuterRect(const Rect& outer) {
    if (!mWindow) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    SDL_SetWindowPosition(mWindow, outer.x + left, outer.y + top);
    SDL_SetWindowSize(mWindow, std::max(outer.width - left - right, 1),
                      std::max(outer.height - top - bottom, 1));
    trackNormalRect();
}

Rect Window::outerRect() const {
    Rect r = clientRect();
    if (!mWindow) return r;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) != 0) return r;
    return {r.x - left, r.y - top, r.width + left + right, r.height + top + bottom};
}

Rect Window::clientRect() const {
    Rect r;
    if (!mWindow) return r;
    SDL_GetWindowPosition(mWindow, &r.x, &r.y);
    SDL_GetWindowSize(mWindow, &r.width, &r.height);
    return r;
}

void Window::trackNormalRect() {
    if (!mWindow) return;
    Uint32 flags = SDL_GetWindowFlags(mWindow);
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS))
        return;
    mNormalRect = outerRect();
}

void Window::setCursorShape(int index) {
    if (index < 0 || index >= 8) return;
    mCursorShape = index;
    if (mCursors[index]) SDL_SetCursor(mCursors[index]);
}

void Window::setCursorVisible(bool visible) {
    if (visible == mCursorVisible) return;
    mCursorVisible = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::setTextInput(bool enabled) {
    if (enabled)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::setTextInputPoint(int x, int y) {
    SDL_Rect r{x, y - 16, 16, 16};
    SDL_SetTextInputRect(&r);
}

void Window::requestClose() {
    if (mCloseRequested) return;
    mCloseRequested = true;
    Event e;
    e.kind = EventKind::Close;
    e.flag = true;
    mPending.push_back(e);
}

int eventWaitMilliseconds(double seconds) {
    if (!(seconds >= kEventWaitMargin)) return 0; // nearly due, late, or NaN
    const double whole = std::floor((seconds - kEventWaitMargin) * 1000.0);
    return whole >= double(INT_MAX) ? INT_MAX : std::max(1, static_cast<int>(whole));
}

void Window::waitForEvent(double seconds) {
    if (!mPending.empty()) return;
    // A null event leaves the one that arrives in the queue for pollEvent.
    if (const int ms = eventWaitMilliseconds(seconds)) SDL_WaitEventTimeout(nullptr, ms);
}

bool Window::pollEvent(Event& out) {
    if (!mPending.empty()) {
        out = std::move(mPending.front());
        mPending.erase(mPending.begin());
        return true;
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        out = Event{};
        switch (ev.type) {
        case SDL_QUIT:
            out.kind = EventKind::Close;
            return true;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                out.kind = EventKind::Close;
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                trackNormalRect();
                out.kind = EventKind::Size;
                out.width = ev.window.data1;
                out.height = ev.window.data2;
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                out.kind = EventKind::Size;
                out.flag = true;
                return true;
            case SDL_WINDOWEVENT_RESTORED:
                trackNormalRect();
                out.kind = EventKind::Size;
                SDL_GetWindowSize(mWindow, &out.width, &out.height);
                return true;
            case SDL_WINDOWEVENT_MOVED:
                trackNormalRect();
                continue;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.kind = EventKind::Activate;
                out.flag = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                return true;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_HIDDEN:
                out.kind = EventKind::Show;
                out.flag = ev.window.event == SDL_WINDOWEVENT_SHOWN;
                return true;
            case SDL_WINDOWEVENT_LEAVE:
                out.kind = EventKind::MouseLeave;
                return true;
            default:
                continue;
            }
        case SDL_KEYDOWN: {
            int vk = genericVirtualKey(scancodeToVirtualKey(ev.key.keysym.scancode));
            if (vk == 0) continue;
            out.kind = EventKind::KeyDown;
            out.virtualKey = vk;
            if (vk == 9) {
                Event tab;
                tab.kind = EventKind::Char;
                tab.character = 9;
                mPending.push_back(tab);
            }
            return true;
        }
        case SDL_TEXTINPUT: {
            size_t len = std::strlen(ev.text.text);
            unsigned char c = static_cast<unsigned char>(ev.text.text[0]);
            if (len == 1 && c >= 32 && c <= 126) {
                out.kind = EventKind::Char;
                out.character = c;
            } else {
                out.kind = EventKind::TextResult;
                out.text = ev.text.text;
            }
            return true;
        }
        case SDL_TEXTEDITING:
            if (ev.edit.text[0] == 0) {
                out.kind = EventKind::CompositionEnd;
            } else {
                out.kind = EventKind::Composition;
                out.text = ev.edit.text;
                out.selectionStart = ev.edit.start;
                out.selectionLength = ev.edit.length;
            }
            return true;
        case SDL_MOUSEMOTION:
            out.kind = EventKind::MouseMove;
            out.x = ev.motion.x;
            out.y = ev.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                         : ev.button.button == SDL_BUTTON_MIDDLE ? 1
                         : ev.button.button == SDL_BUTTON_RIGHT  ? 2
                                                                 : -1;
            if (button < 0) continue;
            out.kind = ev.type == SDL_MOUSEBUTTONDOWN ? EventKind::ButtonDown : EventKind::ButtonUp;
            out.button = button;
            // Each even click of a run is a double click, as window messages count them.
            out.flag = ev.type == SDL_MOUSEBUTTONDOWN && ev.button.clicks >= 2 && ev.button.clicks % 2 == 0;
            out.x = ev.button.x;
            out.y = ev.button.y;
            return true;
        }
        case SDL_MOUSEWHEEL:
            out.kind = EventKind::Wheel;
            out.wheelDelta = ev.wheel.y * 120 * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            mousePosition(out.x, out.y);
            return true;
        case SDL_DROPBEGIN:
            mDropFiles.clear();
            continue;
        case SDL_DROPFILE:
            if (ev.drop.file) {
                mDropFiles.emplace_back(ev.drop.file);
                SDL_free(ev.drop.file);
            }
            continue;
        case SDL_DROPCOMPLETE: {
            out.kind = EventKind::DragEnter;
            mousePosition(out.x, out.y);
            out.files = mDropFiles;
            Event drop = out;
            drop.kind = EventKind::Drop;
            drop.files = std::move(mDropFiles);
            mDropFiles.clear();
            mPending.push_back(std::move(drop));
            return true;
        }
        default:
            continue;
        }
    }
    return false;
}

} // namespace platform
