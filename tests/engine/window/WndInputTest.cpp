#include "engine/runtime/QorSInputEng.h"
#include "engine/window/QorWndRootHandler.h"

#include "tests/engine/window/WindowEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using InputHandler = QorWnd::QorHandler;
using PointerEvent = QorSInputEng::PointerEvent;
using KeyEvent = QorSInputEng::KeyEvent;
using TextEvent = QorSInputEng::TextEvent;
using Log = std::vector<std::string>;

// Writes "tag operation" for what a window hears; pointer operations also
// keep the local position they came with.
class InputLog : public InputHandler {
public:
    explicit InputLog(Log& log) : mLog(log) {}
    void add(QorWnd* w, const std::string& what) {
        mLog.push_back(std::string(w->getTag().getText()) + " " + what);
    }
    void pointer(QorWnd* w, const char* what, const float* local) {
        add(w, what);
        mLocal.assign(local, local + 2);
    }
    void onLButtonDown(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "ldown", l); }
    void onLButtonUp(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "lup", l); }
    void onLButtonDoubleClick(QorWnd* w, const PointerEvent&, const float* l) override {
        pointer(w, "ldbl", l);
    }
    void onLButtonDrag(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "ldrag", l); }
    void onMButtonDoubleClick(QorWnd* w, const PointerEvent&, const float* l) override {
        pointer(w, "mdbl", l);
    }
    void onRButtonDown(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "rdown", l); }
    void onRButtonUp(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "rup", l); }
    void onRButtonDoubleClick(QorWnd* w, const PointerEvent&, const float* l) override {
        pointer(w, "rdbl", l);
    }
    void onMouseMove(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "move", l); }
    void onMouseEnter(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "enter", l); }
    void onMouseLeave(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "leave", l); }
    void onMouseWheel(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "wheel", l); }
    void onDrop(QorWnd* w, const PointerEvent&, const float* l) override { pointer(w, "drop", l); }
    void onActivate(QorWnd* w) override { add(w, "activate"); }
    void onFocusGained(QorWnd* w) override { add(w, "gained"); }
    void onFocusLost(QorWnd* w) override { add(w, "lost"); }
    void onKeyDown(QorWnd* w, const KeyEvent& e) override { add(w, "key " + std::to_string(e.keyCode)); }
    void onTextInput(QorWnd* w, const TextEvent& e) override { add(w, "text " + e.text); }
    void onDeleteKey(QorWnd* w, const TextEvent&) override { add(w, "delete"); }
    void onBackspaceKey(QorWnd* w, const TextEvent&) override { add(w, "backspace"); }
    void onTextComposition(QorWnd* w, const TextEvent& e) override { add(w, "composition " + e.text); }
    void onTextCompositionEnd(QorWnd* w, const TextEvent&) override { add(w, "composition end"); }
    void onWindowDetached(QorWnd* w) override { add(w, "detached"); }

    Log& mLog;
    std::vector<float> mLocal;
};

class AcceptsFocus : public InputHandler {
public:
    void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }
};

// Runs an action when the window is pressed or hears a key.
class OnPress : public InputHandler {
public:
    explicit OnPress(std::function<void(QorWnd*)> action) : mAction(std::move(action)) {}
    void onLButtonDown(QorWnd* w, const PointerEvent&, const float*) override { mAction(w); }
    void onKeyDown(QorWnd* w, const KeyEvent&) override { mAction(w); }
    std::function<void(QorWnd*)> mAction;
};

class WndInputTest : public WindowEngines {
protected:
    void SetUp() override {
        WindowEngines::SetUp();
        mInput = QorSInputEng::create();
        mLogger = new InputLog(mLog);
        mRoot->mTag = "root";
        mRoot->addHandler(mLogger.get());
    }
    void TearDown() override {
        QorSInputEng::destroy();
        WindowEngines::TearDown();
    }
    QorWnd* window(const char* tag, float x, float y, float w, float h, QorWnd* parent = nullptr) {
        auto* wnd = new QorWnd(parent); // the tree owns it
        wnd->mTag = tag;
        wnd->setRect(x, y, w, h);
        wnd->addHandler(mLogger.get());
        mWindows->update(); // clip rectangles for the hit tests of the next frame
        return wnd;
    }
    void mouse(int32_t kind, int x, int y) {
        PointerEvent e;
        e.kind = kind;
        e.position[0] = x;
        e.position[1] = y;
        mInput->pushPointerEvent(e);
    }
    // One frame of the window engine; the log of what it told.
    Log frame() {
        mLog.clear();
        mWindows->update();
        return mLog;
    }

    QorSInputEng* mInput = nullptr;
    Log mLog;
    QorTSharedPointer<InputLog> mLogger;
};

