#include "game/effect/cTaskShaderEffect.h"
#include "game/effect/ShaderEffectUniformParam.h"
#include "tests/game/effect/FilterFixture.h"
#include "tests/support/WrittenChipMap.h"

namespace {

using namespace ShaderEffect::UniformParam;
using Words = std::vector<float>;

struct ShaderEffectTask : FilterFixture {
    void SetUp() override {
        FilterFixture::SetUp();
        task = new cTaskShaderEffect;
        QorSApplication::getInstance()->addTask(task.get());
    }
    void TearDown() override {
        if (task) task->detach(false);
        task.reset();
        FilterFixture::TearDown();
    }

    QorObjSeq* slotSequence(int32_t slot) const { return task->getSlotSequence(slot); }
    const cTaskShaderEffect::Slot& slot(int32_t index) const { return task->mSlots[index]; }
    bool played(int32_t slotIndex, const char* name) const {
        QorObjSeq* sequence = slotSequence(slotIndex);
        return sequence && sequence->getSequenceId() == calcNameHash(name) && sequence->getPlayer();
    }

    QorObjParams parent;
    QorTSharedPointer<cTaskShaderEffect> task;
};

TEST_F(ShaderEffectTask, FilterNamesHashToTheirGivenValues) {
    EXPECT_EQ(ShaderEffect::filterNameHashes[0], 0x27BB28C4u);
    for (uint32_t i = 0; i < ShaderEffect::kFilterCount; ++i)
        EXPECT_EQ(ShaderEffect::filterNameHashes[i], calcNameHash(tools::kSampleFilters[i].sequence)) << i;
}

TEST_F(ShaderEffectTask, SetupBuildsThreeHiddenSlotSequencesUnderTheBlock) {
    QorSSceneContext::destroy();
    task->setup(&parent);
    EXPECT_FALSE(task->isInitialised()) << "no scene-context service";
    EXPECT_EQ(slotSequence(0), nullptr);
    QorSSceneContext::create()->makeCurrent(&context);

    task->mNodeType = 7;
    task->setup(&parent);
    ASSERT_TRUE(task->isInitialised());
    for (int32_t i = 0; i < cTaskShaderEffect::kSlotCount; ++i) {
        SCOPED_TRACE(i);
        QorObjSeq* sequence = slotSequence(i);
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(sequence->getParent(), task.get());
        EXPECT_EQ(sequence->mParentParams, &parent);
        EXPECT_EQ(sequence->getDrawList(), context.mDrawList.get());
        EXPECT_EQ(sequence->getResourceKey(), kFilterResource);
        EXPECT_EQ(sequence->getDrawPriority(), 0);
        EXPECT_EQ(sequence->mNodeType, 7u);
        EXPECT_EQ(sequence->getPlayer(), nullptr);
        EXPECT_EQ(slot(i).state, cTaskShaderEffect::kIdle);
    }
    EXPECT_EQ(slotSequence(3), nullptr);
}

TEST_F(ShaderEffectTask, RequestsAreRefusedBeforeSetupOutOfRangeOrForAMissingSequence) {
    EXPECT_FALSE(task->startFilter(0, 0.0f)) << "before setup";
    EXPECT_FALSE(task->startTimeLeapFilter({}));
    task->stopFilter(0);

    loadFilters("BlockGlitchFilter");
    task->setup(&parent);
    ASSERT_TRUE(task->startFilter(0, 0.0f));
    frame();
    EXPECT_FALSE(task->startFilter(7, 0.0f));
    EXPECT_FALSE(task->startFilter(1, 0.0f)) << "the resource lacks the sequence";
    task->stopFilter(7);
    frame();
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kRunning);
    EXPECT_EQ(slot(1).sequenceHash, calcNameHash("RGBShiftFilter"));
    EXPECT_TRUE(played(1, "RGBShiftFilter"));

    loadFilters("TimeLeapFilter");
    task->setup(&parent);
    EXPECT_FALSE(task->startTimeLeapFilter({}));
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kIdle);
}

