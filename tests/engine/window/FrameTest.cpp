#include "engine/core/QorJSONValue.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Refuses : public QorWnd::QorHandler {
public:
    void onCloseQuery(QorWnd*, bool& answer) override { answer = false; }
};

class FrameTest : public ControlEngines {
protected:
    // A 400 x 300 frame at the screen's centre.
    QorWndFrame* frame(bool shadow = false) {
        auto* f = new QorWndFrame(nullptr, "Settings", shadow); // the tree owns it
        f->setRect(0.0f, 0.0f, 400.0f, 300.0f);
        frames(); // clip rectangles for the hit test
        return f;
    }
    void drag(float fromX, float fromY, float toX, float toY) {
        mouse(kDown, fromX, fromY);
        mouse(kMove, toX, toY);
        mouse(kUp, toX, toY);
        frames();
    }
    bool inTree(QorWnd* w) {
        for (QorWnd* c = mRoot->getFirstChild(); c; c = c->getNextSibling())
            if (c == w) return true;
        return false;
    }
};

TEST_F(FrameTest, ContentsFillTheFrameLessTheRimWithCloseButtonAndClientView) {
    QorWndFrame* f = frame();
    QorWndFrame::QorWndContents* contents = f->getContents();
    EXPECT_EQ(contents->getParentWnd(), f);
    EXPECT_EQ(contents->getSize().width, 376.0f);
    EXPECT_EQ(contents->getSize().height, 276.0f);
    QorWndButton* close = f->getCloseButton();
    EXPECT_STREQ(close->getTag().getText(), "Close");
    EXPECT_EQ(close->getSize().width, 28.0f);
    EXPECT_EQ(close->getX(), 188.0f - 14.0f - 2.0f);
    EXPECT_EQ(close->getY(), 138.0f - 14.0f - 2.0f);
    EXPECT_TRUE(close->mStretchIcon);
    QorWndView* client = f->getClientView();
    EXPECT_EQ(client->getSize().width, 374.0f);
    EXPECT_EQ(client->getSize().height, 276.0f - 32.0f);
    EXPECT_EQ(client->getY(), -15.0f);
    EXPECT_FLOAT_EQ(client->getPassContext()->mClearColor[2], 0.13f);

    // The caption: 15 high, at the bar's left, its top half the text size below the bar's centre line.
    const QorSFontEng::QorTextSprite& caption = *contents->mCaptionSprite;
    EXPECT_EQ(caption.mStyle.size, 15.0f);
    EXPECT_EQ(caption.mStyle.maxWidth, 376.0f - 4.0f);
    EXPECT_EQ(caption.mStyle.maxHeight, 30.0f);
    EXPECT_EQ(caption.mCharCount, 8u);
    EXPECT_EQ(caption.mSprite->mLocalMatrix.get(3, 0), 4.0f + 1.0f - 188.0f);
    EXPECT_EQ(caption.mSprite->mLocalMatrix.get(3, 1), 138.0f - 15.0f + 7.5f);
}

TEST_F(FrameTest, FrameSpriteHoldsBarAndBorderAndShadowAndIcon) {
    struct Case {
        bool shadow, icon;
        size_t quads;
    };
    for (const Case c :
         {Case{false, false, 5}, Case{false, true, 6}, Case{true, false, 13}, Case{true, true, 14}}) {
        SCOPED_TRACE(c.quads);
        QorWndFrame* f = frame(c.shadow);
        QorWndFrame::QorWndContents* contents = f->getContents();
        if (c.icon) {
            contents->mCaptionIcon = "QorWndPartsItem";
            contents->forEachHandler([contents](QorWnd::QorHandler& h) { h.onResize(contents); });
        }
        const std::vector<SpriteQuad> quads = quadsOf(*contents->mFrameSprite);
        ASSERT_EQ(quads.size(), c.quads);
        const size_t bar = c.shadow ? 8 : 0;
        EXPECT_EQ(quads[bar].y, 138.0f - 15.0f - 1.0f);
        EXPECT_EQ(quads[bar].height, 32.0f);
        EXPECT_EQ(quads[bar + 1].x, 1.0f - 188.0f); // left border
        if (c.shadow) {
            EXPECT_EQ(quads[0].x, 1.0f - 188.0f - 5.0f);
            EXPECT_EQ(quads[1].width, 376.0f - 76.0f);
            EXPECT_EQ(quads[4].y, 1.0f - 138.0f - 20.0f);
            EXPECT_EQ(quads[3].color[3], 1.0f);
        }
        if (c.icon) {
            EXPECT_EQ(quads.back().x, 1.0f - 188.0f + 15.0f);
            EXPECT_EQ(quads.back().width, 22.0f);
            EXPECT_EQ(contents->mCaptionSprite->mSprite->mLocalMatrix.get(3, 0), 30.0f + 1.0f - 188.0f);
        }
        f->queryClose();
    }
}

