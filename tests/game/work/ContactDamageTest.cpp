#include "engine/scene/QorSSceneContext.h"
#include "game/hit/OzrcHitSys.h"
#include "game/work/cActWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitWorkExCollDamage.h"
#include "game/work/cWorkHitScore.h"
#include "tests/game/work/WorkFixture.h"

#include <vector>

namespace {

using Contact = OzrcAdjBase::Contact;

struct ContactDamage : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create();
        QorSSceneContext::getInstance()->makeCurrent(&context);
        OzrcHitSys::create();
        OzrcAdjBase::clearContacts(contacts);
        info.contacts = &contacts;
    }
    void TearDown() override {
        OzrcHitSys::destroy();
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        context.getTaskRoot(11)->removeAllChildren();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    QorTSharedPointer<cActWork> makeWork(uint8_t hitKind) {
        QorTSharedPointer<cActWork> work(new cActWork());
        work->hitInitialize(
            cHitWork::HitInitializeParams(hitKind, nullptr, 0, nullptr, 0, {100.0f}, nullptr, 0));
        return work;
    }
    std::vector<cHitWorkExCollDamage*> made() {
        std::vector<cHitWorkExCollDamage*> works;
        for (const auto& child : context.getTaskRoot(11)->getChildList())
            if (auto* work = dynamic_cast<cHitWorkExCollDamage*>(child.get())) works.push_back(work);
        return works;
    }
    // Record indices: 0 floor, 1 ceiling, 2 the -x edge's wall, 3 the +x edge's.
    void damaging(uint8_t index) {
        if (index < 2)
            contacts.contacts[index].flags |= Contact::kFloorFlag;
        else
            contacts.contacts[index].flags |= Contact::kWallFlag;
    }

    QorSSceneContext::QorContext context;
    OzrcAdjBase::ContactSet contacts;
    cAdjWork::AdjCallBackAfterAdjustInfo info;
};

TEST_F(ContactDamage, APlayerOnADamagingFloorGetsTheKindZeroAttackEachAdjustment) {
    auto player = makeWork(cHitWork::kHitKindPlayer);
    damaging(0);
    player->adjCallBackAfterAdjust(info);
    player->adjCallBackAfterAdjust(info);
    const std::vector<cHitWorkExCollDamage*> works = made();
    ASSERT_EQ(works.size(), 2u);
    cHitWorkExCollDamage& work = *works[0];
    EXPECT_EQ(work.mTarget.get(), player.get());
    ASSERT_NE(work.mAttack, nullptr);
    EXPECT_EQ(work.mAttack->mBase.mAttackKind, 23);
    EXPECT_EQ(work.mAttack->mBase.mAttackFlags, 0x3u);
    EXPECT_EQ(work.mAttack->mBase.mAttackFlags2, 0x1Cu);
    EXPECT_EQ(work.mAttack->mPow.mType.mFormula, 0);
    EXPECT_EQ(work.mAttack->mPow.mType.getFloat(), 40.0f);
    float angle = 0.0f;
    const HitRect rect{0, 0, 1, 1, 0};
    cHitJudgeBlock block(
        cHitAttackJudgeParams(nullptr, &rect, {0, 0, 1, 1}, 0, 2, Hit::AttackBaseParams(), 1.0f, cHitPow()),
        cHitDefenseJudgeParams(nullptr, &rect, {90, 0, 1, 1}, 0, 2, Hit::DefenseBaseParams(3, 0, 0), 1.0f,
                               0));
    EXPECT_TRUE(work.calcHitAngle(block, angle));
    EXPECT_FLOAT_EQ(angle, 1.5707964f);

    // First step: a hit of its own and a direct attack on the player; the
    // second ends it.
    work.update();
    ASSERT_TRUE(work.mHitParams);
    EXPECT_EQ(work.mHitScore->mScoreSide, 2);
    ASSERT_EQ(OzrcHitSys::getInstance()->getDirectAttacks().size(), 1u);
    EXPECT_EQ(work.mEnd, 0);
    work.update();
    EXPECT_EQ(work.mEnd, 1);
}

