#include "engine/platform/Platform.h"
#include "engine/platform/Steam.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSAchievement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class Achievement : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = std::string(OZ_BINARY_DIR) + "/tests/engine/runtime/achievements/" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(platform::makeFolders(dir));
        platform::setUserFolderOverride(dir);
        std::remove(platform::steam::statsFilePath().c_str());
        getEngineSettings().reset();
        achievements = QorSAchievement::getInstance();
    }
    void TearDown() override {
        QorSAchievement::destroy();
        platform::steam::shutdown();
        platform::setUserFolderOverride("");
    }
    std::string storedText() {
        std::string text;
        platform::readFile(platform::steam::statsFilePath(), text);
        return text;
    }

    QorSAchievement* achievements = nullptr;
};

} // namespace

TEST_F(Achievement, LastMissingOneUnlocksCompletionAndSurvivesRestart) {
    platform::steam::init();
    for (int32_t i = 15; i >= 2; --i) achievements->unlockAchievement(i);
    achievements->unlockAchievement(7); // again: set and stored again, no completion yet
    EXPECT_FALSE(achievements->isAchieved(0));
    EXPECT_FALSE(achievements->isAchieved(1));
    achievements->unlockAchievement(1);
    EXPECT_TRUE(achievements->isAchieved(1));
    EXPECT_TRUE(achievements->isAchieved(0));

    // A restart of the client reads back what was stored.
    platform::steam::shutdown();
    EXPECT_FALSE(achievements->isAchieved(0));
    platform::steam::init();
    for (int32_t i = 0; i < 16; ++i) EXPECT_TRUE(achievements->isAchieved(i)) << i;
    EXPECT_NE(storedText().find("NEW_ACHIEVEMENT_1_0\n"), std::string::npos);
    EXPECT_NE(storedText().find("NEW_ACHIEVEMENT_1_15\n"), std::string::npos);
}

TEST_F(Achievement, CompletionAloneNeedsAllOthers) {
    platform::steam::init();
    achievements->unlockAchievement(0); // directly: set, and the rule finds it achieved
    EXPECT_TRUE(achievements->isAchieved(0));
    EXPECT_FALSE(achievements->isAchieved(1));

    platform::steam::shutdown();
    std::remove(platform::steam::statsFilePath().c_str());
    platform::steam::init();
    for (int32_t i = 1; i < 16; ++i) achievements->setAchievement(i);
    EXPECT_FALSE(achievements->isAchieved(0));
    achievements->unlockCompletionAchievement();
    EXPECT_TRUE(achievements->isAchieved(0));
}

TEST_F(Achievement, IndicesOutsideTheRangeChangeNothing) {
    platform::steam::init();
    for (int32_t index : {16, 17, -1, 1000}) {
        achievements->unlockAchievement(index);
        achievements->setAchievement(index);
        EXPECT_FALSE(achievements->isAchieved(index));
    }
    EXPECT_FALSE(platform::pathExists(platform::steam::statsFilePath()));
    for (int32_t i = 0; i < 16; ++i) EXPECT_FALSE(achievements->isAchieved(i));
}

TEST_F(Achievement, WithoutTheClientNothingIsSetOrStored) {
    achievements->unlockAchievement(3);
    EXPECT_FALSE(achievements->isAchieved(3));
    EXPECT_FALSE(platform::pathExists(platform::steam::statsFilePath()));
    platform::steam::init();
    EXPECT_FALSE(achievements->isAchieved(3));
}

TEST_F(Achievement, StoredFileWithStrayLinesStillReads) {
    static const char kStored[] = "\r\n\nNEW_ACHIEVEMENT_1_4\r\ngarbage \xff\x00 line\nNEW_ACHIEVEMENT_1_9";
    ASSERT_TRUE(platform::writeFileAtomic(platform::steam::statsFilePath(), {kStored, sizeof(kStored) - 1}));
    platform::steam::init();
    EXPECT_TRUE(achievements->isAchieved(4));
    EXPECT_TRUE(achievements->isAchieved(9));
    EXPECT_FALSE(achievements->isAchieved(5));
}
