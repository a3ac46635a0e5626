#include "game/event/system/EvCMD.h"
#include "game/event/system/EvCMDBuilders.h"
#include "game/event/system/EventCommandArgs.h"

#include <gtest/gtest.h>

#include <bit>
#include <type_traits>

namespace {

using EvCMD = cEventSystemTask::EvCMD;

uint32_t bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

TEST(EvCMD, NewRecordHoldsItsArgumentsAndClearsEverythingElse) {
    const EvCMD cleared;
    EXPECT_EQ(cleared.mCode, 0);
    for (uint8_t i = 0; i < EvCMD::kWordCount; ++i) EXPECT_EQ(cleared.getWord(i), 0u) << int(i);
    EXPECT_TRUE(cleared.mText.isEmpty());
    EXPECT_TRUE(cleared.mText.getFlags() & QorString::kTextValid);
    EXPECT_EQ(cleared.mText.getDecimals(), 10);
    EXPECT_EQ(cleared.mIndex, 0);

    const EvCMD record(21, -1, 7, 9, 0.5f, 1, 2, 3, 4, 5, 6, -7.25f);
    EXPECT_EQ(record.mCode, 21);
    EXPECT_EQ(record.mZero, 0u);
    EXPECT_EQ(record.getWord(0), 0xFFFFFFFFu);
    EXPECT_EQ(record.getInt(1), 7);
    EXPECT_EQ(record.getInt(2), 9);
    EXPECT_EQ(record.getWord(3), bits(0.5f));
    EXPECT_EQ(record.getWord(10), bits(-7.25f));
}

TEST(EvCMD, WordSetterStoresTheBitsAndIgnoresNumbersAboveTen) {
    EvCMD record(2);
    record.setWord(3, 2.5f);
    record.setWord(0, -1);
    record.setWord(10, 0x7FC00001u); // a NaN's bits survive
    EXPECT_EQ(record.getWord(3), 0x40200000u);
    EXPECT_EQ(record.getWord(0), 0xFFFFFFFFu);
    EXPECT_EQ(record.getWord(10), 0x7FC00001u);

    const EvCMD before = record;
    for (uint8_t index : {uint8_t(11), uint8_t(255)}) record.setWord(index, 5u);
    EXPECT_EQ(record, before);
    EXPECT_EQ(record.getWord(11), 0u);
}

TEST(EvCMD, CopiesCarryEveryFieldTheTextIncluded) {
    EvCMD record(24, 1, 2, 3, 4.0f);
    record.mText = "Stage01_Text";
    record.mIndex = 5;
    EvCMD copy = record;
    EXPECT_EQ(copy, record);
    EXPECT_STREQ(copy.mText.getText(), "Stage01_Text");
    EXPECT_EQ(copy.mIndex, 5);
    copy.mText = "Other";
    EXPECT_STREQ(record.mText.getText(), "Stage01_Text") << "the copy owns its text";
    EXPECT_FALSE(copy == record);
}

TEST(EventCommand, TableNamesEachCodeAndNothingElse) {
    const struct {
        int32_t code;
        const char* name;
    } cases[] = {{1, "TEST_EVENT"},
                 {2, "WAIT_FRAME"},
                 {21, "ACTION_WORK"},
                 {27, "WAIT_WORK_LIFE"},
                 {45, "MIDDLE_BOSS_EXPLOSION"},
                 {57, "SET_COK_STATE"},
                 {63, "SET_FLIPH_WORK"},
                 {73, "PL_EVENT_FLAG"},
                 {0, nullptr},
                 {74, nullptr},
                 {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EventCommand::isCommand(c.code), c.name != nullptr);
        if (c.name)
            EXPECT_STREQ(EventCommand::getName(c.code), c.name);
        else
            EXPECT_EQ(EventCommand::getName(c.code), nullptr);
    }
    EXPECT_EQ(EventCommand::ACTION_WORK, 21);
}

// Each command's coroutine is declared with its own record type; all share
// one layout.
static_assert(
    !std::is_same_v<cEventSystemTask::QorCoArgsco_WAIT_FRAME, cEventSystemTask::QorCoArgsco_TEST_EVENT>);
static_assert(
    !std::is_same_v<cEventSystemTask::QorCoArgsco_runCmd, cEventSystemTask::QorCoArgsco_TEST_EVENT>);
static_assert(sizeof(cEventSystemTask::QorCoArgsco_PL_EVENT_FLAG) ==
              sizeof(cEventSystemTask::QorCoArgsco_runCmd));
static_assert(std::is_base_of_v<QorTask::QorCoArgs, cEventSystemTask::QorCoArgsco_BGM_PLAY>);

TEST(EventCommandArgs, NewRecordIsClearedAndTheCopyInEqualsTheDispatchedRecord) {
    QorTSharedPointer<cEventSystemTask::QorCoArgsco_TEXT_SET_JSON> args(
        new cEventSystemTask::QorCoArgsco_TEXT_SET_JSON);
    EXPECT_FALSE(args->isEnd());
    EXPECT_EQ(args->cmd, EvCMD());
    EXPECT_TRUE(args->cmd.mText.isEmpty());

    EvCMD dispatched(24, 3, 0, 0, 1.5f);
    dispatched.mText = "Event_Text";
    dispatched.mIndex = 4;
    args->cmd = dispatched;
    EXPECT_EQ(args->cmd, dispatched);
    EXPECT_STREQ(args->cmd.mText.getText(), "Event_Text");
    EXPECT_EQ(args->cmd.mIndex, 4);

    cEventSystemTask::QorCoArgsco_runCmd runArgs(dispatched);
    EXPECT_EQ(runArgs.cmd, dispatched);
}

TEST(EvCMDBuilders, PutTheirArgumentsInTheirCommandsWords) {
    const struct {
        const char* name;
        EvCMD built;
        EvCMD expected;
    } cases[] = {
        {"WAIT_FRAME", makeEvCMD_WAIT_FRAME(30.0f), EvCMD(2, 0, 0, 0, 30.0f)},
        {"FADE_IN", makeEvCMD_FADE_IN(15.0f, 2), EvCMD(8, 2, 0, 0, 15.0f)},
        {"FADE_OUT", makeEvCMD_FADE_OUT(10.0f, 1), EvCMD(9, 1, 0, 0, 10.0f)},
        {"JOY_CTRL true", makeEvCMD_JOY_CTRL(true), EvCMD(10, 0, 0, 0, 1.0f)},
        {"JOY_CTRL false", makeEvCMD_JOY_CTRL(false), EvCMD(10)},
        {"SET_CAMERA_POS_FIX", makeEvCMD_SET_CAMERA_POS_FIX({1, 2, 3}), EvCMD(11, 0, 0, 0, 1, 2, 3)},
        {"SET_CAMERA_PL_AIM", makeEvCMD_SET_CAMERA_PL_AIM(), EvCMD(14, 0, 0, 0, 1.0f)},
        {"SET_CAMERA_LIMIT_OF_MOVE", makeEvCMD_SET_CAMERA_LIMIT_OF_MOVE(1680, 408, 480, 270),
         EvCMD(15, 0, 0, 0, 543, 273, 1440, 1920)},
        {"BOOT_WORK", makeEvCMD_BOOT_WORK(4, 0x6004F, 2, {10, 20, 30}, 3000000000u, 1, 2, 3),
         EvCMD(20, 4, 0x6004F, 2, 10, 20, 30, 0.0f, 3.0e9f, 1.0f, 2.0f, 3.0f)},
        {"ACTION_WORK", makeEvCMD_ACTION_WORK(3, -5, 1, 2, 3, 4, 5, 6, 7, 8),
         EvCMD(21, 3, -5, 0, 1, 2, 3, 4, 5, 6, 7, 8)},
        {"BOOT_HUD_BEGIN_END", makeEvCMD_BOOT_HUD_BEGIN_END(), EvCMD(28, 1, 1)},
        {"BOOT_HUD_BEGIN", makeEvCMD_BOOT_HUD_BEGIN(), EvCMD(28, 1, 0)},
        {"BGM_OFF", makeEvCMD_BGM_OFF(60.0f, 2), EvCMD(38, 2, 0, 0, 60.0f)},
        {"BGM_PLAY", makeEvCMD_BGM_PLAY(18, -1.0f, 0), EvCMD(39, 0, 0, 0, -1.0f, 18.0f)},
        {"WAIT_WORK_STATUS", makeEvCMD_WAIT_WORK_STATUS(5, 77), EvCMD(44, 5, 77)},
        {"PL_AREA", makeEvCMD_PL_AREA({100, 200}), EvCMD(47, 0, 0, 0, 100, 200)},
        {"PL_AREA_LEFT", makeEvCMD_PL_AREA_LEFT(640.0f), EvCMD(47, 1, 3, 0, 640.0f)},
        {"PL_AREA_OFF", makeEvCMD_PL_AREA_OFF(), EvCMD(47, -1)},
        {"SET_FLAG", makeEvCMD_SET_FLAG(12, true), EvCMD(53, 12, 1)},
        {"SET_COK_STATE_OFF", makeEvCMD_SET_COK_STATE_OFF(), EvCMD(57, 0)},
        {"SET_JOY_STATE", makeEvCMD_SET_JOY_STATE(6, 0.5f), EvCMD(58, 6, 0, 0, 0.5f)},
        {"PL_PAUSE", makeEvCMD_PL_PAUSE(true, false), EvCMD(60, 1, 0)},
        {"PL_WARP", makeEvCMD_PL_WARP({5, 6}, true), EvCMD(61, 1, 0, 0, 5, 6)},
        {"WARP_WORK", makeEvCMD_WARP_WORK(9, {1, 2, 3}), EvCMD(62, 9, 0, 0, 1, 2, 3)},
        {"SET_FLIPH_WORK", makeEvCMD_SET_FLIPH_WORK(9, -1.0f), EvCMD(63, 9, 0, 0, -1.0f)},
        {"PL_DEMO", makeEvCMD_PL_DEMO(4, 0.5f, 1, 2, 3, 4, 5, 6, 7),
         EvCMD(64, 0, 4, 0, 0.5f, 1, 2, 3, 4, 5, 6, 7)},
        {"PL_DEMO_ZARU_MODE", makeEvCMD_PL_DEMO_ZARU_MODE(2), EvCMD(67, 0, 2)},
        {"PL_DEMO_OVER_DRIVE_DISABLE", makeEvCMD_PL_DEMO_OVER_DRIVE_DISABLE(true), EvCMD(70, 1)},
        {"PL_EVENT_FLAG_SET", makeEvCMD_PL_EVENT_FLAG_SET(), EvCMD(73, 0, 0)},
        {"PL_EVENT_FLAG_CLEAR", makeEvCMD_PL_EVENT_FLAG_CLEAR(), EvCMD(73, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.built.mCode, c.expected.mCode);
        for (uint8_t i = 0; i < EvCMD::kWordCount; ++i)
            EXPECT_EQ(c.built.getWord(i), c.expected.getWord(i)) << "word " << int(i);
        EXPECT_TRUE(c.built.mText.isEmpty());
        EXPECT_EQ(c.built.mIndex, 0);
    }
}

TEST(EvCMDBuilders, TextBuildersKeepTheTextAndItsCachedNumber) {
    QorString label("12.5");
    ASSERT_EQ(label.getFloat(), 12.5f);
    const EvCMD record = makeEvCMD_SET_TALK_DEMO_PARAM_LABEL(label);
    EXPECT_EQ(record.mCode, 50);
    EXPECT_STREQ(record.mText.getText(), "12.5");
    EXPECT_TRUE(record.mText.getFlags() & QorString::kFloatValid) << "the number came with the text";
    EXPECT_EQ(record.mText.getFloat(), 12.5f);

    const EvCMD file = makeEvCMD_SET_TALK_DEMO_PARAM_FILENAME(QorString("Talk"));
    EXPECT_EQ(file.mCode, 49);
    EXPECT_STREQ(file.mText.getText(), "Talk");
}

} // namespace
