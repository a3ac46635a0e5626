#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcCollCheck.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace OzrcCollEx;
using namespace testchips;

constexpr float kCollExClear = 1.0f / 256.0f;

// Ground two chips deep (top face at 32) with one feature per column.
const std::vector<std::string> kChips = {
    // 0123456789012345
    "................",  //
    "................",  //
    ".........~...#..",  //
    ".........~......",  //
    ".........~......",  //
    ".=p/ab.c.~....\\q", //
    "##########s<>###",  //
    "################",  //
};
// Area column 0: closed, open, open (bottom up); column 1: open, closed, open.
const std::vector<std::string> kAreas = {"oo", ".x", "#."};

constexpr int kOneWayBlockColumn = 1;
constexpr int kOneWayRisingColumn = 2;
constexpr int kSlopeSeamColumn = 4; // a rising 1:2 slope over columns 4 and 5
constexpr int kSmallStepColumn = 7; // 2 units higher at its right end than the ground beside it
constexpr int kWaterColumn = 9;     // water in rows 2 to 5
constexpr int kSinkColumn = 10;
constexpr int kLeftConveyorColumn = 11;
constexpr int kRightConveyorColumn = 12;
constexpr int kBlockColumn = 13; // a lone block in row 5
constexpr int kOneWayFallingColumn = 15;

QorVector3 cellCentre(int column, int row) {
    return QorVector3(column * 16.0f + 8.0f, row * 16.0f + 8.0f, 0.0f);
}

// Run on the drawn chip map and on the same map written and opened as a scroll map.
class CollisionProbes : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        mMap = new TestChipMap(kChips, kAreas);
        if (GetParam()) {
            ASSERT_TRUE(mMap->useWrittenMap());
        }
        mStage = std::make_unique<TestCollisionStage>(mMap.get());
    }
    void TearDown() override { mStage.reset(); }

    void setBound(uint32_t line, uint8_t side, float bound) { getAreaLineBlock(line)->set(side, bound); }

    QorTSharedPointer<TestChipMap> mMap;
    std::unique_ptr<TestCollisionStage> mStage;
};

TEST_P(CollisionProbes, EdgesSnapWithinTheCellAndTablesFollowTheInfo) {
    struct Case {
        float coordinate, top, bottom;
    };
    for (const Case& c : {Case{20.0f, 31.99609375f, 16.0f}, Case{16.0f, 31.99609375f, 16.0f},
                          Case{-1.0f, -kCollExClear, -16.0f}}) {
        SCOPED_TRACE(c.coordinate);
        EXPECT_EQ(snapToCellEdge(Up, c.coordinate), c.top);
        EXPECT_EQ(snapToCellEdge(Down, c.coordinate), c.bottom);
        EXPECT_EQ(snapToCellEdge(Right, c.coordinate), c.top);
        EXPECT_EQ(snapToCellEdge(Left, c.coordinate), c.bottom);
    }
    EXPECT_EQ(snapToAreaEdge(Up, 100.0f), 272.0f - kCollExClear);
    EXPECT_EQ(snapToAreaEdge(Left, 500.0f), 480.0f);
    EXPECT_EQ(snapToEdge(Down, -17.0f, 16.0f), -32.0f);

    struct Table {
        uint8_t direction;
        float step, length, cellStep;
    };
    for (const Table& t : {Table{Up, 16.0f, 544.0f, 16.0f}, Table{Down, -16.0f, -544.0f, -16.0f},
                           Table{Right, 16.0f, 960.0f, 16.0f}, Table{Left, -16.0f, -960.0f, -16.0f}}) {
        SCOPED_TRACE(int(t.direction));
        EXPECT_EQ(getStep(t.direction), t.step);
        EXPECT_EQ(getDefaultLength(t.direction), t.length);
        EXPECT_EQ(getCellStep(t.direction), t.cellStep);
    }
    EXPECT_EQ(getCellSize(0), 16.0f);
    EXPECT_EQ(getCellSize(1), 16.0f);
}

