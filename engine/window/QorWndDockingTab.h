#pragma once
// A docking tab: several framed windows share one place, one shown at a
// time, with a strip of tab buttons to switch between them. A docked frame
// lends its client view to the tab and hides itself; taken out, it gets the
// client view back and shows again.
//
//     auto* tab = new QorWndDockingTab(place); // the tree owns it
//     tab->addWndFrame(first, nullptr);
//     tab->addWndFrame(second, first); // its button goes before first's
//
// A tab button dragged sideways moves the insert indicator and reorders on
// release; dragged up or down off the strip it tears its frame off. Each
// button's "X" asks its frame to close. Taking a frame out is told as onDock
// to the tab's handlers and then to each ancestor's, so that docking split
// bars and docking frames can collapse around an empty tab.

#include "engine/core/QorSharedPointer.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>
#include <list>

class QorWndButton;
class QorWndFrame;
class QorWndScrollView;

class QorWndDockingTab : public QorWnd {
public:
    class QorWndFrameHandler;
    struct QorTabEntry {
        QorTWeakPointer<QorWndButton> button;
        QorTWeakPointer<QorWndFrame> frame;
        QorTSharedPointer<QorWndFrameHandler> frameHandler;
    };
    // The selected tab's face and the line under the strip.
    static constexpr float kSelectedColor[4] = {0.0f, 0.476f, 0.796f, 1.0f};

    explicit QorWndDockingTab(QorWnd* parent = nullptr);
    ~QorWndDockingTab() override;

    // Docks the frame with its button before that of `before` (null: at the
    // end). A docking frame is not docked itself: the frames of all its tabs
    // move here, and its emptied tabs make it close.
    void addWndFrame(QorWndFrame* frame, QorWndFrame* before);
    // Undocks the frame; nothing when the tab does not hold it.
    void removeWndFrame(QorWndFrame* frame);
    // Shows the frame's client view and marks its button; hides the others.
    void selectWndFrame(QorWndFrame* frame);
    // Scrolls the strip so that the frame's button is wholly in view.
    void scrollToWndFrame(QorWndFrame* frame);
    // Buttons from x = 4 with gaps of 6; the strip's content is as wide as they need.
    void layoutTabButtons();
    // The frame whose button a drop at x (strip contents coordinates) goes
    // before, null for the end; moves the insert indicator there.
    QorWndFrame* findInsertPos(float x);
    int32_t getWndFrameCount() const { return int32_t(mTabEntries.size()); }
    QorWndFrame* getWndFrame(int32_t index) const;
    QorWndButton* getTabButton(QorWndFrame* frame) const;
    // Pixels a frame the strip scrolls toward its first button; 0 stops.
    void setScrollSpeed(float speed) { mScrollSpeed = speed; }
    float getScrollSpeed() const { return mScrollSpeed; }
    QorWndScrollView* getTabStrip() const { return mTabStrip; }
    QorWnd* getInsertIndicator() const { return mInsertIndicator; }
    // The strip's horizontal bar position; its visible part starts at this less half the content width.
    float getStripScroll() const;
    void setStripScroll(float position);

    bool wndMain(QorContext& coContext, Stack& coStack) override;
    // The window's layout object with "wndList": per frame in tab order, a
    // member named by its position with the frame's "wndId" and "tagId".
    void writeLayout(QorJSONValue& parent) override;

    std::list<QorTabEntry> mTabEntries;
    QorWndScrollView* mTabStrip = nullptr;
    QorWnd* mInsertIndicator = nullptr;
    float mScrollSpeed = 0.0f;

private:
    std::list<QorTabEntry>::iterator findEntry(QorWndFrame* frame);
};

// First in a docked frame's handler list: a frame asked to close leaves the
// tab first; whether it closes is its other handlers' decision.
class QorWndDockingTab::QorWndFrameHandler : public QorWnd::QorHandler {
public:
    QorWndFrameHandler(QorWndDockingTab* tab, QorWndFrame* frame);
    void onCloseQuery(QorWnd* wnd, bool& answer) override;

    QorTWeakPointer<QorWnd> mTab;
    QorTWeakPointer<QorWndFrame> mFrame;
};
