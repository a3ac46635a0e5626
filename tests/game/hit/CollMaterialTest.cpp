#include "game/hit/CollMaterial.h"

#include <gtest/gtest.h>

namespace {

using namespace Coll::Code::Material;

TEST(CollMaterials, CellsReadTheTableByMaterialAndSet) {
    struct Case {
        int32_t column;
        uint32_t material;
        uint8_t smoke, footStep;
    };
    const Case cases[] = {
        {3, 1, 5, 9},    // "A" in set 3
        {0, 1, 1, 0},    // "A" in set 0: the common cell
        {14, 1, 2, 1},   // the special region's set
        {13, 56, 1, 34}, // "A8": the override's footstep
        {8, 57, 3, 13},  //
        {7, 63, 1, 31},  // the last row with cells of its own
        {5, 40, 1, 0},   // a row without cells of its own
        {14, 71, 1, 0},  // the last row
        {3, 72, 1, 0},   // past the rows
        {3, 255, 1, 0},  //
        {15, 1, 1, 0},   // past the sets
        {-1, 1, 1, 0},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.column << " material " << c.material);
        const uint8_t material = static_cast<uint8_t>(c.material);
        EXPECT_EQ(getSmokeKind(c.column, material), c.smoke);
        EXPECT_EQ(getFootStepKind(c.column, material), c.footStep);
    }
    for (int32_t column = 0; column < kMaterialSetCount; ++column) {
        EXPECT_EQ(getSmokeKind(column, 0), 0) << column;
        EXPECT_EQ(getFootStepKind(column, 0), 0) << column;
    }
    EXPECT_EQ(getRow(1), getRow(0) + 36);
    EXPECT_EQ(getRow(72), nullptr);
}

TEST(CollMaterials, FixedCellsNameOneCellWhateverTheSet) {
    struct Case {
        uint8_t index, smoke, footStep;
    };
    const Case cases[] = {{0, 0, 0},   {1, 1, 10}, {6, 3, 13}, {17, 1, 31},
                          {18, 1, 34}, {19, 1, 0}, {255, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.index));
        EXPECT_EQ(getFixedSmokeKind(c.index), c.smoke);
        EXPECT_EQ(getFixedFootStepKind(c.index), c.footStep);
    }
}

TEST(CollMaterials, ParameterRecordsOnlyForKindsThatMakeThem) {
    const FootStep::Params* step = FootStep::getParams(34);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->stepCue, 0x80001fdcc849ull);
    EXPECT_EQ(step->landingCue, 0x8000386822efull);
    ASSERT_NE(FootStep::getParams(1), nullptr);
    EXPECT_EQ(FootStep::getParams(1)->stepCue, 0x800040cbb495ull);
    for (uint8_t kind = 1; kind < FootStep::kKindCount; ++kind)
        EXPECT_EQ(FootStep::getParams(kind)->stepCue >> 32, 0x8000u) << int(kind);
    EXPECT_EQ(FootStep::getParams(0), nullptr);
    EXPECT_EQ(FootStep::getParams(35), nullptr);

    const Smoke::Params* smoke = Smoke::getParams(2);
    ASSERT_NE(smoke, nullptr);
    const float add[4] = {0.2f, 0.1f, 0.0f, 0.0f}, multiply[4] = {1.0f, 0.8f, 0.6f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(smoke->add[i], add[i]) << i;
        EXPECT_EQ(smoke->multiply[i], multiply[i]) << i;
    }
    EXPECT_NE(Smoke::getParams(5), nullptr);
    EXPECT_EQ(Smoke::getParams(0), nullptr);
    EXPECT_EQ(Smoke::getParams(6), nullptr);

    ASSERT_NE(Coll::Gravity::getParams(1), nullptr);
    EXPECT_EQ(Coll::Gravity::getParams(0)->scale, 1.0f);
    EXPECT_EQ(Coll::Gravity::getParams(1)->scale, 0.5f);
    EXPECT_EQ(Coll::Gravity::getParams(2), nullptr);
}

} // namespace
