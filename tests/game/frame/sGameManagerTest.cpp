#include "game/frame/sGameManager.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/scene/QorSSetEng.h"
#include "game/frame/SetDataPoint.h"
#include "game/data/SaveManager.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

QorTSharedPointer<cSetLayerControlData> datum(int32_t value, float vital) {
    QorTSharedPointer<cSetLayerControlData> made(new cSetLayerControlData());
    made->mValue = value;
    made->mVital = vital;
    made->mFlag = 1;
    made->mSlots[3] = uint32_t(value) * 10;
    return made;
}

struct GameManager : ::testing::Test {
    void SetUp() override { manager = sGameManager::create(); }
    void TearDown() override { sGameManager::destroy(); }

    // What the action stage does at a retry.
    void retry() {
        manager->resetStageControls(manager->mRestartPoint.mAreaIndex);
        manager->restoreProgress();
        cRestartPoint::copyControlData(manager->mRestartPoint.mControlData,
                                       manager->mSetLayerControl->mControlData);
    }

    sGameManager* manager = nullptr;
};

TEST_F(GameManager, StartsWithItsControlsAtTheirDefaults) {
    EXPECT_EQ(manager->mScrollCellControl.getConfig().lastChip, 2047u);
    EXPECT_EQ(manager->mScrollCellControl.mCellWidth, 16);
    EXPECT_EQ(manager->mHeroineText.mLastRank, 5);
    EXPECT_EQ(manager->mHeroineText.mTalkTopic, 12);
    EXPECT_EQ(manager->mRestartPoint.mNumber, cRestartPoint::kMapStart);
    EXPECT_NE(manager->mSetLayerControl.get(), nullptr);
    EXPECT_NE(manager->mResManager.get(), nullptr);
}

TEST_F(GameManager, AStageStartsAtTheMapStartWithNoProgress) {
    manager->mMissionTime = 500;
    manager->mEventFlags = 3;
    manager->mPanelFlags = 5;
    manager->mAreaEndBGM = 77;
    manager->mRestartPointReached[2] = true;
    manager->mHeroineText.mMissCount = 4;
    manager->mTimeDelayingCtrl.mRate = 0.5f;
    manager->mSongOfVAVEInfo.countUp();
    manager->startStage(2);

    for (bool reached : manager->mRestartPointReached) EXPECT_FALSE(reached);
    EXPECT_EQ(manager->mRestartPoint.mNumber, 255);
    EXPECT_EQ(manager->mRestartPoint.mAreaIndex, 2);
    EXPECT_EQ(manager->mStartPoint.mAreaIndex, 2);
    EXPECT_EQ(manager->mMissionTime, 0u);
    EXPECT_EQ(manager->mEventFlags, 0u);
    EXPECT_EQ(manager->mPanelFlags, 0u);
    EXPECT_EQ(manager->mAreaEndBGM, -1);
    EXPECT_EQ(manager->mHeroineText.mMissCount, 0);
    EXPECT_EQ(manager->mTimeDelayingCtrl.getRate(), 1.0f);
    EXPECT_EQ(manager->mSongOfVAVEInfo.getCount(), 0u);
    EXPECT_EQ(manager->mAreaIndex, 2);
}

