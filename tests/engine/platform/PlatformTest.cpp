#include "engine/platform/Placement.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

TEST(Platform, AtomicWriteReplacesTheFileWhole) {
    std::string dir = std::string(OZ_BINARY_DIR) + "/tests/engine/platform/files";
    ASSERT_TRUE(platform::makeFolders(dir));
    std::string path = dir + "/a.txt";
    ASSERT_TRUE(platform::writeFileAtomic(path, "first"));
    ASSERT_TRUE(platform::writeFileAtomic(path, "second"));
    std::string text;
    ASSERT_TRUE(platform::readFile(path, text));
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(platform::pathExists(path + ".tmp"));
    EXPECT_FALSE(platform::writeFileAtomic(dir + "/missing/b.txt", "x"));
}

TEST(Platform, UserFoldersFollowTheOverride) {
    platform::setUserFolderOverride("/tmp/oz-user");
    EXPECT_EQ(platform::configFolder(), "/tmp/oz-user");
    EXPECT_EQ(platform::userDataFolder(), "/tmp/oz-user");
    platform::setUserFolderOverride("");
    EXPECT_NE(platform::configFolder().find("orvanta-zephrin-2"), std::string::npos);
}

TEST(Platform, PlacementStoreRejectsGarbage) {
    std::string dir = std::string(OZ_BINARY_DIR) + "/tests/engine/platform/placement";
    platform::makeFolders(dir);
    platform::setUserFolderOverride(dir);
    platform::PlacementStore store("prog");
    ASSERT_TRUE(platform::writeFileAtomic(store.filePath(), "WinPosX=12x\nWinPosY=99999999999\nWinWidth=5\n"));
    int32_t v = 0;
    EXPECT_FALSE(store.read("WinPosX", v));
    EXPECT_FALSE(store.read("WinPosY", v));
    EXPECT_TRUE(store.read("WinWidth", v));
    EXPECT_EQ(v, 5);
    platform::setUserFolderOverride("");
}

TEST(Platform, VirtualKeysOfScancodes) {
    EXPECT_EQ(platform::virtualKeyFromScancode(SDL_SCANCODE_A), 65);
    EXPECT_EQ(platform::virtualKeyFromScancode(SDL_SCANCODE_0), 48);
    EXPECT_EQ(platform::virtualKeyFromScancode(SDL_SCANCODE_KP_0), 96);
    EXPECT_EQ(platform::virtualKeyFromScancode(SDL_SCANCODE_F12), 123);
    EXPECT_EQ(platform::virtualKeyFromScancode(SDL_SCANCODE_RSHIFT), 161);
    EXPECT_EQ(platform::virtualKeyFromScancode(SDL_SCANCODE_DELETE), 46);
}

TEST(Platform, PlacementOffEveryDisplayMovesOntoOne) {
    ASSERT_TRUE(platform::initVideo(true));
    SDL_Rect b;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &b), 0);
    platform::Rect inside{10, 10, 300, 200};
    platform::Rect kept = platform::keepOnDisplay(inside);
    EXPECT_EQ(kept.x, 10);
    EXPECT_EQ(kept.width, 300);
    platform::Rect off{b.x + b.w + 5000, b.y + 3000, 400, 300};
    platform::Rect moved = platform::keepOnDisplay(off);
    EXPECT_EQ(moved.x, b.x);
    EXPECT_EQ(moved.y, b.y);
    EXPECT_EQ(moved.width, 400);
    EXPECT_EQ(moved.height, 300);
    platform::Rect huge{-100000, 0, b.w * 3, b.h * 3};
    platform::Rect fitted = platform::keepOnDisplay(huge);
    EXPECT_EQ(fitted.width, b.w);
    EXPECT_EQ(fitted.height, b.h);
    platform::shutdownVideo();
}
