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
#include <vector>

namespace {

using Handler = QorWnd::QorHandler;

// Writes a fixed answer to the close question.
class CloseAnswer : public Handler {
public:
    explicit CloseAnswer(bool answer) : mAnswer(answer) {}
    void onCloseQuery(QorWnd*, bool& answer) override { answer = mAnswer; }
    bool mAnswer;
};

// Records the events it hears, by window name.
class Recorder : public Handler {
public:
    explicit Recorder(std::vector<std::string>& log, std::string tag = "")
        : mLog(log), mTag(std::move(tag)) {}
    void onHandlerAdded(QorWnd* w) override { mLog.push_back(mTag + "added " + w->getName().getText()); }
    void onLayout(QorWnd* w) override { mLog.push_back(mTag + "layout " + w->getName().getText()); }
    void onResize(QorWnd* w) override { mLog.push_back(mTag + "resize " + w->getName().getText()); }
    void onWindowDetached(QorWnd* w) override { mLog.push_back(mTag + "detached " + w->getName().getText()); }
    std::vector<std::string>& mLog;
    std::string mTag;
};

std::shared_ptr<QorWnd> window(const char* name) {
    auto w = std::make_shared<QorWnd>();
    w->mName = name;
    return w;
}

} // namespace

TEST(WndHandler, BaseHandlerIgnoresEventsAndConsentsToClosing) {
    QorWnd wnd;
    ASSERT_EQ(wnd.getHandlers().size(), 1u); // the window's own handler
    EXPECT_TRUE(dynamic_cast<QorWndHandler*>(wnd.getHandlers().front().get()));

    Handler base;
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
        parent->addChild(child);
        for (bool a : c.laterAnswers) {
            if (a)
                child->addHandler(std::make_shared<Handler>());
            else
                child->addHandler(std::make_shared<CloseAnswer>(false));
        }
        EXPECT_EQ(child->queryClose(), c.closes) << c.what;
        EXPECT_EQ(parent->getChildren().size(), c.closes ? 0u : 1u) << c.what;
        EXPECT_EQ(child->mParent, c.closes ? nullptr : parent.get()) << c.what;
    }
}

TEST(WndHandler, WindowWithoutHandlersStaysOpen) {
    auto parent = window("parent");
    auto child = window("child");
    parent->addChild(child);
    child->mHandlerList.clear();
    EXPECT_FALSE(child->queryClose());
    EXPECT_EQ(parent->getChildren().size(), 1u);
}

TEST(WndHandler, ClosingTellsTheWindowAndItsDescendants) {
    std::vector<std::string> log;
    auto root = window("root"), a = window("a"), b = window("b"), c = window("c");
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    auto recorder = std::make_shared<Recorder>(log);
    for (auto* w : {root.get(), a.get(), b.get(), c.get()}) w->addHandler(recorder);
    log.clear();
    std::weak_ptr<QorWnd> watch = a;
    a.reset();
    EXPECT_TRUE(watch.lock()->queryClose());
    EXPECT_EQ(log, (std::vector<std::string>{"detached a", "detached b", "detached c"}));
    EXPECT_TRUE(watch.expired()); // the tree held the last reference
}

TEST(WndHandler, SameHandlerOnTwoWindows) {
    std::vector<std::string> log;
    auto one = window("one"), two = window("two");
    auto h = std::make_shared<Recorder>(log);
    one->addHandler(h);
    two->addHandler(h);
    EXPECT_EQ(log, (std::vector<std::string>{"added one", "added two"}));
    EXPECT_EQ(h.use_count(), 3);
    one->addHandler(h); // twice in one list: called twice per event
    log.clear();
    one->notifyUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"layout one", "layout one"}));
    one.reset();
    two.reset();
    EXPECT_EQ(h.use_count(), 1);
}

TEST(WndHandler, MarginsFloorAndLayOutTheSubtreeInPreOrder) {
    std::vector<std::string> log;
    auto top = window("top"), left = window("left"), leaf = window("leaf"), right = window("right");
    top->addChild(left);
    left->addChild(leaf);
    top->addChild(right);
    for (auto* w : {top.get(), left.get(), leaf.get(), right.get()}) {
        w->addHandler(std::make_shared<Recorder>(log, "1:"));
        w->addHandler(std::make_shared<Recorder>(log, "2:"));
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
    button.mName = "ok";
    EXPECT_EQ(button.mColor.r, QorWndButton::kDefaultColor);
    button.addHandler(std::make_shared<Recorder>(log, "1:"));
    button.addHandler(std::make_shared<Recorder>(log, "2:"));
    log.clear();
    button.setColor({QorWndButton::kDefaultColor, 0.5f, 0.25f, 1.0f});
    EXPECT_EQ(button.mColor.r, 3.4028235e38f);
    EXPECT_FLOAT_EQ(button.mColor.g, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"1:resize ok", "2:resize ok"}));
}

TEST(WndHandler, ScrollBarsShownSkipMissingBars) {
    QorWndScrollView view;
    view.mVerticalBar = std::make_shared<QorWndScrollBar>();
    view.setScrollBarsShown(true, false);
    EXPECT_FALSE(view.mVerticalBar->isShown());
    EXPECT_EQ(view.mBackgroundColor.r, QorWndScrollView::kDefaultColor);

    QorWndEdit edit;
    edit.setScrollBarsShown(false, false); // no scroll view yet: nothing to do
    EXPECT_EQ(edit.getContents(), nullptr);
    edit.mScrollView = std::make_shared<QorWndScrollView>();
    edit.mScrollView->mHorizontalBar = std::make_shared<QorWndScrollBar>();
    edit.mScrollView->mContents = std::make_shared<QorWnd>();
    edit.setScrollBarsShown(false, true);
    EXPECT_FALSE(edit.mScrollView->mHorizontalBar->isShown());
    EXPECT_EQ(edit.getContents(), edit.mScrollView->mContents.get());
    edit.enableSelectAllOnFocus();
    EXPECT_EQ(edit.mSelectAllOnFocus, 1);
}
