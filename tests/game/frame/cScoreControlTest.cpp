#include "game/frame/cScoreControl.h"
#include "game/frame/DefeatInfo.h"

#include <gtest/gtest.h>

namespace {

using Liquidation = cKudosCtrl::Info::LiquidationCB;

Score::DefeatInfo makeDefeat(uint32_t flags, uint8_t rank, uint8_t lockedOn = 0) {
    return Score::DefeatInfo(Score::DefeatInfo::Pl(flags), Score::DefeatInfo::Em(rank, lockedOn));
}

TEST(cScoreControl, StartsEmpty) {
    cScoreControl control;
    EXPECT_EQ(control.score, 0.0f);
    EXPECT_EQ(control.kudosCtrl.kudos, 0.0f);
    EXPECT_EQ(control.kudosCtrl.rate, 10.0f);
    EXPECT_EQ(control.overDriveDisabled, 0);
}

TEST(cScoreControl, BankingPaysWholeKudosAtTheRateInTenths) {
    struct Case {
        float kudos, rate, gain;
    } cases[] = {
        {500.0f, 25.0f, 12500.0f}, {10.0f, 29.9f, 299.0f}, {10.9f, 29.99f, 299.0f},
        {1.0f, 10.0f, 10.0f},      {0.5f, 50.0f, 0.0f},    {99999.0f, 99.9f, 9989900.0f},
        {123.7f, 29.95f, 3677.0f}, {500.0f, 0.09f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kudos << " at " << c.rate);
        cScoreControl control;
        control.addKudos(Liquidation(0, c.kudos, c.rate));
        EXPECT_EQ(control.score, c.gain);
    }
}

TEST(cScoreControl, ScoreNeverExceedsItsCap) {
    cScoreControl control;
    control.score = 9999000.0f;
    control.addKudos(Liquidation(2, 1000.0f, 50.0f));
    EXPECT_EQ(control.score, 9999990.0f);
    control.addDefeat(makeDefeat(0x1, 2));
    EXPECT_EQ(control.score, 9999990.0f);
}

TEST(cScoreControl, DefeatsScoreByRankAndCountForKudos) {
    struct Case {
        uint8_t rank, lockedOn;
        float points;
        int counted;
    } cases[] = {
        {0, 0, 200.0f, 1}, {1, 1, 4000.0f, 1}, {2, 0, 20000.0f, 1}, {3, 0, 0.0f, 0}, {0, 2, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rank " << int(c.rank) << " locked " << int(c.lockedOn));
        cScoreControl control;
        control.addDefeat(makeDefeat(0x2, c.rank, c.lockedOn));
        EXPECT_EQ(control.score, c.points);
        EXPECT_EQ(control.kudosCtrl.defeats, c.counted);
        EXPECT_EQ(control.kudosCtrl.quickDefeats, c.counted);
    }
}

TEST(cScoreControl, DefeatsCountByPlayerFlagsAndRank) {
    struct Case {
        const char* what;
        uint32_t flags;
        bool countKinds;
        int32_t total, quick, aerial, aerialDouble, rank2;
    };
    for (const Case& c :
         {Case{"bit 5 at rank 2", 0x20, false, 1, 0, 0, 0, 1},
          Case{"kinds not counted", 0x1C, false, 1, 0, 0, 0, 0},
          Case{"bit 3 or 4 before bit 2", 0x0C, true, 1, 0, 0, 1, 0},
          Case{"bit 2", 0x04, true, 1, 0, 1, 0, 0}, Case{"bit 1", 0x02, false, 1, 1, 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        cScoreControl control;
        control.kudosCtrl.aerialAlive = c.countKinds ? 1 : 0;
        control.addDefeat(makeDefeat(c.flags, 2));
        EXPECT_EQ(control.kudosCtrl.defeats, c.total);
        EXPECT_EQ(control.kudosCtrl.quickDefeats, c.quick);
        EXPECT_EQ(control.kudosCtrl.aerialDefeats, c.aerial);
        EXPECT_EQ(control.kudosCtrl.aerialDoubleDefeats, c.aerialDouble);
        EXPECT_EQ(control.kudosCtrl.rankDefeats[2], c.rank2);
        EXPECT_EQ(control.kudosCtrl.rankDefeats[0], 0);
    }
}

TEST(cScoreControl, AMissionResetStartsFromTheGivenScoreAndDrainingBanksEveryRecord) {
    cScoreControl control;
    control.kudosCtrl.kudos = 300.0f;
    control.overDriveDisabled = 1;
    control.resetForMission(4321.0f);
    EXPECT_EQ(control.score, 4321.0f);
    EXPECT_EQ(control.kudosCtrl.kudos, 0.0f);
    EXPECT_EQ(control.overDriveDisabled, 0);
    EXPECT_EQ(control.kudosCtrl.hardMode, 1) << "no save manager: hard mode";

    control.kudosCtrl.info.pushLiquidation(Liquidation(0, 10.0f, 10.0f));
    control.kudosCtrl.info.pushLiquidation(Liquidation(0, 20.0f, 20.0f));
    control.drainLiquidations();
    EXPECT_EQ(control.score, 4321.0f + 100.0f + 400.0f);
    EXPECT_TRUE(control.kudosCtrl.info.getLiquidationQueue().empty());
}

TEST(cScoreControl, ABankedStageClearReachesTheScore) {
    cScoreControl control;
    control.kudosCtrl.addKudos(100.0f);
    control.kudosCtrl.itemBonuses = 1;
    control.kudosCtrl.setLiquidateBit(2);
    control.kudosCtrl.update(1.0f);
    ASSERT_EQ(control.kudosCtrl.info.getLiquidationQueue().size(), 1u);
    control.addKudos(control.kudosCtrl.info.getLiquidationQueue().front());
    control.kudosCtrl.info.popLiquidation();
    // 600 kudos at 26.25: 262 tenths.
    EXPECT_EQ(control.score, 15720.0f);
}

} // namespace
