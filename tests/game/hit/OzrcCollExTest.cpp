#include "game/hit/OzrcCollEx.h"
#include "engine/runtime/scene/QorObjAdjust.h"
#include "engine/runtime/scene/QorSScrollEng.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/cCollInfo.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace OzrcCollEx;

constexpr float kClear = 1.0f / 256.0f;
constexpr uint32_t kOneWay = 0x80000000u;
constexpr uint32_t kWater = 0x00800000u; // attribute mask 4

// Columns of the chip map (row 0 is the ground, 16 high).
constexpr int kOneWayBlockColumn = 1; // one-way full block on the ground
constexpr int kRisingColumn = 3;      // rising slope piece, code 5
constexpr int kFallingColumn = 4;     // one-way falling slope piece, code 20
constexpr int kWaterColumn = 8;       // water in rows 2 to 5
constexpr int kDeepWaterColumn = 9;   // water from top to bottom
constexpr int kBlockColumn = 6;       // a lone full block in row 3

// The middle of a chip cell.
QorVector3 cellCentre(int column, int row) {
    return QorVector3(column * 16.0f + 8.0f, row * 16.0f + 8.0f, 0.0f);
}

// A box with the push rules of the stage's solid boxes, fixed in place unless
// given a movement along x.
class TestBox : public QorObjAdjust {
public:
    TestBox(cActWork* work, uint32_t kind, float x, float y, float width, float height, float deltaX = 0.0f)
        : QorObjAdjust(work, kind), mLeft(x - width / 2), mTop(y - height / 2), mRight(x + width / 2),
          mBottom(y + height / 2), mDeltaX(deltaX) {}

    bool pushOutX(Query& q) const override {
        if (!touches(q)) return false;
        q.relativeX = q.speedX - mDeltaX;
        if (q.relativeX == 0.0f) return false;
        q.pushX = q.relativeX > 0.0f ? mLeft - q.right0 - kClear : mRight - q.left0;
        return true;
    }

    bool pushOutY(Query& q) const override {
        if (!touches(q)) return false;
        q.relativeY = q.speedY;
        if (q.relativeY == 0.0f) return false;
        q.pushY = q.relativeY > 0.0f ? mTop - q.bottom0 - kClear : mBottom - q.top0;
        return true;
    }

private:
    bool touches(const Query& q) const {
        return q.right0 >= mLeft && mRight > q.left0 && q.bottom0 >= mTop && mBottom > q.top0;
    }

    float mLeft, mTop, mRight, mBottom, mDeltaX;
};

// Run on the test chip map and on the same map written and opened as a scroll map.
class CollisionProbes : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        mMap = new TestChipMap(10, 8, 2, 3);
        for (int column = 0; column < 10; ++column) mMap->setChip(column, 0, 0x10);
        mMap->setChip(5, 0, 0x00200010); // attribute mask 6
        mMap->setChip(6, 0, 0x20000010); // attribute mask 2
        mMap->setChip(7, 0, 0x40000010); // attribute mask 1
        mMap->setChip(kOneWayBlockColumn, 1, kOneWay | 0x10);
        mMap->setChip(kRisingColumn, 1, 5);
        mMap->setChip(kFallingColumn, 1, kOneWay | 20);
        mMap->setChip(kBlockColumn, 3, 0x10);
        for (int row = 2; row <= 5; ++row) mMap->setChip(kWaterColumn, row, kWater);
        for (int row = 0; row < 8; ++row)
            mMap->setChip(kDeepWaterColumn, row, kWater | (row == 0 ? 0x10 : 0));
        // Area column 0: full, open, open; column 1: open, full, open.
        mMap->setArea(0, 0, 0x0F);
        mMap->setArea(1, 1, 0x1F);
        if (GetParam()) {
            ASSERT_TRUE(mMap->useWrittenMap());
        }

        QorSScrollEng::create()->setStage(&mStage);
        mStage.mScroll = mMap.get();
        OzrcCollSys::create()->setCollInfo(new cCollInfo());
    }

    void TearDown() override {
        OzrcCollSys::destroy();
        QorSScrollEng::destroy();
    }

    void addBox(TestBox& box) { mStage.mAdjustRoot->linkLast(box); }
    void setLimit(uint32_t line, uint8_t side, float limit) { getAreaLineBlock(line)->set(side, limit); }

    QorTSharedPointer<TestChipMap> mMap;
    QorSScrollEng::QorStage mStage;
};

