#pragma once
// The program's one top-level window: placement, display modes, and the
// translation of window messages into the input engine's event queues.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <memory>

namespace platform {
class Window;
struct Event;
struct Rect;
} // namespace platform

class QorSApplication;

class QorSFrameWindow : public QorTSingleton<QorSFrameWindow> {
public:
    class QorImpl;

    QorSFrameWindow();
    ~QorSFrameWindow() override;

    QorImpl* getImplementation() const { return mImpl.get(); }
    platform::Window* getWindowHandle() const;
    bool isOverlayActive() const;

    void setCursorShape(int index);
    void setTitle(const char* utf8);
    void setImeEnabled(bool on);
    void setImePosition(int x, int y);

    bool registerWindowClass();
    bool createWindow();
    void destroyWindow();
    // Closes the window as the program's own request: the close comes out of
    // the next pump and nobody is asked to confirm it.
    void requestClose();
    // Drains the queue; true when the loop must end (exitCode 0 on quit).
    bool pumpMessages(int& exitCode);
    // Ends the message loop with the exit code at the next pump.
    void postQuitMessage(int exitCode);
    // Rests until a message arrives or until shortly before `seconds` have
    // passed; at once when the loop is about to end.
    void waitForMessage(float seconds);

    // The window procedure: the implementation first, then the default handling.
    intptr_t windowProc(const platform::Event& event);

    // Client pixels to the engine's centred coordinates (y upward).
    static void clientToEngine(int x, int y, int width, int height, int& outX, int& outY);

private:
    std::unique_ptr<QorImpl> mImpl;
};

class QorSFrameWindow::QorImpl {
public:
    QorImpl();
    virtual ~QorImpl();

    virtual bool setupWindowClass(const char* className, int iconId);
    virtual void showError(const char* caption);
    virtual bool init();
    virtual void getWindowRect(platform::Rect& rect);
    virtual bool handleMessage(const platform::Event& event, intptr_t& result);
    virtual void idle();
    virtual void frame(QorSApplication* application);
    virtual void setImeEnabled(bool on);
    virtual void setImePosition(int x, int y);
    virtual void setTopmost(bool active);
    virtual uint32_t getModifierFlags() = 0;
    virtual void screenToClient(int& x, int& y);

    platform::Window* mWindow = nullptr;
    int32_t mCursorShape = 0;
    float mPointerX = 0.0f, mPointerY = 0.0f, mPointerZ = 0.0f;
    bool mButtonPressed = false;
    bool mMouseTracking = false;
    bool mWindowShown = false;

    class QorDesktop;
    class QorSteam;
};

class QorSFrameWindow::QorImpl::QorDesktop : public QorSFrameWindow::QorImpl {
public:
    enum : uint32_t {
        kStyleCaption = 0x00C00000u,
        kStyleSysMenu = 0x00080000u,
        kStylePopup = 0x80000000u,
        kStyleOverlappedWindow = 0x00CF0000u,
    };

    QorDesktop();
    ~QorDesktop() override;

    bool setupWindowClass(const char* className, int iconId) override;
    void showError(const char* caption) override;
    bool init() override;
    void getWindowRect(platform::Rect& rect) override;
    bool handleMessage(const platform::Event& event, intptr_t& result) override;
    void idle() override;
    void frame(QorSApplication* application) override;
    void setImeEnabled(bool on) override;
    void setImePosition(int x, int y) override;
    void setTopmost(bool active) override;
    uint32_t getModifierFlags() override;
    virtual uint32_t getWindowStyle(int32_t mode);

    void setDisplayMode(int32_t mode);
    void savePlacement();
    // Name under which the placement is stored: the executable's name.
    static const char* placementKey();

    int32_t mDisplayMode = -1;
    int32_t mPendingDisplayMode = -1;
    platform::Rect* mWindowRect;
    platform::Rect* mClientRect;
};

class QorSFrameWindow::QorImpl::QorSteam : public QorSFrameWindow::QorImpl::QorDesktop {
public:
    QorSteam();
    ~QorSteam() override;

    bool init() override;
    void idle() override;

    int mOverlayCallback = 0;
    int mStatsCallback = 0;
    bool mSteamStarted = false;
};
