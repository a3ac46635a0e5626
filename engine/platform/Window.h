#pragma once
// The program's top-level window and its event pump, on SDL2. Events come out
// in the shape the frame window translates: one record per window message kind.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;

namespace platform {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class EventKind {
    Size,          // width, height = client size; minimised
    Close,         // asked to close; flag: by the program itself (--frames), not the user
    Destroy,       // the window was destroyed
    Activate,      // active
    Show,          // shown
    KeyDown,       // virtualKey (Windows virtual-key numbering)
    Char,          // character (a single byte 9 or 32..126)
    TextResult,    // text: committed input-method or non-ASCII text
    Composition,   // text, selectionStart, selectionLength (in UTF-16 units)
    CompositionEnd,
    MouseMove,     // x, y in client pixels
    ButtonDown,    // button 0 left, 1 middle, 2 right; doubleClick
    ButtonUp,      // button
    Wheel,         // x, y in client pixels; wheelDelta (120 per notch)
    MouseLeave,
    DragEnter,     // x, y; files
    Drop,          // x, y; files
    Quit,
};

struct Event {
    EventKind kind = EventKind::Quit;
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool flag = false; // minimised, active, shown, double click or the program's close, by kind
    int button = 0;
    int virtualKey = 0;
    int character = 0;
    int wheelDelta = 0;
    int selectionStart = 0, selectionLength = 0;
    std::string text;
    std::vector<std::string> files;
};

// Modifier flags as the engine reads them: 1 Shift, 2 Control, 4 Alt.
uint32_t modifierFlags();

// Windows virtual-key code for an SDL scancode (0 when it has none).
int virtualKeyFromScancode(int scancode);
// Physical state of a virtual key right now (keyboard or mouse buttons 1, 2, 4, 5, 6).
bool isVirtualKeyDown(int virtualKey);
// Test hook: answers isVirtualKeyDown while set; null restores the devices.
using KeyDownFunc = bool (*)(int virtualKey);
void setKeyStateOverride(KeyDownFunc func);

// Starts SDL's video; headless selects the offscreen driver unless the
// environment already chose one.
bool initVideo(bool headless);
void shutdownVideo();
bool isHeadless();
bool isVideoReady();

// Work area of the display that holds most of the window (or of display 0).
Rect workArea();
// Makes a stored outer rectangle one the displays allow: a width or height too
// small to use takes the default's; a window off every display moves to the
// first one's corner; a side longer than its display is cut to the display.
Rect fitToDisplay(const Rect& outer, const Rect& defaults);

// The whole milliseconds Window::waitForEvent waits when `seconds` are left:
// 0 (no wait) for less than kEventWaitMargin. SDL waits in whole milliseconds
// and, where it polls, may end a wait up to a little over a millisecond past
// the time asked, so a wait ends that margin early; the last milliseconds are
// waited one at a time, and the caller yields away the fraction that remains.
inline constexpr double kEventWaitMargin = 0.0012;
int eventWaitMilliseconds(double seconds);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // outer is the outer rectangle; the client area is what remains inside
    // the decorations once the window manager has added them.
    bool create(const char* title, const Rect& outer);
    void destroy();
    bool isOpen() const { return mWindow != nullptr; }
    SDL_Window* handle() const { return mWindow; }

    void setTitle(const char* utf8);
    void setCaption(bool captioned);  // captioned window (mode 0) or popup (mode 2)
    void showNormal();
    void showMaximised();
    void setTopmost(bool topmost);
    void setOuterRect(const Rect& outer);
    Rect outerRect() const;
    Rect clientRect() const; // x, y of the client area on the screen
    // The window's normal (restored) outer rectangle, kept while it is maximised.
    Rect normalRect() const { return mNormalRect; }

    void setCursorShape(int index); // 0 arrow ... 7 forbidden; others are ignored
    // The shape last set (-1 before any), even where the driver has no cursors.
    int cursorShape() const { return mCursorShape; }
    void setCursorVisible(bool visible);
    void setTextInput(bool enabled);
    void setTextInputPoint(int x, int y);

    // Requests a close as the program's own (the event comes out of the pump
    // with its flag set, so nothing asks the user to confirm it).
    void requestClose();
    // Next event, or false when none is waiting.
    bool pollEvent(Event& event);
    // Rests until an event is waiting or until shortly before `seconds` have
    // passed (see eventWaitMilliseconds); at once when an event is waiting.
    void waitForEvent(double seconds);

private:
    void trackNormalRect();
    void pushSizeEvent();

    SDL_Window* mWindow = nullptr;
    SDL_Cursor* mCursors[8] = {};
    Rect mNormalRect;
    int mCursorShape = -1;
    bool mCursorVisible = true;
    bool mCloseRequested = false;
    std::vector<std::string> mDropFiles;
    std::vector<Event> mPending;
};

} // namespace platform