TEST_P(CollisionProbes, CellIndicesTruncateAndSaturate) {
    EXPECT_EQ(toCellIndex(-1.0f, 16.0f), 0);
    EXPECT_EQ(toCellIndex(-17.0f, 16.0f), -1);
    EXPECT_EQ(snapToCell(-17.0f, 16.0f), -16.0f);
    EXPECT_EQ(getCellColumn(47.9f), 2);
    EXPECT_EQ(getAreaColumnX(2), 960.0f);
    EXPECT_EQ(toCellIndex(1e30f, 16.0f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(toCellIndex(-1e30f, 16.0f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(toCellIndex(std::nanf(""), 16.0f), 0);
    EXPECT_EQ(toCellIndex(5.0f, 0.0f), std::numeric_limits<int32_t>::max());
}

TEST_P(CollisionProbes, OneWayCellsAreFloorsAndSlopedWallsOnly) {
    struct Case {
        const char* name;
        QorVector3 point;
        uint32_t mask;
        bool up, down, right, left;
    };
    const Case cases[] = {
        {"ground", cellCentre(0, 0), 0, true, true, true, true},
        {"ground masked", cellCentre(0, 0), 0x10, false, false, false, false},
        {"one-way block", cellCentre(kOneWayBlockColumn, 2), 0, true, false, false, false},
        // Low in the slopes' solid parts.
        {"one-way rising slope",
         {kOneWayRisingColumn * 16.0f + 12.0f, 33.0f, 0.0f},
         0,
         true,
         false,
         false,
         true},
        {"one-way falling slope",
         {kOneWayFallingColumn * 16.0f + 2.0f, 33.0f, 0.0f},
         0,
         true,
         false,
         true,
         false},
        // Attributes without a shape are never solid.
        {"water", cellCentre(kWaterColumn, 3), 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSolidFor(Up, c.point, c.mask), c.up);
        EXPECT_EQ(isSolidFor(Down, c.point, c.mask), c.down);
        EXPECT_EQ(isSolidFor(Right, c.point, c.mask), c.right);
        EXPECT_EQ(isSolidFor(Left, c.point, c.mask), c.left);
    }
    EXPECT_FALSE(isSolidFor(NoDirection, cellCentre(0, 0), 0));
    EXPECT_EQ(getChipAttrUnmasked(cellCentre(kOneWayBlockColumn, 2), kOneWay), 0u);
    EXPECT_EQ(getChipCode(cellCentre(kWaterColumn, 3)), kWater);
}

TEST_P(CollisionProbes, CellOffsetsPushOutOfSolidCells) {
    struct Case {
        const char* name;
        uint8_t face;
        QorVector3 point;
        uint32_t mask;
        bool found;
        float offset;
    };
    const QorVector3 oneWay = cellCentre(kOneWayBlockColumn, 2);
    const QorVector3 block = cellCentre(kBlockColumn, 5);
    const Case cases[] = {
        {"onto a one-way floor", Up, oneWay, 0, true, 8.0f},
        {"one-way is no ceiling", Down, oneWay, 0, false, 0.0f},
        {"one-way is no wall", Right, oneWay, 0, false, 0.0f},
        {"one-way is no wall", Left, oneWay, 0, false, 0.0f},
        {"below a block", Down, block, 0, true, -8.0f - kCollExClear},
        {"right of a block", Right, block, 0, true, 8.0f},
        {"left of a block", Left, block, 0, true, -8.0f - kCollExClear},
        {"masked block", Left, block, 0x10, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float offset = 99.0f;
        EXPECT_EQ(queryCellOffset(c.face, c.point, c.mask, offset), c.found);
        EXPECT_EQ(offset, c.offset);
    }
    // Unfiltered, the one-way block is a wall too.
    float offset = 0.0f;
    EXPECT_TRUE(queryCellOffsetRaw(Right, oneWay, 0, offset));
    EXPECT_EQ(offset, 8.0f);
}

TEST_P(CollisionProbes, CellSearchFindsTheFirstSurfaceWithinItsLength) {
    struct Case {
        const char* name;
        uint8_t direction;
        QorVector3 point;
        uint32_t mask;
        float length;
        bool found;
        float coordinate;
    };
    const Case cases[] = {
        {"ground below", Down, {8.0f, 72.0f, 0.0f}, 0, 0.0f, true, 32.0f},
        {"ground out of reach", Down, {8.0f, 72.0f, 0.0f}, 0, 16.0f, false, 72.0f},
        {"inside the ground", Down, {8.0f, 20.0f, 0.0f}, 0, 0.0f, true, 32.0f},
        // Sideways and upward searches use the caller's mask alone: a one-way block is a wall.
        {"wall on the right", Right, {8.0f, 40.0f, 0.0f}, 0, 0.0f, true, 16.0f - kCollExClear},
        {"ceiling above", Up, cellCentre(kBlockColumn, 3), 0, 0.0f, true, 80.0f - kCollExClear},
        {"ceiling masked", Up, cellCentre(kBlockColumn, 3), 0x10, 0.0f, false, 56.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float coordinate = 0.0f;
        EXPECT_EQ(searchCell(c.direction, c.point, c.mask, coordinate, c.length), c.found);
        EXPECT_EQ(coordinate, c.coordinate);
    }
    float y = 0.0f;
    EXPECT_TRUE(searchCellYMinus(QorVector3(8.0f, 72.0f, 0.0f), 0, y, 0.0f));
    EXPECT_EQ(y, 32.0f);
}

TEST_P(CollisionProbes, DefaultLengthSamplesEveryStepDownToExactlyTheSearchLength) {
    const float start = 2000.0f; // above the map: reads its empty top row
    struct Case {
        float length;
        float beforeLast, last;
        size_t count;
    };
    for (const Case& c :
         {Case{0.0f, start - 528.0f, start - 544.0f, 35}, Case{40.0f, start - 32.0f, start - 40.0f, 4}}) {
        SCOPED_TRACE(c.length);
        mMap->mCeilingProbes.clear();
        float y = 0.0f;
        EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, start, 0.0f), 0, y, c.length));
        EXPECT_EQ(y, start);
        const auto& probes = mMap->mCeilingProbes;
        ASSERT_EQ(probes.size(), c.count);
        EXPECT_EQ(probes.front().y, start);
        EXPECT_EQ(probes[1].y, start - 16.0f);
        EXPECT_EQ(probes[probes.size() - 2].y, c.beforeLast);
        EXPECT_EQ(probes.back().y, c.last);
    }
}

// Each of these would loop for ever if the sample walks were not bounded.
TEST_P(CollisionProbes, SearchesEndForHugeOrInvalidLengths) {
    float y = 0.0f;
    mMap->mCeilingProbes.clear();
    EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, 2000.0f, 0.0f), 0, y, std::nanf("")));
    EXPECT_EQ(mMap->mCeilingProbes.size(), 35u); // a NaN length searches the default length
    EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, 2000.0f, 0.0f), 0x10, y, 1e30f)); // the ground masked
    EXPECT_EQ(y, 2000.0f);
    searchCellYMinus(QorVector3(8.0f, std::nanf(""), 0.0f), 0, y, 0.0f);
    // Beneath the map every area cell reads closed.
    EXPECT_FALSE(searchClosedArea(Down, QorVector3(100.0f, -100.0f, 0.0f), 0, 0, y, 1e30f));
    EXPECT_EQ(y, -100.0f);

    // Without a map and a collision info (zero sizes and steps) nothing is found.
    QorSScrollEng::getInstance()->setStage(nullptr);
    OzrcCollSys::destroy();
    EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, 40.0f, 0.0f), 0, y, 100.0f));
    EXPECT_EQ(y, 40.0f);
    EXPECT_FALSE(searchCellOut(Down, QorVector3(8.0f, 40.0f, 0.0f), ~0u, y, 100.0f));
    EXPECT_FALSE(isSolidFor(Up, cellCentre(0, 0), 0));
    EXPECT_FALSE(searchClosedArea(Up, QorVector3(8.0f, 40.0f, 0.0f), 0, 0, y, 100.0f));
    EXPECT_FALSE(isGroundContinuous(Right, QorVector3(8.0f, 40.0f, 0.0f), 0));
}

