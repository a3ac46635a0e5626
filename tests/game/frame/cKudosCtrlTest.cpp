#include "game/frame/cKudosCtrl.h"
#include "game/frame/DefeatInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Bonus = cKudosCtrl::Info::BounusCB;

// What the queue holds, compared field by field: kind, amount, level.
struct Shown {
    int kind;
    float amount;
    int level;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.kind << ", " << s.amount << ", " << s.level << "}";
}

std::vector<Shown> drainBonuses(cKudosCtrl& ctrl) {
    std::vector<Shown> out;
    while (!ctrl.info.getBonusQueue().empty()) {
        const Bonus& b = ctrl.info.getBonusQueue().front();
        out.push_back({b.kind, b.amount, b.level});
        ctrl.info.popBonus();
    }
    return out;
}

void defeat(cKudosCtrl& ctrl, uint32_t flags, uint8_t rank = 0) {
    ctrl.countDefeat(Score::DefeatInfo(Score::DefeatInfo::Pl(flags), Score::DefeatInfo::Em(rank, 0)));
}

void defeats(cKudosCtrl& ctrl, int count, uint32_t flags) {
    for (int i = 0; i < count; ++i) defeat(ctrl, flags);
}

class KudosCtrl : public ::testing::Test {
protected:
    void SetUp() override { ctrl.resetForStage(false); }
    cKudosCtrl ctrl;
};

TEST(cKudosCtrlRate, FollowsTheBandsAndTheirCaps) {
    struct Case {
        float kudos, rate;
    } cases[] = {
        {0.0f, 10.0f},     {99.99f, 10.0f}, {100.0f, 20.0f},  {108.0f, 20.1f},  {500.0f, 25.0f},
        {892.0f, 29.9f},   {999.0f, 29.9f}, {1000.0f, 50.0f}, {5000.0f, 75.0f}, {8984.0f, 99.9f},
        {20000.0f, 99.9f}, {-5.0f, 10.0f},  {NAN, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kudos);
        EXPECT_EQ(cKudosCtrl::calcRate(c.kudos), c.rate);
    }
    // Just below the cap the rate is not rounded to tenths.
    EXPECT_EQ(cKudosCtrl::calcRate(891.0f), 29.8875f);
}

TEST_F(KudosCtrl, QuickDefeatsInOneFrameBecomeSteps) {
    struct Case {
        const char* name;
        int normal, quick;
        std::vector<Shown> expected;
    } cases[] = {
        {"one quick opens the window", 0, 1, {}},
        {"three quick", 0, 3, {{0, 30.0f, 1}, {0, 30.0f, 2}}},
        {"one normal and three quick", 1, 3, {{0, 30.0f, 1}, {0, 30.0f, 2}, {0, 30.0f, 3}}},
        {"normal only", 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.resetForStage(false);
        defeats(ctrl, c.normal, 0x1);
        defeats(ctrl, c.quick, 0x2);
        ctrl.update(1.0f);
        EXPECT_EQ(drainBonuses(ctrl), c.expected);
        EXPECT_EQ(ctrl.kudos, 30.0f * c.expected.size());
        EXPECT_EQ(ctrl.quickCombo.timer, 300.0f);
    }
}

TEST_F(KudosCtrl, QuickStepsPastTheFifthShowLevelSix) {
    defeat(ctrl, 0x1);
    defeats(ctrl, 5, 0x2);
    ctrl.update(1.0f);
    EXPECT_EQ(drainBonuses(ctrl).size(), 5u);
    defeat(ctrl, 0x2);
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.quickCombo.level, 5);
    EXPECT_EQ(drainBonuses(ctrl), (std::vector<Shown>{{0, 30.0f, 6}}));
    defeat(ctrl, 0x1);
    defeats(ctrl, 2, 0x2);
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.quickCombo.level, 5);
    EXPECT_EQ(drainBonuses(ctrl), (std::vector<Shown>{{0, 30.0f, 6}, {0, 30.0f, 6}}));
}

