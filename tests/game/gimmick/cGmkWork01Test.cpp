#include "game/gimmick/cGmkWork01.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/frame/sGameManager.h"
#include "game/player/cPlWork.h"
#include "game/work/cPlStatusVorav.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <bit>
#include <memory>
#include <string>
#include <vector>

namespace {

// A body as the marker meets it: a defence of the type (the player's body
// is type 0) that touches (flag 0x10) over a 16x32 box standing on its
// point. As a player work it joins the player group.
template <class Base> class MarkerBody : public Base {
public:
    explicit MarkerBody(int32_t defenseKind = 0) : mDefense(2, defenseKind, 0x10, 0) {
        this->hitInitialize(
            cHitWork::HitInitializeParams(cHitWork::kHitKindPlayer, nullptr, 0, &mDefense, 1, {100.0f}, nullptr, 0));
        this->setDefenseRects(&kBody, 1);
        this->setHitEnable(true);
    }
    static constexpr HitRect kBody = {0, 16, 16, 32, 0};
    Hit::DefenseParams mDefense;
};
using MarkerToucher = MarkerBody<cPlWork>;

void storeMarkerLE32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}

struct RetryMarker : GimmickFixture {
    static constexpr float kX = 40.0f, kY = 100.0f;

    void SetUp() override {
        GimmickFixture::SetUp();
        registerParamTable("[Gmk01] リトライマーカー",
                           {cParamDef("取得後のフェード時間(フレーム)", 30.0f), cParamDef("あたり判定幅", 24u),
                            cParamDef("あたり判定高さ", 24u), cParamDef("取得時リング生成位置(X座標)", 0.0f),
                            cParamDef("取得時リング生成位置(Y座標)", 10.0f),
                            cParamDef("フェード後スケール(X軸)", 0.0f), cParamDef("フェード後スケール(Y軸)", 2.5f)},
                           "GmkWork01Param");
        picture = loadGimmickPicture(tools::makeSampleRetryMarkerWriter(), tools::kSampleRetryMarkerKey);
        manager = sGameManager::create();
        manager->resetStageControls(0);
        manager->mAreaIndex = 3;
        manager->mScoreControl.score = 1234.75f;
        manager->mMissionTime = 7200;
        manager->mEventFlags = 5;
        manager->mPanelFlags = 6;
        manager->mPlStatusControl.createStatus(0, 100.0f, 100.0f);
        Save::cManager::create()->setCurrentSlot(0);
    }
    void TearDown() override {
        for (int32_t root : kRoots) context.getTaskRoot(root)->removeAllChildren();
        app->rootTask->removeAllChildren();
        stage.reset();
        Save::cManager::destroy();
        sGameManager::destroy();
        picture.reset();
        GimmickFixture::TearDown();
    }

    // A marker with its set-layer record linked, as the set layer places it.
    QorTSharedPointer<cGmkWork01> make(int32_t number = 0, int32_t facing = 0) {
        QorTSharedPointer<cGmkWork01> marker(new cGmkWork01(0, number, facing, 0, 0));
        place(marker.get(), kX, kY);
        record = marker->createSetLayerControlData();
        marker->mSetLayerControlData = record.get();
        add(marker.get());
        return marker;
    }
    QorTSharedPointer<MarkerToucher> touch() {
        QorTSharedPointer<MarkerToucher> player(new MarkerToucher());
        place(player.get(), kX, kY);
        add(player.get());
        return player;
    }
    static void setAbilities(uint32_t owned, uint32_t equipped) {
        uint8_t* data = Save::cManager::getInstance()->getCurrentGameData();
        storeMarkerLE32(data + Save::kAbilityOffset, owned);
        storeMarkerLE32(data + Save::kAbility2Offset, equipped);
    }
    cPlStatusVorav& status() const {
        return *dynamic_cast<cPlStatusVorav*>(manager->mPlStatusControl.getStatus());
    }
    // Empties the first EX-weapon entry and the skill energy.
    void drainEnergies() const {
        status().getExWeaponEnergy().getEntry(0)->decreaseAll();
        status().getSkillEnergy().mParams.decreaseAll();
    }
    bool passed() const { return std::bit_cast<float>(record->mSlots[0]) == 1.0f; }

    QorResObjSeq::SPtr picture;
    sGameManager* manager = nullptr;
    QorTSharedPointer<cSetLayerControlData> record;
    std::unique_ptr<TestCollisionStage> stage;
};