TEST_F(ShaderEffectTask, AStartShowsItsSequenceAtTheNextStepAndAnimatesFromTheOneAfter) {
    task->setup(&parent);
    slotSequence(1)->mVisible = 0;
    ASSERT_TRUE(task->startFilter(1, 0.0f));
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kStartRequested);
    ASSERT_NE(dynamic_cast<cBlockGlitchParam*>(slot(1).param.get()), nullptr);
    EXPECT_TRUE(slot(1).param->isActive());
    EXPECT_FALSE(played(1, "BlockGlitchFilter"));

    frame();
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kRunning);
    EXPECT_TRUE(played(1, "BlockGlitchFilter"));
    EXPECT_EQ(slotSequence(1)->mVisible, 1);
    EXPECT_FALSE(uniformOf(slotSequence(1), "BLOCKGLITCH_PARAM").has_value());
    frame();
    frame();
    EXPECT_EQ(uniformOf(slotSequence(1), "BLOCKGLITCH_PARAM"), (Words{2, 1, 800, 400}));

    task->mSpeed = 0.5f;
    frame();
    EXPECT_EQ((*uniformOf(slotSequence(1), "BLOCKGLITCH_PARAM"))[0], 2.5f) << "the task's time scale";
}

TEST_F(ShaderEffectTask, FilterSixRunsOnSlotTwoBesideSlotOne) {
    task->setup(&parent);
    ASSERT_TRUE(task->startFilter(0, 0.0f));
    ASSERT_TRUE(task->startFilter(6, 0.0f));
    frame();
    frame();
    EXPECT_TRUE(played(1, "RGBShiftFilter"));
    EXPECT_TRUE(played(2, "LensDistortionNoiseFilter"));
    EXPECT_TRUE(uniformOf(slotSequence(2), "NOISE_PARAM").has_value());
    EXPECT_EQ(slot(0).state, cTaskShaderEffect::kIdle);

    task->stopFilter(6);
    EXPECT_EQ(slot(2).state, cTaskShaderEffect::kIdle);
    EXPECT_EQ(slot(2).sequenceHash, 0u);
    EXPECT_TRUE(slot(2).param.isNull());
    EXPECT_EQ(slotSequence(2)->mVisible, 0);
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kRunning);
    EXPECT_EQ(slotSequence(1)->mVisible, 1);
}

TEST_F(ShaderEffectTask, AStopStopsOnlyTheFilterItsSlotHasPlayed) {
    task->setup(&parent);
    ASSERT_TRUE(task->startFilter(0, 0.0f));
    task->stopFilter(0);
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kStartRequested) << "not yet played: the stop is ignored";
    frame();
    EXPECT_TRUE(played(1, "RGBShiftFilter"));

    task->stopFilter(3);
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kRunning) << "another filter of the slot";

    task->stopFilter(0);
    ASSERT_EQ(slot(1).state, cTaskShaderEffect::kIdle);
    ASSERT_TRUE(task->startFilter(0, 0.0f));
    task->stopFilter(0);
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kIdle) << "the slot had played that filter";
    EXPECT_EQ(slotSequence(1)->mVisible, 0);
    frame();
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kIdle);
}

TEST_F(ShaderEffectTask, AStartOnARunningSlotReplacesItsFilter) {
    task->setup(&parent);
    ASSERT_TRUE(task->startFilter(0, 0.0f));
    frame();
    const QorTWeakPointer<cUniformParam> first(slot(1).param.get());
    ASSERT_TRUE(task->startFilter(1, 0.0f));
    EXPECT_TRUE(first.isNull()) << "the first parameter is let go";
    EXPECT_NE(dynamic_cast<cBlockGlitchParam*>(slot(1).param.get()), nullptr);
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kStartRequested);
    frame();
    EXPECT_TRUE(played(1, "BlockGlitchFilter"));
}

TEST_F(ShaderEffectTask, ADurationFreezesTheFilterWhichStaysShown) {
    task->setup(&parent);
    ASSERT_TRUE(task->startFilter(4, 3.0f));
    for (int32_t i = 0; i < 6; ++i) frame();
    EXPECT_FALSE(slot(1).param->isActive());
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kRunning);
    EXPECT_EQ(slotSequence(1)->mVisible, 1);
    EXPECT_EQ((*uniformOf(slotSequence(1), "BLOCK_PARAM"))[0], 2.0f) << "the last values stay";
}

