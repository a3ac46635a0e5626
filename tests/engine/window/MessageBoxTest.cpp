#include "engine/window/QorMessageBox.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The caller's handler: the answer, and whether the button was still in a window tree then.
class Answer : public QorWnd::QorHandler {
public:
    explicit Answer(Log& log) : mLog(log) {}
    void onClick(QorWnd* w, uint32_t) override {
        mLog.push_back(std::string(w->getTag().getText()) + (w->getParentWnd() ? " in tree" : " gone"));
    }
    Log& mLog;
};

class MessageBoxTest : public ControlEngines {
protected:
    // The box's windows: the cover is the root view's last child but the guide.
    QorWnd* cover() {
        for (QorWnd* c = mRoot->getFirstChild(); c; c = c->getNextSibling())
            if (c->mStayOnTop && c != mWindows->getDockingGuide()) return c;
        return nullptr;
    }
    QorWndFrame* frameOf(QorWnd* cover) { return dynamic_cast<QorWndFrame*>(cover->getFirstChild()); }
    std::vector<QorWndButton*> buttons(QorWndFrame* frame) {
        std::vector<QorWndButton*> out;
        for (QorWnd* c = frame->getFirstChild(); c; c = c->getNextSibling())
            if (auto* b = dynamic_cast<QorWndButton*>(c)) out.push_back(b);
        return out;
    }

    Log mLog;
};

TEST_F(MessageBoxTest, BoxIsScaledFromTheTextScaleAndCoveredByADarkCover) {
    QorMessageBoxViewHandler::SPtr view;
    {
        QorMessageBox box(QorMessageBox::kInformation, QorMessageBox::kOk, "Note", "Saved.");
        view = box.getViewHandler();
    }
    QorWnd* c = cover();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getSize().width, 6000.0f);
    EXPECT_EQ(c->getSize().height, 6000.0f);
    EXPECT_FLOAT_EQ(c->mFaceColor[3], 0.6f);
    EXPECT_EQ(c->mFaceColor[0], 0.0f);

    const float s = 2.0f / 3.0f;
    auto& box = static_cast<QorMessageBoxViewHandler&>(*view);
    EXPECT_FLOAT_EQ(box.mScale, s);
    QorWndFrame* frame = frameOf(c);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->mResizable);
    EXPECT_EQ(frame->getCloseButton()->mVisible, 0);
    EXPECT_STREQ(frame->getCaption().getText(), "Note");
    EXPECT_FLOAT_EQ(frame->getSize().width, 600.0f);
    const float th = box.mTextSprite->mBounds.height;
    ASSERT_GT(th, 0.0f);
    const float H = std::max(250.0f * s, th + 150.0f * s + s);
    EXPECT_FLOAT_EQ(frame->getSize().height, H);
    EXPECT_EQ(box.mTextSprite->mStyle.size, 16.0f);
    EXPECT_FLOAT_EQ(box.mTextSprite->mStyle.maxWidth, 500.0f);
    EXPECT_FLOAT_EQ(box.mTextSprite->mSprite->mLocalMatrix.get(3, 0), 40.0f * s);
    EXPECT_NEAR(box.mTextSprite->mSprite->mLocalMatrix.get(3, 1), 25.0f * s, 1e-4f);
    EXPECT_EQ(box.mTextSprite->mSprite->mParentParams, static_cast<QorObjParams*>(frame->getClientView()));

    // Set 0: one centred "OK", 40 s above the frame's bottom edge, with the focus.
    const std::vector<QorWndButton*> b = buttons(frame);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_STREQ(b[0]->getTag().getText(), "OK");
    EXPECT_STREQ(b[0]->mCaption.getText(), "OK");
    EXPECT_FLOAT_EQ(b[0]->getSize().width, 100.0f * s);
    EXPECT_FLOAT_EQ(b[0]->getSize().height, 50.0f * s);
    EXPECT_EQ(b[0]->getX(), 0.0f);
    EXPECT_FLOAT_EQ(b[0]->getY() - b[0]->getSize().height / 2.0f, 40.0f * s - H / 2.0f);
    EXPECT_EQ(mWindows->getFocus(), b[0]);

    // The information icon, 16 s inside the client view's left edge.
    const float W = frame->getClientView()->getSize().width;
    const std::vector<SpriteQuad> icon = quadsOf(*box.mIconSprite);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FLOAT_EQ(icon[0].x, 32.0f * s - W / 2.0f + 16.0f * s);
    EXPECT_FLOAT_EQ(icon[0].width, 64.0f * s);
    EXPECT_EQ(icon[0].u, float(mWindows->findPartsImage("QorWndPartsInfo")->mX));
}

