#include "engine/core/QorNameHash.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/work/cActWork.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "tests/game/work/WorkFixture.h"

#include <cmath>
#include <vector>

namespace {

// A work whose judge hooks answer as told and count what they were asked.
class JudgeWork : public cActWork {
public:
    bool judgeAttack(cHitJudgeBlock& block) override {
        ++judged;
        return cActWork::judgeAttack(block);
    }
    bool keepJudgeBlock(cHitJudgeBlock&, cHitJudgeBlock&) override {
        ++keepAsked;
        return keepAnswers.empty() ? true : keepAnswers[size_t(keepAsked - 1) % keepAnswers.size()];
    }
    bool acceptDefenseKind6(cHitJudgeBlock&) override { return acceptKind6; }
    bool canHold(int32_t kind, cHitWork* target) override {
        ++holdAsked;
        return cActWork::canHold(kind, target) || holdAlways;
    }
    cWorkHitHoldParams::SPtr createHoldParams(int32_t kind, cHitWork* target) override {
        return makeHolds ? new cWorkHitHoldParams(kind, 0, this, target) : nullptr;
    }
    bool canBeHeld(uint32_t) override { return true; }
    void onHitResult(cHitResult::Sides& result) override {
        ++told;
        attackBitsWhenTold = mHitParams->mHitState.mAttackResult.mCommon.mFlags;
        cActWork::onHitResult(result);
    }

    int judged = 0, keepAsked = 0, holdAsked = 0, told = 0;
    std::vector<bool> keepAnswers;
    bool acceptKind6 = true, holdAlways = false, makeHolds = false;
    uint32_t attackBitsWhenTold = 0;
};

using Work = QorTSharedPointer<JudgeWork>;

struct Judge : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSHitEng::create()->setContext(&world);
        OzrcHitSys::create()->setHitInfo(info.get());
        cHitControl::create();
    }
    void TearDown() override {
        cHitControl::destroy();
        OzrcHitSys::destroy();
        QorSHitEng::destroy();
        WorkFixture::TearDown();
    }

    Work makeWork(std::vector<float> vitals = {100.0f}) {
        Work work(new JudgeWork());
        work->hitInitialize(cHitWork::HitInitializeParams(0, attacks, 4, defenses, 3, vitals, nullptr, 0));
        return work;
    }

    // A block of `a` on `d` with the rectangles' judge kinds and world boxes.
    cHitJudgeBlock::SPtr block(JudgeWork& a, int32_t attackKind, HitBox attackBox, JudgeWork& d,
                               int32_t defenseKind, HitBox defenseBox, const HitRect* rect = nullptr,
                               uint8_t hitOnce = 0, uint32_t defenseFlags2 = 0) {
        return new cHitJudgeBlock(
            cHitAttackJudgeParams(a.mHitParams.get(), rect ? rect : &rects[0], attackBox, 0, attackKind,
                                  Hit::AttackBaseParams(hitOnce, 5, 0, 0, 0), 1.0f, cHitPow(10.0f)),
            cHitDefenseJudgeParams(d.mHitParams.get(), &rects[1], defenseBox, 0, defenseKind,
                                   Hit::DefenseBaseParams(3, 0, defenseFlags2), 1.0f, 0));
    }
    static HitBox span(float left, float right) { return {(left + right) / 2, 0, right - left, 10}; }
    static float left(const cHitJudgeBlock& b) {
        return b.mAttack.mWorldRect.centerX - b.mAttack.mWorldRect.width / 2;
    }
    static float right(const cHitJudgeBlock& b) {
        return b.mAttack.mWorldRect.centerX + b.mAttack.mWorldRect.width / 2;
    }

    size_t count(const OzrcHitJudgeListCtrl::JudgeList& list) const {
        size_t n = 0;
        for (const auto& [o, inners] : list)
            for (const auto& [i, codes] : inners)
                for (const auto& [c1, leaves] : codes)
                    for (const auto& [c2, blocks] : leaves) n += blocks.size();
        return n;
    }

    QorHitContext world;
    QorTSharedPointer<cHitInfo> info = new cHitInfo();
    HitRect rects[2] = {{0, 0, 10, 10, 0}, {0, 0, 10, 10, 0}};
    // Attacks: 0 body power 40, 1 barrier, 2 no part, 3 body power 100.
    Hit::AttackParams attacks[4] = {Hit::AttackParams(2, 0, cHitPow(40.0f), 5, 0, 0, 0),
                                    Hit::AttackParams(3, 0, cHitPow(10.0f), 5, 0, 0, 0),
                                    Hit::AttackParams(-1, 0, cHitPow(10.0f), 5, 0, 0, 0),
                                    Hit::AttackParams(2, 0, cHitPow(100.0f), 5, 0, 0, 0)};
    Hit::DefenseParams defenses[3] = {Hit::DefenseParams(2, 3, 0, 0), Hit::DefenseParams(3, 10, 0, 0),
                                      Hit::DefenseParams(-1, 3, 0, 0)};
};

