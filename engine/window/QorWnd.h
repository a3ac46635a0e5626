#pragma once
// A window of the in-game window toolkit. Everything that happens to a window
// goes to its handlers (QorWnd::QorHandler), in the order they were added.
//
// Windows will be tasks of the task tree; until it exists a window keeps its
// children itself, and the window's own task root and addTask are absent.

#include "engine/core/QorString.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class QorWnd {
public:
    class QorHandler;
    using HandlerList = std::list<std::shared_ptr<QorHandler>>;

    struct QorSize {
        float width = 0.0f;
        float height = 0.0f;
    };
    enum Align : int32_t { kAlignKeep, kAlignLow, kAlignCentre, kAlignHigh };
    // One axis of the layout: while stretch is set the window spans its
    // parent less both margins (first is left or lower); otherwise it follows
    // the alignment mode and offset.
    struct QorAxisLayout {
        uint8_t stretch = 0;
        float margins[2] = {0.0f, 0.0f};
        int32_t align = kAlignKeep;
        float offset = 0.0f;
    };

    // Adds the window's own QorWndHandler first.
    QorWnd();
    virtual ~QorWnd();
    QorWnd(const QorWnd&) = delete;
    QorWnd& operator=(const QorWnd&) = delete;

    // Tells the handler first, then appends it; the list holds one reference per entry.
    void addHandler(const std::shared_ptr<QorHandler>& handler);
    const HandlerList& getHandlers() const { return mHandlerList; }

    const QorSize& getSize() const { return mSize; }
    const QorString& getName() const { return mName; }

    // Sets the axis' stretch flag, keeps the margins in whole units (floor)
    // and lays the subtree out again.
    void setHorizontalMargins(float first, float second);
    void setVerticalMargins(float first, float second);
    // Only clears the stretch flag; the axis follows its alignment from the next layout on.
    void clearHorizontalMargins() { mHorizontal.stretch = 0; }
    void clearVerticalMargins() { mVertical.stretch = 0; }
    int32_t getHorizontalAlign() const { return mHorizontal.align; }
    float getHorizontalOffset() const { return mHorizontal.offset; }
    int32_t getDrawPriority() const { return mDrawPriority; }

    // onLayout to the window's handlers, then to each window of its subtree in pre-order.
    void notifyUpdate();
    // Asks every handler whether the window may close (the last writer decides);
    // when it may, detaches the window under the window engine's lock. True when closed.
    bool queryClose();

    // The window tree until the task tree carries it.
    void addChild(const std::shared_ptr<QorWnd>& child);
    const std::vector<std::shared_ptr<QorWnd>>& getChildren() const { return mChildren; }
    // Leaves the parent; the window and its descendants hear onWindowDetached.
    void detach();

    // Calls f(handler) for each handler in list order. The list is copied first,
    // so a handler may add handlers without disturbing the walk.
    template <class F> void forEachHandler(F&& f) {
        HandlerList handlers = mHandlerList;
        for (const auto& h : handlers) f(*h);
    }

    HandlerList mHandlerList;
    QorWnd* mParent = nullptr;
    QorWnd* mTopLevel = nullptr; // set by the toolkit
    QorSize mSize;
    QorString mName;
    QorAxisLayout mHorizontal;
    QorAxisLayout mVertical;
    int32_t mDrawPriority = 0;

private:
    void setMargins(QorAxisLayout& axis, float first, float second);

    std::vector<std::shared_ptr<QorWnd>> mChildren;
};
