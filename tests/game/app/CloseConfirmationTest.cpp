#include "game/app/CloseConfirmation.h"

#include "engine/font/QorSFontEng.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndView.h"
#include "game/app/bootGame.h"

#include "tests/game/app/AppFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The game installed over a real (offscreen) main window and a started window toolkit.
class CloseConfirmationTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        QorSFontEng::create();
        mFrame = QorSFrameWindow::create();
        ASSERT_TRUE(mFrame->registerWindowClass());
        // Keeps the GL driver loaded to the end: unloaded with the window, its own
        // allocations could no longer be told from ours by the leak check.
        SDL_GL_LoadLibrary(nullptr);
        ASSERT_TRUE(mFrame->createWindow());
        installGame();
    }
    void TearDown() override {
        QorSFrameWindow::destroy();
        AppFixture::TearDown();
        QorSFontEng::destroy();
    }
    void userClose() {
        platform::Event close;
        close.kind = platform::EventKind::Close;
        mFrame->windowProc(close);
    }
    // Whether the message loop ends, and with exit code 0.
    bool loopEnds() {
        int exitCode = -5;
        return mFrame->pumpMessages(exitCode) && exitCode == 0;
    }
    std::vector<QorWndFrame*> boxes() {
        std::vector<QorWndFrame*> out;
        QorSWndEng* windows = QorSWndEng::getInstance();
        for (QorWnd* c = windows->getRootView()->getFirstChild(); c; c = c->getNextSibling())
            if (c->mStayOnTop && c != windows->getDockingGuide())
                if (auto* frame = dynamic_cast<QorWndFrame*>(c->getFirstChild())) out.push_back(frame);
        return out;
    }
    static QorWndButton* button(QorWndFrame* box, const char* tag) {
        for (QorWnd* c = box->getFirstChild(); c; c = c->getNextSibling())
            if (auto* b = dynamic_cast<QorWndButton*>(c); b && b->getTag() == tag) return b;
        return nullptr;
    }
    void clickOn(QorWnd* w) {
        QorSWndEng::getInstance()->update(); // clip rectangles for the hit test
        const QorWnd::QorRect rect = w->getScreenRect();
        for (const int32_t kind : {1, 3}) {
            QorSInputEng::PointerEvent e;
            e.kind = kind;
            e.position[0] = int32_t((rect.left + rect.right) / 2.0f);
            e.position[1] = int32_t((rect.bottom + rect.top) / 2.0f);
            mInput->pushPointerEvent(e);
        }
        QorSWndEng::getInstance()->update();
    }
    void pressEnter() {
        QorSInputEng::KeyEvent e;
        e.keyCode = 27;
        mInput->pushKeyEvent(e);
        QorSWndEng::getInstance()->update();
    }

    QorSFrameWindow* mFrame = nullptr;
};

TEST_F(CloseConfirmationTest, TheUserIsAskedAndNoKeepsTheWindowWhileYesClosesIt) {
    userClose();
    ASSERT_EQ(boxes().size(), 1u);
    QorWndFrame* box = boxes().front();
    EXPECT_STREQ(box->getCaption().getText(), "終了確認");
    EXPECT_EQ(QorSWndEng::getInstance()->getFocus(), button(box, "No"));
    userClose(); // asked again while the box is open: still one box
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_FALSE(loopEnds());

    pressEnter(); // on "No", which has the focus
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(loopEnds());
    EXPECT_TRUE(mFrame->getWindowHandle()->isOpen());

    userClose(); // answered, so a new request asks again
    ASSERT_EQ(boxes().size(), 1u);
    QorWndButton* yes = button(boxes().front(), "Yes");
    ASSERT_NE(yes, nullptr);
    clickOn(yes);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(loopEnds());
    EXPECT_FALSE(mFrame->getWindowHandle()->isOpen());
}

TEST_F(CloseConfirmationTest, WithoutTheWindowToolkitTheWindowClosesAtOnce) {
    QorSWndEng::destroy();
    userClose();
    EXPECT_TRUE(loopEnds());
}

} // namespace
