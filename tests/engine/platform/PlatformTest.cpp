#include "engine/platform/Platform.h"
#include "engine/platform/Placement.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// While set, flushing a folder fails as a full or failing disk makes it fail.
std::atomic<bool> gFailFolderFlush{false};
} // namespace

// Stands in for the C library's fsync in this test program.
extern "C" int fsync(int fd) {
    struct stat info;
    if (gFailFolderFlush && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    static auto* real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

TEST(Platform, AtomicWriteReplacesTheFileWhole) {
    std::string dir = std::string(OZ_BINARY_DIR) + "/tests/engine/platform/files";
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(platform::makeFolders(dir));
    std::string path = dir + "/a.txt";
    ASSERT_TRUE(platform::writeFileAtomic(path, "first"));
    ASSERT_TRUE(platform::writeFileAtomic(path, "second"));
    std::string text;
    ASSERT_TRUE(platform::readFile(path, text));
    EXPECT_EQ(text, "second");
    errno = 0;
    EXPECT_FALSE(platform::writeFileAtomic(dir + "/missing/b.txt", "x"));
    EXPECT_EQ(errno, ENOENT);
    // A folder in the way: the rename fails and the temporary file goes.
    ASSERT_TRUE(platform::makeFolders(dir + "/c.txt"));
    EXPECT_FALSE(platform::writeFileAtomic(dir + "/c.txt", "x"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "c.txt"}));
}

TEST(Platform, AFolderFlushFailingAfterTheRenameStillReportsTheFileWritten) {
    std::string dir = std::string(OZ_BINARY_DIR) + "/tests/engine/platform/flush";
    ASSERT_TRUE(platform::makeFolders(dir));
    ASSERT_TRUE(platform::writeFileAtomic(dir + "/a.txt", "first"));
    gFailFolderFlush = true;
    ::testing::internal::CaptureStderr();
    const bool written = platform::writeFileAtomic(dir + "/a.txt", "second");
    const std::string message = ::testing::internal::GetCapturedStderr();
    gFailFolderFlush = false;
    EXPECT_TRUE(written);
    EXPECT_NE(message.find(dir + " could not be flushed"), std::string::npos) << message;
    std::string text;
    ASSERT_TRUE(platform::readFile(dir + "/a.txt", text));
    EXPECT_EQ(text, "second");
}

TEST(Platform, EachBadFileIsSetAsideWholeUnderANameOfItsOwn) {
    std::string dir = std::string(OZ_BINARY_DIR) + "/tests/engine/platform/aside";
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(platform::makeFolders(dir));
    const std::string names[] = {dir + "/f.bad", dir + "/f-2.bad", dir + "/f-3.bad"};
    for (int refusal = 0; refusal < 3; ++refusal) {
        const std::string data = "user data " + std::to_string(refusal);
        ASSERT_TRUE(platform::writeFileAtomic(dir + "/f", data));
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(platform::setAsideBadFile(dir + "/f", "why"));
        std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(dir + "/f could not be used (why); it was moved to " + names[refusal] +
                               " and the data in memory is kept"),
                  std::string::npos)
            << message;
        EXPECT_FALSE(platform::pathExists(dir + "/f"));
    }
    for (int refusal = 0; refusal < 3; ++refusal) {
        std::string text;
        ASSERT_TRUE(platform::readFile(names[refusal], text));
        EXPECT_EQ(text, "user data " + std::to_string(refusal));
    }
}

TEST(Platform, UserFoldersFollowTheOverride) {
    platform::setUserFolderOverride("/tmp/oz-user");
    EXPECT_EQ(platform::configFolder(), "/tmp/oz-user");
    EXPECT_EQ(platform::userDataFolder(), "/tmp/oz-user");
    platform::setUserFolderOverride("");
    EXPECT_NE(platform::configFolder().find("orvanta-zephrin-2"), std::string::npos);
}

TEST(Platform, PlacementStoreSetsAsideWhatItCannotParse) {
    std::string dir = std::string(OZ_BINARY_DIR) + "/tests/engine/platform/placement";
    platform::makeFolders(dir);
    platform::setUserFolderOverride(dir);
    platform::PlacementStore store("prog");
    const std::string bad[] = {"WinPosX=12x\n", "WinPosY=99999999999\n", "WinPosX=1\njunk\n",
                               "=5\n",          std::string(5000, '\n'), std::string("WinPosX=1\0\n", 12)};
    for (const std::string& text : bad) {
        std::remove((store.filePath() + ".bad").c_str());
        ASSERT_TRUE(platform::writeFileAtomic(store.filePath(), text));
        int32_t x = 7, y = 8;
        ::testing::internal::CaptureStderr();
        store.read({{"WinPosX", &x}, {"WinPosY", &y}});
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("could not be used"), std::string::npos);
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
        EXPECT_FALSE(platform::pathExists(store.filePath()));
        std::string aside;
        ASSERT_TRUE(platform::readFile(store.filePath() + ".bad", aside));
        EXPECT_EQ(aside, text);
    }
    // Line ends of either kind, blank lines and names we do not know are fine.
    ASSERT_TRUE(platform::writeFileAtomic(store.filePath(), "WinPosX=-12\r\n\nOther=3\nWinPosY=2147483647"));
    int32_t x = 0, y = 0, width = 99;
    store.read({{"WinPosX", &x}, {"WinPosY", &y}, {"WinWidth", &width}});
    EXPECT_EQ(x, -12);
    EXPECT_EQ(y, 2147483647);
    EXPECT_EQ(width, 99);
    EXPECT_TRUE(platform::pathExists(store.filePath()));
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

