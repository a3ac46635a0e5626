#include "engine/core/QorJSONValue.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndDockingFrame.h"
#include "engine/window/QorWndDockingGuide.h"
#include "engine/window/QorWndDockingSplitBar.h"
#include "engine/window/QorWndDockingTab.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndScrollView.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DockingTest : public ControlEngines {
protected:
    QorWndFrame* frame(const char* caption, float x = 0.0f, float y = 0.0f, float w = 200.0f,
                       float h = 150.0f) {
        auto* f = new QorWndFrame(nullptr, caption, false); // the tree owns it
        f->setRect(x, y, w, h);
        return f;
    }
    QorWndDockingTab* tab(QorWnd* parent = nullptr) {
        auto* t = new QorWndDockingTab(parent);
        t->setRect(0.0f, 0.0f, 600.0f, 400.0f);
        return t;
    }
    bool inTree(QorWnd* w) {
        for (QorWnd* up = w; up; up = up->getParentWnd())
            if (up == mRoot) return true;
        return false;
    }
    // Which frame's client view the tab shows, by caption; "?" for none or several.
    std::string shown(QorWndDockingTab* t) {
        std::string result = "?";
        int count = 0;
        for (int32_t i = 0; i < t->getWndFrameCount(); ++i) {
            QorWndFrame* f = t->getWndFrame(i);
            if (f->getClientView()->mVisible) {
                result = f->getCaption().getText();
                ++count;
            }
        }
        return count == 1 ? result : "?";
    }
    std::string order(QorWndDockingTab* t) {
        std::string result;
        for (int32_t i = 0; i < t->getWndFrameCount(); ++i)
            result += t->getWndFrame(i)->getCaption().getText();
        return result;
    }
    // Presses on the frame's caption bar and drags it by (dx, dy), releasing when `release` is set.
    void dragCaption(QorWndFrame* f, float toX, float toY, bool release = true) {
        const float x = f->getX(), y = f->getY() + f->getSize().height / 2.0f - 25.0f;
        mouse(kDown, x, y);
        frames();
        mouse(kMove, toX, toY + (y - f->getY()));
        frames();
        if (release) {
            mouse(kUp, toX, toY + (y - f->getY()));
            frames();
        }
    }
    // Drags the frame so that the mouse is released at (x, y).
    void dropAt(QorWndFrame* f, float x, float y) {
        const float px = f->getX(), py = f->getY() + f->getSize().height / 2.0f - 25.0f;
        mouse(kDown, px, py);
        mouse(kMove, x, y);
        mouse(kUp, x, y);
        frames();
    }
};

TEST_F(DockingTest, ButtonsAreLaidOutFromFourWithGapsOfSix) {
    QorWndDockingTab* t = tab();
    t->addWndFrame(frame("A"), nullptr);
    t->addWndFrame(frame("B"), nullptr);
    t->addWndFrame(frame("C"), nullptr);
    const float widths[3] = {100.0f, 80.0f, 60.0f};
    for (int32_t i = 0; i < 3; ++i) t->getTabButton(t->getWndFrame(i))->setWidth(widths[i]);
    t->layoutTabButtons();
    EXPECT_EQ(t->getTabButton(t->getWndFrame(0))->getHorizontalOffset(), 4.0f);
    EXPECT_EQ(t->getTabButton(t->getWndFrame(1))->getHorizontalOffset(), 110.0f);
    EXPECT_EQ(t->getTabButton(t->getWndFrame(2))->getHorizontalOffset(), 196.0f);
    EXPECT_EQ(t->getTabStrip()->mContentWidth, 262.0f);
    frames();
    // The indicator goes before the first button whose centre lies right of x, else after the last.
    QorWndButton* second = t->getTabButton(t->getWndFrame(1));
    EXPECT_EQ(t->findInsertPos(second->getX() - 1.0f), t->getWndFrame(1));
    EXPECT_EQ(t->getInsertIndicator()->getX(), second->getX() - 43.0f);
    QorWndButton* last = t->getTabButton(t->getWndFrame(2));
    EXPECT_EQ(t->findInsertPos(last->getX() + 1.0f), nullptr);
    EXPECT_EQ(t->getInsertIndicator()->getX(), last->getX() + 33.0f);
}

