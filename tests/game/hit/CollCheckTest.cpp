#include "engine/scene/QorObjAdjust.h"
#include "game/hit/OzrcCollAreaLine.h"
#include "game/hit/OzrcCollCheck.h"
#include "game/hit/OzrcCollEx.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OzrcCollEx;
namespace Check = OzrcCollEx::Check;

constexpr float kClear = 1.0f / 256.0f;

class Stage {
public:
    explicit Stage(const std::vector<std::string>& chips, const std::vector<std::string>& areas = {"o"})
        : mMap(new TestChipMap(chips, areas)), mStage(std::make_unique<TestCollisionStage>(mMap.get())) {}
    TestCollisionStage& stage() { return *mStage; }

private:
    QorTSharedPointer<TestChipMap> mMap;
    std::unique_ptr<TestCollisionStage> mStage;
};

// A solid object placed with its box; moveTo places it again.
class Block : public QorObjAdjust {
public:
    Block(float minX, float minY, float maxX, float maxY)
        : QorObjAdjust(nullptr, Box{0.0f, 0.0f, maxX - minX, maxY - minY}, 0) {
        moveTo((minX + maxX) / 2.0f, (minY + maxY) / 2.0f);
        update();
    }
    void moveTo(float x, float y) {
        mLocalMatrix.setTranslation(x, y, 0.0f);
        update();
    }
};

Check::ParamsBase rect(uint8_t direction, float x, float y, float width, float height) {
    Check::ParamsBase p;
    p.direction = direction;
    p.position = QorVector3(x, y, 0);
    p.width = width;
    p.height = height;
    return p;
}

