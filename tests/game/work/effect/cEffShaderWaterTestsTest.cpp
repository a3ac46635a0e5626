#include "game/work/effect/cEffShaderWaterTests.h"
#include "tests/game/work/effect/TestFilterFixture.h"

#include <vector>

namespace {

using WaterFilters = TestFilterFixture;

TEST_F(WaterFilters, WaterTimeRunsTo1440ByTheFrameStepThenWraps) {
    struct Case {
        const QorDTI* dti;
        const char* uniform;
        float scale;
        int32_t cycle;
    };
    const Case cases[] = {
        {&cEffShaderWater01Test::sMyDTI, "WATER_PARAM1", 1.0f, 1441},
        {&cEffShaderNWater01Test::sMyDTI, "WATER_PARAM", 1.0f, 1441},
        {&cEffShaderToonWater02Test::sMyDTI, "WATER_PARAM1", 0.5f, 2881},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dti->getName());
        start(*c.dti)->mSpeed = c.scale;
        for (int32_t n = 1; n <= c.cycle + 1; ++n) {
            const std::vector<float> first = step(c.uniform);
            ASSERT_EQ(first.size(), 4u);
            ASSERT_EQ(first[0], n == c.cycle ? 0.0f : float(n % c.cycle) * c.scale) << "step " << n;
        }
    }
}

} // namespace