TEST(Platform, EveryEvenClickOfARunIsADoubleClick) {
    ASSERT_TRUE(platform::initVideo(true));
    {
        platform::Window window;
        ASSERT_TRUE(window.create("clicks", {0, 0, 64, 64}));
        platform::Event event;
        while (window.pollEvent(event)) {
        }
        for (uint8_t clicks : {1, 2, 3, 4, 5, 6}) {
            SCOPED_TRACE(int(clicks));
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.windowID = SDL_GetWindowID(window.handle());
            down.button.button = SDL_BUTTON_LEFT;
            down.button.state = SDL_PRESSED;
            down.button.clicks = clicks;
            ASSERT_EQ(SDL_PushEvent(&down), 1);
            bool seen = false;
            while (window.pollEvent(event)) {
                if (event.kind != platform::EventKind::ButtonDown) continue;
                seen = true;
                EXPECT_EQ(event.flag, clicks % 2 == 0);
            }
            EXPECT_TRUE(seen);
        }
    }
    platform::shutdownVideo();
}

TEST(Platform, EventWaitEndsItsMarginEarlyInWholeMilliseconds) {
    // The last milliseconds are waited one at a time; a late frame does not wait.
    const struct {
        double seconds;
        int milliseconds;
    } cases[] = {
        {1.0 / 60.0, 15}, {0.0043, 3}, {0.0025, 1},       {0.00121, 1},    {0.00119, 0},
        {0.0, 0},         {-0.5, 0},   {std::nan(""), 0}, {1e12, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::eventWaitMilliseconds(c.seconds), c.milliseconds) << c.seconds;
}

TEST(Platform, WaitingForAnEventEndsWhenOneIsWaitingOrArrives) {
    ASSERT_TRUE(platform::initVideo(true));
    {
        platform::Window window;
        ASSERT_TRUE(window.create("wait", {0, 0, 64, 64}));
        platform::Event event;
        while (window.pollEvent(event)) {
        }
        // Each wait below would last a minute if nothing ended it.
        using Clock = std::chrono::steady_clock;
        const auto waited = [&] {
            const Clock::time_point start = Clock::now();
            window.waitForEvent(60.0);
            return Clock::now() - start;
        };
        window.requestClose();
        EXPECT_LT(waited(), std::chrono::seconds(30));
        ASSERT_TRUE(window.pollEvent(event));
        EXPECT_EQ(event.kind, platform::EventKind::Close);

        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.windowID = SDL_GetWindowID(window.handle());
        down.button.button = SDL_BUTTON_LEFT;
        down.button.state = SDL_PRESSED;
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            SDL_PushEvent(&down);
        });
        EXPECT_LT(waited(), std::chrono::seconds(30));
        sender.join();
        // The wait leaves the event for the pump.
        ASSERT_TRUE(window.pollEvent(event));
        EXPECT_EQ(event.kind, platform::EventKind::ButtonDown);
    }
    platform::shutdownVideo();
}

TEST(Platform, StoredRectanglesAreFittedToTheDisplay) {
    ASSERT_TRUE(platform::initVideo(true));
    SDL_Rect b;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &b), 0);
    const platform::Rect defaults{0, 0, 1024, 768};
    struct Case {
        platform::Rect stored, fitted;
    };
    const Case cases[] = {
        {{b.x + 10, b.y + 10, 300, 200}, {b.x + 10, b.y + 10, 300, 200}},
        // Off every display: onto the first one's corner, size kept.
        {{b.x + b.w + 5000, b.y + 3000, 400, 300}, {b.x, b.y, 400, 300}},
        {{INT32_MAX, INT32_MIN, 400, 300}, {b.x, b.y, 400, 300}},
        // Too small to use: the default size.
        {{b.x + 10, b.y + 20, -5, 0}, {b.x + 10, b.y + 20, 1024, 768}},
        {{b.x, b.y, 63, 300}, {b.x, b.y, 1024, 300}},
        // Larger than the display: cut to it, starting at its edge.
        {{b.x, b.y, 100000, 100000}, {b.x, b.y, b.w, b.h}},
        {{b.x - 1000, b.y + 5, b.w + 3000, 200}, {b.x, b.y + 5, b.w, 200}},
        {{-100000, 0, b.w * 3, b.h * 3}, {b.x, b.y, b.w, b.h}},
    };
    for (const Case& c : cases) {
        platform::Rect r = platform::fitToDisplay(c.stored, defaults);
        EXPECT_EQ(r.x, c.fitted.x) << c.stored.x << "," << c.stored.y << " " << c.stored.width << "x"
                                   << c.stored.height;
        EXPECT_EQ(r.y, c.fitted.y) << c.stored.x << "," << c.stored.y;
        EXPECT_EQ(r.width, c.fitted.width) << c.stored.width;
        EXPECT_EQ(r.height, c.fitted.height) << c.stored.height;
    }
    platform::shutdownVideo();
}