TEST_P(CollisionProbes, CellArithmeticFloorsEdgesAndTruncatesIndices) {
    EXPECT_EQ(getCellEdgeYPlus(32.0f), 47.99609375f);
    EXPECT_EQ(getCellEdgeYMinus(-1.0f), -16.0f);
    EXPECT_EQ(getCellEdgeXPlus(-1.0f), -kClear);
    EXPECT_EQ(getCellEdge(3, 17.0f), 16.0f);
    EXPECT_EQ(getAreaEdgeYPlus(100.0f), 272.0f - kClear);
    EXPECT_EQ(getAreaEdgeXMinus(500.0f), 480.0f);
    EXPECT_EQ(toCellIndex(-1.0f, 16.0f), 0);
    EXPECT_EQ(toCellIndex(-17.0f, 16.0f), -1);
    EXPECT_EQ(snapToCell(-17.0f, 16.0f), -16.0f);
    EXPECT_EQ(getCellColumn(47.9f), 2);
    EXPECT_EQ(getAreaColumnX(2), 960.0f);
    EXPECT_EQ(packPair(1, 2), 0x0000000200000001ull);
    EXPECT_EQ(getOppositeSide(3), 2);
    EXPECT_EQ(getSideSign(3), -1);
}

TEST_P(CollisionProbes, CellIndicesSaturateInsteadOfOverflowing) {
    EXPECT_EQ(toCellIndex(1e30f, 16.0f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(toCellIndex(-1e30f, 16.0f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(toCellIndex(std::nanf(""), 16.0f), 0);
    EXPECT_EQ(toCellIndex(5.0f, 0.0f), std::numeric_limits<int32_t>::max());
}

TEST(CollisionCodes, SlopeClassesFacingAndAngles) {
    struct Case {
        uint32_t code;
        bool rising, falling, facesRight, facesLeft;
    };
    const Case cases[] = {
        {5, true, false, false, true},    {20, false, true, true, false},
        {16, false, false, false, false}, {0x80000014u, false, true, true, false},
        {32, false, false, false, false}, {0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Code::isRisingSlope(c.code), c.rising);
        EXPECT_EQ(Code::isFallingSlope(c.code), c.falling);
        EXPECT_FALSE(Code::isSlopeFacing(c.code, 0));
        EXPECT_FALSE(Code::isSlopeFacing(c.code, 1));
        EXPECT_EQ(Code::isSlopeFacing(c.code, 2), c.facesRight);
        EXPECT_EQ(Code::isSlopeFacing(c.code, 3), c.facesLeft);
    }
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(1), std::atan2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(3), Code::getSlopeAngle(2));
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(7), std::atan2(1.0f, 4.0f));
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(31), Code::getSlopeAngle(24));
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(24), std::atan2(-1.0f, 8.0f));
    for (uint32_t flat : {0u, 16u, 40u}) EXPECT_EQ(Code::getSlopeAngle(flat), 0.0f);
}

