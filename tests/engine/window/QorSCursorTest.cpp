#include "engine/window/QorSCursor.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct CursorFixture : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        const std::string folder = std::string(OZ_BINARY_DIR) + "/tests/engine/window/user-cursor";
        platform::makeFolders(folder);
        platform::setUserFolderOverride(folder);
        QorSInputEng::create();
        QorSFrameWindow::create();
        QorSCursor::create();
    }
    void TearDown() override {
        QorSCursor::destroy();
        QorSFrameWindow::destroy();
        QorSInputEng::destroy();
        platform::setUserFolderOverride("");
    }
};

} // namespace

TEST_F(CursorFixture, ShapesBelowEightAreShownAndEveryIndexIsRecorded) {
    QorSFrameWindow* frame = QorSFrameWindow::getInstance();
    ASSERT_TRUE(frame->registerWindowClass());
    // Keeps the GL driver loaded to the end: unloaded with the window, its own
    // allocations could no longer be told from ours by the leak check.
    SDL_GL_LoadLibrary(nullptr);
    ASSERT_TRUE(frame->createWindow());
    const platform::Window* window = frame->getWindowHandle();
    const int32_t& recorded = frame->getImplementation()->mCursorShape;

    QorSCursor::getInstance()->setCursor(1);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(window->cursorShape(), 1); // the I-beam

    QorSCursor::getInstance()->setCursor(8);
    EXPECT_EQ(recorded, 8);
    EXPECT_EQ(window->cursorShape(), 1);

    QorSCursor::getInstance()->setCursor(7);
    EXPECT_EQ(window->cursorShape(), 7);
    frame->destroyWindow();
}

TEST(Cursor, WithoutAFrameWindowNothingHappens) {
    ASSERT_EQ(QorSFrameWindow::getInstance(), nullptr);
    QorSCursor::create()->setCursor(2);
    QorSCursor::destroy();
}
