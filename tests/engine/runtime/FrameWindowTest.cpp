#include "engine/runtime/QorSFrameWindow.h"

#include "engine/platform/Placement.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Steam.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSInputEng.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct FrameWindowFixture : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        folder = std::string(OZ_BINARY_DIR) + "/tests/engine/runtime/user-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        platform::makeFolders(folder);
        platform::setUserFolderOverride(folder);
        std::remove(platform::PlacementStore(QorSFrameWindow::QorImpl::QorDesktop::placementKey())
                        .filePath()
                        .c_str());
        QorSInputEng::create();
        QorSFrameWindow::create();
    }
    void TearDown() override {
        getEngineHooks().queryCloseFn = nullptr;
        QorSFrameWindow::destroy();
        QorSInputEng::destroy();
        platform::setUserFolderOverride("");
    }
    QorSFrameWindow::QorImpl* impl() { return QorSFrameWindow::getInstance()->getImplementation(); }
    void send(const platform::Event& e) {
        intptr_t result = 0;
        impl()->handleMessage(e, result);
    }
    static platform::Event event(platform::EventKind kind, int x = 0, int y = 0) {
        platform::Event e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        return e;
    }
    std::string folder;
};

} // namespace

TEST(FrameWindowCoordinates, ClientPixelsMapToCentredEngineCoordinates) {
    struct Case {
        int x, y, w, h, ex, ey;
    };
    const Case cases[] = {
        {0, 0, 1920, 1080, -960, 540}, {960, 540, 1920, 1080, 0, 0}, {1919, 1079, 1920, 1080, 959, -539},
        {0, 0, 1281, 721, -640, 361},  {640, 360, 1281, 721, 0, 1},
    };
    for (const Case& c : cases) {
        int x, y;
        QorSFrameWindow::clientToEngine(c.x, c.y, c.w, c.h, x, y);
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
    }
}

TEST_F(FrameWindowFixture, WindowRectKeepsDefaultsWithoutStoredPlacement) {
    platform::Rect r{0, 0, 1024, 768};
    impl()->getWindowRect(r);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 1024);
    EXPECT_EQ(r.height, 768);
}

TEST_F(FrameWindowFixture, WindowRectTakesEachStoredValue) {
    platform::PlacementStore store(QorSFrameWindow::QorImpl::QorDesktop::placementKey());
    ASSERT_TRUE(store.write(-30, 40, 1300, 900));
    platform::Rect r{0, 0, 1024, 768};
    impl()->getWindowRect(r);
    EXPECT_EQ(r.x, -30);
    EXPECT_EQ(r.y, 40);
    EXPECT_EQ(r.width, 1300);
    EXPECT_EQ(r.height, 900);

    // A value missing from the store leaves the caller's default.
    ASSERT_TRUE(platform::writeFileAtomic(store.filePath(), "WinPosX=7\nWinHeight=500\n"));
    platform::Rect partial{0, 0, 1024, 768};
    impl()->getWindowRect(partial);
    EXPECT_EQ(partial.x, 7);
    EXPECT_EQ(partial.y, 0);
    EXPECT_EQ(partial.width, 1024);
    EXPECT_EQ(partial.height, 500);
}

TEST_F(FrameWindowFixture, PressThenMovesMeasureFromThePressPoint) {
    using platform::EventKind;
    QorSInputEng* in = QorSInputEng::getInstance();
    send(event(EventKind::MouseMove, 100, 100));
    platform::Event down = event(EventKind::ButtonDown, 110, 120);
    down.button = 0;
    send(down);
    send(event(EventKind::MouseMove, 115, 130));
    send(event(EventKind::MouseMove, 120, 140));
    platform::Event up = event(EventKind::ButtonUp, 125, 150);
    up.button = 0;
    send(up);
    send(event(EventKind::MouseMove, 130, 160));

    std::vector<QorSInputEng::PointerEvent> events;
    in->takePointerEvents(events);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[1].kind, 1);
    EXPECT_EQ(events[2].movement[0], 5.0f);
    EXPECT_EQ(events[2].movement[1], -10.0f);
    EXPECT_EQ(events[3].movement[0], 10.0f);
    EXPECT_EQ(events[4].kind, 3);
    EXPECT_EQ(events[4].movement[0], 15.0f);
    // The release does not move the reference point: still measured from the press.
    EXPECT_EQ(events[5].movement[0], 20.0f);
    EXPECT_EQ(events[5].movement[1], -40.0f);
    // Positions are centred on the drawing surface, y upward.
    EXPECT_EQ(events[1].position[0], 110 - 960);
    EXPECT_EQ(events[1].position[1], 540 - 120);
}

