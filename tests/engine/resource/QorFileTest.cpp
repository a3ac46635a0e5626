#include "engine/resource/QorFile.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class QorFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: tests run in parallel processes.
        mTop = std::string(OZ_BINARY_DIR) + "/scratch/QorFileTest/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(mTop);
        mRoot = mTop + "/Data";
        fs::create_directories(mRoot);
        getEngineSettings().reset();
        getCommandLine().dataFolder = mRoot;
        setupFolders();
    }
    void TearDown() override {
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
    }

    void put(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
    }

    static std::string readAll(std::string_view name, int32_t type) {
        QorFile file(name, type, kFileModeRead);
        std::string bytes(file.size(), '\0');
        if (file.isClosed() || !file.read(bytes.data(), bytes.size())) return "<not read>";
        return bytes;
    }

    std::string mTop;
    std::string mRoot;
};

} // namespace

TEST_F(QorFileTest, PathRules) {
    const std::string exe = getExecutableFolder();
    ASSERT_FALSE(exe.empty());
    struct Case {
        const char* name;
        int32_t type;
        std::string path;
    };
    const Case cases[] = {
        {"a/b.bin", LOCATION_RESOURCE, mRoot + "/Win/a/b.bin"},
        {"a/b.bin", LOCATION_RESOURCE_COMMON, mRoot + "/a/b.bin"},
        {"a/b.bin", LOCATION_DOCUMENT, exe + "/a/b.bin"},
        {"Patch:ui/x.bin", LOCATION_RESOURCE, mRoot + "/Patch/Win/ui/x.bin"},
        {"Patch:ui/x.bin", LOCATION_RESOURCE_COMMON, mRoot + "/Patch/ui/x.bin"},
        {"Addon:2:Common/x", LOCATION_RESOURCE, mRoot + "/../DataAddon/2/Win/Common/x"},
        {"Addon:0:Win/ab/cd", LOCATION_RESOURCE_COMMON, mRoot + "/../DataAddon/0/Win/ab/cd"},
        {"Addon:1:a:b", LOCATION_RESOURCE_COMMON, mRoot + "/../DataAddon/1/a:b"},
        // Prefixes mean nothing outside the data tree.
        {"Patch:ui/x.bin", LOCATION_DOCUMENT, exe + "/Patch:ui/x.bin"},
        {"Addon:2:x", LOCATION_ABSOLUTE, "Addon:2:x"},
        // Absolute POSIX paths open unchanged (no drive-letter rewriting).
        {"/D/Save/a.dat", LOCATION_ABSOLUTE, "/D/Save/a.dat"},
        // Nothing to open.
        {"Addon:2", LOCATION_RESOURCE, ""},
        {"Addon::x", LOCATION_RESOURCE, ""},
        {"Addon:..:x", LOCATION_RESOURCE, ""},
        {"x", 4, ""},
        {"x", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildFilePath(c.name, c.type), c.path) << c.name << " type " << c.type;
    EXPECT_EQ(buildFilePath(std::string_view("a\0b", 3), LOCATION_ABSOLUTE), "");

    getEngineSettings().patchesEnabled = false;
    EXPECT_EQ(buildFilePath("Patch:ui/x.bin", LOCATION_RESOURCE), mRoot + "/Win/ui/x.bin");
}

TEST_F(QorFileTest, OpensPatchAddonAndAbsoluteFiles) {
    put(mRoot + "/Patch/Win/ui/x.bin", "patched");
    put(mTop + "/DataAddon/2/Win/Common/x", "add-on");
    put(mRoot + "/Win/plain.bin", "plain");
    EXPECT_EQ(readAll("Patch:ui/x.bin", LOCATION_RESOURCE), "patched");
    EXPECT_EQ(readAll("Addon:2:Common/x", LOCATION_RESOURCE), "add-on");
    EXPECT_EQ(readAll("plain.bin", LOCATION_RESOURCE), "plain");
    EXPECT_EQ(readAll(mRoot + "/Win/plain.bin", LOCATION_ABSOLUTE), "plain");
}

TEST_F(QorFileTest, WhatCannotBeOpenedIsClosed) {
    put(mRoot + "/Win/a.bin", "abc");
    struct Case {
        std::string name;
        int32_t type;
        int32_t mode;
    };
    const Case cases[] = {
        {"missing.bin", LOCATION_RESOURCE, kFileModeRead},
        {"a.bin", LOCATION_RESOURCE, 2},
        {"a.bin", 7, kFileModeRead},
        {mRoot, LOCATION_ABSOLUTE, kFileModeRead}, // a folder
        {mRoot + "/no/such/folder/a.bin", LOCATION_ABSOLUTE, kFileModeWrite},
    };
    for (const Case& c : cases) {
        QorFile file(c.name, c.type, c.mode);
        EXPECT_TRUE(file.isClosed()) << c.name;
        EXPECT_EQ(file.size(), 0u);
        char byte = 0;
        EXPECT_FALSE(file.read(&byte, 1));
        EXPECT_FALSE(file.write(&byte, 1));
        EXPECT_FALSE(file.seek(0));
    }
}

TEST_F(QorFileTest, WriteSeekAndReadBack) {
    {
        fs::create_directories(mRoot + "/Patch");
        QorFile created("Patch:save.dat", LOCATION_RESOURCE_COMMON, kFileModeWrite);
        ASSERT_FALSE(created.isClosed());
        EXPECT_TRUE(created.write("0123456789", 10));
        EXPECT_TRUE(created.close());
        EXPECT_TRUE(created.isClosed());
    }
    QorFile file(mRoot + "/Patch/save.dat", LOCATION_ABSOLUTE, kFileModeRead);
    ASSERT_FALSE(file.isClosed());
    EXPECT_EQ(file.size(), 10u);
    char bytes[8] = {};
    ASSERT_TRUE(file.seek(6));
    EXPECT_EQ(file.size(), 10u); // measuring keeps the position
    ASSERT_TRUE(file.read(bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "6789");
    // A read running past the end is a failure, not a short success.
    ASSERT_TRUE(file.seek(4));
    EXPECT_FALSE(file.read(bytes, 8));
}

TEST_F(QorFileTest, FileStatusFollowsTheSameRules) {
    put(mRoot + "/Patch/Win/ui/x.bin", "patched");
    int64_t time = -1;
    EXPECT_TRUE(getFileStatus("Patch:ui/x.bin", LOCATION_RESOURCE, time));
    EXPECT_GT(time, 0);
    int64_t untouched = 42;
    EXPECT_FALSE(getFileStatus("ui/x.bin", LOCATION_RESOURCE, untouched));
    EXPECT_FALSE(getFileStatus("x", 9, untouched));
    EXPECT_EQ(untouched, 42);
}
