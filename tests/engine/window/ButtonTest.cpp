#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorWndButton.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class ButtonTest : public ControlEngines {
protected:
    // A 100 x 40 button at the screen's centre, tagged and logged.
    QorWndButton* button(const char* caption = "OK") {
        auto* b = new QorWndButton(nullptr, caption); // the tree owns it
        b->mTag = "b";
        b->setRect(0.0f, 0.0f, 100.0f, 40.0f);
        b->addHandler(new NoticeLog(mLog));
        frames(); // clip rectangles for the hit test, and the coroutines started
        return b;
    }
    static float light(const QorWnd& w) { return w.mAddColor.r; }

    Log mLog;
};

TEST_F(ButtonTest, ReleaseWithinSixteenPixelsOfTheEdgeClicks) {
    struct Case {
        float past;
        bool clicks;
    };
    for (const Case c : {Case{10.0f, true}, Case{20.0f, false}}) {
        SCOPED_TRACE(c.past);
        QorWndButton* b = button();
        mLog.clear();
        mouse(kDown, 0.0f, 0.0f);
        mouse(kMove, 50.0f + c.past, 0.0f);
        mouse(kUp, 50.0f + c.past, 0.0f, 5);
        frames();
        EXPECT_FALSE(b->mPressed);
        EXPECT_EQ(mLog, c.clicks ? Log{"b click 5"} : Log{});
        // Missed: the light went out at the move and stays out.
        if (!c.clicks) {
            EXPECT_EQ(light(*b), 0.0f);
        }
        b->queryClose();
    }
}