TEST_F(RetryMarker, IsBuiltWithItsTouchRectangleRingAndReappearingRecord) {
    QorDTI::buildTree();
    EXPECT_EQ(QorDTI::findByName("cGmkWork01"), &cGmkWork01::sMyDTI);
    EXPECT_EQ(cGmkWork01::sMyDTI.getParent(), &cGmkWork::sMyDTI);
    EXPECT_EQ(calcNameHash(cGmkWork01::kResourceName), cGmkWork01::kResource);

    QorTSharedPointer<cGmkWork01> marker = make();
    EXPECT_STREQ(marker->getParamName(), "GM01");
    EXPECT_EQ(marker->getCenterPos().y, kY);
    EXPECT_EQ(record->mFlag, 1);
    const std::vector<HitRect>& touch = marker->mHitParams->mRectSet.mAttack.getRects();
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].centerX, 0);
    EXPECT_EQ(touch[0].centerY, 10);
    EXPECT_EQ(touch[0].width, 24);
    EXPECT_EQ(touch[0].height, 24);
    ASSERT_EQ(marker->mHitParams->mAttackCount, 1);
    EXPECT_EQ(marker->mHitParams->mAttackTables[0][0].mBase.mAttackKind, 30);
    EXPECT_EQ(marker->mHitParams->mAttackTables[0][0].mBase.mAttackFlags, 0x4443u);
    EXPECT_EQ(marker->mMarker.mSeq->getDrawPriority(), 40);
    EXPECT_EQ(marker->mRing.mSeq->getDrawPriority(), 212);
    EXPECT_FALSE(marker->mRing.mSeq->mVisible);
    EXPECT_EQ(marker->mRing.mSeq->mLocalMatrix.getPosition().y, 10.0f);
    frames(1);
    EXPECT_EQ(marker->mMarker.mSeq->getSequenceId(), calcNameHash("Wait"));

    // Built once: a later width does not reach a new marker.
    registerParamTable("[Gmk01] リトライマーカー", {cParamDef("あたり判定幅", 99u)}, "GmkWork01Param");
    QorTSharedPointer<cGmkWork01> later(new cGmkWork01(0, 0, 0, 0, 0));
    EXPECT_EQ(later->mHitParams->mRectSet.mAttack.getRects()[0].width, 24);
}

TEST_F(RetryMarker, TouchedItRefillsMarksItselfPassedAndRecordsTheRetryPointTwoFramesLater) {
    QorTSharedPointer<cGmkWork01> marker = make(2, 1);
    frames(1);
    drainEnergies();
    QorTSharedPointer<MarkerToucher> player = touch();
    int touched = -1;
    for (int i = 0; i < 4 && touched < 0; ++i) {
        frames(1);
        if (passed()) touched = frame;
    }
    ASSERT_GE(touched, 0);
    EXPECT_TRUE(marker->mFlags & cGmkWork01::kFlagPassed);
    EXPECT_EQ(soundsIn(touched), std::vector<uint64_t>{cGmkWork01::kTouchSound});
    EXPECT_EQ(manager->mScoreControl.flags, 0x2u);
    EXPECT_EQ(status().getExWeaponEnergy().getEntry(0)->getValue(), 200.0f);
    EXPECT_EQ(status().getSkillEnergy().mParams.getValue(), 5400.0f);
    EXPECT_EQ(player->getVitalTotal(), 100.0f) << "a touch that harms nothing";
    EXPECT_EQ(manager->mRestartPoint.mNumber, cRestartPoint::kMapStart);

    frames(2);
    EXPECT_EQ(manager->mRestartPoint.mNumber, 2);
    EXPECT_TRUE(manager->mRestartPointReached[2]);
    EXPECT_EQ(manager->mRestartPoint.mAreaIndex, 3);
    EXPECT_TRUE(manager->mRestartPoint.mFacing);
    EXPECT_EQ(manager->mRestartPoint.mScore, 1234);
    EXPECT_EQ(manager->mRestartPoint.mMissionTime, 7200u);
    EXPECT_EQ(manager->mRestartPoint.mEventFlags, 5u);
    EXPECT_EQ(manager->mRestartPoint.mPanelFlags, 6u);
    EXPECT_EQ(manager->mRestartPoint.mPosition.x, kX);
    EXPECT_EQ(manager->mRestartPoint.mPosition.y, kY - 64.0f) << "no ground within 64";
    EXPECT_EQ(marker->mActionHash, calcNameHash("coOut"));

    // The fade: at its middle half opacity and scale (0.5, 1.75), then the end.
    EXPECT_TRUE(marker->mRing.mSeq->mVisible);
    EXPECT_EQ(marker->mRing.mSeq->getSequenceId(), calcNameHash("Out"));
    frames(15);
    EXPECT_NEAR(marker->mMarker.mSeq->mModColor.a, 0.5f, 1e-5f);
    EXPECT_NEAR(marker->mMarker.mSeq->mLocalMatrix.get(0, 0), 0.5f, 1e-5f);
    EXPECT_NEAR(marker->mMarker.mSeq->mLocalMatrix.get(1, 1), 1.75f, 1e-5f);
    frames(16);
    EXPECT_TRUE(marker->mEnd);
    player->end();
}

