#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/window/QorWndScrollBar.h"
#include "engine/window/QorWndScrollView.h"

#include "tests/engine/window/ControlInput.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes what a window tells its handlers about scrolling.
class ScrollLog : public QorWnd::QorHandler {
public:
    explicit ScrollLog(Log& log) : mLog(log) {}
    void onScroll(QorWnd* w) override { mLog.push_back(std::string(w->getTag().getText()) + " scroll"); }
    void onViewScroll(QorWnd* w) override { mLog.push_back(std::string(w->getTag().getText()) + " view"); }
    Log& mLog;
};

class WndScrollTest : public ControlInput {
protected:
    // A horizontal bar of the length at the screen's centre.
    QorWndScrollBar* bar(float length, float content, int32_t direction = QorWndScrollBar::kHorizontal) {
        auto* b = new QorWndScrollBar(nullptr, direction); // the tree owns it
        b->mTag = "bar";
        if (direction == QorWndScrollBar::kHorizontal)
            b->setRect(0.0f, 0.0f, length, 20.0f);
        else
            b->setRect(0.0f, 0.0f, 20.0f, length);
        b->setContentSize(content);
        b->addHandler(new ScrollLog(mLog));
        frame(); // clip rectangles for the hit tests
        return b;
    }
    QorWndScrollView* view(float width, float height, bool verticalBar) {
        auto* v = new QorWndScrollView(nullptr, true, verticalBar);
        v->mTag = "view";
        v->setRect(0.0f, 0.0f, width, height);
        v->addHandler(new ScrollLog(mLog));
        return v;
    }

    Log mLog;
};

TEST_F(WndScrollTest, TheKnobShowsTheVisiblePartAndTheBarHidesWhenNothingScrolls) {
    struct Case {
        float content;
        bool shown;
        float knob;
        bool visible;
    };
    for (const Case& c : {Case{1000, true, 50, true}, Case{400, true, 100, true}, Case{200, true, 200, false},
                          Case{150, true, 200, false}, Case{1000, false, 50, false}}) {
        SCOPED_TRACE(c.content);
        QorWndScrollBar* b = bar(200, 0);
        b->setShown(c.shown);
        b->setContentSize(c.content);
        EXPECT_EQ(b->mKnobLength, c.knob);
        frame();
        EXPECT_EQ(b->mVisible != 0, c.visible);
        EXPECT_EQ(b->mScrollRange, std::max(0.0f, c.content - 200));
    }
}

TEST_F(WndScrollTest, AScrollPositionMovesTheKnobAndReadsBack) {
    QorWndScrollBar* b = bar(200, 1000);
    EXPECT_EQ(b->setScrollPos(400), 150.0f);
    EXPECT_EQ(b->mKnobPos, 75.0f);
    EXPECT_EQ(b->getScrollPos(), 400.0f);
    EXPECT_EQ(b->mKnobSprite->mLocalMatrix.get(3, 0), 75.0f - 100.0f); // the knob's left edge
    b->setScrollPos(5000);                                             // clamped to the range
    EXPECT_EQ(b->getScrollPos(), 800.0f);
    b->setScrollPos(800); // no change: nobody hears
    EXPECT_EQ(mLog, (Log{"bar scroll", "bar scroll"}));

    QorWndScrollBar* vertical = bar(200, 1000, QorWndScrollBar::kVertical);
    vertical->setScrollPos(400);
    EXPECT_EQ(vertical->mKnobSprite->mLocalMatrix.get(3, 1), 100.0f - 75.0f); // the knob's top edge
}

