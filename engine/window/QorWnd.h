#pragma once
// A window of the in-game window toolkit. Windows are tasks: a window's parent
// and children are those of the task tree it hangs in, and its parameter block
// hangs under its parent window's, so it moves, tints and hides with it.
// Everything that happens to a window goes to its handlers
// (QorWnd::QorHandler), in the order they were added; the window itself only
// keeps geometry.
//
// Coordinates are pixels with the origin at the parent's centre and y up; a
// window's position is its local translation, its size is kept apart:
//
//     QorWnd* panel = new QorWnd(nullptr); // a child of the root view, 500 x 500 at (0, 0)
//     panel->setRect(0.0f, 0.0f, 200.0f, 100.0f);
//     QorWnd* ok = new QorWnd(panel);
//     ok->setSize(60.0f, 20.0f);
//     ok->setHorizontalAlign(QorWnd::kAlignHigh, 10.0f); // 10 from the panel's right edge
//
// The tree owns windows that nobody else holds; closing (queryClose) takes a
// window and its subtree out of it.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <list>

class QorJSONValue;
class QorSOSprite;
class QorSceneGraph;

class QorWnd : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorWnd>;
    class QorHandler;
    using HandlerList = std::list<QorTSharedPointer<QorHandler>>;

    struct QorSize {
        float width = 0.0f;
        float height = 0.0f;
    };
    // Left, bottom, right, top.
    struct QorRect {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    // Low is left or bottom, high is right or top.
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
    // The toolkit's base text size, scaled by each window's text scale.
    static constexpr float kBaseTextSize = 16.0f;

    // Null makes the window a child of the window engine's root view (no
    // parent while there is none yet). Lays it out as (0, 0, 500, 500) and
    // gives it its own QorWndHandler first.
    explicit QorWnd(QorWnd* parent = nullptr);
    ~QorWnd() override;

    // Moves the window under another parent (null: the root view) and lays
    // its subtree out again.
    void setParent(QorWnd* parent);
    // Null for the root view and for a window outside the window tree.
    QorWnd* getParentWnd() const { return mParentWnd; }
    QorWnd* getFirstChild() const;
    QorWnd* getNextSibling() const;
    // The ancestor directly below the root view (the window itself when it
    // is one); null for the root view and outside the tree.
    QorWnd* getTopLevel();

    // Tells the handler first, then appends it; the list holds one reference per entry.
    void addHandler(QorHandler* handler);
    void addHandlerFront(QorHandler* handler);
    // Drops every entry of the handler.
    void removeHandler(QorHandler* handler);
    const HandlerList& getHandlers() const { return mHandlerList; }

    // Moves the window; a new size lays its subtree out (onLayout) and then
    // tells its own handlers onResize.
    void setRect(float x, float y, float width, float height);
    void setSize(float width, float height);
    void setWidth(float width);
    void setHeight(float height);
    // Move only; nobody is told.
    void setPosition(float x, float y);
    void setX(float x);
    float getX() const;
    float getY() const;
    const QorSize& getSize() const { return mSize; }

    // Sets the axis' stretch flag, keeps the margins in whole units (floor)
    // and lays the subtree out again.
    void setHorizontalMargins(float first, float second);
    void setVerticalMargins(float first, float second);
    // Only clears the stretch flag; the axis follows its alignment from the next layout on.
    void clearHorizontalMargins() { mHorizontal.stretch = 0; }
    void clearVerticalMargins() { mVertical.stretch = 0; }
    void setHorizontalAlign(int32_t align, float offset);
    void setVerticalAlign(int32_t align, float offset);
    int32_t getHorizontalAlign() const { return mHorizontal.align; }
    float getHorizontalOffset() const { return mHorizontal.offset; }

    void setTextScale(float scale);
    float getTextSize() const { return kBaseTextSize * mTextScale; }
    void setStayOnTop(bool stayOnTop) { mStayOnTop = stayOnTop; }
    int32_t getDrawPriority() const { return mDrawPriority; }
    const QorString& getTag() const { return mTag; }
    uint64_t getWndId() const { return mWndId; }
    QorWnd* getLastFocus() const { return mLastFocus.get(); }

    // The product of the local matrices up to the top of the tree, computed
    // afresh (the cached world matrix answers once a frame).
    QorMatrix getWorldTransform() const;
    // The screen position less the window's world translation.
    void toLocal(const float screen[3], float local[3]) const;
    // The window's rectangle on the screen, from its world translation and scale.
    QorRect getScreenRect() const;
    // Visible with every ancestor whose visibility it inherits, asked now.
    bool isShownInWorld() const;

    // onLayout to the window's handlers, then to each window of its subtree in pre-order.
    void notifyUpdate();
    // Asks every handler whether the window may close (the last writer decides);
    // when it may, detaches the window with its end hook under the window
    // engine's lock. True when closed.
    bool queryClose();
    // Tells the handlers onCommand with a copy of the name.
    void notify(const QorString& name, intptr_t argument);

    // Appends the window's layout object, named by its window id, to the
    // parent value: class, tag number, position, size and its children's objects.
    virtual void writeLayout(QorJSONValue& parent);
    // Reads back position and size; a missing member reads as 0.
    virtual void readLayout(const QorJSONValue& value);

    // Links the window to a window parent's parameter block.
    void onAttach() override;
    // Stops the coroutines and unlinks the window; when it leaves a live
    // parent other than by a reordering, it and every window of its subtree
    // give up focus and hover and are told that they left the window tree.
    void onDetach() override;

    // Starts wndMain and updateTask; queues a stay-on-top window to be raised at each step.
    bool main(QorContext& coContext, Stack& coStack) override;
    // The window's own main coroutine; this one ends at once.
    CO_ARGS(wndMain, );
    virtual bool wndMain(QorContext& coContext, Stack& coStack);
    // Steps the window's task root once per run of the window.
    CO_FUNC_PROTO(updateTask);

    // Makes the task the last child of the window's task root; it runs as long as the window does.
    void addTask(QorTaskNode* task);
    QorTask* getTaskRoot() const { return mTaskRoot.get(); }

    // Calls f(handler) for each handler in list order. The list is copied first,
    // so a handler may add or remove handlers without disturbing the walk.
    template <class F> void forEachHandler(F&& f) {
        HandlerList handlers = mHandlerList;
        for (const auto& h : handlers) f(*h);
    }

    // The windows below this one in pre-order, each with a reference, so
    // handlers called for them may change the tree.
    std::list<SPtr> collectDescendants();

    QorSOSprite* getFaceSprite() const { return mFaceSprite.get(); }
    QorSceneGraph* getSceneGraph() const { return mSceneGraph.get(); }
    // The graph of the nearest window, from this one upward, that has one; null when none has.
    QorSceneGraph* findSceneGraph() const;

    QorTSharedPointer<QorSOSprite> mFaceSprite;
    QorTWeakPointer<QorWnd> mLastFocus;
    HandlerList mHandlerList;
    // Set on views: the graph their descendants draw into.
    QorTSharedPointer<QorSceneGraph> mSceneGraph;
    QorSize mSize;
    // Inherited from the parent (the screen without one); views narrow it.
    QorRect mBound;
    // The screen rectangle within mBound; hit tests use it.
    QorRect mClipRect;
    QorString mTag;
    QorAxisLayout mHorizontal;
    QorAxisLayout mVertical;
    uint8_t mStayOnTop = 0;
    float mTextScale = 1.0f;
    // The parts image of the face; empty draws no face.
    QorString mFaceName;
    float mFaceColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t mReordering = 0;
    uint8_t mRaisable = 1;
    // Pointer input told to this window is also told to its parent.
    uint8_t mPassInputToParent = 0;
    int32_t mDrawPriority = 0;

private:
    void setMargins(QorAxisLayout& axis, float first, float second);

    QorWnd* mParentWnd = nullptr;
    QorTSharedPointer<QorTask> mTaskRoot;
    // A number of this process, unique among windows: layout data name windows by it.
    uint64_t mWndId;
};
