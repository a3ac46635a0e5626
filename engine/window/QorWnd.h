#pragma once
// A window of the in-game window toolkit. Windows are tasks: a window's parent
// and children are those of the task tree it hangs in. Everything that happens
// to a window goes to its handlers (QorWnd::QorHandler), in the order they
// were added.

#include "engine/core/QorString.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <list>

class QorWnd : public QorTask {
public:
    using SPtr = QorTSharedPointer<QorWnd>;
    class QorHandler;
    using HandlerList = std::list<QorTSharedPointer<QorHandler>>;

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

    // Adds the window's own QorWndHandler first, makes the window's task root
    // and starts updateTask, which steps it.
    QorWnd();
    ~QorWnd() override;

    // Tells the handler first, then appends it; the list holds one reference per entry.
    void addHandler(QorHandler* handler);
    const HandlerList& getHandlers() const { return mHandlerList; }

    // The parent in the task tree when that is a window.
    QorWnd* getParentWnd() const;

    const QorSize& getSize() const { return mSize; }
    const QorString& getName() const { return mName; }

    // Makes the task the last child of the window's task root; it runs as long as the window does.
    void addTask(QorTaskNode* task);
    QorTask* getTaskRoot() const { return mTaskRoot.get(); }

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
    // when it may, detaches the window with its end hook under the window
    // engine's lock. True when closed.
    bool queryClose();

    // Stops the coroutines, then, when the window leaves a live parent, tells
    // it and every window of its subtree that they left the window tree.
    void onDetach() override;

    // Steps the window's task root once per run of the window.
    CO_FUNC_PROTO(updateTask);

    // Calls f(handler) for each handler in list order. The list is copied first,
    // so a handler may add handlers without disturbing the walk.
    template <class F> void forEachHandler(F&& f) {
        HandlerList handlers = mHandlerList;
        for (const auto& h : handlers) f(*h);
    }

    // The windows below this one in pre-order, each with a reference, so
    // handlers called for them may change the tree.
    std::list<SPtr> collectDescendants();

    HandlerList mHandlerList;
    QorWnd* mTopLevel = nullptr; // set by the toolkit
    QorSize mSize;
    QorString mName;
    QorAxisLayout mHorizontal;
    QorAxisLayout mVertical;
    int32_t mDrawPriority = 0;

private:
    void setMargins(QorAxisLayout& axis, float first, float second);

    QorTSharedPointer<QorTask> mTaskRoot;
};