TEST_F(WndInputTest, AClickAndADoubleClickReachTheWindowUnderTheMouse) {
    window("w", 0, 0, 100, 100);
    for (int kind : {1, 3, 2, 3}) mouse(kind, 10, 10);
    EXPECT_EQ(frame(), (Log{"w enter", "w ldown", "w activate", "w lup", "w ldbl"}));
    EXPECT_EQ(mWindows->getCapture(), nullptr);
    // Middle and right double clicks without a capture reach nobody.
    for (int kind : {5, 6, 8, 9}) mouse(kind, 10, 10);
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(mWindows->getMousePos()[0], 10.0f);
}

TEST_F(WndInputTest, ADragStaysWithTheCapturedWindowUntilRelease) {
    QorWnd* a = window("a", -200, 0, 100, 100);
    QorWnd* b = window("b", 200, 0, 100, 100);
    mouse(1, -200, 0);
    mouse(0, 200, 10);
    EXPECT_EQ(frame(), (Log{"a enter", "a ldown", "a activate", "a move", "a ldrag"}));
    EXPECT_EQ(mLogger->mLocal, (std::vector<float>{400, 10})); // a's own coordinates
    EXPECT_EQ(mWindows->getHovered(), a);
    EXPECT_EQ(mWindows->getCapture(), a);
    EXPECT_EQ(mWindows->getCaptureButton(), QorSWndEng::kCaptureLeft);
    mouse(3, 200, 10);
    EXPECT_EQ(frame(), (Log{"a lup", "a leave", "b enter"}));
    EXPECT_EQ(mWindows->getHovered(), b);
}

TEST_F(WndInputTest, PressesUnderAnotherCaptureAndUnmatchedReleasesAreIgnored) {
    window("w", 0, 0, 100, 100);
    mouse(3, 0, 0); // up without a capture
    mouse(1, 0, 0);
    mouse(7, 0, 0); // right press while the left button holds the capture
    mouse(9, 0, 0); // right release: not the capture's button
    mouse(3, 0, 0);
    EXPECT_EQ(frame(), (Log{"w enter", "w ldown", "w activate", "w lup"}));
    mouse(7, 0, 0);
    mouse(9, 0, 0);
    EXPECT_EQ(frame(), (Log{"w rdown", "w activate", "w rup"}));
    EXPECT_EQ(mWindows->getCaptureButton(), QorSWndEng::kCaptureRight);
}

TEST_F(WndInputTest, AWindowClosedByItsOwnHandlerDuringAClickIsDropped) {
    QorWnd* w = window("w", 0, 0, 100, 100);
    w->addHandler(new OnPress([](QorWnd* wnd) { wnd->queryClose(); }));
    QorTWeakPointer<QorWnd> watch(w);
    mouse(1, 0, 0);
    mouse(0, 5, 5);
    mouse(3, 5, 5);
    EXPECT_EQ(frame(), (Log{"w enter", "w ldown", "w detached", "root enter", "root move"}));
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(mWindows->getCapture(), nullptr);
    EXPECT_EQ(mWindows->getHovered(), mRoot);
}

TEST_F(WndInputTest, FocusGoesToTheRootViewOrBackToWhereItLastWasInTheWindow) {
    QorWnd* frameWnd = window("frame", 0, 0, 400, 400);
    QorWnd* edit = window("edit", -100, 0, 100, 50, frameWnd);
    edit->addHandler(new AcceptsFocus());
    QorWnd* label = window("label", 100, 0, 100, 50, frameWnd);

    mouse(1, -100, 0);
    mouse(3, -100, 0);
    frame();
    EXPECT_EQ(mWindows->getFocus(), edit);
    EXPECT_EQ(frameWnd->getLastFocus(), edit);

    mouse(1, 800, 400); // empty screen
    mouse(3, 800, 400);
    Log log = frame();
    EXPECT_EQ(mWindows->getFocus(), mRoot);
    EXPECT_NE(std::find(log.begin(), log.end(), "edit lost"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "root gained"), log.end());

    mouse(1, 100, 0);
    mouse(3, 100, 0);
    log = frame();
    EXPECT_EQ(mWindows->getFocus(), edit);
    EXPECT_EQ(log, (Log{"root leave", "label enter", "label ldown", "root lost", "edit gained",
                        "frame activate", "edit activate", "label activate", "label lup"}));
    EXPECT_EQ(label->getLastFocus(), nullptr);
}