TEST_F(ShaderEffectTask, PausingFreezesSlotOneAndKeepsItShown) {
    task->setup(&parent);
    task->setFilterPaused(true);
    ASSERT_TRUE(task->startFilter(1, 0.0f));
    task->setFilterPaused(true);
    EXPECT_TRUE(slot(1).param->isActive()) << "not running yet";
    frame();
    frame();
    slotSequence(1)->mVisible = 0;
    task->setFilterPaused(true);
    const Words before = *uniformOf(slotSequence(1), "BLOCKGLITCH_PARAM");
    frame();
    frame();
    EXPECT_EQ(uniformOf(slotSequence(1), "BLOCKGLITCH_PARAM"), before);
    EXPECT_EQ(slotSequence(1)->mVisible, 1);
    task->setFilterPaused(false);
    frame();
    EXPECT_EQ((*uniformOf(slotSequence(1), "BLOCKGLITCH_PARAM"))[0], before[0] + 1.0f);
}

TEST_F(ShaderEffectTask, TimeLeapCentresOnTheScreenPositionOfTheWorldPoint) {
    task->setup(&parent);
    ASSERT_TRUE(task->startTimeLeapFilter(
        {.x = kCameraX + 240.0f, .y = kCameraY + 135.0f, .z = 4.0f, .t1 = 10.0f, .t2 = 20.0f, .t3 = 5.0f}));
    auto* param = dynamic_cast<cTimeLeapFilterParam*>(slot(1).param.get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(slot(1).state, cTaskShaderEffect::kStartRequested);
    EXPECT_EQ(slot(1).sequenceHash, calcNameHash("TimeLeapFilter"));
    EXPECT_FLOAT_EQ(param->mCentreX, 0.5f);
    EXPECT_FLOAT_EQ(param->mCentreY, -0.5f);
    EXPECT_EQ(param->mT1, 10.0f);
    EXPECT_EQ(param->mT2, 20.0f);
    EXPECT_EQ(param->mT3, 5.0f);
    EXPECT_EQ(param->mDuration, 35.0f);

    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    ASSERT_TRUE(task->startTimeLeapFilter({.x = 50.0f, .y = 60.0f, .t1 = 1.0f}));
    param = dynamic_cast<cTimeLeapFilterParam*>(slot(1).param.get());
    EXPECT_EQ(param->mCentreX, 0.0f) << "no current context: the zero vector";
    EXPECT_EQ(param->mCentreY, 0.0f);
}

TEST_F(ShaderEffectTask, SlotZeroHandsItsParameterTheMapTarget) {
    task->setup(&parent);
    QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(chipGridFile(1, 1, 1, 1, {0})));
    map->getLayer(0)->mOffset[0] = 5.0f;
    cTaskShaderEffect::Slot& water = task->mSlots[0];
    water.state = cTaskShaderEffect::kStartRequested;
    water.sequenceHash = calcNameHash("BlockFadeFilter");
    water.param =
        new cSt03WaterParam(calcNameHash("Root"), calcNameHash("WATER_A"), calcNameHash("WATER_B"), 0, 1.0f);
    water.param->start(0.0f);
    task->mMapTarget = map.get();
    frame();
    frame();
    EXPECT_EQ(uniformOf(map->getLayer(0)->getMapChip(), "MAP_OFFSET"), (Words{5, 0, 0, 0}));
    EXPECT_EQ(uniformOf(slotSequence(0), "WATER_B"), (Words{1, 1, 0, 0}));
}

TEST_F(ShaderEffectTask, DestructionEndsTheSequencesAndLetsTheParametersGo) {
    task->setup(&parent);
    ASSERT_TRUE(task->startFilter(0, 0.0f));
    const QorTWeakPointer<cUniformParam> param(slot(1).param.get());
    QorObjSeq::SPtr sequences[] = {slotSequence(0), slotSequence(1), slotSequence(2)};
    task->detach(false);
    task.reset();
    EXPECT_TRUE(param.isNull());
    for (const auto& sequence : sequences) EXPECT_EQ(sequence->mEnded, 1);
}

} // namespace
