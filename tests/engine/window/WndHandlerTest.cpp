#include "engine/core/QorSync.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndHandler.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndScrollBar.h"
#include "engine/window/QorWndScrollView.h"
#include "engine/window/QorWndTreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using BaseHandler = QorWnd::QorHandler;

// Writes a fixed answer to the close question.
class CloseAnswer : public BaseHandler {
public:
    explicit CloseAnswer(bool answer) : mAnswer(answer) {}
    void onCloseQuery(QorWnd*, bool& answer) override { answer = mAnswer; }
    bool mAnswer;
};

// Records the events it hears, by window name.
class Recorder : public BaseHandler {
public:
    explicit Recorder(std::vector<std::string>& log, std::string tag = "")
        : mLog(log), mTag(std::move(tag)) {}
    void onHandlerAdded(QorWnd* w) override { mLog.push_back(mTag + "added " + w->getTag().getText()); }
    void onLayout(QorWnd* w) override { mLog.push_back(mTag + "layout " + w->getTag().getText()); }
    void onResize(QorWnd* w) override { mLog.push_back(mTag + "resize " + w->getTag().getText()); }
    void onWindowDetached(QorWnd* w) override { mLog.push_back(mTag + "detached " + w->getTag().getText()); }
    std::vector<std::string>& mLog;
    std::string mTag;
};

QorWnd::SPtr window(const char* name) {
    QorWnd::SPtr w(new QorWnd());
    w->mTag = name;
    return w;
}

// Counts its steps; finishes after `steps` of them when that is not 0.
class CountingTask : public QorTaskNode {
public:
    explicit CountingTask(int steps = 0) : mSteps(steps) {}
    bool update() override { return ++mCount == mSteps; }
    int mCount = 0;
    int mSteps;
};

} // namespace

TEST(WndHandler, BaseHandlerIgnoresEventsAndConsentsToClosing) {
    QorWnd wnd;
    ASSERT_EQ(wnd.getHandlers().size(), 1u); // the window's own handler
    EXPECT_TRUE(dynamic_cast<QorWndHandler*>(wnd.getHandlers().front().get()));

    BaseHandler base;
    QorWnd other;
    QorWnd* found = &other;
    base.hitTest(&wnd, 1.0f, 2.0f, 0, found);
    EXPECT_EQ(found, &other);
    bool focus = false;
    base.onFocusQuery(&wnd, focus);
    EXPECT_FALSE(focus);
    QorWndTreeView::QorMoveInfo move;
    base.onItemMove(&wnd, move);
    EXPECT_TRUE(move.permission);
    bool close = false;
    base.onCloseQuery(&wnd, close);
    EXPECT_TRUE(close);
}

TEST(WndHandler, LastCloseAnswerDecides) {
    struct Case {
        const char* what;
        std::vector<bool> laterAnswers; // after the window's own handler
        bool closes;
    } cases[] = {
        {"own handler alone", {}, true},
        {"a later handler refuses", {false}, false},
        {"a base handler after the refusal", {false, true}, true},
        {"refusal after consent", {true, false}, false},
    };
    for (const Case& c : cases) {
        auto parent = window("parent");
        auto child = window("child");
        parent->addChild(child.get());
        for (bool a : c.laterAnswers) {
            if (a)
                child->addHandler(new BaseHandler());
            else
                child->addHandler(new CloseAnswer(false));
        }
        EXPECT_EQ(child->queryClose(), c.closes) << c.what;
        EXPECT_EQ(parent->getChildList().size(), c.closes ? 0u : 1u) << c.what;
        EXPECT_EQ(child->getParentWnd(), c.closes ? nullptr : parent.get()) << c.what;
    }
}

TEST(WndHandler, WindowWithoutHandlersStaysOpen) {
    auto parent = window("parent");
    auto child = window("child");
    parent->addChild(child.get());
    child->mHandlerList.clear();
    EXPECT_FALSE(child->queryClose());
    EXPECT_EQ(parent->getChildList().size(), 1u);
}

