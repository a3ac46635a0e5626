#include "engine/window/QorWndCheckBox.h"
#include "engine/window/QorWndRadioButton.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class CheckBoxTest : public ControlEngines {
protected:
    template <class T> T* place(T* control, const char* tag, float y) {
        control->mTag = tag;
        control->setPosition(0.0f, y);
        control->addHandler(new NoticeLog(mLog, true));
        frames(); // clip rectangles for the hit test
        mLog.clear();
        return control;
    }
    QorWndRadioButton* radio(const char* tag, float y, QorWndRadioButton* member) {
        return place(new QorWndRadioButton(nullptr, tag, member), tag, y); // the tree owns it
    }
    void click(float y) {
        mouse(kDown, 0.0f, y);
        mouse(kUp, 0.0f, y);
        frames();
    }
    static std::vector<std::string> ring(QorWndRadioButton* first) {
        std::vector<std::string> tags;
        QorWndRadioButton* b = first;
        do {
            tags.push_back(b->getTag().getText());
            EXPECT_EQ(b->mNextInRing->mPrevInRing, b);
            b = b->mNextInRing;
        } while (b != first && tags.size() < 10);
        return tags;
    }

    Log mLog;
};

TEST_F(CheckBoxTest, CheckBoxIsItsCaptionWithRoomForTheBox) {
    auto* box = new QorWndCheckBox(nullptr, "Loop"); // the tree owns it
    const QorSFontEng::QorTextSprite::SPtr text = measure("Loop");
    const QorSFontEng::QorTextSprite& caption = *box->mCaptionSprite;
    ASSERT_GT(text->mBounds.width, 0.0f);
    EXPECT_EQ(caption.mBounds.width, text->mBounds.width);
    EXPECT_EQ(caption.mBounds.x, 0.0f); // anchored at its left edge
    EXPECT_EQ(box->getSize().width, text->mBounds.width + 44.0f);
    EXPECT_EQ(box->getSize().height, text->mBounds.height + 16.0f);
    box->setCaption("Loop all");
    EXPECT_EQ(box->getSize().width, measure("Loop all")->mBounds.width + 44.0f);

    // The box image 8 pixels inside the left edge, the caption 8 pixels right of it.
    const float w = box->getSize().width;
    const QorRectAllocator::QorRect* image = mWindows->findPartsImage("QorWndPartsBox");
    std::vector<SpriteQuad> quads = quadsOf(*box->mBoxSprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, 9.0f - w / 2.0f + float(image->mWidth - 2) / 2.0f);
    EXPECT_EQ(quads[0].width, float(image->mWidth - 2));
    EXPECT_EQ(quads[0].height, float(image->mHeight - 2));
    EXPECT_EQ(quads[0].u, float(image->mX));
    EXPECT_EQ(caption.mSprite->mLocalMatrix.get(3, 0), float(image->mWidth) + 17.0f - w / 2.0f);

    box->mChecked = true;
    mWindows->setFocus(box);
    quads = quadsOf(*box->mBoxSprite);
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0].u, float(mWindows->findPartsImage("QorWndPartsBoxChecked")->mX));
    EXPECT_FLOAT_EQ(quads[4].color[2], 0.5f);
}

TEST_F(CheckBoxTest, CheckBoxTogglesOnClickAndEnterUnlessDisabled) {
    QorWndCheckBox* box = place(new QorWndCheckBox(nullptr, "Loop"), "box", 0.0f);
    mWindows->setFocus(box); // its redraw is not the click's
    mLog.clear();
    click(0.0f);
    EXPECT_TRUE(box->mChecked);
    EXPECT_EQ(mLog, (Log{"box resize", "box check"}));
    mLog.clear();
    key(kEnter);
    frames();
    EXPECT_FALSE(box->mChecked);
    EXPECT_EQ(mLog, (Log{"box resize", "box check"}));
    EXPECT_FLOAT_EQ(box->mAddColor.r, 0.2f);

    box->mEnabled = false;
    mLog.clear();
    click(0.0f);
    key(kEnter);
    frames();
    EXPECT_FALSE(box->mChecked);
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(box->mModColor, (QorColor{0.6f, 0.6f, 0.6f, 1.0f}));
}

TEST_F(CheckBoxTest, RadioButtonsJoinTheRingAfterTheMember) {
    QorWndRadioButton* first = radio("first", 100.0f, nullptr);
    QorWndRadioButton* second = radio("second", 0.0f, first);
    QorWndRadioButton* third = radio("third", -100.0f, first);
    EXPECT_EQ(ring(first), (Log{"first", "third", "second"}));

    // Deleting the middle one leaves a ring of two.
    third->queryClose();
    frames();
    EXPECT_EQ(ring(first), (Log{"first", "second"}));
    EXPECT_EQ(ring(second), (Log{"second", "first"}));
    first->queryClose();
    frames();
    EXPECT_EQ(ring(second), (Log{"second"}));
}

TEST_F(CheckBoxTest, ClickSelectsTheButtonAndTellsOnlyIt) {
    QorWndRadioButton* first = radio("first", 100.0f, nullptr);
    QorWndRadioButton* second = radio("second", 0.0f, first);
    QorWndRadioButton* third = radio("third", -100.0f, first);
    first->mSelected = true;
    third->mSelected = true;
    mWindows->setFocus(second); // its redraw is not the click's
    mLog.clear();
    click(0.0f);
    EXPECT_FALSE(first->mSelected);
    EXPECT_TRUE(second->mSelected);
    EXPECT_FALSE(third->mSelected);
    // Each of the ring redrawn, then only the clicked one told.
    EXPECT_EQ(mLog, (Log{"first resize", "third resize", "second resize", "second radio"}));
    const QorRectAllocator::QorRect* chosen = mWindows->findPartsImage("QorWndPartsRadioChecked");
    EXPECT_EQ(quadsOf(*second->mIndicatorSprite)[0].u, float(chosen->mX));
    EXPECT_NE(quadsOf(*first->mIndicatorSprite)[0].u, float(chosen->mX));

    mLog.clear();
    click(0.0f);
    EXPECT_TRUE(second->mSelected);
    EXPECT_EQ(mLog.back(), "second radio");

    // Selecting from the program tells no change.
    mLog.clear();
    first->select();
    EXPECT_TRUE(first->mSelected);
    EXPECT_FALSE(second->mSelected);
    EXPECT_EQ(mLog, (Log{"third resize", "second resize", "first resize"}));
}

} // namespace
