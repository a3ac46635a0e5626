#include "game/app/MissionClear.h"
#include "engine/core/QorLittleEndian.h"
#include "game/frame/sGameManager.h"
#include "game/data/SaveManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kMinute = 60 * 120;
// The first mission's row: X, S, A, target 3:30, limit 6:00.
const MissionRankDB::RankCriteria kMission1{680000, 590000, 240000, 3 * kMinute + 30 * 120, 6 * kMinute};

struct MissionClear : ::testing::Test {
    uint32_t word(uint32_t offset) const { return loadLE32(slot.data() + offset); }
    bool bit(uint32_t offset, uint32_t n) const { return (word(offset + 4 * (n / 32)) >> (n % 32) & 1) != 0; }
    void setBit(uint32_t offset, uint32_t n) {
        storeUnaligned<uint32_t>(slot.data() + offset, word(offset) | 1u << n);
    }
    MissionClearBooking booking(bool hard = false) {
        MissionClearBooking b;
        b.slot = slot.data();
        b.hard = hard;
        return b;
    }
    // Rewards then unlocks, as the result scene books them.
    MissionClearBooking clear(uint32_t mission, bool hard = false, uint8_t subMode = 3) {
        MissionClearBooking b = booking(hard);
        bookFirstClearRewards(b, mission, subMode, heroine);
        bookUnlocks(b, mission);
        return b;
    }

    std::vector<uint8_t> slot = std::vector<uint8_t>(Save::kGameDataSize);
    cBaseHeroineTextManager heroine;
};

TEST_F(MissionClear, TheTimeDecidesBonusMultiplierAndGrade) {
    struct Case {
        uint64_t time;
        uint32_t score, finalScore;
        int32_t rank, grade;
    };
    const Case cases[] = {
        {2 * kMinute + 30 * 120, 536000, 804000, 4, 3}, // 7200 ticks early: 36000 bonus, x1.5
        {kMission1.mTimeA, 500000, 750000, 4, 3},       // on the target: no bonus, still x1.5
        {kMission1.mTimeA + 1, 500000, 500000, 2, 2},   // just late
        {kMission1.mTimeB, 500000, 500000, 2, 2},       // on the limit
        {kMission1.mTimeB + 1, 500000, 250000, 2, 1},   // x0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const MissionResult result = calcMissionResult(500000, c.time, kMission1, false);
        EXPECT_EQ(result.score, c.score);
        EXPECT_EQ(result.finalScore, c.finalScore);
        EXPECT_EQ(result.rank, c.rank);
        EXPECT_EQ(result.timeGrade, c.grade);
    }
    const MissionResult voided = calcMissionResult(500000, 1, kMission1, true);
    EXPECT_EQ(voided.score, 0u);
    EXPECT_EQ(voided.finalScore, 0u);
    EXPECT_EQ(voided.rank, 0);
    EXPECT_EQ(calcMissionResult(0, 0, {}, false).rank, 4) << "zero thresholds give X";
    EXPECT_EQ(calcMissionResult(1, kMission1.mTimeB + 1, kMission1, false).rank, 1);
}

TEST_F(MissionClear, RecordsKeepTheOlderOfEqualEntriesInFront) {
    const uint32_t mission = 3;
    MissionClearBooking b = booking();
    MissionResult first;
    first.finalScore = 1000;
    first.missionTime = 500;
    updateRecords(b, mission, first);
    EXPECT_TRUE(first.newBestScore);
    EXPECT_FALSE(first.newBestTime) << "an empty time list holds zero times here";
    EXPECT_TRUE(b.changed);

    MissionResult same;
    same.finalScore = 1000;
    same.missionTime = 400;
    updateRecords(b, mission, same);
    EXPECT_FALSE(same.newBestScore) << "equal to the best is no new best";
    const uint8_t* block = slot.data() + kRecordsOffset + kRecordsStride * mission;
    EXPECT_EQ(loadLE64(block + 8), 500u) << "the older entry stays in front";
    EXPECT_EQ(loadLE64(block + 16 + 8), 400u);
    EXPECT_EQ(loadLE32(block + 2 * 16), 0u) << "the empty entries move down";

    MissionClearBooking outside = booking();
    MissionResult any;
    any.finalScore = 1;
    updateRecords(outside, 255, any);
    EXPECT_FALSE(outside.changed) << "a block past the slot is not written";
}