TEST(WndHandler, ClosingTellsTheWindowAndItsDescendants) {
    std::vector<std::string> log;
    auto root = window("root"), a = window("a"), b = window("b"), c = window("c");
    root->addChild(a.get());
    a->addChild(b.get());
    b->addChild(c.get());
    BaseHandler::SPtr recorder(new Recorder(log));
    for (auto* w : {root.get(), a.get(), b.get(), c.get()}) w->addHandler(recorder.get());
    log.clear();
    QorTWeakPointer<QorWnd> watch(a.get());
    a.reset();
    // The window engine's lock is held while the window leaves the tree.
    struct LockProbe : BaseHandler {
        void onWindowDetached(QorWnd*) override {
            std::thread([this] {
                QorCriticalSection& lock = QorSWndEng::getLock();
                mFreeElsewhere = lock.tryEnter();
                if (mFreeElsewhere) lock.leave();
            }).join();
        }
        bool mFreeElsewhere = true;
    };
    QorTSharedPointer<LockProbe> probe(new LockProbe());
    watch.get()->addHandler(probe.get());
    log.clear();
    EXPECT_TRUE(watch.get()->queryClose());
    EXPECT_EQ(log, (std::vector<std::string>{"detached a", "detached b", "detached c"}));
    EXPECT_FALSE(probe->mFreeElsewhere);
    EXPECT_TRUE(watch.isNull()); // the tree held the last reference
    EXPECT_EQ(root->getLast(), root.get());
}

TEST(WndHandler, SameHandlerOnTwoWindows) {
    std::vector<std::string> log;
    auto one = window("one"), two = window("two");
    BaseHandler::SPtr h(new Recorder(log));
    one->addHandler(h.get());
    two->addHandler(h.get());
    EXPECT_EQ(log, (std::vector<std::string>{"added one", "added two"}));
    EXPECT_EQ(h->getRefCount(), 3);
    one->addHandler(h.get()); // twice in one list: called twice per event
    log.clear();
    one->notifyUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"layout one", "layout one"}));
    one.reset();
    two.reset();
    EXPECT_EQ(h->getRefCount(), 1);

    // A handler that nobody else holds lives as long as the list entry.
    QorTWeakPointer<BaseHandler> lone(new Recorder(log));
    auto three = window("three");
    three->addHandler(lone.get());
    EXPECT_EQ(lone.get()->getRefCount(), 1);
    three.reset();
    EXPECT_TRUE(lone.isNull());
}

TEST(WndHandler, MarginsFloorAndLayOutTheSubtreeInPreOrder) {
    std::vector<std::string> log;
    auto top = window("top"), left = window("left"), leaf = window("leaf"), right = window("right");
    top->addChild(left.get());
    left->addChild(leaf.get());
    top->addChild(right.get());
    for (auto* w : {top.get(), left.get(), leaf.get(), right.get()}) {
        w->addHandler(new Recorder(log, "1:"));
        w->addHandler(new Recorder(log, "2:"));
    }
    log.clear();
    top->setHorizontalMargins(10.7f, 3.2f);
    EXPECT_EQ(top->mHorizontal.stretch, 1);
    EXPECT_FLOAT_EQ(top->mHorizontal.margins[0], 10.0f);
    EXPECT_FLOAT_EQ(top->mHorizontal.margins[1], 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"1:layout top", "2:layout top", "1:layout left", "2:layout left",
                                             "1:layout leaf", "2:layout leaf", "1:layout right",
                                             "2:layout right"}));

    left->setVerticalMargins(-0.5f, 2.0f);
    EXPECT_FLOAT_EQ(left->mVertical.margins[0], -1.0f);
    log.clear();
    top->clearHorizontalMargins();
    left->clearVerticalMargins();
    EXPECT_EQ(top->mHorizontal.stretch, 0);
    EXPECT_EQ(left->mVertical.stretch, 0);
    EXPECT_FLOAT_EQ(top->mHorizontal.margins[0], 10.0f); // margins kept, only the flag goes
    EXPECT_TRUE(log.empty());                            // and no layout pass
}

