#include "engine/window/QorWndLabel.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

namespace {

class LabelTest : public ControlEngines {
protected:
    QorWnd* panel() {
        auto* p = new QorWnd(nullptr); // the tree owns it
        p->setRect(0.0f, 0.0f, 400.0f, 200.0f);
        return p;
    }
};

TEST_F(LabelTest, LineBreaksBecomeLineFeedsAndTheLabelIsAsLargeAsItsText) {
    auto* label = new QorWndLabel(panel(), "one", 0);
    const float oneLine = label->getSize().height;
    ASSERT_GT(oneLine, 0.0f);
    EXPECT_EQ(label->getSize().width, measure("one")->mBounds.width);

    label->setText("one\r\ntwo\rthree", 0, false);
    EXPECT_STREQ(label->getText().getText(), "one\ntwo\nthree");
    EXPECT_EQ(label->getSize().height, 3.0f * oneLine);
    EXPECT_EQ(label->getSize().width, label->mTextSprite->mBounds.width);
    EXPECT_EQ(label->getSize().width, measure("three")->mBounds.width);
    EXPECT_FALSE(label->mTextSprite->mGlyphRects.empty()); // onResize made the glyphs

    // A new scale re-lays the text at once but sizes the window only at the next setText.
    const float width = label->getSize().width;
    label->setTextScale(2.0f);
    EXPECT_EQ(label->mTextSprite->mStyle.size, 32.0f);
    EXPECT_GT(label->mTextSprite->mBounds.width, width);
    EXPECT_EQ(label->getSize().width, width);
    label->setText(label->getText(), 0, false);
    EXPECT_EQ(label->getSize().width, label->mTextSprite->mBounds.width);
}

TEST_F(LabelTest, AlignmentIsTakenOnlyWithTheFlag) {
    auto* label = new QorWndLabel(panel(), "text", 1);
    EXPECT_EQ(label->mVerticalAlign, 1);
    label->setText("other", 2, false);
    EXPECT_EQ(label->mHorizontalAlign, 1);
    EXPECT_NEAR(label->mTextSprite->mBounds.x, -label->getSize().width / 2.0f, 1.0f);
    label->setText("other", 2, true);
    EXPECT_EQ(label->mHorizontalAlign, 2);
    EXPECT_EQ(label->mTextSprite->mBounds.x, -label->getSize().width);
}

TEST_F(LabelTest, EdgeAlignedLabelMovesItsCentreToItsBoxEdge) {
    struct Case {
        int32_t textAlign, alignX;
        // Where the text starts, from the panel's left edge: textLeft + widths x the text's width.
        float textLeft;
        float widths;
    };
    const Case cases[] = {
        {0, QorWnd::kAlignLow, 20.0f, 0.0f},     // starts 20 in
        {1, QorWnd::kAlignLow, 20.0f, 0.0f},     // centred on its box: the box starts 20 in
        {2, QorWnd::kAlignLow, 20.0f, 0.0f},     // ends at its box's right edge
        {0, QorWnd::kAlignHigh, 380.0f, -1.0f},  // ends 20 from the right
        {0, QorWnd::kAlignCentre, 200.0f, 0.0f}, // not shifted: starts at the panel's centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.textAlign << " " << c.alignX);
        QorWnd* p = panel();
        auto* label = new QorWndLabel(p, "Name", c.textAlign);
        label->setHorizontalAlign(c.alignX, c.alignX == QorWnd::kAlignCentre ? 0.0f : 20.0f);
        const float tw = label->getSize().width;
        const float textLeft = label->getX() + label->mTextSprite->mBounds.x + 200.0f;
        EXPECT_NEAR(textLeft, c.textLeft + c.widths * tw, 1.0f);
        p->queryClose();
    }
}

} // namespace