TEST_P(CollisionProbes, OneWayChipsAreSolidOnlyFromAboveAndAsFacingSlopes) {
    const QorVector3 block = cellCentre(kOneWayBlockColumn, 1);
    EXPECT_TRUE(testSolidYMinus(block, 0));
    EXPECT_FALSE(testSolidYPlus(block, 0));
    EXPECT_FALSE(testSolidXMinus(block, 0));
    EXPECT_FALSE(testSolidXPlus(block, 0));

    // A point low in the one-way falling slope's solid part.
    const QorVector3 slope(kFallingColumn * 16.0f + 2.0f, 17.0f, 0.0f);
    EXPECT_TRUE(testSolid(2, slope, 0));
    EXPECT_FALSE(testSolid(3, slope, 0));
    EXPECT_FALSE(testSolid(1, slope, 0));

    // A plain block is solid every way, unless the mask excludes it.
    const QorVector3 ground = cellCentre(0, 0);
    for (uint8_t side = 0; side < 4; ++side) {
        EXPECT_TRUE(testSolid(side, ground, 0));
        EXPECT_FALSE(testSolid(side, ground, 0x10));
    }
    uint32_t attr = 1;
    EXPECT_FALSE(getSolidAttr(cellCentre(0, 3), 0, attr));
    EXPECT_EQ(attr, 0u);
    EXPECT_TRUE(getSolidAttr(block, 0, attr));
    EXPECT_EQ(attr, kOneWay | 0x10);
    EXPECT_EQ(getChipAttrUnmasked(block, kOneWay), 0u);
}

TEST_P(CollisionProbes, SingleCellQueriesPushOutOfChips) {
    const QorVector3 inOneWay = cellCentre(kOneWayBlockColumn, 1);
    float offset = 99.0f;
    EXPECT_TRUE(queryCell(0, inOneWay, 0, offset));
    EXPECT_EQ(offset, 8.0f); // onto its upper face
    EXPECT_FALSE(queryCell(1, inOneWay, 0, offset));
    EXPECT_FALSE(queryCell(2, inOneWay, 0, offset));
    EXPECT_EQ(offset, 0.0f);

    const QorVector3 inBlock = cellCentre(kBlockColumn, 3);
    EXPECT_TRUE(queryCell(1, inBlock, 0, offset));
    EXPECT_EQ(offset, -8.0f - kClear);
    EXPECT_TRUE(queryCell(2, inBlock, 0, offset));
    EXPECT_EQ(offset, 8.0f);
    EXPECT_TRUE(queryCell(3, inBlock, 0, offset));
    EXPECT_EQ(offset, -8.0f - kClear);
    EXPECT_FALSE(queryCell(3, inBlock, 0x10, offset));
    EXPECT_EQ(offset, 0.0f);
}

TEST_P(CollisionProbes, DownwardSearchFindsTheGroundWithinItsLength) {
    float y = 0.0f;
    EXPECT_TRUE(searchCellYMinus(QorVector3(40.0f, 56.0f, 0.0f), 0, y, 0.0f));
    EXPECT_EQ(y, 16.0f);
    EXPECT_FALSE(searchCellYMinus(QorVector3(40.0f, 56.0f, 0.0f), 0, y, 16.0f));
    EXPECT_EQ(y, 56.0f);
    // Already inside the ground: lifted at once.
    mMap->mCeilingProbes.clear();
    EXPECT_TRUE(searchCell(1, QorVector3(40.0f, 5.0f, 0.0f), 0, y, 0.0f));
    EXPECT_EQ(y, 16.0f);
    EXPECT_EQ(mMap->mCeilingProbes.size(), 1u);
    // Sideways and upward searches use the caller's mask alone, so a one-way block is a wall.
    float x = 0.0f;
    EXPECT_TRUE(searchCellXPlus(QorVector3(8.0f, 20.0f, 0.0f), 0, x, 0.0f));
    EXPECT_EQ(x, 16.0f - kClear);
    EXPECT_TRUE(searchCellYPlus(cellCentre(kBlockColumn, 1), 0, y, 0.0f));
    EXPECT_EQ(y, 48.0f - kClear);
    EXPECT_FALSE(searchCellYPlus(cellCentre(kBlockColumn, 1), 0x10, y, 0.0f));
    EXPECT_EQ(y, 24.0f);
}

TEST_P(CollisionProbes, DefaultLengthSamplesEveryStepDownToExactlyTheSearchLength) {
    const float start = 2000.0f; // above the map: reads its empty top row
    struct Case {
        float length;
        std::vector<float> lastSamples;
        size_t count;
    };
    const Case cases[] = {{0.0f, {start - 528.0f, start - 544.0f}, 35},
                          {40.0f, {start - 32.0f, start - 40.0f}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        mMap->mCeilingProbes.clear();
        float y = 0.0f;
        EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, start, 0.0f), 0, y, c.length));
        EXPECT_EQ(y, start);
        const auto& probes = mMap->mCeilingProbes;
        ASSERT_EQ(probes.size(), c.count);
        EXPECT_EQ(probes.front().y, start);
        EXPECT_EQ(probes[1].y, start - 16.0f);
        EXPECT_EQ(probes[probes.size() - 2].y, c.lastSamples[0]);
        EXPECT_EQ(probes.back().y, c.lastSamples[1]);
    }
}

