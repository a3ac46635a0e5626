#include "engine/objseq/QorObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/enemy/cEshWorkOneShot.h"
#include "game/enemy/cEshWorkStd.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/PatternSequence.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const Hit::AttackParams kAttacks[1] = {};
const Hit::DefenseParams kDefenses[1] = {Hit::DefenseParams(3, 0, 0)};

// Keeps the codes its shots tell it.
class Owner : public cActWork {
public:
    void spareHook(void* record) override {
        codes.push_back(static_cast<cEshWorkStd::ShotEvent*>(record)->code);
    }
    std::vector<int32_t> codes;
};

struct EshWork : EnemyFixture {
    // A shot in the tree, set up with the record; the owner is the fixture's.
    // The test keeps it, so it can be looked at once the tree has let it go.
    QorTSharedPointer<cEshWorkStd> shoot(cEshWorkStd::Params params) {
        params.owner = owner.get();
        QorTSharedPointer<cEshWorkStd> shot(add(new cEshWorkStd(0, 0, 0, 0)));
        shot->setup(params);
        return shot;
    }
    // A record that neither touches terrain nor leaves the view.
    static cEshWorkStd::Params quiet() {
        cEshWorkStd::Params p;
        p.mapMode = 0;
        p.viewCheck = 0;
        return p;
    }
    static bool exiting(const QorTSharedPointer<cEshWorkStd>& shot) {
        return shot->getHolderFlags() & cEshWorkStd::kExitStarted;
    }

    QorTSharedPointer<Owner> owner{new Owner()};
};

// A block with the shot's parameters as the attacker, the defender to the right.
struct Block {
    explicit Block(cHitWork& work)
        : defender(new cHitParams(nullptr, nullptr, 0, 0, 0)),
          block(cHitAttackJudgeParams(work.mHitParams.get(), &rect, {0, 0, 8, 8}, 0, 2,
                                      Hit::AttackBaseParams(0, 0, 0, 0, 0), 1.0f, cHitPow()),
                cHitDefenseJudgeParams(defender.get(), &rect, {100, 0, 8, 8}, 0, 2,
                                       Hit::DefenseBaseParams(3, 0, 0), 1.0f, 0)) {}
    HitRect rect{0, 0, 1, 1, 0};
    cHitParams::SPtr defender;
    cHitJudgeBlock block;
};

TEST_F(EshWork, AShotsHitIsOneVitalOfOneAndKnocksTheWayItFaces) {
    const cHitWork::HitInitializeParams p =
        cEshWork::makeHitInitializeParams(kAttacks, 1, nullptr, 0, nullptr, 0);
    EXPECT_EQ(p.mVitals, std::vector<float>{1.0f});
    EXPECT_EQ(p.mGaugeKind, 255);
    EXPECT_EQ(p.mTableSelect, 1);
    EXPECT_EQ(p.mAttackGroup, 1);
    EXPECT_EQ(p.mDefenseGroup, 1);
    EXPECT_EQ(p.mScoreSide, 2);

    cEshWork::SPtr shot(static_cast<cEshWork*>(cEshWork::sMyDTI.create()));
    shot->hitInitialize(p);
    shot->setFlip(0, 1);
    Block b(*shot);
    float angle = -1.0f;
    EXPECT_TRUE(shot->calcHitAngle(b.block, angle));
    EXPECT_FLOAT_EQ(angle, 3.1415927f) << "facing left, the target on the right";
    shot->setFlip(0, 0);
    EXPECT_TRUE(shot->calcHitAngle(b.block, angle));
    EXPECT_EQ(angle, 0.0f);

    for (const cWorkDTI* dti :
         {static_cast<const cWorkDTI*>(&cEshWork::sMyDTI), static_cast<const cWorkDTI*>(&cEshWorkStd::sMyDTI),
          static_cast<const cWorkDTI*>(&cEshWorkOneShot::sMyDTI)}) {
        SCOPED_TRACE(dti->getName());
        cWork::SPtr made(static_cast<cWork*>(dti->createWithArgs(1, 2, 3, 4)));
        EXPECT_EQ(made->mNodeType, 0u);
    }
}

TEST_F(EshWork, TheDefaultShotFliesLeftAndEndsAtTheEndOfItsLife) {
    QorTSharedPointer<cEshWorkStd> shot = shoot(quiet());
    frames(1);
    EXPECT_EQ(shot->getPos().x, -8.0f);
    EXPECT_EQ(shot->mHitParams.get(), nullptr) << "no records: no hit";
    frames(298);
    EXPECT_FALSE(exiting(shot));
    frames(1);
    EXPECT_TRUE(exiting(shot)) << "after 300 frames";
    EXPECT_EQ(owner->codes, std::vector<int32_t>{3}) << "a plain exit tells only the life's end";
    EXPECT_NE(shot->mEnd, 0) << "play mode 2: the exit ends the shot in its first step";
}

TEST_F(EshWork, ItExitsOnceItsBoxLeavesTheView) {
    cEshWorkStd::Params p;
    p.mapMode = 0;
    p.position[0] = -230.0f;
    QorTSharedPointer<cEshWorkStd> shot = shoot(p);
    frames(1);
    EXPECT_FALSE(exiting(shot)) << "at -238 the box still overlaps";
    frames(1);
    EXPECT_TRUE(exiting(shot)) << "at -246 it lies outside";
}

