#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/scene/QorSetLayer.h"
#include "game/app/SetLayerControlCallback.h"
#include "game/event/cGmkWorkEventTrigger.h"
#include "game/frame/cRestartPoint.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkGroup.h"
#include "game/work/cWorkSetKinds.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SetDataWriter.h"

namespace {

const Hit::AttackParams kAttacks[1] = {};
const Hit::DefenseParams kDefenses[1] = {Hit::DefenseParams(3, 0, 0)};

struct SetLayerCallback : WorkFixture {
    bool call(int32_t kind, QorWorkBase* work, uint32_t index) {
        return setLayerControlCallback(kind, control.get(), work, nullptr, index, nullptr);
    }
    cActWork::SPtr makeEnemy(float vital) {
        cActWork::SPtr work(new cActWork());
        work->hitInitialize(cHitWork::HitInitializeParams(2, kAttacks, 1, kDefenses, 1, {vital}, nullptr, 0));
        return work;
    }
    cSetLayerControlData* record(uint32_t index) {
        auto found = control->mControlData.find(index);
        return found == control->mControlData.end() ? nullptr : found->second.get();
    }

    cSetLayerControl::SPtr control{new cSetLayerControl};
};

TEST_F(SetLayerCallback, AnEnemyLeavingKeepsItsVitalAndComesBackWithIt) {
    cActWork::SPtr enemy = makeEnemy(100.0f);
    EXPECT_TRUE(call(QorSetLayer::kCodeCreated, enemy.get(), 7));
    ASSERT_NE(record(7), nullptr);
    EXPECT_EQ(record(7)->mValue, 7);
    EXPECT_EQ(enemy->getLayerControlData(), record(7));

    enemy->setVital(50.0f, 100.0f);
    EXPECT_TRUE(call(QorSetLayer::kCodeNear, enemy.get(), 7));
    EXPECT_TRUE(call(QorSetLayer::kCodeRelease, enemy.get(), 7));
    EXPECT_EQ(record(7)->mVital, 50.0f);
    EXPECT_EQ(record(7)->mDead, 0);

    EXPECT_TRUE(call(QorSetLayer::kCodeCreate, nullptr, 7));
    cActWork::SPtr again(new cActWork());
    cSetLayerControlData* kept = record(7);
    call(QorSetLayer::kCodeCreated, again.get(), 7);
    EXPECT_EQ(record(7), kept) << "the record outlives its works";
    again->hitInitialize(cHitWork::HitInitializeParams(2, kAttacks, 1, kDefenses, 1, {100.0f}, nullptr, 0));
    EXPECT_EQ(again->getVitalTotal(), 50.0f);
}

TEST_F(SetLayerCallback, KilledOrVanishedPlacementsStayDeadUnlessTheyMayReturn) {
    struct Case {
        const char* what;
        bool killed;    // vital emptied while in the area
        bool mayReturn; // the record's return flag
        bool recreated;
    };
    const Case cases[] = {
        {"killed enemy", true, false, false},
        {"work gone while near", false, false, false},
        {"dead item", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control->mControlData.clear();
        cActWork::SPtr work = makeEnemy(10.0f);
        call(QorSetLayer::kCodeCreated, work.get(), 3);
        record(3)->mFlag = c.mayReturn;
        if (c.killed) {
            work->setVital(0.0f, 10.0f);
            call(QorSetLayer::kCodeNear, work.get(), 3);
        } else {
            call(QorSetLayer::kCodeNear, nullptr, 3);
        }
        EXPECT_EQ(record(3)->mDead, 1);
        EXPECT_EQ(record(3)->mVital, -1.0f);
        EXPECT_EQ(call(QorSetLayer::kCodeCreate, nullptr, 3), c.recreated);
    }
    // A killed record survives a retry's copy of the placements.
    cSetLayerControlDataMap copy;
    cRestartPoint::copyControlData(control->mControlData, copy);
    EXPECT_EQ(copy.at(3)->mDead, 1);
}

TEST_F(SetLayerCallback, WorksWithoutHitPartsMakeNoRecord) {
    cWork::SPtr plain(new cWork());
    for (int32_t kind : {0, 1, 2}) call(kind, plain.get(), 4);
    EXPECT_TRUE(control->mControlData.empty());
    EXPECT_TRUE(call(QorSetLayer::kCodeCreate, nullptr, 4));
    // A record made for an earlier hit work still decides.
    cActWork::SPtr enemy = makeEnemy(10.0f);
    call(QorSetLayer::kCodeCreated, enemy.get(), 4);
    call(QorSetLayer::kCodeRelease, nullptr, 4);
    EXPECT_FALSE(call(QorSetLayer::kCodeCreate, nullptr, 4));
}

// A trigger placed by a real set layer at (100, 40), the camera moved along x.
struct PlacedTrigger : SetLayerCallback {
    void SetUp() override {
        SetLayerCallback::SetUp();
        QorDTI::buildTree();
        QorSSetEng::setKindTable(getWorkSetKinds());
        QorSSetEng::create()->registerKinds();
        QorSSceneContext::create()->makeCurrent(&context);
        const std::string bytes =
            tools::writeSetData({{"Layer1", {}, {{.kind = 0x600F0, .param1 = 1, .x = 100.0f, .y = 40.0f}}}});
        data =
            new QorResSetData("area.set", QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        layer = QorSetLayer::create(data.get(), "Layer1", 480.0f, 270.0f, 64.0f, 128.0f, &context.mCamera);
        layer->setCallback(setLayerControlCallback, control.get());
    }
    void TearDown() override {
        layer.reset();
        data.reset();
        context.detachRootChildren();
        QorSSceneContext::destroy();
        QorSSetEng::destroy();
        SetLayerCallback::TearDown();
    }
    // One frame with the camera at x: the layer, then the gimmicks' root.
    void frameAt(float x) {
        context.mCamera.mLocalMatrix.setTranslation(-x, -40.0f, 0.0f);
        layer->updateTree();
        context.getTaskRoot(2)->updateTree();
    }
    cGmkWorkEventTrigger* trigger() const {
        return QorDTI::castTo<cGmkWorkEventTrigger>(static_cast<QorObjectBase*>(layer->getLiveWork(0)));
    }

    QorSSceneContext::QorContext context;
    QorTSharedPointer<QorResSetData> data;
    QorTSharedPointer<QorSetLayer> layer;
};

TEST_F(PlacedTrigger, OnceFiredItStaysGoneUntilARetryToAnEarlierPoint) {
    frameAt(100.0f);
    ASSERT_NE(trigger(), nullptr);
    EXPECT_EQ(trigger()->mRootIndex, 2);
    ASSERT_NE(record(0), nullptr);
    EXPECT_EQ(record(0)->mFlag, 0);
    cSetLayerControlDataMap retryPoint;
    cRestartPoint::copyControlData(control->mControlData, retryPoint);

    // Left unfired, it comes back with its point.
    frameAt(2000.0f);
    EXPECT_EQ(layer->getLiveWork(0), nullptr);
    frameAt(100.0f);
    ASSERT_NE(trigger(), nullptr);

    cActWork::SPtr player(new cActWork());
    player->getTween().setChannel(QorTween::kPositionX, 100.0f);
    player->getTween().setChannel(QorTween::kPositionY, 40.0f);
    QorWorkGroup::add(&getPlWorkGroup(), player.get());
    frameAt(100.0f);
    EXPECT_EQ(trigger()->mEnd, 1);
    // Removed at its next update, let go by the layer at the one after, then
    // reported gone.
    for (int frame = 0; frame < 3; ++frame) frameAt(100.0f);
    EXPECT_EQ(record(0)->mDead, 1);
    frameAt(2000.0f);
    frameAt(100.0f);
    EXPECT_EQ(trigger(), nullptr) << "gone for good";

    // A retry brings back the record of before.
    control->mControlData.clear();
    cRestartPoint::copyControlData(retryPoint, control->mControlData);
    player->detach(true);
    player.reset();
    frameAt(100.0f);
    ASSERT_NE(trigger(), nullptr);
    EXPECT_EQ(trigger()->mEnd, 0);
}

} // namespace