TEST_F(WndScrollTest, AClickInTheTrackPagesSilentlyAndADragTellsEveryMove) {
    QorWndScrollBar* b = bar(200, 1000); // knob 50, from x = -100 to -50
    mouse(1, 50, 0);                     // beyond the knob's middle
    mouse(3, 50, 0);
    frame();
    EXPECT_EQ(b->mKnobPos, 50.0f);
    mouse(1, -90, 0); // before it
    mouse(3, -90, 0);
    frame();
    EXPECT_EQ(b->mKnobPos, 0.0f);
    EXPECT_EQ(mLog, Log{});

    mouse(1, -75, 0); // on the knob
    mouse(0, -65, 0);
    mouse(0, -55, 0);
    mouse(0, 400, 0); // past the end: the knob stops at its travel
    mouse(3, 400, 0);
    frame();
    EXPECT_EQ(b->mKnobPos, 150.0f);
    EXPECT_EQ(mLog, (Log{"bar scroll", "bar scroll", "bar scroll"}));
}

TEST_F(WndScrollTest, DraggingAVerticalKnobDownScrollsForward) {
    QorWndScrollBar* b = bar(200, 1000, QorWndScrollBar::kVertical); // knob from y = 100 to 50
    mouse(1, 0, 75);
    mouse(0, 0, 45);
    mouse(3, 0, 45);
    frame();
    EXPECT_EQ(b->mKnobPos, 30.0f);
    EXPECT_EQ(b->getScrollPos(), 30.0f * 800.0f / 150.0f);
}

TEST_F(WndScrollTest, AKnobLeftPastTheEndOfAShrunkBarComesBackInTheNextFrame) {
    QorWndScrollBar* b = bar(200, 1000);
    b->setScrollPos(800);
    EXPECT_EQ(b->mKnobPos, 150.0f);
    b->setSize(100.0f, 20.0f); // knob 50, travel 50
    EXPECT_EQ(b->mKnobPos, 150.0f);
    EXPECT_TRUE(b->mNeedsClamp);
    frame();
    EXPECT_EQ(b->mKnobPos, 50.0f);
    EXPECT_FALSE(b->mNeedsClamp);
    EXPECT_EQ(b->getScrollPos(), 900.0f);
}

TEST_F(WndScrollTest, ABarShorterThanTheKnobHasNothingToScroll) {
    QorWndScrollBar* b = bar(40, 100); // knob raised to 50: longer than the bar
    frame();
    EXPECT_EQ(b->mKnobPos, 0.0f);
    EXPECT_EQ(b->getScrollPos(), 0.0f);
    EXPECT_EQ(b->setScrollPos(60), 0.0f);
    EXPECT_EQ(b->getScrollPos(), 0.0f);
}

TEST_F(WndScrollTest, ContentsArePlacedByAlignmentAndScrollPosition) {
    QorWndScrollView* v = view(400, 300, false);
    v->mContentAlignX = 1;
    v->mContentAlignY = 0;
    v->setContentSize(600, 100);
    frame();
    frame(); // the clip view gave the bar its room in the first
    QorWnd* contents = v->getContents();
    EXPECT_EQ(v->getClipSize().width, 400.0f);
    EXPECT_EQ(contents->getX(), 100.0f);
    EXPECT_EQ(contents->getSize().width, 600.0f);
    EXPECT_EQ(contents->getSize().height, FLT_MAX); // unbounded in height
    EXPECT_EQ(contents->getY(), v->getClipSize().height / 2.0f);

    v->setScrollPosition(-1000, 0); // to the end of the 200 range
    EXPECT_EQ(mLog, (Log{"view view"}));
    frame();
    EXPECT_EQ(contents->getX(), -100.0f);
    float position[3];
    v->getScrollPosition(position);
    EXPECT_EQ(position[0], -200.0f);
    EXPECT_EQ(position[1], 0.0f);

    struct Case {
        int32_t align;
        float x;
    };
    for (const Case& c : {Case{2, -200}, Case{3, -300}}) {
        v->mContentAlignX = c.align;
        frame();
        EXPECT_EQ(contents->getX(), c.x) << c.align;
    }
}

