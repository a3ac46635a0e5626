#include "game/hit/cHitState.h"
#include "game/work/cActWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkHitLockOn.h"
#include "game/work/cWorkHitScore.h"
#include "tests/game/work/WorkFixture.h"
#include "tests/support/Replaced.h"

#include <string>
#include <vector>

namespace {

using Params = cHitWork::HitInitializeParams;

// A hit work that answers its parameter name and records its handlers.
class NamedWork : public cActWork {
public:
    explicit NamedWork(const char* name = "DUMMY") : mName(name) {}
    const char* getParamName() override { return mName; }
    int32_t getDefaultReactionKind() override { return 7; }
    void setDamageColor() override { calls.push_back("flash"); }
    void onAttackResultsDamage(cHitResult::Entries&) override { calls.push_back("attack damage"); }
    void onAttackResultsGuard(cHitResult::Entries&) override { calls.push_back("attack guard"); }
    void onDefenseResultDamage(cHitResult::Params&) override { calls.push_back("defence damage"); }

    const char* mName;
    std::vector<std::string> calls;
};

const Hit::AttackParams kAttacks[2] = {};
const Hit::DefenseParams kDefenses[1] = {Hit::DefenseParams(3, 0, 0)};

Params makeParams(uint8_t kind, std::vector<float> vitals = {}) {
    return Params(kind, kAttacks, 2, kDefenses, 1, vitals, nullptr, 0);
}

float currentValue(const cHitWork& work) {
    const cHitStateVital& vital = *work.mHitParams->mHitState.mVital;
    return vital.mGauges[vital.mCurrentGauge].mEnergy.getValue();
}

// A block between the work's parameters (as attacker) and a bare defender.
struct Block {
    Block(cHitWork& work, int32_t attackKind, uint32_t defenseFlags, HitBox attackBox = {10, 20, 8, 4})
        : defender(new cHitParams(nullptr, nullptr, 0, 0, 0)),
          block(cHitAttackJudgeParams(work.mHitParams.get(), &rect, attackBox, 0, 2,
                                      Hit::AttackBaseParams(0, attackKind, 0, 0, 0), 1.0f, cHitPow()),
                cHitDefenseJudgeParams(defender.get(), &rect, {0, 0, 2, 2}, 0, 2,
                                       Hit::DefenseBaseParams(3, defenseFlags, 0), 1.0f, 0)) {}