TEST_F(KudosCtrl, AnyDefeatKeepsTheQuickWindowOpenFor300Frames) {
    struct Case {
        int gap;
        int normal;
        std::vector<Shown> expected;
    } cases[] = {
        // Within the window the quick defeat is the next step.
        {299, 0, {{0, 30.0f, 2}}},
        {299, 1, {{0, 30.0f, 2}}},
        // After it closes the chain starts over; a lone quick defeat only opens it.
        {300, 0, {}},
        {300, 1, {{0, 30.0f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gap " << c.gap << " normal " << c.normal);
        ctrl.resetForStage(false);
        defeat(ctrl, 0x1);
        defeat(ctrl, 0x2);
        ctrl.update(1.0f);
        EXPECT_EQ(drainBonuses(ctrl).size(), 1u);
        for (int i = 0; i < c.gap; ++i) ctrl.update(1.0f);
        defeats(ctrl, c.normal, 0x1);
        defeat(ctrl, 0x2);
        ctrl.update(1.0f);
        EXPECT_EQ(drainBonuses(ctrl), c.expected);
    }
}

TEST_F(KudosCtrl, AerialChainRisesByPosition) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool attackHitFirst;
        std::vector<float> amounts; // per frame, one defeat each; 0 = nothing
    } cases[] = {
        {"single, opened by the first defeat", 0x4, false, {0, 10, 20, 30, 40, 50, 50}},
        {"double, opened by the first defeat", 0x8, false, {0, 20, 40, 60, 80, 100, 100}},
        {"double by flag 16", 0x10 | 0x4, false, {0, 20, 40}},
        {"single, started by an own hit", 0x4, true, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.resetForStage(false);
        const uint8_t kind = (c.flags & 0x18) ? 2 : 1;
        int position = 0;
        for (size_t frame = 0; frame < c.amounts.size(); ++frame) {
            ctrl.setAerialAlive();
            if (frame == 0 && c.attackHitFirst) ctrl.setAttackHit();
            defeat(ctrl, c.flags);
            ctrl.update(1.0f);
            std::vector<Shown> expected;
            if (c.amounts[frame] > 0) expected.push_back({kind, c.amounts[frame], std::min(++position, 6)});
            EXPECT_EQ(drainBonuses(ctrl), expected) << "frame " << frame;
        }
    }
}

TEST_F(KudosCtrl, AerialDefeatsCountOnlyWhileTheChainLives) {
    ctrl.setAerialAlive();
    defeat(ctrl, 0x4);
    ctrl.update(1.0f);
    ctrl.setAerialAlive();
    defeat(ctrl, 0x4);
    ctrl.update(1.0f);
    EXPECT_EQ(drainBonuses(ctrl).size(), 1u);
    // A frame without the chain ends it: the next aerial defeat opens a new chain.
    defeat(ctrl, 0x4);
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.aerialCombo.started, 0);
    ctrl.setAerialAlive();
    defeat(ctrl, 0x4);
    ctrl.update(1.0f);
    EXPECT_TRUE(drainBonuses(ctrl).empty());
}

TEST_F(KudosCtrl, SingleAndDoubleStepsOfOneFrameTakeSuccessivePositions) {
    ctrl.setAerialAlive();
    ctrl.setAttackHit();
    defeats(ctrl, 2, 0x4);
    defeat(ctrl, 0x8);
    ctrl.update(1.0f);
    EXPECT_EQ(drainBonuses(ctrl), (std::vector<Shown>{{1, 10.0f, 1}, {1, 20.0f, 2}, {2, 60.0f, 3}}));
    EXPECT_EQ(ctrl.kudos, 90.0f);
}

TEST_F(KudosCtrl, AwakenedPlayCountsCombosButEarnsNothing) {
    ctrl.setAwakening();
    defeat(ctrl, 0x1);
    defeats(ctrl, 2, 0x2);
    ctrl.addDamage(0, 100.0f);
    ctrl.itemBonuses = 1;
    ctrl.update(1.0f);
    EXPECT_TRUE(drainBonuses(ctrl).empty());
    EXPECT_EQ(ctrl.kudos, 0.0f);
    EXPECT_EQ(ctrl.wasAwakened, 1);
    // The steps were counted: the next step continues from them.
    defeat(ctrl, 0x2);
    ctrl.update(1.0f);
    EXPECT_EQ(drainBonuses(ctrl), (std::vector<Shown>{{0, 30.0f, 3}}));
    EXPECT_EQ(ctrl.wasAwakened, 1);
}

TEST_F(KudosCtrl, DeathWhileAwakenedAwardsAndThenLoses) {
    ctrl.setAwakening();
    ctrl.setDied();
    ctrl.itemBonuses = 1;
    ctrl.update(1.0f);
    EXPECT_EQ(drainBonuses(ctrl), (std::vector<Shown>{{3, 500.0f, 0}}));
    ASSERT_EQ(ctrl.info.getResetQueue().size(), 1u);
    EXPECT_EQ(ctrl.info.getResetQueue().front().kudos, 500.0f);
    EXPECT_EQ(ctrl.info.getResetQueue().front().rate, 25.0f);
    EXPECT_EQ(ctrl.kudos, 0.0f);
    EXPECT_EQ(ctrl.rate, 10.0f);
}

TEST_F(KudosCtrl, AwardsDamageRankAndItemsInOrder) {
    ctrl.addDamage(0, 100.0f);
    ctrl.addDamage(2, 100.0f);
    ctrl.addDamage(3, 100.0f);
    ctrl.addDamage(1, 50.0f);
    ctrl.addDamage(1, -50.0f);
    defeat(ctrl, 0x20, 0);
    defeat(ctrl, 0x20, 0);
    defeat(ctrl, 0x20, 2);
    ctrl.itemBonuses = 2;
    ctrl.update(1.0f);
    EXPECT_EQ(drainBonuses(ctrl), (std::vector<Shown>{{4, 600.0f, 0}, {3, 500.0f, 0}, {3, 500.0f, 0}}));
    EXPECT_EQ(ctrl.kudos, 35.0f + 600.0f + 1000.0f);
    EXPECT_EQ(ctrl.rate, 50.0f + 635.0f / 16.0f * 0.1f);
    // The inputs were used up.
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.kudos, 1635.0f);
    EXPECT_TRUE(drainBonuses(ctrl).empty());
}