TEST_F(Judge, BlocksAreMadeFromTheTagsRowsAndTheWorksExtras) {
    Work a = makeWork(), d = makeWork();
    a->mHitParams->mHitState.mExtraAttackFlags = 0x100;
    d->mHitParams->mHitState.mDefenseRate = 0.5f;
    using Base = OzrcHitInfo::CreateHitJudgeBlockParams::Base;
    const auto make = [&](OzrcHitParams* ar, uint32_t atag, OzrcHitParams* dr, uint32_t dtag) {
        static HitRect ra, rd;
        ra = {0, 0, 1, 1, atag};
        rd = {0, 0, 1, 1, dtag};
        const OzrcHitJudgeBlock::SPtr made = info->createHitJudgeBlock(
            OzrcHitInfo::CreateHitJudgeBlockParams(Base(ar, &ra, {}), Base(dr, &rd, {})));
        return cHitJudgeBlock::SPtr(static_cast<cHitJudgeBlock*>(made.get()));
    };
    // Table select 1 (kind 0) takes the attacker's table 0; both slots hold one array here.
    cHitJudgeBlock::SPtr b = make(a->mHitParams.get(), 3, d->mHitParams.get(), 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->mAttack.mJudgeKind, 2);
    EXPECT_EQ(b->mAttack.mPow.mType.getFloat(), 100.0f);
    EXPECT_EQ(b->mAttack.mBase.mAttackFlags, 0x100u) << "the work's extras are ORed in";
    EXPECT_EQ(b->mDefense.mJudgeKind, 3);
    EXPECT_EQ(b->mDefense.mBase.mDefenseKind, 10);
    EXPECT_EQ(b->mDefense.mDefenseRate, 0.5f);

    b = make(a->mHitParams.get(), 0x10007, d->mHitParams.get(), 0);
    ASSERT_TRUE(b) << "a tag past the table keeps the defaults";
    EXPECT_EQ(b->mAttack.mJudgeKind, 2);
    EXPECT_EQ(b->mAttack.mBase.mAttackKind, 33);
    EXPECT_EQ(b->mAttack.mCodeIndex, 7);
    EXPECT_FALSE(make(a->mHitParams.get(), 2, d->mHitParams.get(), 0)) << "attack kind -1";
    EXPECT_FALSE(make(a->mHitParams.get(), 0, d->mHitParams.get(), 2)) << "defence kind -1";

    // Screen against screen needs 0x2000 on the defence and 0x8000 on the attack.
    EXPECT_FALSE(make(a->mHitParams.get(), Hit::kScreenTag, d->mHitParams.get(), Hit::kScreenTag));
    d->mHitParams->mHitState.mExtraDefenseFlags = 0x2000;
    EXPECT_FALSE(make(a->mHitParams.get(), Hit::kScreenTag, d->mHitParams.get(), Hit::kScreenTag));
    a->mHitParams->mHitState.mExtraAttackFlags = 0x8000;
    EXPECT_TRUE(make(a->mHitParams.get(), Hit::kScreenTag, d->mHitParams.get(), Hit::kScreenTag));

    // A bare defence record: attack table 0; a bare attacker: no extras, rate 1.
    static const Hit::AttackParams table0[1] = {Hit::AttackParams(3, 0, cHitPow(1.0f), 7, 0, 0, 0)};
    a->mHitParams->setAttackTables(table0, attacks, 1);
    OzrcHitParams::SPtr bare(new OzrcHitParams());
    b = make(a->mHitParams.get(), 0, bare.get(), 0);
    EXPECT_EQ(b->mAttack.mBase.mAttackKind, 7);
    EXPECT_EQ(b->mDefense.mBase.mDefenseKind, 10);
    b = make(bare.get(), 0, d->mHitParams.get(), 0);
    EXPECT_EQ(b->mAttack.mBase.mAttackFlags, 0u);
    EXPECT_EQ(b->mAttack.mAttackRate, 1.0f);
}