TEST_F(MessageBoxTest, ButtonSetsPlaceTheirButtonsAndFocusTheFirstNamed) {
    struct Case {
        int32_t set;
        std::vector<std::string> tags;
        std::vector<float> widths, offsets;
    };
    const std::vector<Case> cases = {
        {1, {"No", "Yes"}, {100.0f, 100.0f}, {-100.0f, 100.0f}},
        {2, {"Cancel", "No", "Yes"}, {140.0f, 100.0f, 100.0f}, {-180.0f, 0.0f, 180.0f}},
        {7, {"OK"}, {100.0f}, {0.0f}},
    };
    const float s = 2.0f / 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        QorMessageBox(QorMessageBox::kCaution, c.set, "Quit", "Quit now?");
        QorWnd* box = cover();
        const std::vector<QorWndButton*> b = buttons(frameOf(box));
        ASSERT_EQ(b.size(), c.tags.size());
        for (size_t i = 0; i < b.size(); ++i) {
            EXPECT_EQ(b[i]->getTag().getText(), c.tags[i]);
            EXPECT_FLOAT_EQ(b[i]->getSize().width, c.widths[i] * s);
            EXPECT_FLOAT_EQ(b[i]->getX(), c.offsets[i] * s);
        }
        EXPECT_EQ(mWindows->getFocus(), b[0]);
        box->queryClose();
    }
}

TEST_F(MessageBoxTest, EnterAnswersTheFocusedButtonAndTheCallerHearsItAfterTheBoxClosed) {
    QorWnd::SPtr no;
    {
        QorMessageBox box(QorMessageBox::kCaution, QorMessageBox::kNoYes, "Quit", "Quit now?");
        box.addButtonHandler(new Answer(mLog));
        no = mWindows->getFocus();
    }
    ASSERT_STREQ(no->getTag().getText(), "No");
    EXPECT_STREQ(static_cast<QorWndButton*>(no.get())->mCaption.getText(),
                 "\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88");
    key(kEnter);
    frames();
    EXPECT_EQ(mLog, Log{"No gone"});
    EXPECT_EQ(cover(), nullptr);
    EXPECT_EQ(no->getParentWnd(), nullptr);
    EXPECT_EQ(mWindows->getFocus(), nullptr);
}

TEST_F(MessageBoxTest, AnOutOfRangeSetStillClosesOnItsOkButton) {
    QorMessageBox(QorMessageBox::kError, 7, "Error", "Broken.").addButtonHandler(new Answer(mLog));
    QorWnd* box = cover();
    ASSERT_TRUE(box);
    QorWndButton* ok = buttons(frameOf(box))[0];
    const QorWnd::QorRect rect = ok->getScreenRect();
    const float x = (rect.left + rect.right) / 2.0f, y = (rect.bottom + rect.top) / 2.0f;
    frames(); // clip rectangles for the hit test
    mouse(kDown, x, y);
    mouse(kUp, x, y);
    frames();
    EXPECT_EQ(mLog, Log{"OK gone"});
    EXPECT_EQ(cover(), nullptr);
}

TEST_F(MessageBoxTest, CoverCatchesClicksOutsideTheFrame) {
    QorMessageBox box(QorMessageBox::kInformation, QorMessageBox::kOk, "Note", "Saved.");
    auto* behind = new QorWnd(nullptr); // the tree owns it
    behind->setRect(-800.0f, 0.0f, 100.0f, 100.0f);
    frames();
    mWindows->raise(cover());
    frames();
    const float at[3] = {-800.0f, 0.0f, 0.0f};
    EXPECT_EQ(mWindows->hitTest(at, nullptr, nullptr), cover());
}

} // namespace