TEST_F(KudosCtrl, KudosNeverExceedTheirCap) {
    ctrl.addKudos(99000.0f);
    ctrl.addKudos(-10.0f);
    EXPECT_EQ(ctrl.kudos, 99000.0f);
    ctrl.itemBonuses = 3;
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.kudos, 99999.0f);
    ctrl.addKudos(1.0f);
    EXPECT_EQ(ctrl.kudos, 99999.0f);
    EXPECT_EQ(ctrl.rate, 99.9f);
}

TEST_F(KudosCtrl, BankingTakesTheHighestBitAndBeatsLoss) {
    struct Case {
        const char* name;
        uint32_t bits;
        bool died;
        int code;
    } cases[] = {
        {"special skill", 0x1, false, 0},
        {"checkpoint", 0x2, false, 1},
        {"special skill and stage clear", 0x5, false, 2},
        {"special skill while dying", 0x1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.resetForStage(true);
        ctrl.addKudos(100.0f);
        // The frame's gains are banked with it: its bonus comes first.
        ctrl.itemBonuses = 1;
        for (uint32_t bit = 0; bit < 3; ++bit)
            if (c.bits & (1u << bit)) ctrl.setLiquidateBit(bit);
        if (c.died) ctrl.setDied();
        ctrl.setHitTaken();
        ctrl.update(1.0f);
        EXPECT_EQ(drainBonuses(ctrl).size(), 1u);
        ASSERT_EQ(ctrl.info.getLiquidationQueue().size(), 1u);
        const cKudosCtrl::Info::LiquidationCB& banked = ctrl.info.getLiquidationQueue().front();
        EXPECT_EQ(banked.code, c.code);
        EXPECT_EQ(banked.kudos, 600.0f);
        EXPECT_EQ(banked.rate, 26.25f);
        EXPECT_TRUE(ctrl.info.getResetQueue().empty());
        EXPECT_EQ(ctrl.kudos, 0.0f);
        EXPECT_EQ(ctrl.rate, 10.0f);
    }
}

TEST_F(KudosCtrl, LiquidationBitsAboveTwoAreIgnored) {
    ctrl.addKudos(100.0f);
    ctrl.setLiquidateBit(3);
    ctrl.setLiquidateBit(31);
    EXPECT_EQ(ctrl.liquidateBits, 0u);
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.kudos, 100.0f);
}

TEST_F(KudosCtrl, LessThanOneKudoIsClearedWithoutARecord) {
    ctrl.addKudos(0.5f);
    ctrl.setLiquidateBit(0);
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.kudos, 0.0f);
    EXPECT_TRUE(ctrl.info.getLiquidationQueue().empty());
    ctrl.addKudos(0.5f);
    ctrl.setDied();
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.kudos, 0.0f);
    EXPECT_TRUE(ctrl.info.getResetQueue().empty());
}