TEST_F(ButtonTest, HighlightFadesTwoHundredthsAFrameOnceThePointerLeft) {
    QorWndButton* b = button();
    mouse(kDown, 0.0f, 0.0f);
    mouse(kUp, 0.0f, 0.0f);
    mouse(kMove, 300.0f, 0.0f); // leaves: no hover
    frames();
    EXPECT_EQ(mLog, Log{"b click 0"});
    EXPECT_FALSE(b->mHover);
    EXPECT_NEAR(light(*b), 0.18f, 1e-6f);
    frames(8);
    EXPECT_NEAR(light(*b), 0.02f, 1e-6f);
    frames();
    EXPECT_LT(light(*b), 1e-6f); // ten frames after the click, float steps leave a trace
    frames();
    EXPECT_EQ(light(*b), 0.0f);
    EXPECT_EQ(b->mAddColor.a, 0.0f);
    EXPECT_EQ(b->mModColor, (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(ButtonTest, HoverLightsAndHoldsWhilePressedTheLightFollowsThePointer) {
    QorWndButton* b = button();
    mouse(kMove, 10.0f, 0.0f);
    frames(5);
    EXPECT_TRUE(b->mHover);
    EXPECT_FLOAT_EQ(light(*b), 0.2f); // no fading while hovered
    mouse(kDown, 10.0f, 0.0f);
    frames();
    EXPECT_TRUE(b->mPressed);
    EXPECT_FLOAT_EQ(light(*b), 0.4f);
    mouse(kMove, 100.0f, 0.0f);
    frames();
    EXPECT_EQ(light(*b), 0.0f);
    mouse(kMove, 60.0f, 0.0f);
    frames();
    EXPECT_FLOAT_EQ(light(*b), 0.4f);
}

TEST_F(ButtonTest, DisabledButtonNeitherLightsNorClicksButTracksThePress) {
    QorWndButton* b = button();
    b->mEnabled = false;
    mouse(kDown, 0.0f, 0.0f);
    frames();
    EXPECT_TRUE(b->mPressed);
    EXPECT_EQ(b->mAddColor, QorColor{});
    EXPECT_EQ(b->mModColor, (QorColor{0.6f, 0.6f, 0.6f, 1.0f}));
    mouse(kUp, 0.0f, 0.0f);
    frames();
    EXPECT_FALSE(b->mPressed);
    EXPECT_TRUE(mLog.empty());

    // Enter on the focused button: nothing while disabled, a click with the key's flags once enabled.
    mWindows->setFocus(b);
    ASSERT_EQ(mWindows->getFocus(), b);
    key(kEnter, 2);
    frames();
    EXPECT_TRUE(mLog.empty());
    b->mEnabled = true;
    key(kEnter + 1, 2); // another key: nothing
    key(kEnter, 3);
    frames();
    EXPECT_EQ(mLog, Log{"b click 3"});
    EXPECT_EQ(b->mModColor, (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(ButtonTest, FaceTakesTheThemeColourUnlessAColourIsSet) {
    QorWndButton* b = button();
    std::vector<SpriteQuad> quads = quadsOf(*b->mButtonSprite);
    ASSERT_EQ(quads.size(), 1u);
    const QorRectAllocator::QorRect* face = mWindows->findPartsImage("QorWndPartsFace");
    EXPECT_EQ(quads[0].u, float(face->mX));
    EXPECT_EQ(quads[0].width, 100.0f);
    EXPECT_EQ(quads[0].height, 40.0f);
    EXPECT_FLOAT_EQ(quads[0].color[0], 0.15f);
    EXPECT_FLOAT_EQ(quads[0].color[2], 0.25f);
    EXPECT_EQ(b->mButtonSprite->mTextureSet.get(), mWindows->getPartsTextureSet());

    b->setColor({0.5f, FLT_MAX, 0.25f, 1.0f}); // only red selects the theme
    quads = quadsOf(*b->mButtonSprite);
    EXPECT_EQ(quads[0].color[0], 0.5f);
    EXPECT_EQ(quads[0].color[1], FLT_MAX);
    b->resetButtonColor();
    EXPECT_EQ(b->mButtonColor.a, FLT_MAX);
    EXPECT_FLOAT_EQ(quadsOf(*b->mButtonSprite)[0].color[0], 0.15f);
}

TEST_F(ButtonTest, IconTakesItsImageSizeLessTwoAndItsAlignment) {
    QorWndButton* b = button("");
    const QorRectAllocator::QorRect* folder = mWindows->findPartsImage("QorWndPartsFldOpen");
    ASSERT_EQ(folder->mWidth, 26);
    struct Case {
        int32_t alignX, alignY;
        float margin, iconWidth;
        bool stretch;
        float x, y, width, height;
    };
    const Case cases[] = {
        {3, 2, 2.0f, 0.0f, false, 36.0f, 0.0f, 24.0f, 24.0f},   // 50 - 12 - 2
        {1, 1, 2.0f, 0.0f, false, -35.0f, -5.0f, 24.0f, 24.0f}, // 2 + 12 + 1 - 50; 2 + 12 + 1 - 20
        {2, 3, 0.0f, 10.0f, false, 0.0f, 8.0f, 10.0f, 24.0f},
        {1, 1, 5.0f, 10.0f, true, 0.0f, 0.0f, 100.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        b->mIconName = "QorWndPartsFldOpen";
        b->mIconAlignX = c.alignX;
        b->mIconAlignY = c.alignY;
        b->mIconMargin = c.margin;
        b->mIconWidth = c.iconWidth;
        b->mStretchIcon = c.stretch;
        b->forEachHandler([b](QorWnd::QorHandler& h) { h.onResize(b); });
        const std::vector<SpriteQuad> quads = quadsOf(*b->mButtonSprite);
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[1].x, c.x);
        EXPECT_EQ(quads[1].y, c.y);
        EXPECT_EQ(quads[1].width, c.width);
        EXPECT_EQ(quads[1].height, c.height);
        EXPECT_EQ(quads[1].u, float(folder->mX));
        EXPECT_EQ(quads[1].color[0], 1.0f);
    }
    // A name no image is registered under draws no icon.
    b->mIconName = "QorWndPartsNone";
    b->forEachHandler([b](QorWnd::QorHandler& h) { h.onResize(b); });
    EXPECT_EQ(quadsOf(*b->mButtonSprite).size(), 1u);
}

TEST_F(ButtonTest, FocusFrameComesAndGoesWithTheFocus) {
    QorWndButton* b = button();
    EXPECT_EQ(quadsOf(*b->mButtonSprite).size(), 1u);
    mWindows->setFocus(b);
    const std::vector<SpriteQuad> quads = quadsOf(*b->mButtonSprite);
    ASSERT_EQ(quads.size(), 5u);
    const float expected[4][4] = {{-49.0f, 0.0f, 1.0f, 40.0f},
                                  {50.0f, 0.0f, 1.0f, 40.0f},
                                  {0.0f, -19.0f, 100.0f, 1.0f},
                                  {0.0f, 20.0f, 100.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[1 + i].x, expected[i][0]);
        EXPECT_EQ(quads[1 + i].y, expected[i][1]);
        EXPECT_EQ(quads[1 + i].width, expected[i][2]);
        EXPECT_EQ(quads[1 + i].height, expected[i][3]);
        EXPECT_FLOAT_EQ(quads[1 + i].color[0], 0.3f);
        EXPECT_FLOAT_EQ(quads[1 + i].color[1], 0.4f);
        EXPECT_FLOAT_EQ(quads[1 + i].color[2], 0.5f);
    }
    mWindows->setFocus(nullptr);
    EXPECT_EQ(quadsOf(*b->mButtonSprite).size(), 1u);
}

TEST_F(ButtonTest, CaptionIsLaidOutAtTheTextSizeAndPlacedByItsAlignment) {
    QorWndButton* b = button("OK");
    const QorSFontEng::QorTextSprite& caption = *b->mCaptionSprite;
    const QorSFontEng::QorTextSprite::SPtr expected = measure("OK");
    ASSERT_EQ(caption.mCharCount, 2u);
    ASSERT_GT(caption.mBounds.width, 0.0f);
    EXPECT_EQ(caption.mBounds.width, expected->mBounds.width);
    EXPECT_EQ(caption.mBounds.height, expected->mBounds.height);
    EXPECT_NEAR(caption.mBounds.x, -caption.mBounds.width / 2.0f, 1.0f); // centred on its origin
    EXPECT_FALSE(caption.mGlyphRects.empty());                           // glyph images made
    EXPECT_EQ(caption.mSprite->mParentParams, static_cast<QorObjParams*>(b));
    EXPECT_EQ(caption.mSprite->mLocalMatrix.get(3, 0), 0.0f);

    const float tw = caption.mBounds.width, th = caption.mBounds.height;
    b->mCaptionAlignX = 1;
    b->mCaptionAlignY = 3;
    b->mCaptionMargin = 4.0f;
    b->forEachHandler([b](QorWnd::QorHandler& h) { h.onResize(b); });
    EXPECT_EQ(caption.mSprite->mLocalMatrix.get(3, 0), tw / 2.0f + 1.0f - 50.0f + 4.0f);
    EXPECT_EQ(caption.mSprite->mLocalMatrix.get(3, 1), 20.0f - th / 2.0f - 4.0f);
    b->mCaptionAlignX = 3;
    b->setTextScale(2.0f);
    EXPECT_EQ(caption.mStyle.size, 32.0f);
    EXPECT_EQ(caption.mSprite->mLocalMatrix.get(3, 0), 50.0f - caption.mBounds.width / 2.0f - 4.0f);

    b->fitWidthToCaption();
    EXPECT_EQ(b->getSize().width, caption.mBounds.width + 16.0f);
}

TEST_F(ButtonTest, FaceAndCaptionGoIntoTheNearestGraphAtTheirPriorities) {
    QorWndButton* b = button();
    b->mDrawPriority = 4;
    frames();
    EXPECT_TRUE(drawListHolds(mRoot->getSceneGraph(), 4, b->mButtonSprite.get()));
    EXPECT_TRUE(drawListHolds(mRoot->getSceneGraph(), 5, b->mCaptionSprite->mSprite.get()));
}

} // namespace