TEST_F(DockingTest, TheStripScrollsAButtonIntoViewAndTheArrowsScrollTowardTheirSide) {
    QorWndDockingTab* t = tab();
    t->setRect(0.0f, 0.0f, 232.0f, 300.0f); // a strip 200 wide
    frames();
    QorWndFrame* a = frame("A");
    t->addWndFrame(a, nullptr);
    QorWndFrame* b = frame("B");
    t->addWndFrame(b, nullptr);
    for (QorWndFrame* f : {a, b}) t->getTabButton(f)->setWidth(150.0f);
    t->layoutTabButtons(); // content 4 + 156 + 156 = 316
    frames();
    t->scrollToWndFrame(b);
    // B's right edge (4 + 156 + 150 = 310) at the view's right edge.
    EXPECT_EQ(t->getStripScroll(), 110.0f);
    t->scrollToWndFrame(a);
    EXPECT_EQ(t->getStripScroll(), 4.0f);
    t->setScrollSpeed(-16.0f); // as the right arrow does
    frames(2);
    EXPECT_EQ(t->getStripScroll(), 36.0f);
    t->setScrollSpeed(16.0f);
    frames();
    EXPECT_EQ(t->getStripScroll(), 20.0f);
}

TEST_F(DockingTest, DockingLendsTheClientViewAndRemovingGivesItBack) {
    QorWndDockingTab* t = tab();
    QorWndFrame* a = frame("A");
    QorWndView* client = a->getClientView();
    t->addWndFrame(a, nullptr);
    EXPECT_EQ(client->getParentWnd(), t);
    EXPECT_FALSE(a->mVisible);
    EXPECT_EQ(a->getHandlers().front().get(), t->mTabEntries.front().frameHandler.get());
    QorWndButton* button = t->getTabButton(a);
    EXPECT_STREQ(button->mCaption.getText(), "A");
    EXPECT_EQ(button->getSize().height, 20.0f);
    EXPECT_FLOAT_EQ(button->mButtonColor.g, 0.476f);

    std::vector<QorWnd*> told;
    struct Listen : QorWnd::QorHandler {
        explicit Listen(std::vector<QorWnd*>& log) : mLog(log) {}
        void onDock(QorWnd* w, QorWndDockingTab*, QorWnd*) override { mLog.push_back(w); }
        std::vector<QorWnd*>& mLog;
    };
    t->addHandler(new Listen(told));
    mRoot->addHandler(new Listen(told));
    t->removeWndFrame(a);
    EXPECT_EQ(client->getParentWnd(), a->getContents());
    EXPECT_TRUE(client->mVisible);
    EXPECT_TRUE(a->mVisible);
    EXPECT_EQ(t->getWndFrameCount(), 0);
    for (const auto& h : a->getHandlers())
        EXPECT_EQ(dynamic_cast<QorWndDockingTab::QorWndFrameHandler*>(h.get()), nullptr);
    EXPECT_EQ(told, (std::vector<QorWnd*>{t, mRoot}));
    t->removeWndFrame(a); // not held: nothing
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(DockingTest, RemovingSelectsTheEarlierFrameOrTheNewFirst) {
    QorWndDockingTab* t = tab();
    QorWndFrame* a = frame("A");
    QorWndFrame* b = frame("B");
    QorWndFrame* c = frame("C");
    for (QorWndFrame* f : {a, b, c}) t->addWndFrame(f, nullptr);
    EXPECT_EQ(shown(t), "C");
    t->removeWndFrame(b);
    EXPECT_EQ(shown(t), "A");
    t->addWndFrame(b, c);
    EXPECT_EQ(order(t), "ABC");
    t->selectWndFrame(c);
    t->removeWndFrame(a);
    EXPECT_EQ(shown(t), "B");
    EXPECT_FLOAT_EQ(t->getTabButton(c)->mButtonColor.r, QorWndButton::kDefaultColor);
}

TEST_F(DockingTest, ClosingATabbedFrameTakesItOutOfTheTab) {
    QorWndDockingTab* t = tab();
    QorWndFrame* a = frame("A");
    QorWndFrame* b = frame("B");
    t->addWndFrame(a, nullptr);
    t->addWndFrame(b, nullptr);
    QorWnd::SPtr hold(a);
    EXPECT_TRUE(a->queryClose());
    EXPECT_EQ(order(t), "B");
    EXPECT_FALSE(inTree(a));
    EXPECT_EQ(a->getClientView()->getParentWnd(), a->getContents());
}

TEST_F(DockingTest, SetFocusShowsADockedFrameInItsTabAndFocusesItsClientView) {
    QorWndDockingTab* t = tab();
    QorWndFrame* a = frame("A");
    auto* inside = new QorWndButton(a->getClientView(), "OK");
    t->addWndFrame(a, nullptr);
    t->addWndFrame(frame("B"), nullptr);
    frames();
    mWindows->setFocus(a);
    EXPECT_EQ(shown(t), "A");
    // Not the tab strip's buttons, which come first in the tab.
    EXPECT_EQ(mWindows->getFocus(), inside);
}

TEST_F(DockingTest, AnEmptyTabEndsItsDockingFrame) {
    auto* dock = new QorWndDockingFrame(nullptr, false);
    EXPECT_TRUE(dock->mDockable);
    EXPECT_FALSE(dock->getCloseButton()->mVisible);
    EXPECT_STREQ(dock->getCaption().getText(), "ドッキングフレーム");
    QorWndDockingTab* t = tab(dock->getClientView());
    QorWndFrame* a = frame("A");
    t->addWndFrame(a, nullptr);
    QorTWeakPointer<QorWnd> alive(dock);
    t->removeWndFrame(a);
    frames();
    EXPECT_EQ(alive.get(), nullptr);
    EXPECT_TRUE(inTree(a));
}

TEST_F(DockingTest, AClosedDockingFrameGivesItsFramesBack) {
    auto* dock = new QorWndDockingFrame(nullptr, false);
    QorWndDockingTab* t = tab(dock->getClientView());
    QorWndFrame* a = frame("A");
    QorWndFrame* b = frame("B");
    t->addWndFrame(a, nullptr);
    t->addWndFrame(b, nullptr);
    QorWnd::SPtr hold(dock);
    EXPECT_TRUE(dock->queryClose());
    frames();
    for (QorWndFrame* f : {a, b}) {
        EXPECT_TRUE(f->mVisible);
        EXPECT_EQ(f->getClientView()->getParentWnd(), f->getContents());
        f->setRect(0.0f, 0.0f, 300.0f, 200.0f);
        EXPECT_EQ(f->getClientView()->getSize().width, 300.0f - 26.0f);
    }
}

TEST_F(DockingTest, AnEmptyTabInASplitBarLeavesItsOtherSideInItsPlace) {
    QorWnd* place = new QorWnd(nullptr);
    place->setRect(0.0f, 0.0f, 800.0f, 600.0f);
    QorWndDockingTab* left = tab();
    QorWndDockingTab* right = tab();
    auto* bar = new QorWndDockingSplitBar(place, left, right, QorWndSplitBar::kVertical);
    bar->setHorizontalMargins(10.0f, 20.0f);
    bar->setVerticalMargins(30.0f, 40.0f);
    QorWndFrame* a = frame("A");
    QorWndFrame* b = frame("B");
    left->addWndFrame(a, nullptr);
    right->addWndFrame(b, nullptr);
    QorTWeakPointer<QorWnd> alive(bar);
    right->removeWndFrame(b);
    EXPECT_EQ(left->getParentWnd(), place);
    EXPECT_EQ(left->mHorizontal.margins[0], 10.0f);
    EXPECT_EQ(left->mHorizontal.margins[1], 20.0f);
    EXPECT_EQ(left->mVertical.margins[0], 30.0f);
    EXPECT_EQ(left->mVertical.margins[1], 40.0f);
    frames();
    EXPECT_EQ(alive.get(), nullptr);
    EXPECT_EQ(order(left), "A");

    // Nested: the survivor takes the collapsed bar's slot in the outer bar.
    QorWndDockingTab* inner0 = tab();
    QorWndDockingTab* inner1 = tab();
    auto* inner = new QorWndDockingSplitBar(nullptr, inner0, inner1, QorWndSplitBar::kHorizontal);
    auto* outer = new QorWndDockingSplitBar(place, left, inner, QorWndSplitBar::kVertical);
    inner0->addWndFrame(frame("C"), nullptr);
    QorWndFrame* d = frame("D");
    inner1->addWndFrame(d, nullptr);
    inner1->removeWndFrame(d);
    EXPECT_EQ(outer->getWindow1(), inner0);
    EXPECT_EQ(inner0->getParentWnd(), outer);
    EXPECT_EQ(outer->getWindow0(), left);
}

TEST_F(DockingTest, ATabButtonDraggedSidewaysReordersAndDraggedOffTearsTheFrameOff) {
    QorWndDockingTab* t = tab();
    QorWndFrame* a = frame("A");
    QorWndFrame* b = frame("B");
    QorWndFrame* c = frame("C");
    for (QorWndFrame* f : {a, b, c}) t->addWndFrame(f, nullptr);
    frames(2);
    auto centre = [&](QorWndFrame* f) {
        const QorWnd::QorRect r = t->getTabButton(f)->getScreenRect();
        return std::pair<float, float>{(r.left + r.right) / 2.0f, (r.bottom + r.top) / 2.0f};
    };
    // A behind C: press on A, drag past C's centre, release.
    auto [ax, ay] = centre(a);
    const float cx = centre(c).first;
    mouse(kDown, ax - 20.0f, ay);
    frames();
    mouse(kMove, cx + 5.0f, ay);
    frames();
    EXPECT_TRUE(t->getInsertIndicator()->mVisible);
    EXPECT_EQ(order(t), "ABC");
    mouse(kUp, cx + 5.0f, ay);
    frames(2);
    EXPECT_FALSE(t->getInsertIndicator()->mVisible);
    EXPECT_EQ(order(t), "BCA");

    // B dragged up by more than the strip's height: it leaves the tab and floats on top.
    auto [bx, by] = centre(b);
    mouse(kDown, bx, by);
    frames();
    mouse(kMove, bx + 30.0f, by + 20.0f);
    frames();
    EXPECT_EQ(order(t), "BCA");
    mouse(kMove, bx + 30.0f, by + 40.0f);
    frames();
    EXPECT_EQ(order(t), "CA");
    EXPECT_TRUE(b->mVisible);
    EXPECT_EQ(b->mModColor.a, 0.0f);
    EXPECT_EQ(b->getClientView()->getParentWnd(), b->getContents());
    EXPECT_EQ(mRoot->getChildList().back().get(), static_cast<QorTaskNode*>(b));
    mouse(kUp, bx + 30.0f, by + 40.0f);
    frames();
    EXPECT_EQ(order(t), "CA");

    // Moved by its caption, the torn-off frame is opaque again.
    dragCaption(b, b->getX() + 10.0f, b->getY());
    EXPECT_EQ(b->mModColor.a, 1.0f);
}

TEST_F(DockingTest, TheGuideZoneFollowsThePointerOffset) {
    auto* guide = dynamic_cast<QorWndDockingGuide*>(mWindows->getDockingGuide());
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->mVisible);
    struct Case {
        float x, y;
        int32_t zone;
    };
    for (const Case& c :
         {Case{-64, 0, 2}, Case{0, 30, 0}, Case{0, 64, 5}, Case{0, 0, 1}, Case{22, -18, 1}, Case{64, 0, 3},
          Case{0, -64, 4}, Case{-86, 18, 2}, Case{-87, 0, 0}, Case{23, 64, 0}}) {
        guide->mMouseOffset[0] = c.x;
        guide->mMouseOffset[1] = c.y;
        EXPECT_EQ(guide->getDropZone(), c.zone) << c.x << "," << c.y;
    }
    // It never takes the mouse.
    QorWndDockingTab* t = tab();
    frames();
    mouse(kMove, 0.0f, 0.0f);
    frames();
    EXPECT_EQ(mWindows->showDockingGuide(t), 1);
    frames();
    const float at[3] = {0.0f, 0.0f, 0.0f};
    EXPECT_NE(mWindows->hitTest(at, nullptr, nullptr), guide);
    EXPECT_EQ(guide->getSize().width, 600.0f);
    EXPECT_TRUE(guide->mVisible);
    mWindows->showDockingGuide(nullptr);
    EXPECT_FALSE(guide->mVisible);
}