TEST_P(CollisionProbes, RegionSearchMovesOutOfTheMatchingCells) {
    struct Case {
        const char* name;
        uint8_t direction;
        QorVector3 point;
        float length;
        bool found;
        float coordinate;
    };
    const Case cases[] = {
        {"down, inside the water", Down, cellCentre(kWaterColumn, 3), 0.0f, true, 96.0f},
        {"down onto the water", Down, cellCentre(kWaterColumn, 7), 0.0f, true, 96.0f},
        {"up into the water", Up, cellCentre(kWaterColumn, 1), 0.0f, true, 32.0f - kCollExClear},
        {"no water that way", Right, cellCentre(0, 3), 64.0f, false, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float coordinate = 0.0f;
        EXPECT_EQ(searchCellOut(c.direction, c.point, kWater, coordinate, c.length), c.found);
        EXPECT_EQ(coordinate, c.coordinate);
    }
    // Under the map the ground repeats: the walk gives up after 256 cells.
    float y = 0.0f;
    EXPECT_TRUE(searchCellOut(Up, QorVector3(8.0f, 8.0f, 0.0f), 0x10, y, 0.0f));
    EXPECT_EQ(y, 16.0f - kCollExClear - 256.0f * 16.0f);

    float distance = 0.0f;
    EXPECT_TRUE(pushOutOfCells(Up, QorVector3(152.0f, 56.0f, 0.0f), 16.0f, kWater, distance));
    EXPECT_EQ(distance, 40.0f);
    EXPECT_TRUE(pushOutOfCells(Down, QorVector3(152.0f, 56.0f, 0.0f), 16.0f, kWater, distance));
    EXPECT_EQ(distance, -24.0f - kCollExClear);
    EXPECT_FALSE(pushOutOfCells(Up, cellCentre(0, 3), 16.0f, kWater, distance));
    EXPECT_EQ(distance, 0.0f);
}

TEST_P(CollisionProbes, ClosedAreasPushOutAndStopTravel) {
    struct Push {
        uint8_t face;
        QorVector3 point;
        uint32_t mask, kind;
        bool found;
        float distance;
    };
    const Push pushes[] = {
        {Up, {100.0f, 100.0f, 0.0f}, 0, 0, true, 172.0f},
        {Right, {100.0f, 100.0f, 0.0f}, 0, 0, true, 380.0f},
        {Down, {500.0f, 300.0f, 0.0f}, 0, 0, true, -28.0f - kCollExClear},
        {Up, {500.0f, 100.0f, 0.0f}, 0, 0, false, 0.0f},    // already open
        {Up, {100.0f, 100.0f, 0.0f}, 0, 1, false, 0.0f},    // no such kind
        {Up, {100.0f, 100.0f, 0.0f}, 0x10, 0, false, 0.0f}, // the kind's code meets the mask
    };
    for (const Push& p : pushes) {
        SCOPED_TRACE(testing::Message() << int(p.face) << " " << p.point.x << " " << p.kind << " " << p.mask);
        float distance = 9.0f;
        EXPECT_EQ(pushOutOfClosedAreas(p.face, p.point, p.mask, p.kind, distance), p.found);
        EXPECT_EQ(distance, p.distance);
    }

    struct Search {
        uint8_t direction;
        QorVector3 point;
        uint32_t kind;
        bool found;
        float coordinate;
    };
    const Search searches[] = {
        {Down, {100.0f, 300.0f, 0.0f}, 0, true, 272.0f},
        {Up, {500.0f, 100.0f, 0.0f}, 0, true, 272.0f - kCollExClear},
        {Up, {500.0f, 600.0f, 0.0f}, 0, false, 600.0f}, // nothing closed within the length
        {Down, {100.0f, 300.0f, 0.0f}, 3, false, 300.0f},
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(testing::Message() << int(s.direction) << " " << s.point.x << " " << s.point.y);
        float coordinate = 0.0f;
        EXPECT_EQ(searchClosedArea(s.direction, s.point, 0, s.kind, coordinate, 0.0f), s.found);
        EXPECT_EQ(coordinate, s.coordinate);
    }
    EXPECT_TRUE(isClosedAreaAt(QorVector3(500.0f, 300.0f, 0.0f)));
    EXPECT_EQ(getAreaCode(QorVector3(500.0f, 300.0f, 0.0f)), 0x1fu);
    EXPECT_TRUE(isAreaCellFull(0, QorVector3(100.0f, 100.0f, 0.0f), 0, 0));
    EXPECT_FALSE(isAreaCellFull(0, QorVector3(100.0f, 100.0f, 0.0f), 0x10000000u, 0));
}

TEST_P(CollisionProbes, AreaLinesOfTheSystemPushAndProbe) {
    ASSERT_EQ(getAreaLineCount(), 2u);
    setBound(0, Right, 200.0f);
    setBound(0, Left, 100.0f);
    struct Beyond {
        uint8_t direction;
        float x;
        bool beyond;
    };
    for (const Beyond& c : {Beyond{Left, 200.0f, true}, Beyond{Left, 199.99f, false},
                            Beyond{Right, 99.5f, true}, Beyond{Right, 100.0f, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.x);
        EXPECT_EQ(isBeyondAreaLine(c.direction, QorVector3(c.x, 0.0f, 0.0f), 0, 0), c.beyond);
    }
    float depth = 0.0f;
    EXPECT_TRUE(getAreaLineDepth(Right, QorVector3(99.5f, 0.0f, 0.0f), 0, 0, depth));
    EXPECT_EQ(depth, 0.5f);
    EXPECT_FALSE(isBeyondAreaLine(Up, QorVector3(0.0f, -50.0f, 0.0f), 0, 0)); // bottom unset
    EXPECT_FALSE(
        isBeyondAreaLine(Left, QorVector3(300.0f, 0.0f, 0.0f), 0x10, 0)); // the line's code meets the mask
    EXPECT_FALSE(isBeyondAreaLine(Left, QorVector3(300.0f, 0.0f, 0.0f), 0, 2)); // no such line

    struct Probe {
        uint8_t direction;
        float length;
        bool reached;
        float limit;
    };
    for (const Probe& c : {Probe{Right, 50.0f, true, 200.0f}, Probe{Right, 49.99f, false, 150.0f},
                           Probe{Right, 0.0f, true, 200.0f}, Probe{Up, 50.0f, false, 20.0f}}) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.length);
        float limit = 0.0f;
        EXPECT_EQ(probeAreaLine(c.direction, QorVector3(150.0f, 20.0f, 0.0f), 0, 0, limit, c.length),
                  c.reached);
        EXPECT_EQ(limit, c.limit);
    }
    resetAreaLines();
    EXPECT_FALSE(getAreaLineBlock(0)->isSet(Right));
}

