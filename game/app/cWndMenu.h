#pragma once
// The debug main menu: a small window "WndMenu" in the top-left corner with
// a menu bar of further tools, nine command buttons and a label showing the
// frame timings ("C:25 G:4": update and render milliseconds per frame). Its
// handler carries out the commands on the current application:
//
//     "ResetPos"      the main view back to its base position and scale
//     "HitDisp"       both hit-rectangle displays on, or off again
//     "Pause"         input frozen; with Shift the game held, then stepped
//                     one frame per press
//     "Run"           input free again; with Shift the game running again
//     "ResetApp"      the game flow restarted
//     "ToggleVolume"  the master volume 0, or 1 again
//     "BootApp"       a further application, up to four in all
//
// Buttons and items are recognised by their exact codes; the menu's
// "BootApplication" also opens a further application, its other items and
// the buttons "ChangeWindowSize" and "ShowGraphLog" do nothing. Nothing in
// the game opens the menu.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorWnd;
class QorWndLabel;
class QorWndMenu;

class cWndMenu : public QorTSharedInstance<cWndMenu> {
public:
    using SPtr = QorTSharedPointer<cWndMenu>;
    static constexpr int kButtonCount = 9;
    static constexpr int kItemCount = 15;

    static const char* getButtonCode(int index);
    static const char* getItemCode(int index);

    // Builds the window with its handler; the window tree owns the windows.
    static SPtr create();

    QorWnd* getWindow() const { return mWindow.get(); }
    QorWndMenu* getMenuBar() const { return mMenuBar.get(); }
    QorWndLabel* getTimeLabel() const { return mTimeLabel.get(); }

    QorTWeakPointer<QorWnd> mWindow;
    QorTWeakPointer<QorWndMenu> mMenuBar;
    QorTWeakPointer<QorWndLabel> mTimeLabel;
};

class cWndMenuHandler : public QorWnd::QorHandler {
public:
    explicit cWndMenuHandler(cWndMenu* menu) : mMenu(menu) {}

    // A button of the menu; bit 0 of the modifiers is Shift.
    void onClick(QorWnd* wnd, uint32_t modifiers) override;
    void onMenuItem(QorWnd* wnd, const QorWndTreeView::QorMenuItemInfo& info) override;
    // Once a frame for the menu's window: the timing label.
    void onDraw(QorWnd* wnd) override;

    // "C:" update ms " G:" render ms, each cut to whole milliseconds; the
    // update time is the accumulated time over the frame count (0 for none).
    static QorString formatTimes(float updateSeconds, float frameCount, float renderSeconds);

    // The menu served; not owned.
    QorTWeakPointer<cWndMenu> mMenu;
    bool mHitDisp = false;
    bool mMuted = false;
};
