#include "engine/scene/QorSSceneContext.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitAngle.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A hit work whose centre stands apart from its position.
class AimWork : public cHitWork {
public:
    math::Vector3 getCenterPos() override { return center; }
    void updateHitParts() override { ++partsUpdated; }
    math::Vector3 center;
    int partsUpdated = 0;
};

struct HitParamsFixture : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create();
        QorSHitEng::create()->setContext(&world);
        OzrcHitSys::create()->setHitInfo(new cHitInfo);
        cHitControl::create();
    }
    void TearDown() override {
        setHitDisplay(false);
        cHitControl::destroy();
        OzrcHitSys::destroy();
        QorSHitEng::destroy();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }

    cHitParams::SPtr makeParams(cHitWork* owner) { return new cHitParams(owner, nullptr, 0, 0, 0); }

    static size_t countIn(const QorSHitEng::RecordList& list, const QorSHitEng::QorHitParams* record) {
        size_t n = 0;
        for (const auto& link : list) n += link.get() == record;
        return n;
    }

    QorHitContext world;
};

using HitParamsOfWork = HitParamsFixture;

TEST_F(HitParamsOfWork, LookupsAreNullPastTheCountInUnsetTablesAndForUnknownTables) {
    const cHitParams::SPtr params = makeParams(nullptr);
    const Hit::AttackParams attacks[4] = {Hit::AttackParams::initPreset0_22(cHitPow(1.0f), 0, 0),
                                          Hit::AttackParams::initPreset0_24(cHitPow(), 0, 0),
                                          Hit::AttackParams::initPreset0_26(cHitPow(), 0, 0),
                                          Hit::AttackParams::initPreset0_27(cHitPow(), 0, 0)};
    const Hit::DefenseParams defenses[2] = {Hit::DefenseParams::initType3(0, 0),
                                            Hit::DefenseParams::initType10(0, 0)};
    EXPECT_EQ(params->findAttackParams(0, 0), nullptr);
    params->setAttackTables(attacks, nullptr, 4);
    params->setDefenseTables(defenses, defenses, 2);
    EXPECT_EQ(params->findAttackParams(0, 3), &attacks[3]);
    EXPECT_EQ(params->findAttackParams(0, 4), nullptr);
    EXPECT_EQ(params->findAttackParams(1, 0), nullptr);
    EXPECT_EQ(params->findAttackParams(2, 0), nullptr);
    EXPECT_EQ(params->findDefenseParams(1, 1), &defenses[1]);
    EXPECT_EQ(params->findDefenseParams(1, 2), nullptr);

    const HitRect tagged{0, 0, 8, 8, 0x10003u};
    EXPECT_EQ(params->findAttackParamsForRect(0, &tagged), &attacks[3]);
    EXPECT_EQ(params->findAttackParamsForRect(0, nullptr), nullptr);
    const HitRect screen{0, 0, 8, 8, Hit::kScreenTag};
    EXPECT_EQ(params->findDefenseParamsForRect(0, &screen), nullptr);
    const HitRect second{0, 0, 8, 8, 0x20001u};
    EXPECT_EQ(params->findDefenseParamsForRect(0, &second), &defenses[1]);
    OzrcHitSys::getInstance()->setHitInfo(nullptr);
    EXPECT_EQ(params->findAttackParamsForRect(0, &tagged), nullptr);
}