TEST(WndHandler, ButtonColourRebuildsThroughEveryHandler) {
    std::vector<std::string> log;
    QorWndButton button;
    button.mTag = "ok";
    EXPECT_EQ(button.mButtonColor.r, QorWndButton::kDefaultColor);
    button.addHandler(new Recorder(log, "1:"));
    button.addHandler(new Recorder(log, "2:"));
    log.clear();
    button.setColor({QorWndButton::kDefaultColor, 0.5f, 0.25f, 1.0f});
    EXPECT_EQ(button.mButtonColor.r, 3.4028235e38f);
    EXPECT_FLOAT_EQ(button.mButtonColor.g, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"1:resize ok", "2:resize ok"}));
}

TEST(WndHandler, ScrollBarsShownSkipMissingBars) {
    QorTSharedPointer<QorWndScrollView> view(new QorWndScrollView(nullptr, true, false));
    view->setScrollBarsShown(false, true); // no vertical bar: skipped
    EXPECT_FALSE(view->mHorizontalBar->isShown());
    EXPECT_EQ(view->mBackgroundColor.r, QorWndScrollView::kDefaultColor);

    QorWndEdit edit;
    edit.setScrollBarsShown(false, true);
    EXPECT_FALSE(edit.mScrollView->mHorizontalBar->isShown());
    EXPECT_TRUE(edit.mScrollView->mVerticalBar->isShown());
    EXPECT_EQ(edit.getContents(), edit.mScrollView->mContents);
    edit.enableSelectAllOnFocus();
    EXPECT_EQ(edit.mSelectAllOnFocus, 1);
}

TEST(WndHandler, LayoutFollowsTheTaskTreeThroughOtherTasks) {
    // Windows under a plain task still belong to the subtree, in ring order:
    // a child attached first comes before its older siblings.
    std::vector<std::string> log;
    auto top = window("top"), a = window("a"), b = window("b"), first = window("first");
    QorTaskNode::SPtr group(new CountingTask());
    top->addChild(group.get());
    group->addChild(a.get());
    top->addChild(b.get());
    top->addChildFirst(first.get());
    QorTaskNode::SPtr outside(new QorTaskNode());
    outside->addChild(window("outside").get());
    for (auto* w : {top.get(), a.get(), b.get(), first.get()}) w->addHandler(new Recorder(log));
    log.clear();
    top->notifyUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"layout top", "layout first", "layout a", "layout b"}));
    log.clear();
    a->notifyUpdate(); // a leaf: only itself, not what follows it in the ring
    EXPECT_EQ(log, (std::vector<std::string>{"layout a"}));
}

TEST(WndHandler, WindowStepsItsOwnTasksWhileItRuns) {
    QorTSharedPointer<QorTask> root(new QorTask()); // a bare task never finishes
    auto wnd = window("w");
    root->addChild(wnd.get());
    auto* forever = new CountingTask();
    auto* twice = new CountingTask(2);
    QorTaskNode::SPtr holdTwice(twice);
    wnd->addTask(forever);
    wnd->addTask(twice);
    EXPECT_EQ(wnd->getTaskRoot()->getChildList().size(), 2u);
    EXPECT_EQ(wnd->getParent(), root.get()); // tasks go under the window's root, not the window

    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(root->updateTree());
    EXPECT_EQ(forever->mCount, 3);
    EXPECT_EQ(twice->mCount, 2);
    EXPECT_EQ(twice->getParent(), nullptr); // finished and left

    // Closed, the window stops its coroutines: its tasks no longer run, but stay until it goes.
    QorTWeakPointer<QorTaskNode> watch(forever);
    EXPECT_TRUE(wnd->queryClose());
    EXPECT_EQ(wnd->getParent(), nullptr);
    wnd->update();
    EXPECT_EQ(forever->mCount, 3);
    EXPECT_FALSE(watch.isNull());
    wnd.reset();
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(root->updateTree());
}