TEST_F(GameManager, ARestartPointSavesProgressThatARetryRestores) {
    manager->startStage(0);
    manager->mMissionTime = 1200;
    manager->mEventFlags = 0x10;
    manager->mPanelFlags = 0x3;
    manager->mScoreControl.score = 4321.9f;
    manager->saveRestartPoint(3, {100.0f, 50.0f, 0.0f}, true);
    for (uint8_t number = 0; number < 8; ++number)
        EXPECT_EQ(manager->mRestartPointReached[number], number == 3);
    EXPECT_EQ(manager->mRestartPoint.mScore, 4321);
    EXPECT_EQ(manager->mRestartPoint.mPosition.x, 100.0f);
    EXPECT_TRUE(manager->mRestartPoint.mFacing);

    manager->saveRestartPoint(8, {1.0f, 1.0f, 0.0f}, false);
    EXPECT_EQ(manager->mRestartPoint.mNumber, 3) << "number 8 changes nothing";

    manager->mMissionTime = 5000;
    manager->mEventFlags = 0xFF;
    manager->mPanelFlags = 0xF;
    retry();
    EXPECT_EQ(manager->mMissionTime, 1200u);
    EXPECT_EQ(manager->mEventFlags, 0x10u);
    EXPECT_EQ(manager->mPanelFlags, 0x3u);
    manager->mScoreControl.resetForMission(float(manager->mRestartPoint.mScore));
    EXPECT_EQ(manager->mScoreControl.score, 4321.0f);

    // A restart of the mission goes back to its start.
    manager->resetRestartPoint();
    EXPECT_EQ(manager->mRestartPoint.mNumber, 255);
    EXPECT_EQ(manager->mMissionTime, 0u);
}

TEST_F(GameManager, AnAreaChangeKeepsProgressAndEmptiesTheLiveControlData) {
    manager->startStage(0);
    manager->mSetLayerControl->mControlData[5] = datum(1, 2.0f);
    manager->mMissionTime = 90;
    manager->mEventFlags = 6;
    manager->saveRestartPoint(1, {}, false);
    const cSetLayerControl* before = manager->mSetLayerControl.get();
    manager->resetStageControls(1);
    EXPECT_NE(manager->mSetLayerControl.get(), before);
    EXPECT_TRUE(manager->mSetLayerControl->mControlData.empty());
    EXPECT_EQ(manager->mRestartPoint.mNumber, 1);
    EXPECT_EQ(manager->mRestartPoint.mControlData.size(), 1u);
    EXPECT_EQ(manager->mMissionTime, 90u);
    EXPECT_EQ(manager->mEventFlags, 6u);
    EXPECT_EQ(manager->mAreaIndex, 1);
}

TEST_F(GameManager, SnapshotsAreDeepSoEveryRetrySeesTheSavedState) {
    manager->startStage(0);
    manager->mSetLayerControl->mControlData[5] = datum(1, 40.0f);
    manager->saveRestartPoint(0, {}, false);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // The gimmick is hit and destroyed after the save.
        manager->mSetLayerControl->mControlData[5]->mVital = 0.0f;
        manager->mSetLayerControl->mControlData.erase(5);
        retry();
        ASSERT_EQ(manager->mSetLayerControl->mControlData.count(5), 1u);
        const cSetLayerControlData& back = *manager->mSetLayerControl->mControlData[5];
        EXPECT_EQ(back.mVital, 40.0f);
        EXPECT_EQ(back.mValue, 1);
        EXPECT_EQ(back.mSlots[3], 10u);
        EXPECT_NE(&back, manager->mRestartPoint.mControlData[5].get());
    }
}

TEST_F(GameManager, ClearPlayTimeAndProgressFlagGoThroughTheCurrentSlot) {
    manager->captureClearPlayTime();
    manager->markSlotFlag0();
    EXPECT_EQ(manager->mClearPlayTime, 0u) << "without a save manager nothing is read";

    Save::cManager* save = Save::cManager::create();
    save->setCurrentSlot(2);
    save->getPlayTime(2) = 9876;
    manager->captureClearPlayTime();
    EXPECT_EQ(manager->mClearPlayTime, 9876u);
    const uint32_t before = loadLE32(save->getCurrentGameData() + 0x88);
    manager->markSlotFlag0();
    EXPECT_EQ(loadLE32(save->getCurrentGameData() + 0x88), before | 1u);
    EXPECT_TRUE(save->isSlotDirty(2));
    Save::cManager::destroy();
}