// Each of these would loop for ever if the sample walks were not bounded.
TEST_P(CollisionProbes, SearchesEndForHugeOrInvalidLengths) {
    float y = 0.0f;
    EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, 2000.0f, 0.0f), 0, y, std::nanf("")));
    EXPECT_EQ(mMap->mCeilingProbes.size(), 35u); // a NaN length searches the default length
    EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, 2000.0f, 0.0f), 0x10, y, 1e30f)); // the ground masked
    EXPECT_EQ(y, 2000.0f);
    searchCellYMinus(QorVector3(8.0f, std::nanf(""), 0.0f), 0, y, 0.0f);
    // Beneath the map every area cell reads full.
    EXPECT_FALSE(scanAreaBoundaryYMinus(QorVector3(100.0f, -100.0f, 0.0f), 0, 0, y, 1e30f));
    EXPECT_EQ(y, -100.0f);

    // Without a map and a collision info (zero sizes and steps) nothing is found.
    QorSScrollEng::getInstance()->setStage(nullptr);
    OzrcCollSys::getInstance()->setCollInfo(nullptr);
    EXPECT_FALSE(searchCellYMinus(QorVector3(8.0f, 40.0f, 0.0f), 0, y, 100.0f));
    EXPECT_EQ(y, 40.0f);
    EXPECT_FALSE(searchOutYMinus(QorVector3(8.0f, 40.0f, 0.0f), ~0u, y, 100.0f));
    EXPECT_FALSE(testSolidYMinus(cellCentre(0, 0), 0));
    EXPECT_FALSE(scanAreaBoundaryYPlus(QorVector3(8.0f, 40.0f, 0.0f), 0, 0, y, 100.0f));
    EXPECT_FALSE(checkGroundStepXPlus(QorVector3(8.0f, 40.0f, 0.0f), 0));
}

TEST_P(CollisionProbes, SearchOutWalksBackOutOfMatchingCells) {
    float y = 0.0f;
    // Travelling down onto a four-cell water column gives its upper edge.
    EXPECT_TRUE(searchOut(1, cellCentre(kWaterColumn, 7), kWater, 0, y, 0.0f));
    EXPECT_EQ(y, 96.0f);
    // Travelling up from below it gives its lower edge, less the clearance.
    EXPECT_TRUE(searchOutYPlus(cellCentre(kWaterColumn, 1), kWater, y, 0.0f));
    EXPECT_EQ(y, 32.0f - kClear);
    EXPECT_FALSE(searchOutXPlus(cellCentre(0, 3), kWater, y, 64.0f));
    EXPECT_EQ(y, 8.0f);
    // Inside more than 256 matching cells (the map's border repeats): 256 cells back.
    EXPECT_TRUE(searchOutYMinus(QorVector3(kDeepWaterColumn * 16.0f + 8.0f, 40.0f, 0.0f), kWater, y, 0.0f));
    EXPECT_EQ(y, 32.0f + 256.0f * 16.0f);
}