TEST_F(ContactDamage, ABlowIntoAWallHurtsWithItsOwnCopyOfTheRecord) {
    auto player = makeWork(cHitWork::kHitKindPlayer);
    {
        // The blow that asked for it may be gone before the hit lands.
        const Hit::AttackParams record(2, 0, cHitPow(30.0f), 24, 0x3, 0, 0);
        player->applyBlowWallDamage(record, 3);
    }
    cHitWorkExPlBlowWallDamage* work = nullptr;
    for (const auto& child : context.getTaskRoot(11)->getChildList())
        if (auto* found = dynamic_cast<cHitWorkExPlBlowWallDamage*>(child.get())) work = found;
    ASSERT_NE(work, nullptr);
    ASSERT_EQ(work->mAttack, &work->mOwnAttack);
    EXPECT_EQ(work->mAttack->mBase.mAttackKind, 24);
    EXPECT_FLOAT_EQ(work->mHitAngle, 3.1415927f) << "the wall met toward +x";
    work->update();
    EXPECT_EQ(OzrcHitSys::getInstance()->getDirectAttacks().size(), 1u);
}

TEST_F(ContactDamage, SidesCountInTheOrderPlusXMinusXFloorCeiling) {
    struct Case {
        std::vector<uint8_t> touched;
        uint8_t expected;
    };
    for (const Case& c : {Case{{0, 3}, 3}, Case{{0, 2}, 2}, Case{{1, 0}, 0}, Case{{1}, 1}, Case{{}, 255}}) {
        OzrcAdjBase::clearContacts(contacts);
        for (uint8_t index : c.touched) damaging(index);
        EXPECT_EQ(cHitWork::findDamagingContact(info), c.expected);
    }
    // A lacking cell on the side spoils it.
    OzrcAdjBase::clearContacts(contacts);
    damaging(0);
    contacts.contacts[0].flags |= Contact::kNoFloorFlag;
    damaging(3);
    contacts.contacts[3].attributeFlags |= Contact::kNoWallFlag;
    EXPECT_EQ(cHitWork::findDamagingContact(info), 255);
}

TEST_F(ContactDamage, EnemiesGetTheirOwnAttackAndBossesNone) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy);
    auto boss = makeWork(cHitWork::kHitKindBoss);
    damaging(2);
    boss->adjCallBackAfterAdjust(info);
    EXPECT_TRUE(made().empty());
    enemy->applyCollisionDamage(2, 2);
    enemy->applyCollisionDamage(1, 255);
    EXPECT_TRUE(made().empty());

    enemy->adjCallBackAfterAdjust(info);
    ASSERT_EQ(made().size(), 1u);
    cHitWorkExCollDamage& work = *made()[0];
    EXPECT_EQ(work.mAttack->mBase.mAttackKind, 21);
    EXPECT_EQ(work.mAttack->mBase.mAttackFlags2, 0x5Cu);
    EXPECT_EQ(work.mAttack->mPow.mType.mFormula, 2);
    EXPECT_EQ(work.mHitAngle, 0.0f);
}

TEST_F(ContactDamage, ATargetGoneAtTheFirstStepRegistersNothing) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy);
    enemy->applyCollisionDamage(1, 0);
    ASSERT_EQ(made().size(), 1u);
    cHitWorkExCollDamage* work = made()[0];
    enemy.reset();
    work->update();
    EXPECT_FALSE(work->mHitParams);
    EXPECT_TRUE(OzrcHitSys::getInstance()->getDirectAttacks().empty());
    work->update();
    EXPECT_EQ(work->mEnd, 1);
}

TEST_F(ContactDamage, EnteringThroughASideFollowsTheMoveSinceTheBasePosition) {
    auto first = makeWork(cHitWork::kHitKindEnemy);
    auto second = makeWork(cHitWork::kHitKindEnemy);
    const HitRect rect{0, 0, 1, 1, 0};
    cHitJudgeBlock block(cHitAttackJudgeParams(first->mHitParams.get(), &rect, {0, 10, 4, 4}, 0, 2,
                                               Hit::AttackBaseParams(), 1.0f, cHitPow()),
                         cHitDefenseJudgeParams(second->mHitParams.get(), &rect, {0, 0, 10, 10}, 0, 2,
                                                Hit::DefenseBaseParams(3, 0, 0), 1.0f, 0));
    EXPECT_FALSE(first->isEnteringThroughSide(block, 0, 16.0f, 16.0f)) << "no move at all";

    // The first party came down 5 since its base position was stored.
    first->mHitBasePos.y = 5.0f;
    EXPECT_TRUE(first->isEnteringThroughSide(block, 0, 16.0f, 16.0f));
    EXPECT_FALSE(first->isEnteringThroughSide(block, 1, 16.0f, 16.0f))
        << "was already deep past the lower edge";
    EXPECT_FALSE(first->isEnteringThroughSide(block, 1, 16.0f, 30.0f))
        << "moving down leaves by the lower edge";
    EXPECT_FALSE(first->isEnteringThroughSide(block, 2, 16.0f, 16.0f)) << "no move across the side";
}

} // namespace