TEST(RestartPoint, CopyFromReplacesTheControlDataWithCopies) {
    cRestartPoint source;
    source.mNumber = 4;
    source.mMissionTime = 77;
    cSetLayerControlDataMap data{{5, datum(5, 1.0f)}, {9, datum(9, 2.0f)}};
    cRestartPoint target;
    target.mControlData = {{5, datum(50, 3.0f)}, {7, datum(7, 4.0f)}};
    target.copyFrom(source, &data);
    ASSERT_EQ(target.mControlData.size(), 2u);
    EXPECT_EQ(target.mControlData.count(7), 0u);
    for (uint32_t id : {5u, 9u}) {
        SCOPED_TRACE(id);
        EXPECT_NE(target.mControlData[id].get(), data[id].get());
        EXPECT_EQ(target.mControlData[id]->mValue, data[id]->mValue);
        EXPECT_EQ(target.mControlData[id]->mVital, data[id]->mVital);
        EXPECT_EQ(target.mControlData[id]->mSlots[3], data[id]->mSlots[3]);
    }
    EXPECT_EQ(target.mNumber, 4);
    EXPECT_EQ(target.mMissionTime, 77u);

    // Without a map the record keeps its own.
    target.copyFrom(cRestartPoint(), nullptr);
    EXPECT_EQ(target.mControlData.size(), 2u);
    EXPECT_EQ(target.mNumber, 255);
}

TEST(RestartPoint, InitForMapTakesTheSetsStartPointIfItHasOne) {
    cRestartPoint point;
    point.mScore = 9;
    point.mControlData[1] = datum(1, 1.0f);
    point.initForMap(3);
    EXPECT_EQ(point.mPosition.x, 0.0f);
    EXPECT_EQ(point.mPosition.y, 0.0f);
    EXPECT_EQ(point.mNumber, 255);
    EXPECT_EQ(point.mAreaIndex, 3);
    EXPECT_EQ(point.mScore, 0);
    EXPECT_EQ(point.mControlData.size(), 1u) << "the control data are not touched";

    QorSSetEng::create();
    const std::string bytes =
        tools::writeSetData({{"Enemy", {}, {}}}, {{"Other", 1.0f, 1.0f}, {"Start", 40.0f, 16.0f}});
    auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
    std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    QorSSetEng::QorContext context;
    context.mHolder = new QorResSetData("test.set", buffer);
    QorSSetEng::getInstance()->setContext(&context);
    point.initForMap(0);
    EXPECT_EQ(point.mPosition.x, 40.0f);
    EXPECT_EQ(point.mPosition.y, 16.0f);
    QorSSetEng::getInstance()->setContext(nullptr);
    QorSSetEng::destroy();
}

TEST(LiftPath, TheSeriesStopsAtTheFirstGapAndNeedsPlacementData) {
    std::vector<math::Vector3> points{{9.0f, 9.0f, 9.0f}};
    collectLiftPath(1, points);
    ASSERT_EQ(points.size(), 1u) << "no set engine: untouched";

    QorSSetEng::create();
    QorSSetEng::QorContext empty;
    QorSSetEng::getInstance()->setContext(&empty);
    collectLiftPath(1, points);
    EXPECT_EQ(points.size(), 1u) << "no placement data: untouched";

    const std::string bytes = tools::writeSetData(
        {{"Enemy", {}, {}}},
        {{"Lift_01_00", 1.0f, 2.0f}, {"Lift_01_01", 3.0f, 4.0f}, {"Lift_01_03", 5.0f, 6.0f}});
    auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
    std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    QorSSetEng::QorContext context;
    context.mHolder = new QorResSetData("test.set", buffer);
    QorSSetEng::getInstance()->setContext(&context);
    collectLiftPath(1, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].x, 3.0f);
    EXPECT_EQ(points[1].y, 4.0f);
    EXPECT_EQ(points[1].z, 0.0f);
    collectLiftPath(7, points);
    EXPECT_TRUE(points.empty());
    QorSSetEng::getInstance()->setContext(nullptr);
    QorSSetEng::destroy();
}

TEST(SongOfVAVEInfo, CountSaturatesAtThree) {
    cSongOfVAVEInfo info;
    for (int i = 0; i < 5; ++i) info.countUp();
    EXPECT_EQ(info.getCount(), 3u);
    info.resetCount();
    EXPECT_EQ(info.getCount(), 0u);
}

} // namespace