TEST_P(CollisionProbes, AreaEdgeSearchFindsTheNextOpenAreaCell) {
    float offset = 1.0f;
    EXPECT_TRUE(searchAreaEdgeYPlus(QorVector3(100.0f, 100.0f, 0.0f), 0, 0, offset));
    EXPECT_EQ(offset, 172.0f);
    EXPECT_FALSE(searchAreaEdge(0, QorVector3(500.0f, 100.0f, 0.0f), 0, 0, offset));
    EXPECT_EQ(offset, 0.0f);
    EXPECT_TRUE(searchAreaEdge(1, QorVector3(500.0f, 300.0f, 0.0f), 0, 0, offset));
    EXPECT_EQ(offset, -28.0f - kClear);
    EXPECT_TRUE(searchAreaEdgeXPlus(QorVector3(100.0f, 100.0f, 0.0f), 0, 0, offset));
    EXPECT_EQ(offset, 380.0f);
    // Entry past the count, or an entry whose mask meets the caller's.
    EXPECT_FALSE(searchAreaEdgeYPlus(QorVector3(100.0f, 100.0f, 0.0f), 0, 1, offset));
    EXPECT_FALSE(searchAreaEdgeYPlus(QorVector3(100.0f, 100.0f, 0.0f), 0x10, 0, offset));
    EXPECT_TRUE(isAreaCellFull(0, QorVector3(100.0f, 100.0f, 0.0f), 0, 0));
    EXPECT_FALSE(isAreaCellFull(0, QorVector3(100.0f, 100.0f, 0.0f), 0x10000000u, 0));
}

TEST_P(CollisionProbes, AreaBoundaryScanStopsBeforeTheFirstFullAreaCell) {
    float y = 0.0f;
    EXPECT_TRUE(scanAreaBoundaryYMinus(QorVector3(100.0f, 300.0f, 0.0f), 0, 0, y, 0.0f));
    EXPECT_EQ(y, 272.0f);
    EXPECT_TRUE(scanAreaBoundary(0, QorVector3(500.0f, 100.0f, 0.0f), 0, 0, y, 0.0f));
    EXPECT_EQ(y, 272.0f - kClear);
    // Nothing full within the length.
    EXPECT_FALSE(scanAreaBoundaryYPlus(QorVector3(500.0f, 600.0f, 0.0f), 0, 0, y, 0.0f));
    EXPECT_EQ(y, 600.0f);
    EXPECT_FALSE(scanAreaBoundaryYMinus(QorVector3(100.0f, 300.0f, 0.0f), 0, 3, y, 0.0f));
    EXPECT_EQ(y, 300.0f);
}

TEST_P(CollisionProbes, CollisionInfoGivesOneUnsetBlockPerAreaLine) {
    ASSERT_EQ(getAreaLineCount(), 2u);
    setLimit(0, 2, 200.0f);
    setLimit(1, 0, 50.0f);
    QorTWeakPointer<OzrcCollInfo> old(OzrcCollSys::getInstance()->getCollInfo());
    OzrcCollSys::getInstance()->setCollInfo(new cCollInfo());
    EXPECT_TRUE(old.isNull()); // the system held the last reference
    // The game's info has no descriptor of its own.
    EXPECT_EQ(OzrcCollSys::getInstance()->getCollInfo()->getDTI(), &OzrcCollInfo::sMyDTI);
    EXPECT_STREQ(OzrcCollInfo::sMyDTI.getName(), "OzrcCollInfo");
    EXPECT_EQ(OzrcCollInfo::sMyDTI.getParent(), &QorObject::sMyDTI);
    ASSERT_EQ(getAreaLineCount(), 2u);
    for (uint32_t line = 0; line < 2; ++line)
        for (uint8_t side = 0; side < 4; ++side) EXPECT_FALSE(getAreaLineBlock(line)->isSet(side));
    EXPECT_EQ(getAreaLineBlock(2), nullptr);
    setLimit(0, 3, 10.0f);
    resetAreaLines();
    EXPECT_FALSE(getAreaLineBlock(0)->isSet(3));
}

TEST_P(CollisionProbes, ProbeAreaLineMustReachTheLimitOnItsSide) {
    setLimit(0, 2, 200.0f);
    const QorVector3 point(150.0f, 20.0f, 0.0f);
    struct Case {
        uint8_t direction;
        float length;
        bool reached;
        float limit;
    };
    const Case cases[] = {
        {2, 50.0f, true, 200.0f},
        {2, 49.99f, false, 150.0f},
        {2, 0.0f, true, 200.0f},
        {3, 50.0f, false, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.length);
        float limit = 0.0f;
        EXPECT_EQ(probeAreaLine(c.direction, point, 0, 0, limit, c.length), c.reached);
        EXPECT_EQ(limit, c.limit);
    }
    float limit = 0.0f;
    EXPECT_FALSE(probeAreaLine(2, point, 0x10, 0, limit, 50.0f)); // the line's mask meets the caller's
    EXPECT_FALSE(probeAreaLine(2, point, 0, 1, limit, 50.0f));    // unset on that line
}