TEST_F(DockingTest, TheGuideMeasuresThePointerFromANestedTargetsWorldCentre) {
    QorWndFrame* g = frame("G", 200.0f, 0.0f, 300.0f, 300.0f);
    g->mDockTarget = true;
    QorWndFrame* f = frame("F", -300.0f, 0.0f, 200.0f, 150.0f);
    f->mDockable = true;
    frames();
    dropAt(f, 200.0f, 64.0f);
    frames();
    auto* split = dynamic_cast<QorWndDockingSplitBar*>(f->getClientView()->getParentWnd()->getParentWnd());
    ASSERT_NE(split, nullptr);
    auto* top = dynamic_cast<QorWndDockingTab*>(split->getWindow1());
    ASSERT_NE(top, nullptr);
    const QorMatrix world = top->getWorldTransform();
    const float cx = world.get(3, 0), cy = world.get(3, 1);
    ASSERT_NE(cx, top->getX()); // nested: its world centre is not its own position

    QorWndFrame* h = frame("H", -300.0f, -200.0f, 200.0f, 150.0f);
    h->mDockable = true;
    frames();
    mouse(kDown, h->getX(), h->getY() + 50.0f);
    mouse(kMove, cx - 64.0f, cy);
    frames();
    auto* guide = dynamic_cast<QorWndDockingGuide*>(mWindows->getDockingGuide());
    ASSERT_TRUE(guide->mVisible);
    EXPECT_NEAR(guide->mMouseOffset[0], -64.0f, 1.0f);
    EXPECT_NEAR(guide->mMouseOffset[1], 0.0f, 1.0f);
    EXPECT_EQ(guide->getDropZone(), QorWndDockingGuide::kZoneLeft);
    EXPECT_EQ(guide->getX(), cx);
    EXPECT_EQ(guide->getY(), cy);
    EXPECT_EQ(guide->getSize().width, top->getSize().width);
    mouse(kUp, cx - 64.0f, cy);
    frames();
    auto* inner = dynamic_cast<QorWndDockingSplitBar*>(split->getWindow1());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getDirection(), QorWndSplitBar::kVertical);
    EXPECT_EQ(order(dynamic_cast<QorWndDockingTab*>(inner->getWindow0())), "H");
    EXPECT_EQ(inner->getWindow1(), top);
}