TEST_F(MissionClear, TheRankEarnsEcOnlyWithTheRewardAbilityAndUpToTheCap) {
    MissionClearBooking b = booking();
    bookEcReward(b, 4);
    EXPECT_TRUE(b.popups.empty());
    setBit(0x894, 3);
    setBit(0x898, 3);
    const std::pair<int32_t, uint32_t> ranks[] = {{4, 5000}, {3, 2000}, {2, 1000}, {1, 500}, {0, 10}};
    for (auto [rank, amount] : ranks) {
        storeUnaligned<uint32_t>(slot.data() + 0x80, 100);
        bookEcReward(b, rank);
        EXPECT_EQ(word(0x80), 100 + amount) << rank;
    }
    EXPECT_EQ(b.popups.front(), (ResultPopupEntry{"Result", "GotEC_X"}));
    EXPECT_EQ(b.popups.back(), (ResultPopupEntry{"Result", "GotEC_C"}));
    storeUnaligned<uint32_t>(slot.data() + 0x80, kEcLimit - 1);
    bookEcReward(b, 4);
    EXPECT_EQ(word(0x80), kEcLimit);
}

TEST_F(MissionClear, ASecondMissionOfAPairOpensTheNextOnlyWhenBothAreCleared) {
    MissionClearBooking third = clear(3);
    EXPECT_TRUE(third.firstClear);
    EXPECT_FALSE(bit(0x98, 3));
    EXPECT_EQ(third.popups, (std::vector<ResultPopupEntry>{{"Result", "GotEXWeapon02"}}));
    EXPECT_TRUE(bit(0x890, 1));

    clear(2);
    EXPECT_TRUE(bit(0x98, 3));
    EXPECT_EQ(slot[0xC4], 11);
    EXPECT_TRUE(bit(0xC8, 0));

    MissionClearBooking again = clear(2);
    EXPECT_FALSE(again.firstClear);
    EXPECT_TRUE(again.popups.empty());
    EXPECT_FALSE(again.changed);
}

TEST_F(MissionClear, HardSlotsGetTheExWeaponsButNoCostumesOrAbilities) {
    MissionClearBooking weapon = clear(8, true);
    EXPECT_EQ(weapon.popups, (std::vector<ResultPopupEntry>{{"Result", "GotEXWeaponHard06"}}));
    EXPECT_TRUE(bit(0x890, 5));
    EXPECT_FALSE(bit(0xC8, 1)) << "no notices in a hard slot";
    for (uint32_t mission : {13u, 24u}) {
        MissionClearBooking b = clear(mission, true);
        EXPECT_TRUE(b.popups.empty()) << mission;
        EXPECT_TRUE(bit(0x9C, mission - 1)) << mission;
    }
    EXPECT_EQ(word(0xCC), 0u);
    EXPECT_EQ(word(0x894), 0u);

    MissionClearBooking first = clear(1, true);
    for (uint32_t b = 1; b <= 7; ++b) EXPECT_TRUE(bit(0x98, b)) << b;
    EXPECT_EQ(slot[0xC4], 4);
    EXPECT_FALSE(bit(0xC8, 1)) << "no talk notice in a hard slot";
    EXPECT_TRUE(bit(0xC8, 0)) << "opening a mission notices it in any slot";
}

TEST_F(MissionClear, NormalSlotsGetCostumesAbilitiesAndSongsOnce) {
    MissionClearBooking costume = clear(17);
    EXPECT_EQ(costume.popups, (std::vector<ResultPopupEntry>{{"Result", "GotDevavaWear04"}}));
    EXPECT_TRUE(bit(0xCC, 6));
    EXPECT_EQ(slot[0xD5], 6);
    EXPECT_EQ(heroine.mTalkTopic, 6);

    MissionClearBooking ability = clear(24);
    EXPECT_EQ(ability.popups, (std::vector<ResultPopupEntry>{{"Addon:1:DLC1", "GotAbility21"}}));
    EXPECT_TRUE(bit(0x894, 21));

    storeUnaligned<uint32_t>(slot.data() + 0x3100, 0x7Fu << 7);
    MissionClearBooking songs = clear(23);
    EXPECT_TRUE(songs.popups.empty()) << "songs 7 to 13 owned already";
    EXPECT_FALSE(bit(0xC8, 2));
    EXPECT_TRUE(bit(0x9C, 22));
}

TEST_F(MissionClear, TheMission12CostumeComesWithTheSecondEndingEvenAfterAClear) {
    setBit(0x9C, 11);
    MissionClearBooking b = clear(12, false, 1);
    EXPECT_FALSE(b.firstClear);
    EXPECT_EQ(b.popups, (std::vector<ResultPopupEntry>{{"Result", "GotDevavaWear11"}}));
    EXPECT_TRUE(bit(0xCC, 1));
    EXPECT_TRUE(bit(0x88, 1));
    EXPECT_EQ(slot[0xD5], 1);
    EXPECT_TRUE(clear(12, false, 1).popups.empty()) << "only once";
}

TEST_F(MissionClear, MissionNumbersWithoutACaseOnlyMarkTheClear) {
    MissionClearBooking none = clear(0);
    EXPECT_FALSE(none.changed);
    MissionClearBooking outside = clear(200);
    EXPECT_FALSE(outside.changed) << "beyond the cleared bits";
    EXPECT_EQ(word(0xA0), 0u);
}

} // namespace
