#include "game/effect/ShaderEffectUniformParam.h"
#include "tests/game/effect/FilterFixture.h"
#include "tests/support/WrittenChipMap.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

namespace {

using namespace ShaderEffect::UniformParam;
using Words = std::vector<float>;
using UniformParams = FilterFixture;

// Steps the parameter from construction with dt 1 and records the uniform
// after each step: entry n - 1 is step n; empty where nothing was stored.
std::vector<std::optional<Words>> stepsOf(cUniformParam& param, QorObjSeq* sequence, const char* uniform,
                                          int32_t steps) {
    std::vector<std::optional<Words>> out;
    for (int32_t step = 1; step <= steps; ++step) {
        param.update(sequence, 1.0f);
        out.push_back(FilterFixture::uniformOf(sequence, uniform));
    }
    return out;
}

TEST(UniformParam, TypesZeroToSixMakeTheSevenFiltersAndOthersNothing) {
    const std::type_info* const kinds[] = {&typeid(cRGBShiftParam),           &typeid(cBlockGlitchParam),
                                           &typeid(cNoiseAndScanlineParam),   &typeid(cJitterGlitchParam),
                                           &typeid(cBlockFadeFilterParam),    &typeid(cTimeLeapFilterParam),
                                           &typeid(cLensDistortionNoiseParam)};
    for (uint32_t type = 0; type < 7; ++type) {
        SCOPED_TRACE(type);
        const cUniformParam::SPtr param(ShaderEffect::createUniformParam(type));
        ASSERT_FALSE(param.isNull());
        EXPECT_EQ(typeid(*param), *kinds[type]);
        EXPECT_FALSE(param->isActive());
        EXPECT_EQ(param->mDuration, 0.0f);
    }
    for (uint32_t type : {7u, 0xFFFFFFFFu}) EXPECT_EQ(ShaderEffect::createUniformParam(type), nullptr);
}

TEST_F(UniformParams, ADurationEndsTheAnimationOnItsStepAndKeepsTheLastValues) {
    QorObjSeq::SPtr sequence = playing("BlockFadeFilter");
    cBlockFadeFilterParam endless;
    endless.start(0.0f);
    for (int32_t step = 0; step < 1000; ++step) endless.update(nullptr, 1.0f);
    EXPECT_TRUE(endless.isActive()) << "duration 0 never ends";
    EXPECT_EQ(endless.mElapsed, 0.0f);

    cBlockFadeFilterParam timed;
    timed.start(3.0f);
    const auto steps = stepsOf(timed, sequence.get(), "BLOCK_PARAM", 4);
    ASSERT_TRUE(steps[1].has_value());
    EXPECT_EQ((*steps[1])[0], 2.0f);
    EXPECT_EQ(steps[2], steps[1]) << "the step the duration runs out stores nothing";
    EXPECT_EQ(steps[3], steps[1]);
    EXPECT_FALSE(timed.isActive());
    EXPECT_EQ(timed.mElapsed, 0.0f);
    EXPECT_EQ(timed.mTimer, 2.0f);

    timed.setActive(true);
    timed.update(sequence.get(), 1.0f);
    EXPECT_EQ((*uniformOf(sequence.get(), "BLOCK_PARAM"))[0], 3.0f) << "active again, it goes on";
}

TEST_F(UniformParams, WithoutASequenceAParameterAnimatesAndStoresNothing) {
    QorObjSeq::SPtr sequence = playing("RGBShiftFilter");
    cRGBShiftParam param;
    param.start(0.0f);
    for (int32_t step = 0; step < 10; ++step) param.update(nullptr, 1.0f);
    EXPECT_EQ(param.mPhaseTimer, 10.0f);
    EXPECT_FALSE(uniformOf(sequence.get(), "RGBSHIFT_PARAM").has_value());
    param.update(sequence.get(), 1.0f);
    EXPECT_EQ(uniformOf(sequence.get(), "RGBSHIFT_PARAM"), (Words{11.0f, 2.0f, 0.0125f, 0.0f}));
}

TEST_F(UniformParams, PulsesAlternateTheirPhasesWithTheirStrengths) {
    struct Case {
        const char* sequence;
        uint32_t type;
        const char* uniform;
        int32_t onTime, offTime;
        // (step, words) pairs.
        std::vector<std::pair<int32_t, Words>> expected;
    };
    const Case cases[] = {
        {"RGBShiftFilter",
         0,
         "RGBSHIFT_PARAM",
         45,
         60,
         {{1, {1, 2, 0.0125f, 0}},
          {44, {44, 2, 0.0125f, 0}},
          {45, {0, 2, 0, 0}},
          {104, {59, 2, 0, 0}},
          {105, {0, 2, 0.025f, 0}},
          {149, {44, 2, 0.025f, 0}},
          {150, {0, 2, 0, 0}},
          {151, {1, 2, 0, 0}}}},
        {"BlockGlitchFilter",
         1,
         "BLOCKGLITCH_PARAM",
         60,
         230,
         {{1, {1, 1, 800, 400}},
          {59, {59, 1, 800, 400}},
          {60, {0, 1, 800, 400}},
          {61, {0, 1, 800, 400}},
          {289, {0, 1, 800, 400}},
          {290, {0, 1, 800, 400}},
          {291, {1, 1, 800, 400}}}},
        {"NoiseAndScanlineFilter",
         2,
         "NOISEANDSCANLINE_PARAM",
         60,
         240,
         {{1, {1, 2, 0.025f, 6}},
          {60, {0, 2, 0, 6}},
          {200, {0, 2, 0, 6}},
          {300, {0, 2, 0.2f, 6}},
          {301, {1, 2, 0.2f, 6}}}},
        {"JitterGlitchFilter",
         3,
         "JITTERGLITCH_PARAM",
         60,
         240,
         {{1, {1, 2, 480, 270}}, {60, {0, 2, 480, 270}}, {299, {0, 2, 480, 270}}, {301, {1, 2, 480, 270}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uniform);
        QorObjSeq::SPtr sequence = playing(c.sequence);
        const cUniformParam::SPtr param(ShaderEffect::createUniformParam(c.type));
        param->start(0.0f);
        const auto steps = stepsOf(*param, sequence.get(), c.uniform, c.expected.back().first);
        for (const auto& [step, words] : c.expected) {
            SCOPED_TRACE(step);
            EXPECT_EQ(steps[size_t(step - 1)], words);
        }
    }
}

TEST_F(UniformParams, BlockFadeHoldsItsLevelAtOneAfterPassingItOnce) {
    QorObjSeq::SPtr sequence = playing("BlockFadeFilter");
    cBlockFadeFilterParam param;
    param.start(0.0f);
    const auto steps = stepsOf(param, sequence.get(), "BLOCK_PARAM", 225);
    EXPECT_NEAR((*steps[221])[3], 0.997f, 0.0005f);
    EXPECT_NEAR((*steps[222])[3], 1.0105f, 0.0005f);
    EXPECT_EQ((*steps[223])[3], 1.0f);
    EXPECT_EQ((*steps[224])[3], 1.0f);
    EXPECT_EQ(Words(steps[224]->begin(), steps[224]->begin() + 3), (Words{225, 1.0f, 0.0125f}));
}

TEST_F(UniformParams, TimeLeapGrowsHoldsAndFadesItsCircleOverItsThreePhases) {
    QorObjSeq::SPtr sequence = playing("TimeLeapFilter");
    cTimeLeapFilterParam param;
    param.startPhases({.x = 0.25f, .y = -0.5f, .z = 9.0f, .t1 = 30.0f, .t2 = 60.0f, .t3 = 30.0f});
    EXPECT_EQ(param.mDuration, 120.0f);
    std::vector<Words> circle, circle2;
    for (int32_t step = 1; step <= 120; ++step) {
        param.update(sequence.get(), 1.0f);
        circle.push_back(*uniformOf(sequence.get(), "CIRCLE_PARAM"));
        circle2.push_back(*uniformOf(sequence.get(), "CIRCLE_PARAM2"));
    }
    EXPECT_FALSE(param.isActive()) << "ends after 120 units";
    EXPECT_NEAR(circle[29][2], 0.35f + 0.65f * 465.0f / 30.0f, 1e-3f) << "the growth accumulates";
    EXPECT_EQ(circle[29][2], circle[89][2]) << "then holds";
    EXPECT_EQ(circle[0][0], 0.25f);
    EXPECT_EQ(circle[0][1], -0.5f);
    EXPECT_EQ(circle[89][3], 1.0f);
    EXPECT_EQ(circle2[0], (Words{1, 1.0f, 0.001f, 0.85f}));
    EXPECT_EQ(circle2[30][3], 0.75f);
    EXPECT_NEAR(circle[118][3], 1.0f / 30.0f, 1e-6f) << "the last fade, at elapsed 119";
    EXPECT_EQ(circle[119], circle[118]) << "elapsed 120 ends it without a store";
    EXPECT_NEAR(circle2[118][3], 0.75f + 0.25f * 29.0f / 30.0f, 1e-6f);
}

TEST_F(UniformParams, LensDistortionSwingsOnceEvery360Units) {
    QorObjSeq::SPtr sequence = playing("LensDistortionNoiseFilter");
    cLensDistortionNoiseParam param;
    param.start(0.0f);
    const auto steps = stepsOf(param, sequence.get(), "NOISE_PARAM", 360);
    for (const auto& [step, value] : {std::pair{90, 0.375f}, {180, 0.25f}, {270, 0.125f}, {360, 0.25f}}) {
        SCOPED_TRACE(step);
        const Words& words = *steps[size_t(step - 1)];
        EXPECT_EQ(Words(words.begin(), words.begin() + 3), (Words{float(step), 1.0f, 0.3f}));
        EXPECT_NEAR(words[3], value, 1e-5f);
    }
}

TEST_F(UniformParams, StageThreeWaterFollowsItsMapLayer) {
    QorObjSeq::SPtr sequence = playing("BlockFadeFilter");
    QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(chipGridFile(1, 1, 1, 1, {0})));
    ASSERT_EQ(map->getLayerCount(), 1);
    QorScroll::QorLayer* layer = map->getLayer(0);
    ASSERT_NE(layer->getMapChip(), nullptr);
    layer->mOffset[0] = 12.0f;
    layer->mOffset[1] = -7.0f;
    layer->mOffset[2] = 3.0f;

    const uint32_t a = calcNameHash("WATER_A"), b = calcNameHash("WATER_B");
    cSt03WaterParam beyond(calcNameHash("Root"), a, b, 1, 0.5f);
    beyond.start(0.0f);
    beyond.updateWithMap(sequence.get(), map.get(), 1.0f);
    EXPECT_EQ(beyond.mTimer, 0.0f) << "a layer index not below the count";
    EXPECT_FALSE(uniformOf(layer->getMapChip(), "MAP_OFFSET").has_value());
    EXPECT_FALSE(uniformOf(sequence.get(), "WATER_A").has_value());

    cSt03WaterParam water(calcNameHash("Root"), a, b, 0, 0.5f);
    water.setScale(0.5f);
    EXPECT_EQ(water.mInverseScale, 2.0f);
    EXPECT_EQ(water.mOffset[0], 0.25f);
    EXPECT_EQ(water.mOffset[1], 0.25f);
    water.start(0.0f);
    water.update(sequence.get(), 1.0f);
    EXPECT_EQ(water.mTimer, 0.0f) << "only the update with a map animates it";
    water.updateWithMap(sequence.get(), map.get(), 1.0f);
    water.updateWithMap(nullptr, map.get(), 1.0f);
    EXPECT_EQ(uniformOf(layer->getMapChip(), "MAP_OFFSET"), (Words{12.0f, -7.0f, 0.0f, 0.0f}));
    EXPECT_EQ(water.mMapValues[2], 3.0f);
    EXPECT_EQ(uniformOf(sequence.get(), "WATER_A"), (Words{0.25f, 0.25f, 2.0f, 0.0f}));
    EXPECT_EQ(uniformOf(sequence.get(), "WATER_B"), (Words{1.0f, 0.5f, 0.0f, 0.0f}))
        << "the second update had no sequence";
    EXPECT_EQ(water.mTimer, 2.0f);
}

} // namespace