TEST_F(HitParamsOfWork, BarsFrameEachRectangleInItsColour) {
    HitRectList list;
    const HitRect rect{100, 50, 10, 4, 0};
    list.assign(&rect, 1);
    const QorSOSprite::PixelRect region{1, 2, 3, 3};
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<QorSOSprite::QuadDesc> quads;
    HitRectSet::appendBars(quads, list, &region, red);
    ASSERT_EQ(quads.size(), 4u);
    const float expected[4][4] = {{95, 50, 1, 4}, {105, 50, 1, 4}, {100, 48, 10, 1}, {100, 52, 10, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[i].region, &region);
        EXPECT_FLOAT_EQ(quads[i].centreX, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(quads[i].centreY, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(quads[i].width, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(quads[i].height, expected[i][3]) << i;
        for (const auto& corner : quads[i].colors)
            EXPECT_EQ(std::vector<float>(corner, corner + 4), std::vector<float>(red, red + 4));
    }
}

TEST_F(HitParamsOfWork, PrepareRegistersEveryTimeAndHandsOverOnlyWithAnOwner) {
    const cHitParams::SPtr ownerless = makeParams(nullptr);
    ownerless->mAttackGroup = 2;
    ownerless->mDefenseGroup = 1;
    const HitRect rect{0, 0, 4, 4, 0};
    ownerless->setAttackRects(&rect, 1);
    ownerless->mHitState.mDefenseResult.mCommon.mFlags = 1;
    ownerless->prepareFrame();
    ownerless->prepareFrame();
    EXPECT_EQ(countIn(world.mAttackLists[2], ownerless.get()), 2u);
    EXPECT_EQ(countIn(world.mDefenseLists[1], ownerless.get()), 2u);
    EXPECT_TRUE(ownerless->mAttackBodies.empty());
    EXPECT_EQ(ownerless->mHitState.mDefenseResult.mCommon.mFlags, 0u);
    EXPECT_STREQ(ownerless->getOwnerParamName(), "DUMMY");

    QorTSharedPointer<AimWork> work(new AimWork);
    const cHitParams::SPtr owned = makeParams(work.get());
    owned->setDefenseRects(&rect, 1);
    owned->prepareFrame();
    EXPECT_TRUE(owned->mAttackBodies.empty());
    ASSERT_EQ(owned->mDefenseBodies.size(), 1u);
    EXPECT_EQ(owned->mDefenseBodies[0].node, static_cast<QorObjParams*>(work.get()));
    EXPECT_EQ(owned->mDefenseBodies[0].count, 1u);
    EXPECT_EQ(owned->mDefenseBodies[0].rects, owned->mRectSet.mDefense.data());
    EXPECT_EQ(work->partsUpdated, 1);
    owned->postFrame(1.0f);
    EXPECT_TRUE(owned->mDefenseBodies.empty());
    EXPECT_EQ(owned->getOwnerWork(), work.get());
    work->mTween.setChannel(0, 12.0f);
    owned->storeOwnerBasePos();
    EXPECT_FLOAT_EQ(work->mHitBasePos.x, 12.0f);
}

TEST_F(HitParamsOfWork, DebugSpriteIsShownOnlyWhileTheDisplayIsOnWithADrawList) {
    QorSSceneContext::QorContext context;
    QorSSceneContext::getInstance()->makeCurrent(&context);
    QorSHitEng::getInstance()->setContext(&world);
    QorTSharedPointer<AimWork> work(new AimWork);
    const cHitParams::SPtr params = makeParams(work.get());
    const HitRect rect{0, 0, 4, 4, 0};
    params->setAttackRects(&rect, 1);
    QorSOSprite& sprite = *params->mRectSet.mDebugSprite;
    context.mDrawList->addSOByPriority(&sprite, 5);
    params->prepareFrame();
    EXPECT_FALSE(sprite.isLinked());

    setHitDisplay(true);
    params->prepareFrame();
    EXPECT_TRUE(sprite.isLinked());
    EXPECT_EQ(sprite.mParentParams, static_cast<QorObjParams*>(work.get()));
    EXPECT_EQ(sprite.mInheritFlags & 0x78, 0);
    EXPECT_TRUE(context.mDrawList->getDrawLists().count(HitRectSet::kDebugPriority));

    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    params->prepareFrame();
    EXPECT_FALSE(sprite.isLinked());
}

TEST_F(HitParamsOfWork, RecordsJoinTheHitControlAndKeepAHitHistory) {
    cHitParams::SPtr attacker = makeParams(nullptr);
    cHitParams::SPtr defender = makeParams(nullptr);
    const cHitControl::RecordList& records = cHitControl::getInstance()->getRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get(), attacker.get());
    EXPECT_EQ(attacker->mContactCallback, &OzrcHitSys::onContacts);

    attacker->setHitHistory(defender.get(), true);
    attacker->setHitHistory(nullptr, true);
    EXPECT_TRUE(attacker->isInHitHistory(defender.get()));
    EXPECT_FALSE(attacker->isInHitHistory(attacker.get()));
    EXPECT_EQ(attacker->getHitHistorySize(), 1u);
    attacker->clearHitHistory();
    EXPECT_FALSE(attacker->isInHitHistory(defender.get()));
    attacker->setHitHistory(defender.get(), true);
    defender.reset();
    EXPECT_EQ(records[1].get(), nullptr);
}

// A block between an attacking and a defending party with the given boxes.
struct Pair {
    Pair(cHitWork* attackerWork, cHitWork* defenderWork, HitBox attackBox, HitBox defenseBox)
        : attacker(new cHitParams(attackerWork, nullptr, 0, 0, 0)),
          defender(new cHitParams(defenderWork, nullptr, 0, 0, 0)),
          block(
              new cHitJudgeBlock(cHitAttackJudgeParams(attacker.get(), &rect, attackBox, 1, 2,
                                                       Hit::AttackBaseParams(), 1.5f, cHitPow(4.0f)),
                                 cHitDefenseJudgeParams(defender.get(), &rect, defenseBox, 2, 2,
                                                        Hit::DefenseBaseParams(10, 0x2000, 0x4), 0.5f, 1))) {}

    HitRect rect{0, 0, 1, 1, 0};
    cHitParams::SPtr attacker;
    cHitParams::SPtr defender;
    cHitJudgeBlock::SPtr block;
};

using JudgeBlock = HitParamsFixture;

TEST_F(JudgeBlock, ContactPointSplitsTheCentresByTheAttackShare) {
    struct Case {
        HitBox a, b;
        float x, y;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 40, 10, 10}, 10, 20},
        {{5, 0, 0, 0}, {25, 8, 0, 0}, 5, 0},
        {{0, 0, 30, 4}, {40, 0, 10, 4}, 30, 0},
    };
    for (const Case& c : cases) {
        const Pair pair(nullptr, nullptr, c.a, c.b);
        const math::Vector3 p = cHitJudgeBlock::calcContactPoint(*pair.block);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
}

TEST_F(JudgeBlock, CopiesKeepTheirOwnLinksToTheRecords) {
    Pair pair(nullptr, nullptr, {}, {});
    const cHitJudgeBlock& block = *pair.block;
    EXPECT_EQ(block.getDefenseKindFlags().getWord(0), 0x400u);
    EXPECT_EQ(block.getDefenseFlags(), 0x2000u);
    EXPECT_EQ(block.getFirst().getCode(), 2);
    EXPECT_FLOAT_EQ(block.mAttack.mAttackRate, 1.5f);
    EXPECT_EQ(block.mDefense.mDamageCountMode, 1);

    const cHitJudgeBlock::SPtr copy = new cHitJudgeBlock(block);
    pair.block.reset();
    EXPECT_EQ(copy->getAttack().getHitParams(), pair.attacker.get());
    EXPECT_EQ(copy->getSecond().getHitParams(), pair.defender.get());
    pair.defender.reset();
    EXPECT_EQ(copy->getDefense().getHitParams(), nullptr);
    EXPECT_EQ(getOwnerHitWork(copy->getDefense()), nullptr);

    copy->getAttack().setHitAngle(1.25f);
    EXPECT_EQ(copy->mAttack.mJudgeFlags, cHitAttackJudgeParams::kHitAngleValid);
    EXPECT_FLOAT_EQ(copy->mAttack.mHitAngle, 1.25f);
}

using HitAngle = HitParamsFixture;

TEST_F(HitAngle, CalculatorsByKind) {
    QorTSharedPointer<AimWork> attacker(new AimWork);
    QorTSharedPointer<AimWork> defender(new AimWork);
    const Pair pair(attacker.get(), defender.get(), {10, 10, 4, 4}, {10, 20, 4, 4});
    const cHitJudgeBlock& block = *pair.block;
    const float pi = 3.1415927f;

    struct Case {
        uint32_t kind;
        bool mirrored;
        float angle;
    };
    const Case cases[] = {{0, false, 0.0f},      {0, true, pi},         {1, false, pi},
                          {1, true, 0.0f},       {2, true, pi},         {3, false, 1.5707964f},
                          {4, true, 6.2831855f}, {5, false, 4.712389f}, {12, false, pi / 2}};
    for (const Case& c : cases) {
        attacker->mFlips[0] = c.mirrored ? 1 : 0;
        float angle = -1.0f;
        EXPECT_TRUE(calcBlowAngleOrZero(c.kind, block, angle)) << c.kind;
        EXPECT_EQ(angle, c.angle) << c.kind << " " << c.mirrored;
    }
    attacker->mFlips[0] = 0;

    float angle = -1.0f;
    EXPECT_FALSE(calcBlowAngleByMotion(block, angle));
    EXPECT_EQ(angle, 0.0f);
    attacker->setTweenVelocity(1, 3.0f, 10.0f);
    EXPECT_TRUE(calcBlowAngleByMotion(block, angle));
    EXPECT_FLOAT_EQ(angle, pi / 2);

    angle = -1.0f;
    EXPECT_FALSE(calcBlowAngleByPosition(block, angle));
    EXPECT_EQ(angle, 0.0f);
    EXPECT_FLOAT_EQ(calcBlowAngle(9, block, 2.0f), 2.0f);
    defender->center = {0.0f, -5.0f, 0.0f};
    EXPECT_FLOAT_EQ(calcBlowAngle(9, block, 2.0f), -pi / 2);
    attacker->mTween.setChannel(0, -5.0f);
    attacker->mTween.setChannel(1, -5.0f);
    EXPECT_FLOAT_EQ(calcBlowAngle(7, block, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(calcBlowAngle(8, block, 2.0f), std::atan2(25.0f, 15.0f));
    EXPECT_FLOAT_EQ(calcBlowAngle(10, block, 2.0f), std::atan2(20.0f, 10.0f));
    EXPECT_FLOAT_EQ(calcBlowAngle(11, block, 2.0f), std::atan2(-15.0f, -10.0f));

    EXPECT_EQ(calcBlowAngle(13, block, 2.0f), 0.0f);
    angle = -1.0f;
    EXPECT_TRUE(calcBlowAngleOrZero(20, block, angle));
    EXPECT_EQ(angle, 0.0f);
}

TEST_F(HitAngle, WithoutWorksOnlyTheRectangleKindAnswers) {
    const Pair pair(nullptr, nullptr, {0, 0, 4, 4}, {-3, 0, 4, 4});
    for (uint32_t kind = 0; kind < 12; ++kind) {
        float angle = -1.0f;
        EXPECT_FALSE(calcBlowAngleOrZero(kind, *pair.block, angle)) << kind;
        EXPECT_EQ(angle, -1.0f) << kind;
        EXPECT_EQ(calcBlowAngle(kind, *pair.block, 7.0f), 7.0f);
    }
    EXPECT_FLOAT_EQ(calcBlowAngle(12, *pair.block, 7.0f), 3.1415927f);
}

} // namespace
