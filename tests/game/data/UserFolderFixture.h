#pragma once
// A clean user folder of the test's own, set as the user's configuration and data folder.

#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = std::string(OZ_BINARY_DIR) + "/scratch/UserFolder/" + info->test_suite_name() + "/" +
                  info->name();
        std::filesystem::remove_all(mFolder);
        ASSERT_TRUE(platform::makeFolders(mFolder));
        platform::setUserFolderOverride(mFolder);
    }
    void TearDown() override { platform::setUserFolderOverride(""); }

    std::string mFolder;
};
