#include "game/enemy/cEmWork.h"
#include "engine/core/QorDTI.h"
#include "game/enemy/cZkWork.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/work/CutInPlayer.h"
#include "game/work/cHitParams.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <algorithm>
#include <string>

namespace {

struct EmWork : EnemyFixture {};

bool inEnemyGroup(QorWorkBase* work) {
    const auto& list = getEmWorkGroup().getWorkList();
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.mWork == work; });
}

// Gives the work a vital of the value, without a HUD gauge.
void giveVital(cHitWork* work, float vital) {
    work->hitInitialize(cHitWork::HitInitializeParams(cHitWork::kHitKindGeneric, nullptr, 0, nullptr, 0,
                                                      {vital}, nullptr, 0));
}

TEST_F(EmWork, BothFactoriesMakeAnUnlimitedEnemyGroupMemberWithItsHitStopRunning) {
    struct Case {
        const char* what;
        QorObjectBase* (*make)();
    };
    const Case cases[] = {
        {"plain factory", [] { return cEmWork::sMyDTI.create(); }},
        {"four zeros", [] { return cEmWork::sMyDTI.createWithArgs(0, 0, 0, 0); }},
        {"common enemy", [] { return cZkWork::sMyDTI.create(); }},
        {"common enemy, four values", [] { return cZkWork::sMyDTI.createWithArgs(1, 2, 3, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEmWork* enemy = add(static_cast<cEmWork*>(c.make()));
        EXPECT_EQ(enemy->mMaxSpeed[0], 0.0f);
        EXPECT_EQ(enemy->mMaxSpeed[1], 0.0f);
        EXPECT_EQ(enemy->mNodeType, 0u);
        EXPECT_TRUE(inEnemyGroup(enemy));
        EXPECT_STREQ(enemy->getParamName(), "DEFAULT_00");

        giveVital(enemy, 10.0f);
        enemy->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = 0x8;
        frames(1);
        EXPECT_EQ(enemy->mSpeed, 0.0f) << "a hit with the stop flag freezes the enemy";
        enemy->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = 0;
        frames(5);
        EXPECT_EQ(enemy->mSpeed, 1.0f);
        enemy->end();
        frames(1);
        EXPECT_FALSE(inEnemyGroup(enemy)) << "leaves the group with the tree";
    }
}

TEST_F(EmWork, HitStopIsNotLengthenedAndNeverStopsADefeatedEnemy) {
    cEmWork* enemy = add(new cEmWork());
    giveVital(enemy, 10.0f);
    enemy->mSpeed = 0.5f;
    enemy->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = 0x8;
    int stopped = 0;
    for (int frame = 0; frame < 5; ++frame) {
        frames(1);
        stopped += enemy->mSpeed == 0.0f;
    }
    frames(1);
    EXPECT_EQ(stopped, 5) << "the hit frame and four more: a fresh hit inside the stop adds nothing";
    EXPECT_EQ(enemy->mSpeed, 1.0f) << "the own time scale comes back as 1";

    cEmWork* defeated = add(new cEmWork());
    giveVital(defeated, 10.0f);
    defeated->setVital(0.0f, 10.0f);
    defeated->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = 0x8;
    frames(2);
    EXPECT_EQ(defeated->mSpeed, 1.0f);
    enemy->end();
    defeated->end();
    frames(1);
}

TEST_F(EmWork, ThePlayerAreaMirrorsWithTheFacingAndIsWidenedAtItsEdges) {
    cEmWork::SPtr enemy(new cEmWork());
    place(enemy.get(), 0.0f, 0.0f);
    const float area[4] = {0.0f, 0.0f, 100.0f, 50.0f};
    const float noOffset[2] = {0.0f, 0.0f};
    struct Case {
        const char* what;
        uint8_t flip;
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {"facing left, player 50 left and 10 up", 1, -50.0f, 10.0f, true},
        {"facing left, the same player to the right", 1, 50.0f, 10.0f, false},
        {"facing right, player to the right", 0, 50.0f, 10.0f, true},
        {"dx at max x + 8 is inside", 0, 108.0f, 0.0f, true},
        {"dx past max x + 8", 0, 108.5f, 0.0f, false},
        {"dx at min x - 8 is outside", 0, -8.0f, 0.0f, false},
        {"dx just above min x - 8", 0, -7.5f, 0.0f, true},
        {"dy at max y + 24 is inside", 0, 10.0f, 74.0f, true},
        {"dy at min y - 24 is outside", 0, 10.0f, -24.0f, false},
        {"no player within the screen range", 0, 960.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy->setFlip(0, c.flip);
        cActWork::SPtr player = makePlayer(c.x, c.y);
        EXPECT_EQ(enemy->isPlayerInArea(area, noOffset, 0.0f), c.inside);
    }

    // The sign multiplies both offsets.
    enemy->setFlip(0, 0);
    cActWork::SPtr player = makePlayer(-50.0f, -20.0f);
    const float offset[2] = {30.0f, 30.0f};
    EXPECT_TRUE(enemy->isPlayerInArea(area, offset, -1.0f));
    EXPECT_FALSE(enemy->isPlayerInArea(area, offset, 1.0f));

    // A player without vital is never inside, even on the enemy.
    cActWork::SPtr beaten = makePlayer(0.0f, 0.0f);
    player.reset();
    giveVital(beaten.get(), 10.0f);
    beaten->setVital(0.0f, 10.0f);
    EXPECT_FALSE(enemy->isPlayerInArea(area, noOffset, 0.0f));
}

TEST_F(EmWork, ATargetOnlyWhileItsHitIsAlive) {
    cEmWork::SPtr enemy(new cEmWork());
    EXPECT_FALSE(enemy->isTargetable()) << "no hit";
    giveVital(enemy.get(), 10.0f);
    EXPECT_TRUE(enemy->isTargetable());
    enemy->setVital(0.0f, 10.0f);
    EXPECT_FALSE(enemy->isTargetable());
    EXPECT_TRUE(inEnemyGroup(enemy.get())) << "still an enemy-group member";
}

TEST_F(EmWork, AnEnemyThatLeavesItsGroupIsNoLongerFoundButLivesOn) {
    cEmWork* first = add(new cEmWork());
    cEmWork* second = add(new cEmWork());
    const size_t members = getEmWorkGroup().getCount();
    first->leaveEmWorkGroup();
    first->leaveEmWorkGroup();
    EXPECT_FALSE(inEnemyGroup(first));
    EXPECT_TRUE(inEnemyGroup(second));
    EXPECT_EQ(getEmWorkGroup().getCount(), members - 1) << "one entry gone, once";
    frames(1);
    EXPECT_NE(first->getParent(), nullptr) << "still in the tree";
    first->end();
    frames(1);
    EXPECT_TRUE(inEnemyGroup(second));
}

class NamedEmEnemy : public cEmWork {
public:
    explicit NamedEmEnemy(const char* name) : mName(name) {}
    const char* getParamName() override { return mName; }
    const char* mName;
};

TEST_F(EmWork, HitRecordsComeFromTheEnemyTableUnderTheParameterName) {
    NamedEmEnemy boss("BS01");
    const cHitWork::HitInitializeParams params =
        boss.makeHitInitializeParams(nullptr, 0, nullptr, 0, nullptr, 0, cHitWork::kHitKindBoss);
    EXPECT_EQ(params.mVitals, (std::vector<float>{1800.0f, 1800.0f, 1800.0f}));
    EXPECT_EQ(params.mGaugeKind, 1) << "a boss's gauge";

    NamedEmEnemy stranger("NO_SUCH_ENEMY");
    const cHitWork::HitInitializeParams none =
        stranger.makeHitInitializeParams(nullptr, 0, nullptr, 0, nullptr, 0);
    EXPECT_TRUE(none.mVitals.empty());
    EXPECT_EQ(none.mGaugeKind, 255);
    EXPECT_EQ(none.mDamageCountMode, 0);
}

struct ZkWorkCutIn : EnemyFixture {
    void SetUp() override {
        EnemyFixture::SetUp();
        QorDTI::buildTree();
        sGameManager::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        scene->mSceneManager = manager.get();
    }
    void TearDown() override {
        manager->removeAllChildren();
        sGameManager::destroy();
        EnemyFixture::TearDown();
    }
    QorTSharedPointer<cSceneManager> manager;
};

TEST_F(ZkWorkCutIn, ACommonEnemyPassesItsExtraValueToItsCutIn) {
    for (int32_t extra : {7, 0}) {
        SCOPED_TRACE(extra);
        cZkWork::SPtr enemy(new cZkWork(0, 0, 0, 0, extra));
        CutIn::cPlayer::SPtr cutIn = enemy->startCutInSpSkill(1);
        ASSERT_TRUE(cutIn && cutIn->getCutIn());
        EXPECT_EQ(cutIn->getCutIn()->mNodeType, static_cast<uint32_t>(extra));
    }
    cZkWork::SPtr made(static_cast<cZkWork*>(cZkWork::sMyDTI.createWithArgs(1, 2, 3, 4)));
    EXPECT_EQ(made->mNodeType, 0u) << "descriptors give 0";
}

} // namespace