TEST_F(Judge, AHitOnceAttackSkipsADefenderItAlreadyHit) {
    Work a = makeWork(), d = makeWork();
    cHitJudgeBlock::SPtr b = block(*a, 2, {}, *d, 2, {}, nullptr, 1);
    EXPECT_TRUE(cHitInfo::checkJudgeListCallbackDamage(*b));
    EXPECT_EQ(a->judged, 1);
    EXPECT_TRUE(b->mAttack.mJudgeFlags & cHitAttackJudgeParams::kHitAngleValid);
    a->mHitParams->setHitHistory(d->mHitParams.get(), true);
    EXPECT_FALSE(cHitInfo::checkJudgeListCallbackDamage(*b));
    EXPECT_EQ(a->judged, 1) << "dropped before the work is asked";
}

TEST_F(Judge, BarriersCutTheAttacksOfTheirAttackerInItsDirection) {
    struct Case {
        const char* what;
        float angle; // NAN: none
        HitBox barrier;
        float left, right;
        bool bodyKept, barrierKept;
    };
    const Case cases[] = {
        {"forward", 0.0f, span(100, 120), 90, 100, false, true},
        {"backward", 3.1415927f, span(60, 95), 95, 200, true, true},
        {"barrier behind the start", 0.0f, span(50, 95), 145, 145, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work a = makeWork(), wall = makeWork(), target = makeWork();
        OzrcHitJudgeListCtrl control;
        cHitJudgeBlock::SPtr onBarrier = block(*a, 2, span(90, 200), *wall, 3, c.barrier);
        cHitJudgeBlock::SPtr onBody = block(*a, 2, span(90, 200), *target, 2, span(150, 170));
        onBarrier->mAttack.setHitAngle(c.angle);
        onBody->mAttack.setHitAngle(c.angle);
        control.add(onBarrier.get());
        control.add(onBody.get());
        cHitInfo::checkJudgeListCallbackAttackSideShield(control.getCurrentList());
        EXPECT_EQ(control.getCurrentList()[a->mHitParams.get()][target->mHitParams.get()][2][2].size(),
                  c.bodyKept ? 1u : 0u);
        EXPECT_EQ(control.getCurrentList()[a->mHitParams.get()][wall->mHitParams.get()][2][3].size(),
                  c.barrierKept ? 1u : 0u);
        if (c.bodyKept) {
            EXPECT_FLOAT_EQ(left(*onBody), c.left);
            EXPECT_FLOAT_EQ(right(*onBody), c.right);
        }
        EXPECT_FLOAT_EQ(left(*onBarrier), c.left);
        EXPECT_FLOAT_EQ(right(*onBarrier), c.right);
    }
}

TEST_F(Judge, WithoutAHitAngleBodiesBehindABarrierAreDroppedAndBarriersStay) {
    Work a = makeWork(), wall = makeWork(), target = makeWork();
    OzrcHitJudgeListCtrl control;
    control.add(block(*a, 2, span(90, 200), *wall, 3, span(100, 120)).get());
    control.add(block(*a, 2, span(90, 200), *target, 2, span(150, 170)).get());
    cHitInfo::checkJudgeListCallbackAttackSideShield(control.getCurrentList());
    EXPECT_EQ(count(control.getCurrentList()), 1u);
    EXPECT_EQ(control.getCurrentList()[a->mHitParams.get()][wall->mHitParams.get()][2][3].size(), 1u);
}

TEST_F(Judge, AnAttackOnAWorkThatHitsBackIsOfferedToItsOwnWorkUntilRefused) {
    Work a = makeWork(), d = makeWork();
    a->keepAnswers = {true, false, true};
    OzrcHitJudgeListCtrl control;
    control.add(block(*a, 2, {}, *d, 2, {}).get());
    for (int i = 0; i < 3; ++i) control.add(block(*d, 2, {}, *a, 2, {}).get());
    control.setOrientation(1);
    cHitInfo::checkJudgeListCallbackMutualHit(control.getCurrentList());
    EXPECT_EQ(a->keepAsked, 2) << "asked per counter-block until the first false";
    EXPECT_EQ(d->keepAsked, 3);
    EXPECT_EQ(control.getCurrentList()[d->mHitParams.get()][a->mHitParams.get()][2][2].size(), 0u);
    EXPECT_EQ(control.getCurrentList()[a->mHitParams.get()][d->mHitParams.get()][2][2].size(), 3u);
}

TEST_F(Judge, DefenceKindsDecideTheResultGroup) {
    Work a = makeWork(), d = makeWork();
    struct Case {
        const char* what;
        uint32_t kinds, ignored, defenseFlags, attackFlags;
        bool acceptKind6;
        int32_t group;
        bool hyper;
    };
    const Case cases[] = {
        {"kinds 5 and 8 tie: 5", 1u << 5 | 1u << 8, 0, 0, 0, true, 1, false},
        {"kind 6 accepted", 1u << 6, 0, 0, 0, true, 2, false},
        {"kind 6 refused", 1u << 6, 0, 0, 0, false, 0, false},
        {"kind 6 ties with 2: the lower kind", 1u << 6 | 1u << 2, 0, 0, 0, true, 1, false},
        {"all ignored", 1u << 1, 1u << 1, 0, 0, true, 0, false},
        {"all ignored, hyper", 1u << 1, 1u << 1, 0x1, 0, true, 0, true},
        {"hyper guard needs no 0x40", 0, 0, 0x1, 0x40, true, 0, false},
        {"guard stays guard", 1u << 8, 0, 0x1, 0, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->acceptKind6 = c.acceptKind6;
        cHitJudgeBlock::SPtr b = block(*a, 2, {}, *d, 2, {}, nullptr, 0, c.kinds);
        b->mAttack.mBase.mAttackFlags2 = c.ignored;
        b->mAttack.mBase.mAttackFlags = c.attackFlags;
        b->mDefense.mBase.mDefenseFlags = c.defenseFlags;
        EXPECT_EQ(cHitJudgeBlock::decideResultGroup(*b), c.group);
        EXPECT_EQ(cHitJudgeBlock::isHyperGuard(*b), c.hyper);
    }
}

TEST_F(Judge, APairGivesOneBodyResultButOnePerBarrierRectangle) {
    Work a = makeWork(), d = makeWork();
    a->setAttackRects(rects, 2);
    const HitRect* own = a->mHitParams->mRectSet.mAttack.data();
    OzrcHitJudgeListCtrl control;
    // Two body rectangles: the second meets a guarding defence (kind 8), the first does damage.
    control.add(block(*a, 2, {}, *d, 2, {}, &own[1], 1, 1u << 8).get());
    control.add(block(*a, 2, {}, *d, 2, {}, &own[0]).get());
    // Two barrier rectangles on the body: two results.
    control.add(block(*a, 3, {}, *d, 2, {}, &own[0]).get());
    control.add(block(*a, 3, {}, *d, 2, {}, &own[1]).get());
    control.setOrientation(1);
    info->resolvePairBlocks(control.getCurrentList()[d->mHitParams.get()][a->mHitParams.get()],
                            a->mHitParams.get(), d->mHitParams.get());
    cHitResult::Sides& sides = *info->getResult().find(d->mHitParams.get());
    EXPECT_EQ(sides[1][0].size(), 3u) << "two barrier hits and the strongest body hit";
    EXPECT_EQ(sides[1][2].size(), 0u);
    EXPECT_TRUE(a->mHitParams->isInHitHistory(d->mHitParams.get()))
        << "a hit-once block records the defender even when another gave the result";
}

TEST_F(Judge, ABodyAttackStoppedOnlyByABarrierIsGuarded) {
    Work a = makeWork(), d = makeWork();
    OzrcHitJudgeListCtrl control;
    control.add(block(*a, 2, {}, *d, 3, {}, nullptr, 1).get());
    control.setOrientation(1);
    info->resolvePairBlocks(control.getCurrentList()[d->mHitParams.get()][a->mHitParams.get()],
                            a->mHitParams.get(), d->mHitParams.get());
    cHitResult::Sides& sides = *info->getResult().find(d->mHitParams.get());
    EXPECT_EQ(sides[1][2].size(), 1u);
    EXPECT_EQ(sides[1][0].size(), 0u);
    EXPECT_TRUE(a->mHitParams->isInHitHistory(d->mHitParams.get()));

    const cHitResult::Params& entry = sides[1][2][0];
    cHitResult::Params angled = entry;
    angled.mBlock.mAttack.setHitAngle(1.5707964f);
    EXPECT_EQ(angled.getBlowDirection(7), 7) << "the cosine is all but 0";
    angled.mBlock.mAttack.setHitAngle(3.1415927f);
    EXPECT_EQ(angled.getBlowDirection(7), -1);
    EXPECT_EQ(entry.getBlowDirection(7), 7) << "no angle";
}

TEST_F(Judge, ResetInstallsTheScreenAndForgetsEveryRecord) {
    Work a = makeWork();
    ASSERT_EQ(cHitControl::getInstance()->getRecords().size(), 1u);
    cHitControl::getInstance()->reset();
    EXPECT_TRUE(cHitControl::getInstance()->getRecords().empty());
    OzrcHitScreen& screen = OzrcHitSys::getInstance()->getScreen();
    ASSERT_TRUE(screen.mHitParams);
    EXPECT_EQ(screen.mHitParams->mAttackGroup, 2);
    EXPECT_EQ(screen.mHitParams->mDefenseGroup, 2);
    const HitRect& whole = screen.mRectSet.mDefense.getRects().at(0);
    EXPECT_EQ(whole.width, 1073741823);
    EXPECT_EQ(whole.height, 1073741823);
    EXPECT_EQ(whole.tag, 0xFFFFFFFEu);
}

// Two works facing each other: the attacker's body rectangle (tag 0 or 3)
// overlaps the defender's body rectangle (tag 0).
struct Frame : Judge {
    void SetUp() override {
        Judge::SetUp();
        attacker = makeWork();
        defender = makeWork();
        attacker->setAttackRects(&attackRect, 1);
        defender->setDefenseRects(&defenseRect, 1);
        defender->mHitParams->mAttackGroup = 1;
        defender->mHitParams->mDefenseGroup = 2;
        attacker->mHitParams->mAttackGroup = 0;
        attacker->mHitParams->mDefenseGroup = 0;
    }
    void frame() {
        QorSHitEng::getInstance()->clearAll();
        cHitControl::getInstance()->update(1.0f);
    }
    float vital() { return defender->getVitalTotal(); }

    HitRect attackRect{0, 0, 20, 20, 0};
    HitRect defenseRect{5, 0, 20, 20, 0};
    Work attacker, defender;
};

TEST_F(Frame, ADamagingHitCostsVitalAndTellsBothWorksOnce) {
    frame();
    EXPECT_EQ(vital(), 60.0f);
    EXPECT_EQ(attacker->attackBitsWhenTold & 0x18, 0x10u) << "damaged a defender that lives";
    EXPECT_EQ(attacker->told, 1);
    EXPECT_EQ(defender->told, 1);
    EXPECT_TRUE(defender->wasDamaged());
    EXPECT_EQ(defender->mHitBasePos.x, defender->getPos().x);

    attackRect.tag = 3; // power 100
    attacker->setAttackRects(&attackRect, 1);
    frame();
    EXPECT_EQ(vital(), 0.0f);
    EXPECT_EQ(attacker->attackBitsWhenTold & 0x18, 0x8u);
    EXPECT_TRUE(defender->hasLastGaugeJustEmptied());
}

TEST_F(Frame, APartnerWithoutVitalGivesNoDefeatBits) {
    Work bare = makeWork({});
    bare->setDefenseRects(&defenseRect, 1);
    bare->mHitParams->mDefenseGroup = 2;
    defender->setHitEnable(false);
    frame();
    EXPECT_TRUE(bare->wasDamaged());
    EXPECT_EQ(attacker->attackBitsWhenTold & 0x18, 0u);
}

TEST_F(Frame, HoldsNeedAKindAndTheAttackersParameters) {
    frame();
    EXPECT_EQ(attacker->holdAsked, 0) << "extra value 0 never asks";

    attacks[0].mBase.mExtraValue = 1;
    attacker->holdAlways = true;
    frame();
    EXPECT_EQ(attacker->holdAsked, 1);
    EXPECT_FALSE(defender->testDefenseResult(0x40)) << "no hold parameters";

    attacker->makeHolds = true;
    frame();
    EXPECT_TRUE(defender->testDefenseResult(0x40));
    EXPECT_TRUE(attacker->isHolding(defender.get()));
}

TEST_F(Frame, DeadRecordsLeaveTheListAndOwnerlessRecordsStillTakePart) {
    { Work gone = makeWork(); }
    EXPECT_EQ(cHitControl::getInstance()->getRecords().size(), 3u);
    frame();
    EXPECT_EQ(cHitControl::getInstance()->getRecords().size(), 2u);

    cHitParams::SPtr kept = defender->mHitParams;
    defender.reset();
    frame();
    EXPECT_EQ(cHitControl::getInstance()->getRecords().size(), 2u) << "the record lives on without its work";
    EXPECT_TRUE(kept->mDefenseBodies.empty());
    EXPECT_EQ(attacker->told, 1) << "nothing to hit this time";
}

} // namespace