TEST_F(WndScrollTest, VisibleBarsTakeTheirRoomFromTheClipViewInTheNextFrame) {
    QorWndScrollView* v = view(400, 300, false);
    QorWndView* clip = v->getClipView();
    frame();
    EXPECT_EQ(v->mHorizontalBar->getSize().width, 400.0f); // without a vertical bar: full width
    EXPECT_EQ(v->mHorizontalBar->getY(), -140.0f);
    v->setContentSize(600, 0);
    EXPECT_EQ(clip->getSize().height, 300.0f);
    frame();
    EXPECT_EQ(clip->getSize().height, 280.0f);
    EXPECT_EQ(clip->getY(), 10.0f);
    v->setContentSize(300, 0);
    frame();
    EXPECT_EQ(clip->getSize().height, 300.0f);
}

TEST_F(WndScrollTest, BarsLeaveTheCornerFreeWhileTheOtherIsVisible) {
    QorWndScrollView* v = view(400, 300, true);
    v->setContentSize(1000, 1000);
    frame();
    EXPECT_EQ(v->mHorizontalBar->getSize().width, 380.0f);
    EXPECT_EQ(v->mVerticalBar->getSize().height, 280.0f);
    EXPECT_EQ(v->getClipSize().width, 380.0f);
    EXPECT_EQ(v->getClipSize().height, 280.0f);
    v->setContentSize(1000, 100); // the vertical bar hides
    frame();
    EXPECT_FALSE(v->mVerticalBar->mVisible);
    EXPECT_EQ(v->mHorizontalBar->getSize().width, 400.0f);
    EXPECT_EQ(v->getClipSize().width, 400.0f);

    // The vertical position moves the contents up.
    v->mContentAlignY = 3;
    v->setContentSize(1000, 1000);
    frame();
    const float top = v->getContents()->getY();
    v->setScrollPosition(0, 100);
    frame();
    EXPECT_NEAR(v->getContents()->getY() - top, 100.0f, 1e-3f);
}

TEST_F(WndScrollTest, TheBackgroundIsTheThemeColourUntilOneIsGiven) {
    QorWndScrollView* v = view(400, 300, false);
    QorSceneGraph::QorPassContext* pass = v->getClipView()->getPassContext();
    ASSERT_TRUE(pass);
    frame();
    EXPECT_EQ(std::vector<float>(pass->mClearColor, pass->mClearColor + 4),
              std::vector<float>(mWindows->getThemeColor(6), mWindows->getThemeColor(6) + 4));
    v->setBackgroundColor({0.5f, 0.25f, 0.0f, 1.0f});
    frame();
    EXPECT_EQ(std::vector<float>(pass->mClearColor, pass->mClearColor + 4),
              (std::vector<float>{0.5f, 0.25f, 0.0f, 1.0f}));
}

TEST_F(WndScrollTest, ClipWindowsShowOnlyWhileTheyOverlapAndLeaveWhenDetached) {
    QorWndScrollView* v = view(400, 300, false);
    v->mContentAlignX = 2;
    v->mContentAlignY = 2;
    v->setContentSize(400, 300);
    frame();
    QorWnd* inside = new QorWnd(v->getContents());
    inside->setRect(150, 0, 100, 20); // reaches into the view
    QorWnd::SPtr outside(new QorWnd(v->getContents()));
    outside->setRect(260, 0, 100, 20); // starts 10 past its right edge
    v->addClipWindow(inside);
    v->addClipWindow(outside.get());
    v->addClipWindow(outside.get()); // once only
    EXPECT_EQ(outside->getHandlers().size(), 2u);
    frame();
    EXPECT_TRUE(inside->mVisible);
    EXPECT_FALSE(outside->mVisible);

    EXPECT_TRUE(outside->queryClose());
    EXPECT_FALSE(v->hasClipWindow(outside.get()));
    EXPECT_TRUE(v->hasClipWindow(inside));
    frame();

    // Going away, the scroll view lets go of windows outside its subtree too.
    QorWnd* elsewhere = new QorWnd(nullptr);
    v->addClipWindow(elsewhere);
    QorWnd::SPtr keep(inside);
    EXPECT_TRUE(v->queryClose());
    frame();
    for (QorWnd* w : {keep.get(), elsewhere}) {
        auto* clip = dynamic_cast<QorWndClipHandler*>(w->getHandlers().back().get());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->mScrollView, nullptr);
    }
}

} // namespace