TEST_F(DockingTest, TheLayoutListsTheFramesInTabOrder) {
    QorWndDockingTab* t = tab();
    QorWndFrame* a = frame("A");
    QorWndFrame* b = frame("B");
    b->mNodeType = 7;
    t->addWndFrame(a, nullptr);
    t->addWndFrame(b, a);
    QorJSONValue::SPtr out(new QorJSONValue());
    t->writeLayout(*out);
    const QorJSONValue* list = out->getChildList().front()->getChild("wndList");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names, ids;
    for (const auto& item : list->getChildList()) {
        names.push_back(item->getName().getText());
        ids.push_back(item->getChild("wndId")->getValue().getText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(ids, (std::vector<std::string>{std::to_string(b->getWndId()), std::to_string(a->getWndId())}));
    EXPECT_EQ(list->getChildList().front()->getChild("tagId")->getValue().getInt(), 7);

    // The frame's own layout object is named by the same number.
    QorJSONValue::SPtr own(new QorJSONValue());
    b->writeLayout(*own);
    EXPECT_EQ(std::string(own->getChildList().front()->getName().getText()), ids[0]);
}

TEST_F(DockingTest, ADockableFrameDroppedOnATabsCentreJoinsItWithItsOldSize) {
    QorWndDockingTab* t = tab();
    t->setRect(200.0f, 0.0f, 300.0f, 300.0f);
    t->addWndFrame(frame("A"), nullptr);
    QorWndFrame* f = frame("F", -300.0f, 0.0f, 200.0f, 150.0f);
    f->mDockable = true;
    frames();
    const float px = f->getX(), py = f->getY() + 50.0f;
    mouse(kDown, px, py);
    mouse(kMove, 200.0f, 0.0f);
    frames();
    QorWnd* guide = mWindows->getDockingGuide();
    EXPECT_TRUE(guide->mVisible);
    EXPECT_EQ(guide->getX(), 200.0f);
    EXPECT_EQ(guide->getSize().width, 300.0f);
    mouse(kUp, 200.0f, 0.0f);
    frames();
    EXPECT_FALSE(guide->mVisible);
    EXPECT_EQ(order(t), "AF");
    EXPECT_EQ(f->getX(), -300.0f);
    EXPECT_EQ(f->getSize().width, 200.0f);
    EXPECT_EQ(f->getSize().height, 150.0f);
}

TEST_F(DockingTest, ADropLeftOfATabInASplitBarSplitsThatSlot) {
    QorWnd* place = new QorWnd(nullptr);
    place->setRect(0.0f, 0.0f, 800.0f, 400.0f);
    QorWndDockingTab* left = tab();
    QorWndDockingTab* right = tab();
    auto* bar = new QorWndDockingSplitBar(place, left, right, QorWndSplitBar::kVertical);
    bar->setHorizontalMargins(0.0f, 0.0f);
    bar->setVerticalMargins(0.0f, 0.0f);
    left->addWndFrame(frame("A"), nullptr);
    right->addWndFrame(frame("B"), nullptr);
    QorWndFrame* f = frame("F", 0.0f, 250.0f, 200.0f, 150.0f);
    f->mDockable = true;
    frames();
    const float margins[4] = {left->mHorizontal.margins[0], left->mHorizontal.margins[1],
                              left->mVertical.margins[0], left->mVertical.margins[1]};
    dropAt(f, left->getX() - 64.0f, left->getY());
    auto* split = dynamic_cast<QorWndDockingSplitBar*>(bar->getWindow0());
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->getDirection(), QorWndSplitBar::kVertical);
    EXPECT_EQ(split->getWindow1(), left);
    auto* added = dynamic_cast<QorWndDockingTab*>(split->getWindow0());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(order(added), "F");
    EXPECT_EQ(order(left), "A");
    EXPECT_EQ(split->mHorizontal.margins[0], margins[0]);
    EXPECT_EQ(split->mHorizontal.margins[1], margins[1]);
    EXPECT_EQ(split->mVertical.margins[0], margins[2]);
    EXPECT_EQ(split->mVertical.margins[1], margins[3]);
    EXPECT_EQ(bar->getWindow1(), right);
}

TEST_F(DockingTest, AFrameThatIsNoTargetTakesNoDropAndAFixedFrameShowsNoGuide) {
    QorWndFrame* plain = frame("G", 200.0f, 0.0f, 300.0f, 300.0f);
    QorWndFrame* f = frame("F", -300.0f, 0.0f, 200.0f, 150.0f);
    f->mDockable = true;
    frames();
    const size_t before = mRoot->getChildList().size();
    dropAt(f, 200.0f, 0.0f);
    EXPECT_TRUE(plain->mVisible);
    EXPECT_TRUE(f->mVisible);
    EXPECT_EQ(mRoot->getChildList().size(), before);
    EXPECT_EQ(f->getX(), 200.0f - f->getSize().width / 2.0f + 100.0f);

    // Not dockable: the guide stays hidden even over a docking target.
    plain->mDockTarget = true;
    QorWndFrame* fixed = frame("H", -300.0f, 0.0f, 200.0f, 150.0f);
    frames();
    mouse(kDown, fixed->getX(), fixed->getY() + 50.0f);
    mouse(kMove, 200.0f, 0.0f);
    frames();
    EXPECT_FALSE(mWindows->getDockingGuide()->mVisible);
    mouse(kUp, 200.0f, 0.0f);
    frames();
    EXPECT_TRUE(fixed->mVisible);
    EXPECT_TRUE(plain->mVisible);
}

TEST_F(DockingTest, ADropAboveADockingTargetMakesADockingFrameSplitAcross) {
    QorWndFrame* g = frame("G", 200.0f, 0.0f, 300.0f, 300.0f);
    g->mDockTarget = true;
    QorWndFrame* f = frame("F", -300.0f, 0.0f, 200.0f, 150.0f);
    f->mDockable = true;
    frames();
    dropAt(f, 200.0f, 64.0f);
    QorWndDockingFrame* dock = nullptr;
    for (QorWnd* w = mRoot->getFirstChild(); w; w = w->getNextSibling())
        if (auto* d = dynamic_cast<QorWndDockingFrame*>(w)) dock = d;
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->getX(), 200.0f);
    EXPECT_EQ(dock->getSize().width, 300.0f);
    auto* split = dynamic_cast<QorWndDockingSplitBar*>(dock->getClientView()->getFirstChild());
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->getDirection(), QorWndSplitBar::kHorizontal);
    EXPECT_EQ(order(dynamic_cast<QorWndDockingTab*>(split->getWindow0())), "G");
    EXPECT_EQ(order(dynamic_cast<QorWndDockingTab*>(split->getWindow1())), "F");
    EXPECT_FALSE(g->mVisible);
    EXPECT_FALSE(f->mVisible);

    // The docking frame dropped on a tab hands its frames over and ends.
    QorWndDockingTab* t = tab();
    t->setRect(-250.0f, 0.0f, 300.0f, 300.0f);
    t->addWndFrame(frame("A"), nullptr);
    frames();
    QorTWeakPointer<QorWnd> alive(dock);
    dropAt(dock, -250.0f, 0.0f);
    EXPECT_EQ(order(t), "AGF");
    frames();
    EXPECT_EQ(alive.get(), nullptr);
}

} // namespace
