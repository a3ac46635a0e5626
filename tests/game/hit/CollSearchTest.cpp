#include "game/hit/OzrcCollCheck.h"
#include "game/hit/OzrcCollEx.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OzrcCollEx;

constexpr float kSearchClear = 1.0f / 256.0f;

// Ground whose top face is at y = 32, a wall column at x 64 to 80 on it.
const std::vector<std::string> kGround = {
    "..........", //
    "..........", //
    "....#.~~~~", // water at x 96 to 160
    "##########", //
    "##########", //
};

class Ground : public ::testing::Test {
protected:
    QorTSharedPointer<TestChipMap> map{new TestChipMap(kGround, {"o"})};
    TestCollisionStage stage{map.get()};
};

TEST_F(Ground, SearchesRunFromThePointAlongTheDirection) {
    struct Case {
        uint8_t direction;
        float across, along;
        float x, y, width, height;
    };
    const Case cases[] = {
        {Up, 0, 0, 100, 322, 0, 544},
        {Down, 0, 32, 100, 34 + kSearchClear, 0, 32},
        {Right, 0, 16, 108, 50, 16, 0},
        {Left, 0, 16, 92 + kSearchClear, 50, 16, 0},
        {Right, 0, -5, 100 + 480, 50, 960, 0}, // a negative along takes the default
        {Up, -8, 16, 100, 58, -8, 16},         // a negative across stays
        {Down, 24, 16, 100, 42 + kSearchClear, 24, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.direction) << " along " << c.along << " across " << c.across);
        const Check::Search::Params p =
            makeSearchParams(c.direction, nullptr, QorVector3(100, 50, 0), c.across, 0, c.along);
        EXPECT_EQ(p.position.x, c.x);
        EXPECT_EQ(p.position.y, c.y);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
    }
}

TEST_F(Ground, TerrainSearchesFindSurfacesAndAnswerTheStartOnAMiss) {
    Check::Search::Result result;
    ASSERT_TRUE(searchTerrain(Down, QorVector3(24, 60, 0), 0, result, 64.0f));
    EXPECT_EQ(result.point.y, 32.0f);
    EXPECT_EQ(result.code & 0xFF, 0x10u);
    EXPECT_FALSE(searchTerrain(Down, QorVector3(24, 60, 0), 0, result, 16.0f)) << "out of reach";
    EXPECT_EQ(result.point.y, 60.0f);
    EXPECT_EQ(result.hit, 0);

    float x = 0.0f;
    EXPECT_TRUE(searchTerrainAndObjects(Right, nullptr, QorVector3(40, 40, 0), 0, x, 64.0f));
    EXPECT_EQ(x, 64.0f - kSearchClear) << "just before the wall";
    EXPECT_FALSE(searchTerrainAndObjects(Left, nullptr, QorVector3(40, 40, 0), 0, x, 16.0f));
    EXPECT_EQ(x, 40.0f) << "a miss gives the start";

    float y = 0.0f;
    EXPECT_TRUE(searchTerrainOut(Up, QorVector3(120, 40, 0), 0, y, 64.0f));
    EXPECT_EQ(y, 32.0f - kSearchClear) << "out of the water, against the travel";
    EXPECT_FALSE(searchTerrainOut(Up, QorVector3(24, 40, 0), 0, y, 64.0f));
    EXPECT_EQ(y, 40.0f);
}

TEST_F(Ground, TheSmokeKindIsClearedBeforeTheSearch) {
    uint8_t smoke = 9;
    EXPECT_FALSE(searchTerrainSmokeKind(Down, QorVector3(24, 60, 0), 0, smoke, 16.0f));
    EXPECT_EQ(smoke, 0);
    EXPECT_TRUE(searchTerrainSmokeKind(Down, QorVector3(24, 60, 0), 0, smoke, 64.0f));
    EXPECT_EQ(smoke, Code::getSmokeKind(getChipCode(QorVector3(24, 31, 0))));
}

TEST_F(Ground, SimpleChecksLookAgainstTheDirection) {
    for (const auto& [direction, opposite] :
         {std::pair{Up, Down}, {Down, Up}, {Right, Left}, {Left, Right}}) {
        SCOPED_TRACE(int(direction));
        const Check::Simple::Params p = makeSimpleParams(direction, nullptr, QorVector3(10, 20, 0), 12, 0);
        EXPECT_EQ(p.direction, opposite);
        const bool vertical = direction <= Down;
        EXPECT_EQ(p.width, vertical ? 12.0f : 0.0f);
        EXPECT_EQ(p.height, vertical ? 0.0f : 12.0f);
    }
    EXPECT_TRUE(checkSimple(Up, nullptr, QorVector3(24, 20, 0), 0));
    EXPECT_FALSE(checkSimple(Up, nullptr, QorVector3(24, 40, 0), 0));
    Check::Simple::Result result;
    EXPECT_TRUE(checkSimple(Right, nullptr, QorVector3(70, 40, 0), 4, 0, result));
    EXPECT_EQ(result.kinds, Check::kKindTerrain);
}

TEST(CodeQueries, WithoutACollisionInfoEveryKindIsZero) {
    EXPECT_EQ(Code::getSmokeKind(0x10u), 0);
    EXPECT_EQ(Code::getFootStepKind(0x10u), 0);
}

} // namespace