TEST_F(KudosCtrl, HitsCostKudosOnlyWhereTheyShould) {
    struct Case {
        const char* name;
        bool hard, hit, losesOnHit, died;
        bool lost;
    } cases[] = {
        {"hit in normal mode", false, true, false, false, false},
        {"hit in hard mode", true, true, false, false, true},
        {"hit while hits lose kudos", false, true, true, false, true},
        {"hard mode without a hit", true, false, false, false, false},
        {"death", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.resetForStage(c.hard);
        ctrl.addKudos(200.0f);
        if (c.hit) ctrl.setHitTaken();
        if (c.losesOnHit) ctrl.setHitLosesKudos();
        if (c.died) ctrl.setDied();
        ctrl.update(1.0f);
        EXPECT_EQ(ctrl.kudos, c.lost ? 0.0f : 200.0f);
        ASSERT_EQ(ctrl.info.getResetQueue().size(), c.lost ? 1u : 0u);
        if (c.lost) {
            EXPECT_EQ(ctrl.info.getResetQueue().front().code, 0);
            EXPECT_EQ(ctrl.info.getResetQueue().front().kudos, 200.0f);
            EXPECT_EQ(ctrl.info.getResetQueue().front().rate, 21.25f);
        }
    }
}

TEST_F(KudosCtrl, OneLossWaitsAtATime) {
    ctrl.resetForStage(true);
    for (float amount : {300.0f, 400.0f}) {
        ctrl.addKudos(amount);
        ctrl.setHitTaken();
        ctrl.update(1.0f);
        EXPECT_EQ(ctrl.kudos, 0.0f);
    }
    ASSERT_EQ(ctrl.info.getResetQueue().size(), 1u);
    EXPECT_EQ(ctrl.info.getResetQueue().front().kudos, 300.0f);
    ctrl.info.popReset();
    ctrl.addKudos(500.0f);
    ctrl.setHitTaken();
    ctrl.update(1.0f);
    ASSERT_EQ(ctrl.info.getResetQueue().size(), 1u);
    EXPECT_EQ(ctrl.info.getResetQueue().front().kudos, 500.0f);
}

TEST(cKudosCtrlInfo, EachQueueRefusesItsRecord129) {
    cKudosCtrl::Info info;
    for (int i = 0; i < 129; ++i) {
        info.pushBonus(Bonus(3, static_cast<float>(i)));
        info.pushLiquidation(cKudosCtrl::Info::LiquidationCB(0, static_cast<float>(i), 10.0f));
        info.pushReset(cKudosCtrl::Info::ResetCB(0, static_cast<float>(i), 10.0f));
    }
    EXPECT_EQ(info.getBonusQueue().size(), 128u);
    EXPECT_EQ(info.getLiquidationQueue().size(), 128u);
    EXPECT_EQ(info.getResetQueue().size(), 128u);
    EXPECT_EQ(info.getBonusQueue().back().amount, 127.0f);
    // Consumers take from the front; popping frees room at the back.
    info.popBonus();
    EXPECT_EQ(info.getBonusQueue().front().amount, 1.0f);
    info.pushBonus(Bonus(3, 500.0f));
    EXPECT_EQ(info.getBonusQueue().back().amount, 500.0f);
    info.clear();
    info.popLiquidation();
    EXPECT_TRUE(info.getBonusQueue().empty());
    EXPECT_TRUE(info.getLiquidationQueue().empty());
    EXPECT_TRUE(info.getResetQueue().empty());
}

TEST_F(KudosCtrl, FullLiquidationQueueDropsTheBankedKudos) {
    for (int i = 0; i < 128; ++i) ctrl.info.pushLiquidation(cKudosCtrl::Info::LiquidationCB(0, 1.0f, 10.0f));
    ctrl.addKudos(700.0f);
    ctrl.setLiquidateBit(1);
    ctrl.update(1.0f);
    EXPECT_EQ(ctrl.kudos, 0.0f);
    EXPECT_EQ(ctrl.rate, 10.0f);
    EXPECT_EQ(ctrl.info.getLiquidationQueue().size(), 128u);
    EXPECT_EQ(ctrl.info.getLiquidationQueue().back().kudos, 1.0f);
}

TEST(cKudosCtrlRecord, ConstructorsSetTheLevelFlag) {
    const Bonus withFlag(1, 4, 50.0f);
    EXPECT_EQ(withFlag.hasLevel, 1);
    EXPECT_EQ(withFlag.kind, 4);
    EXPECT_EQ(withFlag.level, 0);
    const Bonus plain(3, 500.0f);
    EXPECT_EQ(plain.hasLevel, 0);
    EXPECT_EQ(plain.kind, 3);
    EXPECT_EQ(plain.amount, 500.0f);
    const Bonus step(0, 30.0f, 4);
    EXPECT_EQ(step.hasLevel, 1);
    EXPECT_EQ(step.level, 4);
}

TEST_F(KudosCtrl, CountDefeatSortsByPlayerFlags) {
    struct Case {
        uint32_t flags;
        uint8_t rank;
        bool aerialAlive;
        int quick, aerial, aerialDouble, rankCount;
    } cases[] = {
        {0x1, 0, false, 0, 0, 0, 0},  {0x2, 0, false, 1, 0, 0, 0}, {0x4, 0, false, 0, 0, 0, 0},
        {0x4, 0, true, 0, 1, 0, 0},   {0xC, 0, true, 0, 0, 1, 0},  {0x10, 0, true, 0, 0, 1, 0},
        {0x20, 1, false, 0, 0, 0, 1}, {0x26, 2, true, 1, 1, 0, 1}, {0x2, 3, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << c.flags << " rank " << int(c.rank));
        ctrl.clearDefeatCounts();
        ctrl.aerialAlive = c.aerialAlive;
        defeat(ctrl, c.flags, c.rank);
        EXPECT_EQ(ctrl.defeats, c.rank < 3 ? 1 : 0);
        EXPECT_EQ(ctrl.quickDefeats, c.quick);
        EXPECT_EQ(ctrl.aerialDefeats, c.aerial);
        EXPECT_EQ(ctrl.aerialDoubleDefeats, c.aerialDouble);
        EXPECT_EQ(c.rank < 3 ? ctrl.rankDefeats[c.rank] : 0, c.rankCount);
    }
}

TEST_F(KudosCtrl, ResetsKeepWhatTheyShould) {
    ctrl.resetForStage(true);
    ctrl.addKudos(1500.0f);
    ctrl.setAwakening();
    ctrl.update(1.0f);
    ctrl.info.pushBonus(Bonus(3, 500.0f));
    defeat(ctrl, 0x2);
    ctrl.setAerialAlive();
    ctrl.setAttackHit();
    defeat(ctrl, 0x4);
    ctrl.update(1.0f);
    ctrl.setLiquidateBit(2);
    ctrl.setHitTaken();

    ctrl.restore(450.0f);
    EXPECT_EQ(ctrl.kudos, 450.0f);
    EXPECT_EQ(ctrl.rate, 24.375f);
    EXPECT_EQ(ctrl.hardMode, 1);
    EXPECT_EQ(ctrl.wasAwakened, 1);
    EXPECT_EQ(ctrl.liquidateBits, 0u);
    EXPECT_EQ(ctrl.hitTaken, 0);
    EXPECT_TRUE(ctrl.info.getBonusQueue().empty());
    EXPECT_EQ(ctrl.quickCombo.timer, 0.0f);
    EXPECT_EQ(ctrl.aerialCombo.started, 0);

    ctrl.reset();
    EXPECT_EQ(ctrl.kudos, 0.0f);
    EXPECT_EQ(ctrl.rate, 10.0f);
    EXPECT_EQ(ctrl.hardMode, 1);
    EXPECT_EQ(ctrl.wasAwakened, 0);
    ctrl.resetForStage(false);
    EXPECT_EQ(ctrl.hardMode, 0);
}

TEST_F(KudosCtrl, RestoreKeepsSavedKudosInRange) {
    struct Case {
        float saved, kudos;
    } cases[] = {{-20.0f, 0.0f}, {NAN, 0.0f}, {250000.0f, 99999.0f}, {INFINITY, 99999.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        ctrl.restore(c.saved);
        EXPECT_EQ(ctrl.kudos, c.kudos);
        EXPECT_EQ(ctrl.rate, cKudosCtrl::calcRate(c.kudos));
    }
}

} // namespace