TEST_F(EshWork, DamageEndsTheShotOnlyWithTheVitalSwitch) {
    for (float vitalSwitch : {0.0f, 1.0f}) {
        SCOPED_TRACE(vitalSwitch);
        owner->codes.clear();
        cEshWorkStd::Params p = quiet();
        p.defenses = kDefenses;
        p.defenseCount = 1;
        p.vitalSwitch = vitalSwitch;
        QorTSharedPointer<cEshWorkStd> shot = shoot(p);
        ASSERT_NE(shot->mHitParams.get(), nullptr);
        shot->setVital(0.0f, 1.0f);
        frames(2);
        EXPECT_EQ(exiting(shot), vitalSwitch > 0.0f);
        if (vitalSwitch > 0.0f) {
            EXPECT_EQ(owner->codes, std::vector<int32_t>{2}) << "exit variant 2";
        }
        shot->end();
    }
}

TEST_F(EshWork, ALandedHitEndsTheShotOrIsToldToTheOwner) {
    struct Case {
        int32_t hitEndMode;
        bool exits;
        std::vector<int32_t> codes;
    };
    for (const Case& c : {Case{0, true, {1}}, Case{1, false, {1, 1}}, Case{2, false, {}}}) {
        SCOPED_TRACE(c.hitEndMode);
        owner->codes.clear();
        cEshWorkStd::Params p = quiet();
        p.attacks = kAttacks;
        p.attackCount = 1;
        p.hitEndMode = c.hitEndMode;
        QorTSharedPointer<cEshWorkStd> shot = shoot(p);
        frames(1);
        EXPECT_FALSE(shot->isDefenseEnable()) << "no defence records";
        shot->mHitParams->mHitState.mAttackResult.mCommon.mFlags = 0x1 | 0x2;
        frames(1);
        EXPECT_EQ(exiting(shot), c.exits);
        EXPECT_EQ(owner->codes, c.codes);
        shot->end();
    }
}

TEST_F(EshWork, AnExitStartsOnce) {
    cEshWorkStd::Params p = quiet();
    p.playMode = 1;
    QorTSharedPointer<cEshWorkStd> shot = shoot(p);
    shot->startExit();
    const int32_t contexts = shot->getContextCount();
    shot->startExit();
    EXPECT_EQ(shot->getContextCount(), contexts);
}

const std::vector<std::string> kGround = {
    "..........", //
    "..........", //
    "..........", //
    "##########", //
    "##########", //
};

TEST_F(EshWork, ATerrainContactEndsTheDefaultShotWithVariant1) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kGround, {"o"}));
    TestCollisionStage stage(map.get());
    cEshWorkStd::Params p;
    p.viewCheck = 0;
    p.position[0] = 40.0f;
    p.position[1] = 60.0f;
    p.move.set(cEshWorkStd::MoveLinear{{0.0f, -1.0f, 0.0f}, 8.0f});
    QorTSharedPointer<cEshWorkStd> shot = shoot(p);
    for (int frame = 0; frame < 10 && !exiting(shot); ++frame) frames(1);
    EXPECT_TRUE(exiting(shot));
    EXPECT_EQ(owner->codes, (std::vector<int32_t>{0, 1})) << "the contact, then the exit of variant 1";
    frames(1);
}

// Shots that play the pattern sequence.
struct EshWorkPicture : EshWork {
    void SetUp() override {
        EshWork::SetUp();
        QorSResPool::create();
        res = pattern_sequence::load();
    }
    void TearDown() override {
        app->rootTask->removeAllChildren();
        res.reset();
        QorSResPool::destroy();
        EshWork::TearDown();
    }
    QorResObjSeq::SPtr res;
};

TEST_F(EshWorkPicture, WithoutOwnRectanglesTheAnimationGivesThem) {
    for (const uint8_t own : {1, 0}) {
        SCOPED_TRACE(int(own));
        cEshWorkStd::Params p = quiet();
        p.attacks = kAttacks;
        p.attackCount = 1;
        p.seqResource = pattern_sequence::kRes;
        p.seqA = int32_t(pattern_sequence::kSeq);
        p.playMode = 0;
        p.ownRects = own;
        QorTSharedPointer<cEshWorkStd> shot = shoot(p);
        frames(1);
        cHitParams& hit = *shot->mHitParams;
        hit.prepareFrame();
        ASSERT_EQ(hit.mAttackBodies.size(), 1u);
        const QorSHitEng::QorHitBody& body = hit.mAttackBodies[0];
        ASSERT_EQ(body.count, 1u);
        if (own) {
            EXPECT_EQ(body.node, static_cast<QorObjParams*>(shot.get()));
            EXPECT_EQ(body.rects->width, 16) << "the record's single rectangle";
        } else {
            EXPECT_EQ(body.node, shot->getObjSeq()->getMapNode(pattern_sequence::kNode));
            EXPECT_EQ(body.rects->width, 10) << "pattern 0's attack rectangle";
            EXPECT_TRUE(hit.mRectSet.mAttack.empty());
        }
        hit.postFrame(1.0f);
        shot->end();
    }
}

TEST_F(EshWork, AOneShotMadeByNameStaysAnEmptyActingWork) {
    cEshWorkOneShot* shot = add(static_cast<cEshWorkOneShot*>(cEshWorkOneShot::sMyDTI.create()));
    EXPECT_EQ(shot->mHandle, nullptr);
    frames(3);
    EXPECT_EQ(shot->mEnd, 0);
    EXPECT_EQ(shot->mHitParams.get(), nullptr);
    shot->end();
}

} // namespace