    HitRect rect{0, 0, 1, 1, 0};
    cHitParams::SPtr defender;
    cHitJudgeBlock block;
};

using HitWork = WorkFixture;

TEST_F(HitWork, TheHitKindChoosesTablesGroupsAndParts) {
    struct Case {
        uint8_t kind;
        int32_t select, group;
        uint8_t reaction, scoreSide, scoreKind, gauge, contactDamage;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 255, 255}, {1, 0, 0, 1, 1, 1, 255, 0},   {2, 1, 1, 0, 2, 2, 0, 1},
        {3, 1, 1, 0, 2, 4, 1, 255},   {4, 1, 1, 0, 2, 3, 0, 255},   {5, 1, 1, 0, 2, 0, 0, 255},
        {6, 0, 0, 0, 1, 0, 255, 255}, {7, 1, 1, 0, 2, 0, 255, 255}, {8, 1, 1, 0, 0, 0, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const Params p = makeParams(c.kind, {50.0f});
        EXPECT_EQ(p.mTableSelect, c.select);
        EXPECT_EQ(p.mAttackGroup, c.group);
        EXPECT_EQ(p.mDefenseGroup, c.group);
        EXPECT_EQ(p.mReactionKind, c.reaction);
        EXPECT_EQ(p.mScoreSide, c.scoreSide);
        EXPECT_EQ(p.mScoreKind, c.scoreKind);
        EXPECT_EQ(p.mGaugeKind, c.gauge);
        EXPECT_EQ(p.mContactDamageKind, c.contactDamage);
        EXPECT_EQ(makeParams(c.kind).mGaugeKind, 255) << "no gauge without the caller's list";
        EXPECT_EQ(p.mAttacks.getTable(0), kAttacks);
        EXPECT_EQ(p.mAttacks.getTable(1), kAttacks);
        EXPECT_EQ(p.mDefenses.getCount(), 1);
    }
    EXPECT_EQ(makeParams(1).mDamageModeIndex, 1);
    EXPECT_EQ(makeParams(3).mDamageModeIndex, 3);
}

TEST_F(HitWork, TheInitialisationMakesTheHitParametersAndEveryPart) {
    cActWork::SPtr work(new cActWork());
    work->getTween().setChannel(QorTween::kPositionX, 30.0f);
    work->hitInitialize(makeParams(2, {100.0f, 50.0f}));
    ASSERT_TRUE(work->mHitParams);
    EXPECT_EQ(work->mHitParams->getOwnerWork(), work.get());
    EXPECT_EQ(work->mHitParams->mTableSelect, 1);
    EXPECT_EQ(work->mHitParams->findAttackParams(1, 1), &kAttacks[1]);
    EXPECT_EQ(work->mHitParams->mHitState.mVital->mGaugeCount, 2);
    EXPECT_EQ(work->mVitalGaugeOn, 1);
    ASSERT_TRUE(work->mReaction);
    EXPECT_EQ(work->getReactionKind(), -1);
    EXPECT_TRUE(work->mHold && work->mLockOn && work->mHitScore);
    EXPECT_EQ(work->mHitScore->mScoreKind, 2);
    EXPECT_EQ(work->getContactDamageKind(), 1);
    EXPECT_EQ(work->mHitBasePos.x, 30.0f);
    EXPECT_EQ(work->getVitalTotal(), 150.0f);
    EXPECT_EQ(work->getVitalMaxTotal(), 150.0f);

    cActWork::SPtr player(new cActWork());
    player->hitInitialize(makeParams(1));
    EXPECT_TRUE(QorDTI::castTo<cPlHitReaction>(static_cast<QorObjectBase*>(player->mReaction.get())));
    EXPECT_FALSE(player->mHitParams->mHitState.mVital) << "no list and no default: no vital";
    cWorkHitReaction::BlowParams blow;
    blow.mKind = 3;
    EXPECT_FALSE(player->getReactionBlowParams(blow));
    EXPECT_EQ(blow.mKind, 255);
}

TEST_F(HitWork, ADefaultVitalMakesOneGaugeWithoutHudOrRestore) {
    QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
    record->mVital = 25.0f;
    cActWork::SPtr work(new cActWork());
    work->mSetLayerControlData = record.get();
    Params p = makeParams(2);
    p.mDefaultVital = 40.0f;
    work->hitInitialize(p);
    EXPECT_EQ(work->mHitParams->mHitState.mVital->mGaugeCount, 1);
    EXPECT_EQ(currentValue(*work), 40.0f) << "the restore needs one value in the caller's own list";
    EXPECT_EQ(work->mVitalGaugeOn, 0);
}

TEST_F(HitWork, APlacedWorkMadeAgainKeepsItsStoredVital) {
    struct Case {
        float stored;
        std::vector<float> vitals;
        float value;
    };
    const Case cases[] = {{25, {100}, 25}, {-1, {100}, 100}, {250, {100}, 100}, {25, {100, 100}, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
        record->mVital = c.stored;
        cActWork::SPtr work(new cActWork());
        work->mSetLayerControlData = record.get();
        work->hitInitialize(makeParams(2, c.vitals));
        EXPECT_EQ(currentValue(*work), c.value);
        EXPECT_EQ(work->mHitParams->mHitState.mVital->mGauges[0].mEnergy.getMaximum(), 100.0f);
    }
}

TEST_F(HitWork, EnemiesTakeTheirVitalsFromTheirHitRecord) {
    struct Case {
        const char* name;
        std::vector<float> vitals;
        uint8_t countMode;
    };
    const Case cases[] = {{"MBS01", {3000}, 0}, {"GM08", {2}, 1}, {"ZK05", {70}, 0}, {"DUMMY", {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorTSharedPointer<NamedWork> work(new NamedWork(c.name));
        const Params p(work.get(), 2, kAttacks, 2, kDefenses, 1, nullptr, 0);
        EXPECT_EQ(p.mVitals, c.vitals);
        EXPECT_EQ(p.mDamageCountMode, c.countMode);
        EXPECT_EQ(p.mGaugeKind, c.vitals.empty() ? 255 : 0);
    }
}

TEST_F(HitWork, AWorkNeverInitialisedAnswersTheNeutralValues) {
    cHitControl::create();
    cActWork::SPtr work(new cActWork());
    uint32_t flags = 0xABCD;
    EXPECT_EQ(work->getAttackFlags(flags), 0u);
    EXPECT_EQ(work->getDefenseFlags(flags), 0u);
    EXPECT_EQ(work->getDefenseFlags2(flags), 0u);
    EXPECT_EQ(work->getAttackFlags2(flags), 0u);
    EXPECT_EQ(flags, 0xABCDu) << "out is left alone";
    float rate = 0.0f;
    EXPECT_EQ(work->getAttackRate(rate), 1.0f);
    EXPECT_EQ(work->getDefenseRate(rate), 1.0f);
    for (const uint32_t bit : {0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x40u, 0x100u}) {
        EXPECT_FALSE(work->testAttackResult(bit));
        EXPECT_FALSE(work->testDefenseResult(bit));
    }
    EXPECT_FALSE(work->isHitAlive());
    EXPECT_FALSE(work->isVitalEmpty());
    EXPECT_FALSE(work->isHoldable());
    EXPECT_EQ(work->getVitalTotal(), 0.0f);
    EXPECT_EQ(work->getCurrentGaugeIndex(), 255);
    EXPECT_EQ(work->getReactionKind(), -1);
    work->setVital(10, 10);
    work->setHitEnable(false);
    work->updateHitParts();
    EXPECT_TRUE(cHitControl::getInstance()->getRecords().empty()) << "never registered, never judged";
    work->hitInitialize(makeParams(0));
    EXPECT_EQ(cHitControl::getInstance()->getRecords().size(), 1u);
    cHitControl::destroy();
}

TEST_F(HitWork, AWorkWithoutVitalIsEmptyButAliveWhileItsDefenceIsOn) {
    struct Case {
        std::vector<float> vitals;
        float value;
        bool defense;
        bool empty;
        bool alive;
    };
    const Case cases[] = {
        {{}, 0, true, true, true},    {{}, 0, false, true, false},     {{10}, 10, true, false, true},
        {{10}, 0, true, true, false}, {{10}, 10, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vitals.size() << " " << c.value << " " << c.defense);
        cActWork::SPtr work(new cActWork());
        work->hitInitialize(makeParams(1, c.vitals));
        if (!c.vitals.empty()) work->setVital(c.value, 10.0f);
        work->setDefenseEnable(c.defense);
        EXPECT_EQ(work->isVitalEmpty(), c.empty);
        EXPECT_EQ(work->isHitAlive(), c.alive);
    }
}

TEST_F(HitWork, FlagsAndRatesComeFromTheHitState) {
    cActWork::SPtr work(new cActWork());
    work->hitInitialize(makeParams(2, {10.0f}));
    cHitState& state = work->mHitParams->mHitState;
    state.mExtraAttackFlags = 0x30;
    uint32_t out = 0;
    EXPECT_EQ(work->getAttackFlags(out), 0x30u);
    EXPECT_EQ(out, 0x30u);
    work->setExtraDefenseFlags2(0x6, true);
    work->setExtraDefenseFlags2(0x2, false);
    EXPECT_EQ(state.mExtraDefenseFlags2, 0x4u);
    EXPECT_TRUE(work->testExtraDefenseFlags2(0x5));
    work->setAttackRate(1.5f);
    float rate = 0.0f;
    EXPECT_EQ(work->getAttackRate(rate), 1.5f);
    EXPECT_EQ(rate, 1.5f);
    work->setHitEnable(false);
    EXPECT_FALSE(work->isDefenseEnable());
    EXPECT_EQ(work->mHitParams->mAttackEnabled, 0);
    EXPECT_FALSE(work->isHitAlive());
}

TEST_F(HitWork, AttacksOfKinds30And31NeedTheDefenceFlag0x10) {
    cActWork::SPtr work(new cActWork());
    work->hitInitialize(makeParams(2));
    struct Case {
        int32_t kind;
        uint32_t defenseFlags;
        bool accepted;
    };
    const Case cases[] = {{31, 0, false}, {31, 0x10, true}, {30, 0x8, false}, {29, 0, true}, {33, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Block b(*work, c.kind, c.defenseFlags);
        EXPECT_EQ(work->judgeAttack(b.block), c.accepted);
    }
}

TEST_F(HitWork, PreviousJudgeRectanglesStandWhereTheBasePositionWasStored) {
    cActWork::SPtr work(new cActWork());
    work->hitInitialize(makeParams(2));
    Block b(*work, 0, 0);
    HitBox now, before;
    work->storeHitBasePos();
    ASSERT_TRUE(work->getJudgeRectFirst(b.block, now));
    ASSERT_TRUE(work->getJudgeRectFirstPrev(b.block, before));
    EXPECT_EQ(before.centerX, now.centerX);
    EXPECT_EQ(before.centerY, now.centerY);

    work->getTween().setChannel(QorTween::kPositionX, 10.0f);
    work->getTween().setChannel(QorTween::kPositionY, -5.0f);
    work->getJudgeRectFirstPrev(b.block, before);
    EXPECT_EQ(before.centerX, 0.0f);
    EXPECT_EQ(before.centerY, 25.0f);
    EXPECT_EQ(before.width, 8.0f);
    work->getJudgeRectSecondPrev(b.block, before);
    EXPECT_EQ(before.centerX, -10.0f);
    HitBox breakRect;
    EXPECT_TRUE(work->getMapBreakRect(b.block, breakRect));
    EXPECT_EQ(breakRect.centerY, 20.0f);
}

TEST_F(HitWork, ASecondInitialisationKeepsTheHitStateAndReplacesTheRest) {
    cActWork::SPtr work(new cActWork());
    work->hitInitialize(makeParams(2, {100.0f}));
    cHitParams* params = work->mHitParams.get();
    work->mHitParams->mHitState.mVital->mGauges[0].mEnergy.decrease(30.0f);
    const QorTWeakPointer<cWorkHitReaction> reaction(work->mReaction.get());
    const QorTWeakPointer<cWorkHitHold> hold(work->mHold.get());

    static const Hit::AttackParams otherAttacks[1] = {};
    work->hitInitialize(Params(6, otherAttacks, 1, nullptr, 0, {500.0f}, nullptr, 0));
    EXPECT_EQ(work->mHitParams.get(), params);
    EXPECT_EQ(currentValue(*work), 70.0f) << "the damage taken stays";
    EXPECT_EQ(work->mHitParams->findAttackParams(0, 0), &otherAttacks[0]);
    EXPECT_EQ(work->mHitParams->findAttackParams(0, 1), nullptr);
    EXPECT_EQ(work->mHitParams->mAttackGroup, 0);
    EXPECT_EQ(work->mHitParams->mTableSelect, 0);
    EXPECT_TRUE(isReplaced(reaction, work->mReaction.get()));
    EXPECT_TRUE(isReplaced(hold, work->mHold.get()));
    EXPECT_EQ(work->mHitScore->mScoreSide, 1);
}

TEST_F(HitWork, ResultsReachTheReactionThenTheAttackAndTheDefenceHandlers) {
    QorTSharedPointer<NamedWork> work(new NamedWork());
    work->hitInitialize(makeParams(2, {10.0f}));
    Block b(*work, 0, 0);
    cHitResult::Sides result;
    result[1][0].emplace_back(b.block, 1.0f);
    result[1][0].emplace_back(b.block, 2.0f);
    result[0][2].emplace_back(b.block, 0.0f);
    result[0][0].emplace_back(b.block, 3.0f);
    work->onHitResult(result);
    const std::vector<std::string> expected = {"attack damage", "attack guard", "flash", "defence damage",
                                               "defence damage"};
    EXPECT_EQ(work->calls, expected);
    EXPECT_EQ(result.size(), 2u) << "reading adds no empty sides or groups";
    EXPECT_EQ(result.at(0).size(), 2u);
    EXPECT_EQ(result.at(1).size(), 1u);

    // Kind 7 is the start kind; the pass's reset brings it back.
    work->mReaction->mKind = 2;
    work->updateHitParts();
    EXPECT_EQ(work->getReactionKind(), 7);
}

} // namespace