TEST_P(CollisionProbes, ContactCodesAndFloorValuesReadTheSurfaceTouched) {
    struct Case {
        const char* name;
        uint8_t face;
        QorVector3 point;
        uint32_t code;
    };
    const Case cases[] = {
        {"floor", Up, {kLeftConveyorColumn * 16.0f + 8.0f, 32.0f, 0.0f}, kConveyorLeft | 0x10},
        {"nothing above", Down, {8.0f, 32.0f, 0.0f}, 0},
        {"wall to the left", Right, {kBlockColumn * 16.0f + 16.0f, 88.0f, 0.0f}, 0x10},
        {"wall to the right", Left, {kBlockColumn * 16.0f - kCollExClear, 88.0f, 0.0f}, 0x10},
        {"one-way wall to the right",
         Left,
         {kOneWayBlockColumn * 16.0f - kCollExClear, 40.0f, 0.0f},
         kOneWay | 0x10},
        // In a slope's cell the slope answers every face.
        {"slope", Down, {kSlopeSeamColumn * 16.0f + 8.0f, 40.0f, 0.0f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getContactCode(c.face, c.point), c.code);
    }
    EXPECT_EQ(getGroundCode(QorVector3(8.0f, 32.0f, 0.0f)), 0x10u);

    struct Floor {
        int column;
        float conveyor, sinkDelay, sinkSpeed;
    };
    for (const Floor& f : {Floor{kRightConveyorColumn, 2.0f, 0, 0}, Floor{kLeftConveyorColumn, -2.0f, 0, 0},
                           Floor{kSinkColumn, 0, 6.0f, -0.75f}, Floor{0, 0, 0, 0}}) {
        SCOPED_TRACE(f.column);
        const QorVector3 onGround(f.column * 16.0f + 8.0f, 32.0f, 0.0f);
        EXPECT_EQ(getConveyorSpeed(onGround), f.conveyor);
        EXPECT_EQ(getSinkDelay(onGround), f.sinkDelay);
        EXPECT_EQ(getSinkSpeed(onGround), f.sinkSpeed);
    }
}

TEST_P(CollisionProbes, CodeCheckReportsANonEmptyUnmaskedCode) {
    Code::Params params;
    params.point = QorVector3(kLeftConveyorColumn * 16.0f + 8.0f, 8.0f, 0.0f);
    Code::Result result;
    EXPECT_TRUE(Code::check(params, result));
    EXPECT_EQ(result.code, 0x10u);
    EXPECT_EQ(result.found, 1);
    EXPECT_EQ(result.kinds, Check::kKindTerrain);
    params.mask = 0x10;
    EXPECT_FALSE(Code::check(params, result));
    EXPECT_EQ(result.code, 0u);
    EXPECT_EQ(result.found, 0);
    EXPECT_EQ(Code::getCodeAt(cellCentre(kWaterColumn, 3)), kWater);
    EXPECT_EQ(Code::getCodeAt(cellCentre(0, 5)), 0u);

    // The terrain test: a solid code the mask does not name.
    const QorVector3 conveyor(kLeftConveyorColumn * 16.0f + 8.0f, 8.0f, 0.0f);
    EXPECT_TRUE(testCellCodeFree(conveyor, 0));
    EXPECT_TRUE(testCellCodeFree(conveyor, 0x20));
    EXPECT_FALSE(testCellCodeFree(conveyor, 0x10));
    EXPECT_FALSE(testCellCodeFree(cellCentre(0, 5), 0)) << "empty space";
}

TEST_P(CollisionProbes, GroundContinuesOnlyWithinTheTolerance) {
    struct Case {
        const char* name;
        uint8_t direction;
        QorVector3 point;
        bool continuous;
    };
    const Case cases[] = {
        {"flat", Right, {kSinkColumn * 16.0f + 8.0f, 36.0f, 0.0f}, true},
        {"flat, leftward", Left, {kSinkColumn * 16.0f + 8.0f, 36.0f, 0.0f}, true},
        {"2-unit step", Right, {kSmallStepColumn * 16.0f + 8.0f, 40.0f, 0.0f}, false},
        {"seam inside a slope", Right, {kSlopeSeamColumn * 16.0f + 8.0f, 44.0f, 0.0f}, true},
        {"16-unit step", Right, {8.0f, 36.0f, 0.0f}, false},
        {"no floor within two cells", Right, {kSinkColumn * 16.0f + 8.0f, 100.0f, 0.0f}, false},
        {"not a ground direction", Up, {kSinkColumn * 16.0f + 8.0f, 36.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isGroundContinuous(c.direction, c.point, 0), c.continuous);
    }
    const QorVector3 nearStep(kSmallStepColumn * 16.0f + 8.0f, 40.0f, 0.0f);
    EXPECT_TRUE(isGroundContinuous(Right, nearStep, 16.0f, 16.0f, 16.0f, 4.0f, 0));
    // The one-way block right of column 0 is no step when the mask ignores it.
    EXPECT_TRUE(isGroundContinuous(Right, QorVector3(8.0f, 36.0f, 0.0f), kOneWay));
}

INSTANTIATE_TEST_SUITE_P(ChipMaps, CollisionProbes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Written" : "Drawn"; });

// Solid objects do not read the map; the drawn one serves.
class ObjectSearches : public ::testing::Test {
protected:
    ObjectSearches() : mMap(new TestChipMap(kChips, kAreas)), mStage(mMap.get()) {}

    QorTSharedPointer<TestChipMap> mMap;
    TestCollisionStage mStage;
    int mOwnerTag = 0;
    cActWork* mOwner = reinterpret_cast<cActWork*>(&mOwnerTag);
};

TEST_F(ObjectSearches, UpwardPushPutsTheBodyOnTheHighestTopWithinReach) {
    // The body spans y 90 to 110.
    const QorVector3 centre(50.0f, 100.0f, 0.0f);
    const Size size{10.0f, 20.0f};
    struct Case {
        float top;
        bool found;
        float push;
    };
    for (const Case& c : {Case{94.0f, true, 4.0f}, Case{90.0f, true, 0.0f}, Case{80.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.top);
        TestObject platform(nullptr, 0, 40.0f, c.top - 10.0f, 60.0f, c.top);
        mStage.add(platform);
        bool found = false;
        QorObjAdjust* object = nullptr;
        EXPECT_EQ(searchObjAdjustVertical(Up, nullptr, centre, size, 0, found, object), c.push);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(object, c.found ? &platform : nullptr);
    }

    TestObject lower(nullptr, 0, 40.0f, 80.0f, 60.0f, 94.0f);
    TestObject higher(nullptr, 0, 40.0f, 80.0f, 60.0f, 96.0f);
    TestObject own(mOwner, 0, 40.0f, 80.0f, 60.0f, 99.0f);
    for (TestObject* o : {&higher, &lower, &own}) mStage.add(*o);
    bool found = false;
    QorObjAdjust* object = nullptr;
    EXPECT_EQ(searchObjAdjustVertical(Up, mOwner, centre, size, 0, found, object), 6.0f);
    EXPECT_EQ(object, &higher);
    // Another asker meets the owner's object.
    float push = 0.0f;
    EXPECT_TRUE(searchObjAdjust(Up, nullptr, centre, size, 0, push, object));
    EXPECT_EQ(push, 9.0f);
    EXPECT_EQ(object, &own);
}

TEST_F(ObjectSearches, EqualPushesGoToTheLaterObject) {
    TestObject first(nullptr, 0, 40.0f, 80.0f, 60.0f, 94.0f);
    TestObject second(nullptr, 0, 40.0f, 80.0f, 60.0f, 94.0f);
    mStage.add(first);
    mStage.add(second);
    float push = 0.0f;
    QorObjAdjust* object = nullptr;
    EXPECT_TRUE(
        searchObjAdjust(Up, nullptr, QorVector3(50.0f, 100.0f, 0.0f), Size{10.0f, 20.0f}, 0, push, object));
    EXPECT_EQ(object, &second);
}

TEST_F(ObjectSearches, OneWayObjectsAreOnlyFloorsAndMaskedOnesNothing) {
    TestObject oneWay(nullptr, kOneWay, 90.0f, 90.0f, 110.0f, 110.0f);
    TestObject masked(nullptr, 0x4, 90.0f, 90.0f, 110.0f, 110.0f);
    mStage.add(oneWay);
    mStage.add(masked);
    const QorVector3 point(105.0f, 100.0f, 0.0f);
    const Size size{10.0f, 10.0f};
    struct Case {
        uint8_t face;
        QorObjAdjust* found;
    };
    for (const Case& c :
         {Case{Up, &oneWay}, Case{Down, nullptr}, Case{Right, nullptr}, Case{Left, nullptr}}) {
        SCOPED_TRACE(int(c.face));
        QorObjAdjust* object = &masked;
        EXPECT_EQ(findObjAdjust(c.face, nullptr, point, size, 0x4, object), c.found != nullptr);
        EXPECT_EQ(object, c.found);
    }
    // Still objects overlap; moving ones too.
    EXPECT_EQ(findObjAdjustInRect(nullptr, point, size, 0), &oneWay);
    QorObjAdjust* object = nullptr;
    EXPECT_EQ(getObjAdjustKind(nullptr, point, size, kOneWay, object), 0x4u);
    EXPECT_FALSE(findObjAdjustOneWay(nullptr, 0, point, size, 0x4, object));
    EXPECT_EQ(findObjAdjustInRect(nullptr, QorVector3(200.0f, 100.0f, 0.0f), size, 0), nullptr);
}

TEST_F(ObjectSearches, SurfaceSearchFindsTheFaceMetOnTheWay) {
    TestObject platform(nullptr, 0, 40.0f, 50.0f, 60.0f, 60.0f);
    TestObject ceiling(nullptr, 0, 40.0f, 145.0f, 60.0f, 155.0f);
    TestObject deep(nullptr, 0, 140.0f, -600.0f, 160.0f, -450.0f);
    for (TestObject* o : {&platform, &ceiling, &deep}) mStage.add(*o);
    struct Case {
        const char* name;
        uint8_t direction;
        QorVector3 point;
        bool found;
        float coordinate;
        QorObjAdjust* object;
    };
    const Case cases[] = {
        {"down onto a platform", Down, {50.0f, 100.0f, 0.0f}, true, 60.0f, &platform},
        {"up to a ceiling", Up, {50.0f, 100.0f, 0.0f}, true, 145.0f - kCollExClear, &ceiling},
        // Below the default length: the start is the moved centre.
        {"out of reach", Down, {150.0f, 100.0f, 0.0f}, false, 100.0f - 272.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float coordinate = 0.0f;
        float push = 0.0f;
        QorObjAdjust* object = nullptr;
        EXPECT_EQ(searchObjAdjustSurface(c.direction, nullptr, c.point, Size{10.0f, 0.0f}, 0, coordinate,
                                         push, object),
                  c.found);
        EXPECT_EQ(coordinate, c.coordinate);
        EXPECT_EQ(object, c.object);
    }
}

} // namespace
