#include "game/work/effect/cEffShaderGlitchTests.h"
#include "tests/game/work/effect/TestFilterFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using GlitchFilters = TestFilterFixture;

// The third and fourth words in a phase.
struct GlitchWords {
    float third, fourth;
};
struct GlitchCase {
    const QorDTI* dti;
    const char* uniform;
    bool timeRunsAtRest;
    GlitchWords firstBurst, rest, laterBurst;
};
const GlitchCase kGlitchCases[] = {
    {&cEffShaderRGBShiftTest::sMyDTI, "RGBSHIFT_PARAM", false, {0, 0}, {0, 0}, {0.025f, 0}},
    {&cEffShaderBlockGlitchTest::sMyDTI, "BLOCKGLITCH_PARAM", false, {256, 128}, {256, 128}, {256, 128}},
    {&cEffShaderNoiseAndScanlineTest::sMyDTI, "NOISEANDSCANLINE_PARAM", true, {0.2f, 6}, {0, 6}, {0.2f, 6}},
    {&cEffShaderJitterGlitchTest::sMyDTI, "JITTERGLITCH_PARAM", false, {480, 270}, {480, 270}, {480, 270}},
    {&cEffShaderLensDistortionNoiseTest::sMyDTI, "NOISE_PARAM", false, {0, 0}, {0, 0}, {0.3f, 0.6f}},
};

// A cycle is 302 steps: 60 of glitch, the one ending it, 240 of rest and the
// one starting the next burst at a whole random time from the application's
// generator.
TEST_F(GlitchFilters, BurstsRunSixtyRestTwoHundredFortyAndRestartAtRandom) {
    for (const GlitchCase& c : kGlitchCases) {
        SCOPED_TRACE(c.dti->getName());
        start(*c.dti);
        const auto expectStep = [&](int32_t n, float time, GlitchWords words) {
            const std::vector<float> got = step(c.uniform);
            ASSERT_EQ(got.size(), 4u);
            EXPECT_EQ(got[0], time) << "step " << n;
            EXPECT_EQ(got[1], 2.0f) << "step " << n;
            EXPECT_FLOAT_EQ(got[2], words.third) << "step " << n;
            EXPECT_FLOAT_EQ(got[3], words.fourth) << "step " << n;
        };
        for (int32_t n = 1; n <= 60; ++n) expectStep(n, float(n), c.firstBurst);
        expectStep(61, 0.0f, c.rest);
        for (int32_t n = 62; n <= 301; ++n) expectStep(n, c.timeRunsAtRest ? float(n - 61) : 0.0f, c.rest);
        const QorRand before = application->mRand;
        const std::vector<float> restart = step(c.uniform);
        const QorRand after = application->mRand;
        application->mRand = before;
        const float begin = std::floor(application->randFloat(0.0f, 240.0f) + 0.5f);
        application->mRand = after;
        ASSERT_EQ(restart.size(), 4u);
        EXPECT_EQ(restart[0], begin);
        EXPECT_GE(begin, 0.0f);
        EXPECT_LE(begin, 240.0f);
        EXPECT_FLOAT_EQ(restart[2], c.laterBurst.third);
        for (int32_t n = 1; n <= 60; ++n) expectStep(302 + n, begin + float(n), c.laterBurst);
        expectStep(363, 0.0f, c.rest);
    }
}

TEST_F(GlitchFilters, WithoutASceneEveryBurstStartsAtZero) {
    application->setCurrentScene(nullptr);
    start<cEffShaderBlockGlitchTest>();
    for (int32_t n = 1; n <= 302; ++n) frame();
    EXPECT_EQ(uniform("BLOCKGLITCH_PARAM")[0], 0.0f);
    EXPECT_EQ(step("BLOCKGLITCH_PARAM")[0], 1.0f);
}

TEST_F(GlitchFilters, PhasesCountTheEffectsTimeScale) {
    start<cEffShaderJitterGlitchTest>()->mSpeed = 0.5f;
    for (int32_t n = 1; n <= 120; ++n) ASSERT_EQ(step("JITTERGLITCH_PARAM")[0], float(n) * 0.5f) << n;
    EXPECT_EQ(step("JITTERGLITCH_PARAM")[0], 0.0f) << "the burst ends after 60 units";
}

} // namespace
