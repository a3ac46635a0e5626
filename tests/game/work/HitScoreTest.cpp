#include "game/frame/sGameManager.h"
#include "game/hit/cHitState.h"
#include "game/work/cActWork.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkHitLockOn.h"
#include "game/work/cWorkHitScore.h"
#include "tests/game/work/WorkFixture.h"

#include <vector>

namespace {

// A player-side attacker that belongs to whatever it is asked about.
class OwnedShot : public cActWork {
public:
    bool isOwnedBy(cHitWork*) override { return true; }
};

QorTSharedPointer<cActWork> makeWork(uint8_t hitKind, std::vector<float> vitals = {},
                                     cActWork* work = nullptr) {
    QorTSharedPointer<cActWork> made(work ? work : new cActWork());
    made->hitInitialize(cHitWork::HitInitializeParams(hitKind, nullptr, 0, nullptr, 0, vitals, nullptr, 0));
    return made;
}

struct HitScore : WorkFixture {
    // An entry of attacker on defender with the attack kind and damage.
    void hit(int32_t group, cHitWork& attacker, cHitWork& defender, int32_t attackKind, float amount) {
        const cHitJudgeBlock block(cHitAttackJudgeParams(attacker.mHitParams.get(), &rect, {0, 0, 2, 2}, 0, 2,
                                                         Hit::AttackBaseParams(0, attackKind, 0, 0, 0), 1.0f,
                                                         cHitPow()),
                                   cHitDefenseJudgeParams(defender.mHitParams.get(), &rect, {0, 0, 2, 2}, 0,
                                                          2, Hit::DefenseBaseParams(3, 0, 0), 1.0f, 0));
        result[1][group].emplace_back(block, amount);
    }
    cWorkHitScore::Booking book(cHitWork& work) {
        work.mHitScore->updateVital(work.mHitParams.get());
        return work.mHitScore->book(work.mHitParams.get(), result);
    }
    void empty(cHitWork& work) { work.mHitParams->mHitState.mVital->mGauges.back().mJustEmptied = true; }

    HitRect rect{0, 0, 1, 1, 0};
    cHitResult::Sides result;
    QorTSharedPointer<cActWork> shot = makeWork(cHitWork::kHitKindPlayerShot);
    QorTSharedPointer<cActWork> enemyShot = makeWork(cHitWork::kHitKindEnemyShot);
};

TEST_F(HitScore, PlayerHitsOnACommonEnemyBookCappedDamageAndOneDefeat) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {30.0f});
    hit(0, *shot, *enemy, 0, 50.0f);
    hit(0, *enemyShot, *enemy, 3, 50.0f);
    cWorkHitScore::Booking booking = book(*enemy);
    EXPECT_EQ(booking.damagePoints, 30.0f) << "overkill and enemy-side hits do not count";
    EXPECT_EQ(booking.rank, 0);
    EXPECT_FALSE(booking.defeated);

    empty(*enemy);
    booking = book(*enemy);
    ASSERT_TRUE(booking.defeated);
    EXPECT_EQ(booking.defeat.pl.defeatFlags, 0x1u);
    EXPECT_EQ(booking.defeat.em.enemyRank, 0);
    EXPECT_EQ(booking.defeat.em.lockedOn, 0);

    // Booked into the game manager's score: 30 weighted by 0.1.
    sGameManager* manager = sGameManager::create();
    enemy->onHitResult(result);
    EXPECT_FLOAT_EQ(manager->mScoreControl.kudosCtrl.damageKudos, 3.0f);
    EXPECT_EQ(manager->mScoreControl.kudosCtrl.defeats, 1);
    sGameManager::destroy();
}

TEST_F(HitScore, AttackKindsSetTheirDefeatFlagsAndKindsSixToTwentyAddNoPoints) {
    auto owned = makeWork(cHitWork::kHitKindPlayerShot, {}, new OwnedShot());
    struct Case {
        int32_t attackKind;
        bool owned;
        uint32_t flags;
        float points;
    };
    for (const Case& c :
         {Case{2, false, 0x2, 5}, Case{5, false, 0x4, 5}, Case{6, true, 0x18, 0}, Case{6, false, 0x10, 0},
          Case{19, true, 0x8, 0}, Case{20, false, 0x20, 0}, Case{21, false, 0x1, 5}}) {
        SCOPED_TRACE(c.attackKind);
        auto boss = makeWork(cHitWork::kHitKindBoss, {100.0f});
        result.clear();
        hit(0, c.owned ? *owned : *shot, *boss, c.attackKind, 5.0f);
        empty(*boss);
        const cWorkHitScore::Booking booking = book(*boss);
        EXPECT_EQ(booking.damagePoints, c.points);
        EXPECT_EQ(booking.rank, 2);
        ASSERT_TRUE(booking.defeated);
        EXPECT_EQ(booking.defeat.pl.defeatFlags, c.flags);
    }
}

TEST_F(HitScore, LockedOnUnscoredAndUnhitWorksBook) {
    auto midBoss = makeWork(cHitWork::kHitKindMidBoss, {10.0f});
    cWorkHitLockOnParams::SPtr lock(new cWorkHitLockOnParams(midBoss.get(), 0.0f));
    ASSERT_TRUE(midBoss->addLockOn(0, lock.get()));
    hit(0, *shot, *midBoss, 0, 4.0f);
    empty(*midBoss);
    cWorkHitScore::Booking booking = book(*midBoss);
    EXPECT_EQ(booking.defeat.em.lockedOn, 1);
    EXPECT_EQ(booking.rank, 1);

    midBoss->setScoreKind(5);
    booking = book(*midBoss);
    EXPECT_FALSE(booking.defeated);
    EXPECT_EQ(booking.damagePoints, 0.0f);

    // Emptied by an enemy-side hit only: no defeat.
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {10.0f});
    result.clear();
    hit(0, *enemyShot, *enemy, 0, 10.0f);
    empty(*enemy);
    EXPECT_FALSE(book(*enemy).defeated);
}

TEST_F(HitScore, ThePlayerNotesDamagingAndHyperGuardedEnemyHitsOnly) {
    auto player = makeWork(cHitWork::kHitKindPlayer, {100.0f});
    struct Case {
        int32_t group;
        bool enemySide;
        bool taken;
    };
    for (const Case& c : {Case{0, true, true}, Case{3, true, true}, Case{2, true, false},
                          Case{1, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(c.group);
        result.clear();
        hit(c.group, c.enemySide ? *enemyShot : *shot, *player, 0, 1.0f);
        const cWorkHitScore::Booking booking = book(*player);
        EXPECT_EQ(booking.hitTaken, c.taken);
        EXPECT_EQ(booking.damagePoints, 0.0f);
    }
}

} // namespace