TEST_F(RetryMarker, TheRetryPointLiesOnTheGroundBelowAndOnlyNumbersBelowEightRecordIt) {
    // Chip row 4 ([64, 80)) is solid under the marker at y 100.
    QorTSharedPointer<TestChipMap> map{new TestChipMap({"....", "####", "....", "....", "....", "...."}, {"o"})};
    stage = std::make_unique<TestCollisionStage>(map.get());
    QorTSharedPointer<cGmkWork01> marker = make(0);
    EXPECT_EQ(marker->findGroundPoint().y, 79.0f);

    struct Case {
        int32_t number;
        bool records;
    };
    for (const Case& c : {Case{7, true}, Case{8, false}, Case{0x108, false}}) {
        SCOPED_TRACE(c.number);
        manager->resetRestartPoint();
        QorTSharedPointer<cGmkWork01> numbered = make(c.number);
        frames(1);
        drainEnergies();
        QorTSharedPointer<MarkerToucher> player = touch();
        frames(5);
        EXPECT_TRUE(passed());
        EXPECT_EQ(status().getSkillEnergy().mParams.getValue(), 5400.0f) << "every number refills";
        EXPECT_EQ(manager->mRestartPoint.mNumber, c.records ? uint8_t(c.number) : cRestartPoint::kMapStart);
        if (c.records) {
            EXPECT_EQ(manager->mRestartPoint.mPosition.y, 79.0f);
        }
        EXPECT_EQ(numbered->mActionHash, calcNameHash("coOut")) << "and fades";
        player->end();
        numbered->end();
        frames(1);
    }
}

TEST_F(RetryMarker, TheRemovingAbilityHidesItOnlyWhenOwnedAndEquipped) {
    struct Case {
        uint32_t owned, equipped;
        bool works;
    };
    constexpr uint32_t kBit = 1u << cGmkWork01::kRemovingAbility;
    for (const Case& c : {Case{kBit, kBit, false}, Case{kBit, 0, true}}) {
        SCOPED_TRACE(c.equipped);
        setAbilities(c.owned, c.equipped);
        QorTSharedPointer<cGmkWork01> marker = make();
        frames(1);
        EXPECT_EQ(marker->mMarker.mSeq->mVisible != 0, c.works);
        QorTSharedPointer<MarkerToucher> player = touch();
        frames(3);
        EXPECT_EQ(passed(), c.works);
        player->end();
        marker->end();
        frames(1);
    }
}

TEST_F(RetryMarker, OnlyADefenceOfTypeZeroTouchesIt) {
    QorTSharedPointer<cGmkWork01> marker = make();
    frames(1);
    QorTSharedPointer<MarkerToucher> other(new MarkerToucher(5));
    place(other.get(), kX, kY);
    add(other.get());
    frames(3);
    EXPECT_FALSE(passed());
    other->end();
    QorTSharedPointer<MarkerToucher> player = touch();
    frames(3);
    EXPECT_TRUE(passed());
    player->end();
}

TEST_F(RetryMarker, WithoutAPlayerItStillRecordsButRefillsNothing) {
    // A toucher outside the player group.
    QorTSharedPointer<cGmkWork01> marker = make(1);
    frames(1);
    drainEnergies();
    QorTSharedPointer<MarkerBody<cActWork>> body(new MarkerBody<cActWork>());
    place(body.get(), kX, kY);
    add(body.get());
    frames(5);
    EXPECT_TRUE(passed());
    EXPECT_EQ(status().getSkillEnergy().mParams.getValue(), 0.0f);
    EXPECT_EQ(manager->mRestartPoint.mNumber, 1);
    body->end();
}

TEST_F(RetryMarker, APassedMarkerEndsAtOnceAndOneWithoutASceneOnlyWaits) {
    QorTSharedPointer<cGmkWork01> marker(new cGmkWork01(0, 0, 0, 0, 0));
    record = marker->createSetLayerControlData();
    record->mSlots[0] = std::bit_cast<uint32_t>(1.0f);
    marker->mSetLayerControlData = record.get();
    add(marker.get());
    frames(1);
    EXPECT_TRUE(marker->mEnd);
    EXPECT_TRUE(marker->mFlags & cGmkWork01::kFlagPassed);

    application->setCurrentScene(nullptr);
    QorTSharedPointer<cGmkWork01> shown = make();
    frames(3);
    application->setCurrentScene(scene.get());
    EXPECT_EQ(shown->mMarker.mSeq->getSequenceId(), calcNameHash("Wait"));
    QorTSharedPointer<MarkerToucher> player = touch();
    frames(3);
    EXPECT_FALSE(passed()) << "it waits for good";
    EXPECT_FALSE(shown->mEnd);
    player->end();
}

} // namespace
