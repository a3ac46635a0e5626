#include "game/work/effect/cEffShaderImageTests.h"
#include "game/work/effect/cEffShaderGlitchTests.h"
#include "game/work/effect/cEffShaderWaterTests.h"
#include "tests/game/work/effect/TestFilterFixture.h"

#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using ImageFilters = TestFilterFixture;

// Every member of the family, made by name: its sequence, priority and what
// its first frame stores (dt 1, the camera still).
TEST_F(ImageFilters, EveryTestFilterIsMadeByNameAndShowsItsSequenceWithItsFirstUniforms) {
    QorDTI::buildTree();
    using Words = std::vector<std::pair<const char*, std::vector<float>>>;
    struct Case {
        const cWorkDTI* dti;
        const char* name;
        const char* sequence;
        int32_t priority;
        Words uniforms;
    };
    const Case cases[] = {
        {&cEffShaderCircleTest::sMyDTI,
         "cEffShaderCircleTest",
         "InvertFilter",
         168,
         {{"CIRCLE_CENTER", {0, 0, 0, 0}}}},
        {&cEffShaderWaveTest::sMyDTI,
         "cEffShaderWaveTest",
         "Wave",
         168,
         {{"WAVE_CENTER", {30, 0, 0.5f, 0}}, {"WAVE_INFO", {2.5f, 0.125f, 1.0f / 60.0f, 0}}}},
        {&cEffShaderGaussianBlurTest::sMyDTI,
         "cEffShaderGaussianBlurTest",
         "GaussianBlur",
         255,
         {{"VARIOUS_PARAM", {0, 8, 0, 0}}}},
        {&cEffShaderGaussianBlurLiteTest::sMyDTI,
         "cEffShaderGaussianBlurLiteTest",
         "GaussianBlurLite",
         212,
         {{"CIRCLE_CENTER", {0, 0, 300, 0}},
          {"UV_OFFSET", {-7.0f / 640.0f, -7.0f / 360.0f, 640, 360}},
          {"KERNEL", {0, 1, 0, 0}}}},
        {&cEffShaderSepiaTest::sMyDTI, "cEffShaderSepiaTest", "SepiaFilter", 168, {{"SEPIA_INTENSITY", {1}}}},
        {&cEffShaderMosaicTest::sMyDTI,
         "cEffShaderMosaicTest",
         "MosaicFilter",
         168,
         {{"MOSAIC_PARAM", {480, 270, 4, 4}}}},
        {&cEffShaderCRTTest::sMyDTI,
         "cEffShaderCRTTest",
         "CRTFilter",
         168,
         {{"CRT_PARAM", {0.6f, 4, 75, 1}}}},
        {&cEffShaderCheckerTest::sMyDTI,
         "cEffShaderCheckerTest",
         "Test",
         255,
         {{"CHECKER_DIVISION", {2, 2, 0, 0}}, {"DISP_OFFSET", {0, -0.005f, 0, 0}}}},
        {&cEffShaderRGBShiftTest::sMyDTI,
         "cEffShaderRGBShiftTest",
         "RGBShiftFilter",
         168,
         {{"RGBSHIFT_PARAM", {1, 2, 0, 0}}}},
        {&cEffShaderBlockGlitchTest::sMyDTI,
         "cEffShaderBlockGlitchTest",
         "BlockGlitchFilter",
         168,
         {{"BLOCKGLITCH_PARAM", {1, 2, 256, 128}}}},
        {&cEffShaderNoiseAndScanlineTest::sMyDTI,
         "cEffShaderNoiseAndScanlineTest",
         "NoiseAndScanlineFilter",
         168,
         {{"NOISEANDSCANLINE_PARAM", {1, 2, 0.2f, 6}}}},
        {&cEffShaderJitterGlitchTest::sMyDTI,
         "cEffShaderJitterGlitchTest",
         "JitterGlitchFilter",
         168,
         {{"JITTERGLITCH_PARAM", {1, 2, 480, 270}}}},
        {&cEffShaderLensDistortionNoiseTest::sMyDTI,
         "cEffShaderLensDistortionNoiseTest",
         "LensDistortionNoiseFilter",
         168,
         {{"NOISE_PARAM", {1, 2, 0, 0}}}},
        {&cEffShaderWater01Test::sMyDTI,
         "cEffShaderWater01Test",
         "ScreenWaterFilter01",
         168,
         {{"WATER_PARAM1", {1, 12, 0.8f, 0.5f}}, {"WATER_PARAM2", {0.0125f, 40, 1, 0.02f}}}},
        {&cEffShaderWater02Test::sMyDTI,
         "cEffShaderWater02Test",
         "ScreenWaterFilter02",
         168,
         {{"WATER_PARAM1", {1, 12, 0.8f, 0.2f}}, {"WATER_PARAM2", {0.0025f, 0, 0.5f, 0}}}},
        {&cEffShaderToonWater01Test::sMyDTI,
         "cEffShaderToonWater01Test",
         "ScreenToonWaterFilter01",
         168,
         {{"WATER_PARAM1", {1, 12, 0.8f, 16}}, {"WATER_PARAM2", {0.0125f, 0, 0.5f, 0}}}},
        {&cEffShaderToonWater02Test::sMyDTI,
         "cEffShaderToonWater02Test",
         "ScreenToonWaterFilter02",
         168,
         {{"WATER_PARAM1", {1, 12, 0.8f, 1}}, {"WATER_PARAM2", {0.0125f, 0, 0.5f, 0.0125f}}}},
        {&cEffShaderNWater01Test::sMyDTI,
         "cEffShaderNWater01Test",
         "ScreenNWaterFilter01",
         168,
         {{"WATER_PARAM", {1, 8, 0.72f, 0.76f}}, {"WAVE_PARAM", {320, 160, 64, 6}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QorDTI::findByName(c.name), c.dti);
        EXPECT_EQ(c.dti->getParent(), &cEffShaderBase::sMyDTI);
        EXPECT_EQ(c.dti->createWithArgs(1, 2, 3, 4), nullptr);
        ASSERT_NE(start(*c.dti), nullptr);
        frame();
        const std::vector<QorObjSeq*> seqs = sequencesOf(effect.get());
        ASSERT_EQ(seqs.size(), 1u);
        EXPECT_EQ(seqs[0]->getSequenceId(), calcNameHash(c.sequence));
        EXPECT_EQ(seqs[0]->getResourceKey(), cEffWork::kShaderResource);
        EXPECT_EQ(seqs[0]->getDrawPriority(), c.priority);
        for (const auto& [name, want] : c.uniforms) expectWords(uniform(name), want, name);
    }
}

TEST_F(ImageFilters, SepiaAlwaysSendsOneWhateverItsFieldHolds) {
    auto* sepia = start<cEffShaderSepiaTest>();
    for (const float held : {0.0f, -3.0f, 7.5f}) {
        sepia->mIntensity = held;
        expectWords(step("SEPIA_INTENSITY"), {1}, std::to_string(held));
    }
}

TEST_F(ImageFilters, CrtTimeRunsTo720ThenWraps) {
    start<cEffShaderCRTTest>();
    for (int32_t n = 1; n <= 722; ++n) {
        const std::vector<float> crt = step("CRT_PARAM");
        ASSERT_EQ(crt.size(), 4u);
        ASSERT_EQ(crt[3], float(n % 721)) << "step " << n;
    }
}

TEST_F(ImageFilters, GaussianBlurWeightsAreMadeOnceAndSumToAHalf) {
    start<cEffShaderGaussianBlurTest>();
    const std::vector<float> first = step("WEIGHT");
    ASSERT_EQ(first.size(), 16u);
    EXPECT_NEAR(first[0], 0.487699f, 1e-6f);
    EXPECT_NEAR(std::accumulate(first.begin(), first.begin() + 12, 0.0f), 0.5f, 1e-6f);
    for (int32_t i = 1; i < 12; ++i) EXPECT_LT(first[i], first[0]);
    for (int32_t i = 12; i < 16; ++i) EXPECT_EQ(first[i], 0.0f);
    EXPECT_EQ(step("WEIGHT"), first);
}

TEST_F(ImageFilters, BlurLiteWeightsFollowTheSpreadAtTheNextStep) {
    const auto check = [](const std::vector<float>& weights, float firstWord, const std::string& what) {
        ASSERT_EQ(weights.size(), 16u) << what;
        EXPECT_NEAR(weights[0], firstWord, 1e-6f) << what;
        EXPECT_NEAR(std::accumulate(weights.begin(), weights.begin() + 8, 0.0f), 0.5f, 1e-6f) << what;
        for (int32_t i = 8; i < 16; ++i) EXPECT_EQ(weights[i], 0.0f) << what;
    };
    auto* blur = start<cEffShaderGaussianBlurLiteTest>();
    check(step("WEIGHT"), 0.089103f, "spread 100");
    // 0 or less blurs as 1; -1, the mark for "none made yet", included.
    for (const float spread : {0.0f, -5.0f, 1.0f}) {
        blur->mSpread = spread;
        check(step("WEIGHT"), 0.491004f, "spread " + std::to_string(spread));
    }
    start<cEffShaderGaussianBlurLiteTest>()->mSpread = -1.0f;
    check(step("WEIGHT"), 0.491004f, "first step at spread -1");
    // A new offset and kernel step move the sampling origin.
    blur = static_cast<cEffShaderGaussianBlurLiteTest*>(effect.get());
    blur->mOffset = 1.0f;
    blur->mKernelStep = 2.0f;
    expectWords(step("UV_OFFSET"), {-13.0f / 640.0f, -13.0f / 360.0f, 640, 360}, "uv offset");
}

TEST_F(ImageFilters, WavePhaseStepsByTheApplicationSpeedAlone) {
    start<cEffShaderWaveTest>()->mSpeed = 0.5f;
    for (int32_t n = 1; n <= 61; ++n) {
        const std::vector<float> info = step("WAVE_INFO");
        ASSERT_EQ(info.size(), 4u);
        ASSERT_FLOAT_EQ(info[2], float(n % 60) / 60.0f) << "step " << n;
    }
    QorSApplication::getInstance()->speed = 0.5f;
    EXPECT_FLOAT_EQ(step("WAVE_INFO")[2], 1.0f / 60.0f) << "61.5 truncates to 61";
    EXPECT_FLOAT_EQ(step("WAVE_INFO")[2], 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(step("WAVE_INFO")[2], 2.0f / 60.0f);
}

TEST_F(ImageFilters, CheckerSwingsEveryHundredStepsWithAStillCamera) {
    start<cEffShaderCheckerTest>();
    const std::pair<int32_t, float> marks[] = {{1, -0.005f},  {100, -0.5f}, {101, -0.495f},
                                               {201, 0.005f}, {202, 0.0f},  {203, -0.005f}};
    int32_t n = 0;
    for (const auto& [at, y] : marks) {
        std::vector<float> offset;
        while (n < at) {
            offset = step("DISP_OFFSET");
            ++n;
        }
        ASSERT_EQ(offset.size(), 4u);
        EXPECT_EQ(offset[0], 0.0f) << "step " << at;
        EXPECT_NEAR(offset[1], y, 1e-4f) << "step " << at;
    }
}

TEST_F(ImageFilters, CheckerFollowsTheCameraFromWhereItStarted) {
    camera->mPos = {100.0f, 50.0f, 0.0f};
    start<cEffShaderCheckerTest>();
    frame();
    // Right by 0.6 and 1.2 screens: one cell width is taken off, once; left
    // gives a negative offset, kept when the camera comes back to the start.
    const std::pair<float, float> moves[] = {
        {768.0f, 0.1f}, {1536.0f, 0.7f}, {-640.0f, -0.5f}, {0.0f, -0.5f}};
    for (const auto& [dx, x] : moves) {
        camera->mPos.x = 100.0f + dx;
        EXPECT_NEAR(step("DISP_OFFSET")[0], x, 1e-6f) << "moved by " << dx;
    }
    // Without a scene the last position read stands.
    camera->mPos.x = 100.0f + 768.0f;
    frame();
    application->setCurrentScene(nullptr);
    EXPECT_NEAR(step("DISP_OFFSET")[0], 0.1f, 1e-6f);
}

} // namespace