TEST_F(FrameTest, RimDragResizesToEvenSizesOfAtLeastAHundred) {
    struct Case {
        float fromX, fromY, toX, toY;
        float x, y, width, height;
    };
    const Case cases[] = {
        {-195.0f, 0.0f, -145.0f, 0.0f, 25.0f, 0.0f, 350.0f, 300.0f},       // left rim 50 right
        {-195.0f, 0.0f, 155.0f, 0.0f, 150.0f, 0.0f, 100.0f, 300.0f},       // 350 right: stops at 100
        {195.0f, -145.0f, 226.0f, -176.0f, 15.0f, -15.0f, 430.0f, 330.0f}, // bottom-right by (31, -31)
        {-195.0f, 145.0f, -205.0f, 151.0f, -5.0f, 3.0f, 410.0f, 306.0f},   // top-left
        {0.0f, 145.0f, 0.0f, 160.0f, 0.0f, 7.0f, 400.0f, 314.0f},          // top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toX << "," << c.toY);
        QorWndFrame* f = frame();
        drag(c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(f->getX(), c.x);
        EXPECT_EQ(f->getY(), c.y);
        EXPECT_EQ(f->getSize().width, c.width);
        EXPECT_EQ(f->getSize().height, c.height);
        f->queryClose();
    }
    // A frame that may not be resized keeps its size.
    QorWndFrame* f = frame();
    f->mResizable = false;
    drag(-195.0f, 0.0f, -145.0f, 0.0f);
    EXPECT_EQ(f->getSize().width, 400.0f);
}

TEST_F(FrameTest, PointerOverTheRimShowsTheSizingCursorOfItsZone) {
    QorSFrameWindow::create();
    QorSCursor::create();
    const int32_t& shape = QorSFrameWindow::getInstance()->getImplementation()->mCursorShape;
    frame();
    struct Case {
        float x, y;
        int32_t shape;
    };
    const Case cases[] = {
        {-195.0f, -145.0f, 3}, {-195.0f, 0.0f, 2},  {-195.0f, 145.0f, 5},
        {0.0f, 145.0f, 4},     {195.0f, 145.0f, 3}, {195.0f, 0.0f, 2},
        {195.0f, -145.0f, 5},  {0.0f, -145.0f, 4},  {0.0f, 130.0f, 0}, // the caption bar: the arrow
        {10.0f, 0.0f, 9},                                              // the client area: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        mouse(kMove, c.x, c.y + 1.0f); // entering and leaving windows set the arrow first
        frames();
        QorSCursor::getInstance()->setCursor(9);
        mouse(kMove, c.x, c.y);
        frames();
        EXPECT_EQ(shape, c.shape);
    }
    QorSCursor::destroy();
    QorSFrameWindow::destroy();
}

TEST_F(FrameTest, CaptionBarMovesTheFrameWithItsTopKeptOnScreen) {
    float screenWidth = 0.0f, screenHeight = 0.0f;
    QorSWndEng::getBackBufferSize(screenWidth, screenHeight);
    QorWndFrame* f = frame();
    drag(0.0f, 0.0f, 50.0f, 50.0f); // in the client area: nothing moves
    EXPECT_EQ(f->getX(), 0.0f);
    EXPECT_EQ(f->getY(), 0.0f);
    drag(0.0f, 130.0f, 30.0f, 110.0f); // in the caption bar
    EXPECT_EQ(f->getX(), 30.0f);
    EXPECT_EQ(f->getY(), -20.0f);
    EXPECT_EQ(f->getSize().width, 400.0f);
    // Upward it stops with the top edge at the screen's top.
    drag(30.0f, 110.0f, 30.0f, 5000.0f);
    EXPECT_EQ(f->getY(), screenHeight / 2.0f - 150.0f);
    // Sideways only the pointer is held to the screen.
    const float barY = f->getY() + 130.0f;
    drag(30.0f, barY, -5000.0f, barY);
    EXPECT_EQ(f->getX(), -screenWidth / 2.0f);
}

TEST_F(FrameTest, CloseButtonAsksTheFrameToClose) {
    QorWndFrame* f = frame();
    QorWnd::SPtr close(f->getCloseButton());
    f->addHandler(new Refuses());
    close->mTag = "close";
    f->getCloseButton()->click(0); // not the exact tag: nothing
    EXPECT_TRUE(inTree(f));
    close->mTag = "Close";
    f->getCloseButton()->click(0); // a handler refuses
    EXPECT_TRUE(inTree(f));

    QorWndFrame* g = frame();
    QorWnd::SPtr hold(g);
    mouse(kDown, 172.0f, 122.0f); // on the close button
    mouse(kUp, 172.0f, 122.0f);
    frames();
    EXPECT_FALSE(inTree(g));
    EXPECT_EQ(g->getParentWnd(), nullptr);
}

TEST_F(FrameTest, LayoutCarriesTheCaptionAsTitle) {
    QorWndFrame* f = frame();
    QorJSONValue::SPtr parent(new QorJSONValue());
    f->writeLayout(*parent);
    const QorJSONValue* object = parent->findChild(QorString(int64_t(f->getWndId())));
    ASSERT_TRUE(object);
    ASSERT_TRUE(object->findChild("title"));
    EXPECT_STREQ(object->getChild("title")->getValue().getText(), "Settings");
    EXPECT_STREQ(object->getChild("class")->getValue().getText(), "QorWndFrame");

    QorJSONValue::SPtr layout(new QorJSONValue());
    for (const char* member : {"x", "y", "w", "h"})
        layout->addChild(QorJSONValue::SPtr(new QorJSONValue(member, QorString("200"))).get());
    f->readLayout(*layout);
    EXPECT_STREQ(f->getCaption().getText(), "");
    EXPECT_EQ(f->getContents()->mCaptionSprite->mCharCount, 0u);
    EXPECT_EQ(f->getSize().width, 200.0f);
    layout->addChild(QorJSONValue::SPtr(new QorJSONValue("title", QorString("Tools"))).get());
    f->readLayout(*layout);
    EXPECT_STREQ(f->getCaption().getText(), "Tools");
    EXPECT_EQ(f->getContents()->mCaptionSprite->mCharCount, 5u);
}

} // namespace
