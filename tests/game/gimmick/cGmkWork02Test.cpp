#include "game/gimmick/cGmkWork02.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/scene/QorObjAdjust.h"
#include "game/debug/cParamTable.h"
#include "game/frame/sGameManager.h"
#include "game/player/cPlWork.h"
#include "game/work/effect/cEffWorkFlash.h"
#include "game/work/effect/cEffWorkOneshot.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A player-side shot whose attack of the power covers the monolith's centre
// when it stands where the shot stands.
class MonolithShot : public cActWork {
public:
    explicit MonolithShot(float power) : mAttack(2, 0, cHitPow(power), 0, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
    }
    static constexpr HitRect kReach = {0, 72, 64, 64, 0};
    Hit::AttackParams mAttack;
};

struct Monolith : GimmickFixture {
    static constexpr float kX = 100.0f, kY = -72.0f; // centre on the camera

    void SetUp() override {
        GimmickFixture::SetUp();
        registerParamTable("[GmkzQ02]ゲートモノリス", {cParamDef("回復開始遅延", 60.0f), cParamDef("1F毎回復量", 1.0f)},
                           "GmkWork02Param");
        picture = loadGimmickPicture(tools::makeSampleMonolithWriter(), tools::kSampleMonolithKey);
        manager = sGameManager::create();
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    void TearDown() override {
        for (int32_t root : kRoots) context.getTaskRoot(root)->removeAllChildren();
        app->rootTask->removeAllChildren();
        stage.reset();
        sGameManager::destroy();
        picture.reset();
        GimmickFixture::TearDown();
    }

    QorTSharedPointer<cGmkWork02> make(float x = kX, float y = kY) {
        QorTSharedPointer<cGmkWork02> work(new cGmkWork02(0, 0, 0, 0, 0));
        place(work.get(), x, y);
        add(work.get());
        return work;
    }
    // One frame with a shot over the monolith; the shot has gone by the next.
    void shoot(cGmkWork02& work, float power) {
        QorTSharedPointer<MonolithShot> shot(new MonolithShot(power));
        place(shot.get(), work.getPos().x, work.getPos().y);
        add(shot.get());
        frames(1);
        shot->end();
    }
    static float scaleOf(const QorObjSeq* seq) { return seq->mLocalMatrix.get(0, 0); }
    static float opacityOf(const QorObjSeq* seq) { return seq->mModColor.a; }
    static float shieldOpacity(cGmkWork02& work) { return opacityOf(work.mShield.mSeq); }
    // The break pieces hung under the hexagons so far.
    static size_t breakPieces(cGmkWork02& work) {
        size_t count = 0;
        for (QorObjSeq* hexagon : work.mHexagons)
            for (const auto& child : hexagon->getChildList())
                if (dynamic_cast<QorObjSeq*>(child.get())) ++count;
        return count;
    }
    size_t countSounds(uint64_t code) const {
        size_t count = 0;
        for (const Sound& sound : sounds) count += sound.code == code;
        return count;
    }
    static bool showing(const cObjSeq& seq, const char* motion) {
        return seq.mSeq->getSequenceId() == calcNameHash(motion);
    }

    QorResObjSeq::SPtr picture;
    sGameManager* manager = nullptr;
    QorTSharedPointer<TestChipMap> map{new TestChipMap({"...."}, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
};

TEST_F(Monolith, StandsAsASolidShieldedBlockWithTheMarkersVital) {
    QorDTI::buildTree();
    EXPECT_EQ(QorDTI::findByName("cGmkWork02"), &cGmkWork02::sMyDTI);
    EXPECT_EQ(cGmkWork02::sMyDTI.getParent(), &cGmkWork::sMyDTI);
    EXPECT_EQ(calcNameHash(cGmkWork02::kResourceName), cGmkWork02::kResource);

    QorTSharedPointer<cGmkWork02> work = make();
    EXPECT_EQ(work->mWorkType, 2);
    EXPECT_STREQ(work->getParamName(), "GM01");
    EXPECT_EQ(work->getCenterPos().y, kY + 72.0f);
    EXPECT_EQ(work->getVitalTotal(), 120.0f) << "GM01's vital";
    EXPECT_EQ(work->createSetLayerControlData()->mFlag, 0) << "destroyed, it stays destroyed";
    const std::vector<HitRect>& defence = work->mHitParams->mRectSet.mDefense.getRects();
    ASSERT_EQ(defence.size(), 1u);
    EXPECT_EQ(defence[0].centerY, 72);
    EXPECT_EQ(defence[0].width, 24);
    EXPECT_EQ(defence[0].height, 100);
    EXPECT_EQ(work->mHitParams->mAttackCount, 0);
    ASSERT_NE(work->getOwnObjAdjust(), nullptr);
    EXPECT_TRUE(work->getOwnObjAdjust()->getRingNext() != work->getOwnObjAdjust()) << "solid";

    EXPECT_EQ(work->mPicture.mSeq->getDrawPriority(), 40);
    EXPECT_EQ(work->mPicture.mSeq->mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor),
              0);
    EXPECT_TRUE(showing(work->mPicture, "Gate_Wait"));
    EXPECT_EQ(work->mShield.mSeq->getDrawPriority(), 210);
    EXPECT_EQ(work->mShield.mSeq->mLocalMatrix.getPosition().y, 72.0f);
    EXPECT_TRUE(showing(work->mShield, "Hex_Layout"));
    for (uint32_t i = 0; i < cGmkWork02::kHexagonCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(work->mHexagons[i], nullptr);
        EXPECT_EQ(work->mHexagons[i]->getSequenceId(), calcNameHash("Hex_Wait"));
        EXPECT_EQ(work->mHexagons[i]->mInheritFlags & QorObjParams::kInheritVisible, 0);
    }
    EXPECT_EQ(work->mActionHash, calcNameHash("coStandby"));
    frames(1);
    EXPECT_EQ(shieldOpacity(*work), 0.0f) << "hidden in standby";
}

TEST_F(Monolith, TakesHitsOnlyWithItsCentreStrictlyWithin320By215OfTheCamera) {
    struct Case {
        float dx, dy;
        bool on;
    };
    // The camera stands at the origin.
    for (const Case& c : {Case{319.5f, 0.0f, true}, Case{320.0f, 0.0f, false}, Case{-320.0f, 0.0f, false},
                          Case{0.0f, 214.5f, true}, Case{0.0f, 215.0f, false}, Case{0.0f, -215.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        QorTSharedPointer<cGmkWork02> work = make(c.dx, c.dy - 72.0f);
        frames(1);
        EXPECT_EQ(work->isDefenseEnable(), c.on);
        shoot(*work, 10.0f);
        EXPECT_EQ(work->getVitalTotal(), c.on ? 110.0f : 120.0f);
        work->end();
        frames(1);
    }

    // Without a scene it counts as on screen.
    QorTSharedPointer<cGmkWork02> far = make(5000.0f, 5000.0f);
    application->setCurrentScene(nullptr);
    frames(1);
    EXPECT_TRUE(far->isDefenseEnable());
    application->setCurrentScene(scene.get());
}

TEST_F(Monolith, TheShieldFadesInAfterTheFirstHitAndItsEndRestoresTheHexagons) {
    QorTSharedPointer<cGmkWork02> work = make();
    frames(1);
    shoot(*work, 6.0f);
    frames(1);
    EXPECT_EQ(work->mActionHash, calcNameHash("coDamage"));
    EXPECT_EQ(countSounds(cGmkWork02::kShieldSound), 1u);
    std::vector<float> scales, opacities;
    for (int i = 0; i < 11; ++i) {
        scales.push_back(scaleOf(work->mHexagons[4]));
        opacities.push_back(opacityOf(work->mHexagons[4]));
        frames(1);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(scales[i], 0.1f * float(i + 1), 1e-5f) << i;
        EXPECT_NEAR(opacities[i], 0.07f * float(i + 1), 1e-5f) << i;
    }
    EXPECT_EQ(scales[10], 1.0f);
    EXPECT_NEAR(opacities[10], 0.7f, 1e-6f);
    EXPECT_EQ(shieldOpacity(*work), 1.0f);
}

TEST_F(Monolith, PairsBreakAtTheirThresholdsAndGrowBackOverTheNextFifthOfTheVital) {
    QorTSharedPointer<cGmkWork02> work = make();
    frames(1);
    // 0.79: pair 0 breaks before the fade-in has finished.
    shoot(*work, 25.2f);
    frames(2);
    EXPECT_EQ(work->mBrokenPairs, 0x1u);
    EXPECT_EQ(countSounds(cGmkWork02::kBreakSound), 1u);
    EXPECT_EQ(breakPieces(*work), 2u);
    EXPECT_EQ(scaleOf(work->mHexagons[1]), 0.0f);
    EXPECT_EQ(opacityOf(work->mHexagons[2]), 0.0f);
    frames(12);
    EXPECT_EQ(scaleOf(work->mHexagons[3]), 1.0f) << "the fade-in's end restores the unbroken pairs";
    EXPECT_EQ(scaleOf(work->mHexagons[0]), 1.0f);
    EXPECT_EQ(scaleOf(work->mHexagons[1]), 0.0f) << "but not the broken one";
    EXPECT_EQ(breakPieces(*work), 0u) << "the pieces end with their motion";

    work->setVital(108.0f, 120.0f);
    frames(1);
    EXPECT_NEAR(scaleOf(work->mHexagons[1]), 0.5005f, 1e-4f);
    EXPECT_NEAR(opacityOf(work->mHexagons[2]), 0.7f * 0.5005f, 1e-4f);
    EXPECT_EQ(work->mBrokenPairs, 0x1u);
    work->setVital(120.0f, 120.0f);
    frames(1);
    EXPECT_EQ(work->mBrokenPairs, 0u);
    EXPECT_NEAR(scaleOf(work->mHexagons[1]), 1.0f, 1e-3f) << "(0.2 + 0.0001) / 0.2";

    // From full to 0.2 in one hit: the four pairs in order, hexagon 0 whole.
    work->setVital(120.0f, 120.0f);
    shoot(*work, 96.0f);
    frames(1);
    EXPECT_EQ(work->mBrokenPairs, 0xFu);
    EXPECT_EQ(countSounds(cGmkWork02::kBreakSound), 5u);
    EXPECT_EQ(scaleOf(work->mHexagons[0]), 1.0f);
    EXPECT_EQ(work->mActionHash, calcNameHash("coDamage"));
}

TEST_F(Monolith, RegeneratesAfterSixtyQuietFramesAndFallsBackToStandby) {
    QorTSharedPointer<cGmkWork02> work = make();
    frames(1);
    shoot(*work, 10.0f);
    int quiet = 0;
    while (work->getVitalTotal() == 110.0f && quiet < 100) {
        frames(1);
        ++quiet;
    }
    EXPECT_NEAR(quiet, 62, 1) << "the switch, the first step, then 60 frames";

    // A hit during the delay restarts it and shows the shield again.
    shoot(*work, 30.0f);
    const float hit = work->getVitalTotal();
    frames(1);
    EXPECT_EQ(shieldOpacity(*work), 1.0f);
    frames(30);
    shoot(*work, 1.0f);
    const float second = work->getVitalTotal();
    frames(58);
    EXPECT_EQ(work->getVitalTotal(), second) << "still waiting: the delay restarted";
    EXPECT_LT(second, hit);
    frames(4);
    EXPECT_GT(work->getVitalTotal(), second);

    // Full: the shield fades by 0.05 a step, then standby.
    int steps = 0;
    while (work->getVitalTotal() < 120.0f && steps < 200) {
        frames(1);
        ++steps;
    }
    EXPECT_EQ(work->getVitalTotal(), 120.0f) << "capped at the maximum";
    frames(1);
    const float fading = shieldOpacity(*work);
    frames(1);
    EXPECT_NEAR(fading - shieldOpacity(*work), 0.05f, 1e-5f);
    EXPECT_EQ(work->mActionHash, calcNameHash("coDamage"));
    frames(19);
    EXPECT_EQ(work->mActionHash, calcNameHash("coStandby"));
    EXPECT_EQ(shieldOpacity(*work), 0.0f);
}

TEST_F(Monolith, DestroyedInOneHitItBreaksEverythingThenClearsTheArea) {
    QorTSharedPointer<cPlWork> player(new cPlWork());
    static const Hit::DefenseParams kBody(2, 0, 0, 0);
    player->hitInitialize(cHitWork::HitInitializeParams(cHitWork::kHitKindPlayer, nullptr, 0, &kBody, 1, {100.0f},
                                                        nullptr, 0));
    place(player.get(), -200.0f, 0.0f);
    QorTSharedPointer<cGmkWork02> work = make();
    frames(1);
    shoot(*work, 500.0f);
    frames(1); // standby sees the hit
    frames(1); // the damage coroutine's first judging step
    const int broken = frame;
    // The extinction starts in the same step.
    EXPECT_EQ(soundsIn(broken),
              (std::vector<uint64_t>{cGmkWork02::kBreakSound, cGmkWork02::kBreakSound, cGmkWork02::kBreakSound,
                                     cGmkWork02::kBreakSound, cGmkWork02::kExtinctionSound}));
    EXPECT_EQ(work->mBrokenPairs, 0xFu);
    EXPECT_EQ(work->mActionHash, calcNameHash("coExtinction"));
    EXPECT_FALSE(work->mHexagons[0]->mVisible);
    EXPECT_EQ(breakPieces(*work), 9u);
    EXPECT_TRUE(player->testExtraDefenseFlags2(32)) << "defence flag 32";
    const int extinction = frame;
    EXPECT_FALSE(work->mShield.mSeq->mVisible);
    EXPECT_TRUE(showing(work->mPicture, "Gate_Out"));
    EXPECT_FALSE(work->isDefenseEnable());
    EXPECT_FALSE(work->getOwnObjAdjust()->getRingNext() != work->getOwnObjAdjust()) << "no longer solid";
    Eff::OneShot::cEffWorkOneshot* lightning = nullptr;
    for (const auto& child : context.getTaskRoot(9)->getChildList())
        if (auto* effect = dynamic_cast<Eff::OneShot::cEffWorkOneshot*>(child.get())) lightning = effect;
    ASSERT_NE(lightning, nullptr);
    EXPECT_EQ(lightning->mParams.sequence, calcNameHash("Lightning"));
    EXPECT_EQ(lightning->mParams.resource, cGmkWork02::kResource);
    EXPECT_EQ(lightning->mParams.drawPriority, 168);
    EXPECT_EQ(lightning->mParams.position.y, kY + 72.0f);

    const auto flashes = [&] {
        size_t count = 0;
        for (const auto& child : context.getTaskRoot(Eff::Flash::cEffWorkFlash::kLayer)->getChildList())
            count += dynamic_cast<Eff::Flash::cEffWorkFlash*>(child.get()) != nullptr;
        return count;
    };
    int clearIn = -1, cleared = -1, flash = -1;
    for (int i = 0; i < 200 && cleared < 0; ++i) {
        frames(1);
        if (flash < 0 && flashes() > 0) flash = frame;
        if (clearIn < 0 && showing(work->mPicture, "Clear_In")) clearIn = frame;
        if (manager->mGateCleared) cleared = frame;
    }
    EXPECT_EQ(flash - extinction, 7);
    EXPECT_EQ(clearIn - flash, 90);
    EXPECT_EQ(soundsIn(clearIn), std::vector<uint64_t>{cGmkWork02::kClearSound});
    EXPECT_EQ(cleared - clearIn, 50);
    frames(3);
    EXPECT_FALSE(work->mEnd) << "it waits for good";

    // Stopped, it ends.
    work->stopCoroutines(cActWork::kOrderAction);
    EXPECT_TRUE(work->mEnd);
}

} // namespace