TEST_F(FrameWindowFixture, KeyMessagesBecomeKeyAndTextEvents) {
    using platform::EventKind;
    QorSInputEng* in = QorSInputEng::getInstance();
    for (int vk : {16, 17, 18, 200, 65, 46, 8}) {
        platform::Event e = event(EventKind::KeyDown);
        e.virtualKey = vk;
        send(e);
    }
    for (int ch : {9, 31, 65, 127}) {
        platform::Event e = event(EventKind::Char);
        e.character = ch;
        send(e);
    }
    std::vector<QorSInputEng::KeyEvent> keys;
    in->takeKeyEvents(keys);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].keyCode, 1);  // A
    EXPECT_EQ(keys[1].keyCode, 33); // Delete
    EXPECT_EQ(keys[2].keyCode, 35); // Backspace
    std::vector<QorSInputEng::TextEvent> texts;
    in->takeTextEvents(texts);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].kind, 3);
    EXPECT_EQ(texts[1].kind, 4);
    EXPECT_EQ(texts[2].text, "\t");
    EXPECT_EQ(texts[3].text, "A");
}

TEST_F(FrameWindowFixture, TheInputMethodSwitchStartsAndStopsTextInput) {
    QorSFrameWindow* frame = QorSFrameWindow::getInstance();
    ASSERT_TRUE(frame->registerWindowClass());
    // Keeps the GL driver loaded to the end: unloaded with the window, its own
    // allocations could no longer be told from ours by the leak check.
    SDL_GL_LoadLibrary(nullptr);
    ASSERT_TRUE(frame->createWindow());
    EXPECT_FALSE(SDL_IsTextInputActive()); // off from the start
    frame->setImeEnabled(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    frame->setImeEnabled(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    frame->destroyWindow();
}

TEST_F(FrameWindowFixture, AUserCloseAsksTheGameAndTheProgramsOwnCloseDoesNot) {
    QorSFrameWindow* frame = QorSFrameWindow::getInstance();
    ASSERT_TRUE(frame->registerWindowClass());
    SDL_GL_LoadLibrary(nullptr); // as above
    ASSERT_TRUE(frame->createWindow());
    static int asked = 0;
    static bool answer = false;
    asked = 0;
    getEngineHooks().queryCloseFn = [] {
        ++asked;
        return answer;
    };
    platform::Event close = event(platform::EventKind::Close);
    int exitCode = -5;
    frame->windowProc(close); // kept open
    EXPECT_FALSE(frame->pumpMessages(exitCode));
    EXPECT_TRUE(frame->getWindowHandle()->isOpen());
    EXPECT_EQ(asked, 1);

    frame->requestClose(); // the program's own: nobody is asked
    EXPECT_TRUE(frame->pumpMessages(exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(frame->getWindowHandle()->isOpen());
    EXPECT_EQ(asked, 1);

    // A query that agrees lets the user's close through at once.
    ASSERT_TRUE(frame->createWindow());
    answer = true;
    frame->windowProc(close);
    EXPECT_TRUE(frame->pumpMessages(exitCode));
    EXPECT_EQ(asked, 2);
}

TEST_F(FrameWindowFixture, MouseLeaveCarriesTheReferencePointInClientPixels) {
    using platform::EventKind;
    send(event(EventKind::MouseMove, 33, 44));
    intptr_t result = 5;
    EXPECT_TRUE(impl()->handleMessage(event(EventKind::MouseLeave), result));
    EXPECT_EQ(result, 0);
    std::vector<QorSInputEng::PointerEvent> events;
    QorSInputEng::getInstance()->takePointerEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, 15);
    EXPECT_EQ(events[1].position[0], 33);
    EXPECT_EQ(events[1].position[1], 44);
}

TEST_F(FrameWindowFixture, SizeMessageUpdatesTheDrawingSurfaceUnlessLocked) {
    platform::Event e = event(platform::EventKind::Size);
    e.width = 800;
    e.height = 600;
    send(e);
    EXPECT_EQ(getEngineSettings().screenWidth, 800);
    EXPECT_EQ(getEngineSettings().screenHeight, 600);
    getEngineSettings().lockScreenSize = true;
    e.width = 640;
    send(e);
    EXPECT_EQ(getEngineSettings().screenWidth, 800);
    e.flag = true; // minimised
    send(e);
    EXPECT_TRUE(QorSInputEng::getInstance()->mMinimized);
}

TEST_F(FrameWindowFixture, OverlayCallbackSetsTheOverlayFlag) {
    platform::steam::init();
    unsigned char active = 1;
    platform::steam::postCallback(331, &active, 1);
    impl()->idle();
    EXPECT_TRUE(QorSFrameWindow::getInstance()->isOverlayActive());
    active = 0;
    platform::steam::postCallback(331, &active, 1);
    impl()->idle();
    EXPECT_FALSE(QorSFrameWindow::getInstance()->isOverlayActive());
    platform::steam::shutdown();
}

TEST_F(FrameWindowFixture, IdleMakesAChangedDisplayModePending) {
    auto* desktop = static_cast<QorSFrameWindow::QorImpl::QorDesktop*>(impl());
    desktop->mDisplayMode = 0;
    getEngineSettings().displayMode = 1;
    desktop->idle();
    EXPECT_EQ(desktop->mPendingDisplayMode, 1);
    EXPECT_EQ(getEngineSettings().displayFlags & 2u, 2u);
    EXPECT_EQ(desktop->getWindowStyle(0), 0x00C00000u | 0x00080000u);
    EXPECT_EQ(desktop->getWindowStyle(2), 0x80000000u | 0x00080000u);
}