TEST_P(CollisionProbes, BeyondAreaLineComparesAgainstTheOppositeLimit) {
    setLimit(0, 2, 200.0f);
    setLimit(0, 3, 100.0f);
    struct Case {
        uint8_t direction;
        float x;
        bool beyond;
    };
    const Case cases[] = {{3, 200.0f, true}, {3, 199.99f, false}, {2, 99.5f, true}, {2, 100.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.x);
        EXPECT_EQ(isBeyondAreaLine(c.direction, QorVector3(c.x, 0.0f, 0.0f), 0, 0), c.beyond);
    }
    float depth = 0.0f;
    EXPECT_TRUE(getAreaLineDepth(2, QorVector3(99.5f, 0.0f, 0.0f), 0, 0, depth));
    EXPECT_EQ(depth, 0.5f);
    EXPECT_FALSE(isBeyondAreaLine(0, QorVector3(0.0f, -50.0f, 0.0f), 0, 0)); // lower side unset

    // A line index at the count, or a valid one without a control block.
    setLimit(1, 2, 200.0f);
    EXPECT_FALSE(isBeyondAreaLine(3, QorVector3(300.0f, 0.0f, 0.0f), 0, 2));
    OzrcCollSys::getInstance()->getAreaLine().setCtrlBlockCount(1);
    EXPECT_FALSE(isBeyondAreaLine(3, QorVector3(300.0f, 0.0f, 0.0f), 0, 1));
}

TEST_P(CollisionProbes, ChipLooksAndPointValuesReadTheChipBelow) {
    EXPECT_EQ(checkChip(0, QorVector3(6 * 16.0f + 8.0f, 16.0f, 0.0f)), 0x20000010u);
    EXPECT_EQ(checkChip(0, QorVector3(8.0f, 16.0f, 0.0f)), 0x10u);
    EXPECT_EQ(checkChip(1, QorVector3(8.0f, 16.0f, 0.0f)), 0u);
    // In a slope's cell the slope's code answers every look.
    EXPECT_EQ(checkChip(1, QorVector3(kRisingColumn * 16.0f + 8.0f, 30.0f, 0.0f)), 5u);

    struct Case {
        int column;
        float value1, value2, value3;
    };
    const Case cases[] = {{6, 2.0f, 0, 0}, {7, -2.0f, 0, 0}, {5, 0, 6.0f, -0.75f}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QorVector3 onGround(c.column * 16.0f + 8.0f, 16.0f, 0.0f);
        EXPECT_EQ(getPointValue1(onGround), c.value1);
        EXPECT_EQ(getPointValue2(onGround), c.value2);
        EXPECT_EQ(getPointValue3(onGround), c.value3);
    }
}

TEST_P(CollisionProbes, GroundStepIsFlushOnlyWithinTheTolerance) {
    const QorVector3 flat(8 * 16.0f + 8.0f, 20.0f, 0.0f);
    EXPECT_EQ(checkGroundStep(2, flat, 0), 1.0f);
    EXPECT_EQ(checkGroundStep(0, flat, 0), 0.0f);
    EXPECT_EQ(checkGroundStep(1, flat, 0), 0.0f);
    // The one-way block right of column 0 is a 16-unit step unless the mask ignores it.
    const QorVector3 beforeStep(8.0f, 36.0f, 0.0f);
    EXPECT_FALSE(checkGroundStepXPlus(beforeStep, 0));
    EXPECT_TRUE(checkGroundStepXPlus(beforeStep, kOneWay));
    EXPECT_FALSE(checkGroundStepXMinus(QorVector3(kOneWayBlockColumn * 16.0f + 24.0f, 36.0f, 0.0f), 0));
    // No ground within two cell heights below.
    EXPECT_EQ(checkGroundStep(2, QorVector3(flat.x, 100.0f, 0.0f), 0), 0.0f);
}