TEST(SimpleCheck, ScansRowsFromTheTrailingEdgeCentreFirstThenLeftThenRight) {
    struct Case {
        const char* name;
        std::string top;
        float x;
    };
    // The rectangle covers x 24 to 56, y 24 to 56; its top row of samples lies in the drawn top line.
    const Case cases[] = {{"sides only: the left one", ".#.#.", 24.0f},
                          {"centre before the sides", ".###.", 40.0f},
                          {"right only", "...#.", 56.0f - kClear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage({c.top, ".....", "#####", "#####"});
        Check::Simple::Result result;
        ASSERT_TRUE(Check::Simple::run(rect(Down, 40, 40, 32, 32), result, nullptr, nullptr));
        EXPECT_EQ(result.point.x, c.x);
        EXPECT_EQ(result.point.y, 56.0f - kClear);
        EXPECT_EQ(result.code, 0x10u);
        EXPECT_EQ(result.kinds, Check::kKindTerrain);
    }

    Stage open({".....", ".....", "#####", "#####"});
    Check::Simple::Result result;
    EXPECT_TRUE(Check::Simple::run(rect(Down, 40, 40, 32, 32), result, nullptr, nullptr)) << "the lower rows";
    EXPECT_EQ(result.point.y, 24.0f) << "the last row lies on the leading edge";
}

TEST(SimpleCheck, ARectangleWithoutSizeSamplesOnePoint) {
    Stage stage({"##.##", "##.##", "##.##"});
    Check::Simple::Result result;
    EXPECT_FALSE(Check::Simple::run(rect(Up, 40, 20, 0, 0), result, nullptr, nullptr));
    EXPECT_EQ(result.point.x, 40.0f) << "the result is initialised at the position";
    EXPECT_EQ(result.hit, 0);
    EXPECT_TRUE(Check::Simple::run(rect(Up, 20, 20, 0, 0), result, nullptr, nullptr));
    EXPECT_EQ(result.point.x, 20.0f);
}

TEST(SimpleCheck, AreasAreReportedOnlyWhenSelected) {
    Stage stage({"....."}, {"#"});
    getAreaLineBlock(1)->set(Right, 30.0f);
    const uint32_t none = 0, all = 3;
    Check::Simple::Result result;
    EXPECT_FALSE(Check::Simple::run(rect(Right, 40, 20, 16, 16), result, &none, &none));
    EXPECT_EQ(result.kinds & Check::kKindArea, 0u);

    ASSERT_TRUE(Check::Simple::run(rect(Right, 40, 20, 16, 16), result, &all, &all));
    EXPECT_EQ(result.kinds, Check::kKindArea);
    EXPECT_EQ(result.areaLineBits, 2u) << "line 1 only";
    EXPECT_EQ(result.closedAreaBits, 1u);
    EXPECT_EQ(result.point.x, 48.0f - kClear);

    // An object met first keeps its point; the areas add their kinds and bits.
    Block block(40, 0, 60, 40);
    stage.stage().add(block);
    ASSERT_TRUE(Check::Simple::run(rect(Right, 40, 20, 16, 16), result, &all, &all));
    EXPECT_EQ(result.object, &block);
    EXPECT_EQ(result.kinds, Check::kKindObject | Check::kKindArea);
    EXPECT_EQ(result.areaLineBits, 2u);
}

TEST(AdjustCheck, OfTwoAreaLinesPassedTheLaterInListOrderWins) {
    Stage stage({"....."});
    getAreaLineBlock(0)->set(Right, 45.0f);
    getAreaLineBlock(1)->set(Right, 50.0f);
    Check::Adjust::Result result;
    ASSERT_TRUE(Check::Adjust::run(rect(Right, 60, 20, 0, 0), result, nullptr));
    EXPECT_EQ(result.areaLineBits, 2u);
    EXPECT_EQ(result.distance, 50.0f - kClear - 60.0f);
    EXPECT_EQ(result.point.x, 50.0f - kClear);
    EXPECT_EQ(Check::Adjust::getDistance(rect(Right, 40, 20, 0, 0), nullptr), 0.0f) << "in front of both";
}

TEST(SearchCheck, PrepareMakesTheRectangleRunFromThePointAlongTheDirection) {
    Stage stage({"....."});
    Check::Search::Params up;
    up.direction = Up;
    up.position = QorVector3(100, 50, 0);
    up.prepare();
    EXPECT_EQ(up.position.y, 322.0f);
    EXPECT_EQ(up.height, 544.0f);

    Check::Search::Params down;
    down.direction = Down;
    down.position = QorVector3(100, 50, 0);
    down.height = 32;
    down.prepare();
    EXPECT_EQ(getRectEdge(Up, down.position, down.width, down.height), 50.0f) << "the top edge is the point";
}

TEST(SearchCheck, AnObjectAtTheSameDistanceAsTerrainWins) {
    Stage stage({".....", ".....", ".....", "#####", "#####"});
    Check::Search::Params p;
    p.direction = Down;
    p.position = QorVector3(40, 70, 0);
    p.width = 16;
    p.height = 64;
    p.prepare();
    Check::Search::Result terrain;
    ASSERT_TRUE(Check::Search::searchTerrain(p, terrain));
    EXPECT_EQ(terrain.distance, 32.0f - 70.0f);

    Block block(30, 30, 50, 46);
    stage.stage().add(block);
    Check::Search::Result alone;
    ASSERT_TRUE(Check::Search::searchObjects(p, alone));
    block.moveTo(40, 38 + terrain.point.y - alone.point.y);
    Check::Search::Result result;
    ASSERT_TRUE(Check::Search::run(p, result, nullptr, nullptr));
    EXPECT_EQ(result.distance, terrain.distance);
    EXPECT_EQ(result.object, &block);
    EXPECT_EQ(result.kinds, Check::kKindObject);

    block.moveTo(40, 20); // below the floor: the terrain is nearer
    ASSERT_TRUE(Check::Search::run(p, result, nullptr, nullptr));
    EXPECT_EQ(result.kinds, Check::kKindTerrain);
}

TEST(SearchCheck, ADownwardSearchFromInsideABlockMeasuresFromTheTopEdge) {
    Stage stage({".....", ".....", "#####", "#####"});
    Check::Search::Params p;
    p.direction = Down;
    p.position = QorVector3(40, 20, 0);
    p.width = 16;
    p.height = 16;
    p.prepare();
    Check::Search::Result result;
    ASSERT_TRUE(Check::Search::run(p, result, nullptr, nullptr));
    // The block's top face lies 12 above the top edge (28 above the bottom one).
    EXPECT_EQ(result.point.y, 32.0f);
    EXPECT_EQ(result.distance, 12.0f);
    EXPECT_FALSE(Check::Search::run(rect(Down, 40, 100, 16, 16), result, nullptr, nullptr))
        << "nothing in reach";
    EXPECT_EQ(result.hit, 0);
}

TEST(SearchCheck, AnOutwardSearchLeavesTheWaterItStartsInAgainstTheTravel) {
    Stage stage({".....", "~~~~~", "~~~~~", "#####"});
    Check::Search::Params p;
    p.direction = Up;
    p.position = QorVector3(40, 20, 0);
    p.width = 0;
    p.height = 64;
    p.prepare();
    Check::Search::Result result;
    ASSERT_TRUE(Check::Search::runOut(p, result, getWaterMask()));
    EXPECT_EQ(result.point.y, 16.0f - kClear);
    EXPECT_EQ(result.distance, 16.0f - kClear - 20.0f);
    EXPECT_EQ(result.kinds, Check::kKindTerrain);
}

} // namespace