TEST_F(WndInputTest, KeysReachTheRootViewFirstAndTheShownFocusWindowUntilItGoes) {
    QorWnd* edit = window("edit", 0, 0, 100, 50);
    edit->addHandler(new AcceptsFocus());
    mWindows->setFocus(edit);
    EXPECT_EQ(mWindows->getFocus(), edit);
    auto push = [this] {
        mInput->pushKeyEvent({0.0f, 27, 0});
        mInput->pushKeyEvent({0.0f, 28, 1});
        for (int kind : {0, 1, 2, 3, 4}) mInput->pushTextEvent({kind, "t", 0, 0});
    };
    push();
    EXPECT_EQ(frame(), (Log{"root key 27", "root key 28", "edit key 27", "edit key 28", "edit composition t",
                            "edit composition end", "edit text t", "edit delete", "edit backspace"}));

    edit->mVisible = 0;
    push();
    EXPECT_EQ(frame(), (Log{"root key 27", "root key 28"}));

    // Losing the focus at the first key stops delivery at once.
    edit->mVisible = 1;
    edit->addHandler(new OnPress([this](QorWnd*) { mWindows->setFocus(nullptr); }));
    push();
    EXPECT_EQ(frame(), (Log{"root key 27", "root key 28", "edit key 27", "edit lost"}));
    EXPECT_EQ(mWindows->getFocus(), nullptr);
}

TEST_F(WndInputTest, HitTestFindsTheLaterWindowUnlessItIsExcluded) {
    QorWnd* early = window("early", 0, 0, 100, 100);
    QorWnd* late = window("late", 20, 0, 100, 100);
    QorWnd* inner = window("inner", 0, 0, 20, 20, late);
    const float at[3] = {10, 0, 0};
    float local[3] = {};
    EXPECT_EQ(mWindows->hitTest(at, local, nullptr), inner);
    const float edge[3] = {-50, 0, 0}; // the early window's left border belongs to it
    EXPECT_EQ(mWindows->hitTest(edge, local, nullptr), early);
    EXPECT_EQ(local[0], -50.0f);
    EXPECT_EQ(mWindows->hitTest(at, local, late), early);
    EXPECT_EQ(local[0], 10.0f);
    inner->mVisible = 0;
    EXPECT_EQ(mWindows->hitTest(at, local, nullptr), late);
    const float outside[3] = {5000, 0, 0};
    EXPECT_EQ(mWindows->hitTest(outside, local, nullptr), nullptr);
    EXPECT_EQ(mWindows->hitTest(outside, local, mRoot), nullptr);
}

TEST_F(WndInputTest, InputPassedToTheParentArrivesInItsOwnCoordinates) {
    QorWnd* parent = window("parent", 100, 0, 200, 200);
    QorWnd* child = window("child", 50, 0, 50, 50, parent);
    child->mPassInputToParent = 1;
    mouse(1, 160, 0);
    Log log = frame();
    EXPECT_EQ(log, (Log{"child enter", "parent enter", "child ldown", "parent ldown", "parent activate",
                        "child activate"}));
    EXPECT_EQ(mLogger->mLocal, (std::vector<float>{60, 0})); // the parent's, heard last
    EXPECT_EQ(mWindows->getCapture(), child);
    EXPECT_EQ(mWindows->getHovered(), child);
    mouse(3, 160, 0);
    EXPECT_EQ(frame(), (Log{"child lup", "parent lup"}));
}

TEST_F(WndInputTest, AWindowLeavingTheTreeGivesUpFocusAndHover) {
    QorWnd* top = window("top", 0, 0, 200, 200);
    QorWnd* edit = window("edit", 0, 0, 50, 50, top);
    edit->addHandler(new AcceptsFocus());
    mouse(0, 0, 0);
    frame();
    mWindows->setFocus(top); // the first window of the subtree that accepts
    EXPECT_EQ(mWindows->getFocus(), edit);
    EXPECT_EQ(mWindows->getHovered(), edit);
    mLog.clear();
    EXPECT_TRUE(top->queryClose());
    EXPECT_EQ(mLog, (Log{"top detached", "edit lost", "edit detached"}));
    EXPECT_EQ(mWindows->getFocus(), nullptr);
    EXPECT_EQ(mWindows->getHovered(), nullptr);
}

TEST_F(WndInputTest, TheDockingGuideCoversItsTarget) {
    QorWnd* top = window("top", 100, 50, 300, 200);
    QorWnd* target = window("target", 10, 20, 120, 80, top);
    QorWnd* guide = mWindows->getDockingGuide();
    EXPECT_EQ(mWindows->showDockingGuide(target), 0);
    EXPECT_TRUE(guide->isShownInWorld());
    EXPECT_EQ(guide->getSize().width, 120.0f);
    EXPECT_EQ(guide->getSize().height, 80.0f);
    EXPECT_EQ(guide->getX(), 110.0f);
    EXPECT_EQ(guide->getY(), 70.0f);
    mWindows->showDockingGuide(nullptr);
    EXPECT_FALSE(guide->isShownInWorld());
}

} // namespace