TEST_P(CollisionProbes, BoxLookupsSkipTheOwnerMaskedKindsAndOneWayBoxes) {
    int ownerTag = 0;
    auto* owner = reinterpret_cast<cActWork*>(&ownerTag);
    // All moving, so that a standing query touching them is pushed out.
    TestBox own(owner, 0x8, 100, 100, 20, 20, 2.0f);
    TestBox masked(nullptr, 0x4, 100, 100, 20, 20, 2.0f);
    TestBox oneWay(nullptr, kOneWay, 100, 100, 20, 20, 2.0f);
    TestBox plain(nullptr, 0x1, 100, 100, 20, 20, 2.0f);
    for (TestBox* box : {&own, &masked, &oneWay, &plain}) addBox(*box);

    const QorVector3 point(105.0f, 100.0f, 0.0f);
    const Size size{10.0f, 10.0f};
    QorObjAdjust* box = nullptr;
    EXPECT_TRUE(findObjAdjust(owner, point, size, 0x4, box));
    EXPECT_EQ(box, &oneWay);
    EXPECT_TRUE(findObjAdjustAt(0, owner, point, size, 0x4, box));
    EXPECT_EQ(box, &oneWay);
    for (uint8_t side : {1, 2, 3}) {
        EXPECT_TRUE(findObjAdjustAt(side, owner, point, size, 0x4, box));
        EXPECT_EQ(box, &plain);
    }
    EXPECT_TRUE(findObjAdjustOneWay(owner, 0, point, size, 0x4, box));
    EXPECT_EQ(box, &plain);
    EXPECT_EQ(getObjAdjustKind(nullptr, point, size, 0, box), 0x8u);
    EXPECT_EQ(getObjAdjustKind(owner, point, size, 0x4 | 0x1 | kOneWay, box), 0u);
    EXPECT_EQ(box, nullptr);
    EXPECT_FALSE(findObjAdjust(owner, QorVector3(200.0f, 100.0f, 0.0f), size, 0, box));
}

TEST_P(CollisionProbes, BoxSearchesFindTheNearestSurface) {
    TestBox low(nullptr, 0, 50, 40, 20, 20);    // 30 to 50
    TestBox high(nullptr, 0, 50, 70, 20, 10);   // 65 to 75
    TestBox above(nullptr, 0, 50, 150, 20, 10); // 145 to 155
    for (TestBox* box : {&low, &high, &above}) addBox(*box);

    QorObjAdjust* box = nullptr;
    float y = 0.0f;
    // Without a height the search spans the default length from the point.
    EXPECT_TRUE(
        searchObjAdjustAlong(1, nullptr, QorVector3(50.0f, 100.0f, 0.0f), Size{10.0f, 0.0f}, 0, y, box));
    EXPECT_EQ(box, &high);
    EXPECT_EQ(y, 75.0f);
    EXPECT_TRUE(
        searchObjAdjustAlong(0, nullptr, QorVector3(50.0f, 100.0f, 0.0f), Size{10.0f, 0.0f}, 0, y, box));
    EXPECT_EQ(box, &above);
    EXPECT_FLOAT_EQ(y, 145.0f - kClear);

    // A body standing in the upper box is lifted onto it.
    float offset = 0.0f;
    EXPECT_TRUE(
        searchObjAdjust(0, nullptr, QorVector3(50.0f, 80.0f, 0.0f), Size{10.0f, 20.0f}, 0, offset, box));
    EXPECT_EQ(box, &high);
    EXPECT_EQ(offset, 5.0f);
    EXPECT_FALSE(
        searchObjAdjust(1, nullptr, QorVector3(50.0f, 80.0f, 0.0f), Size{10.0f, 20.0f}, 0, offset, box));
    EXPECT_EQ(offset, 0.0f);
    EXPECT_EQ(box, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ChipMaps, CollisionProbes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Written" : "Test"; });

} // namespace
