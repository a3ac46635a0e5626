#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/cCollInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace OzrcCollEx;

constexpr float kInfoClear = 1.0f / 256.0f;

// An info with the given number of line kinds and the base info's other answers.
class LineInfo : public OzrcCollInfo {
public:
    explicit LineInfo(uint32_t lines) : mLines(lines) {}
    uint32_t getLineCodeCount() const override { return mLines; }
    float getAreaHeight() const override { return 272.0f; }

private:
    uint32_t mLines;
};

class CollisionSystem : public ::testing::Test {
protected:
    void SetUp() override { OzrcCollSys::create(); }
    void TearDown() override { OzrcCollSys::destroy(); }

    OzrcCollSys& sys() { return *OzrcCollSys::getInstance(); }
};

TEST(CollisionCodes, SlopeClassesFacingAndAngles) {
    struct Case {
        uint32_t code;
        bool slope, rising, falling;
        uint32_t stripped;
    };
    const Case cases[] = {
        {5, true, true, false, 1},
        {20, true, false, true, 1},
        {16, false, false, false, 0},
        {17, true, false, true, 1},
        {32, false, false, false, 32 & ~0xffu},
        {0x80000014u, true, false, true, 0x80000001u},
        {0x10000010u, false, false, false, 0x10000000u},
        {0x00100000u, false, false, false, 0x00100000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Code::isSlope(c.code), c.slope);
        EXPECT_EQ(Code::isRisingSlope(c.code), c.rising);
        EXPECT_EQ(Code::isFallingSlope(c.code), c.falling);
        EXPECT_EQ(Code::isSlopeFacing(c.code, Right), c.falling);
        EXPECT_EQ(Code::isSlopeFacing(c.code, Left), c.rising);
        EXPECT_FALSE(Code::isSlopeFacing(c.code, Up));
        EXPECT_FALSE(Code::isSlopeFacing(c.code, Down));
        EXPECT_EQ(Code::stripShape(c.code), c.stripped);
    }

    EXPECT_FLOAT_EQ(Code::getSlopeAngle(1), std::atan2(1.0f, 1.0f));
    EXPECT_EQ(Code::getSlopeAngle(3), Code::getSlopeAngle(2));
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(7), std::atan2(1.0f, 4.0f));
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(17), std::atan2(-1.0f, 1.0f));
    EXPECT_EQ(Code::getSlopeAngle(31), Code::getSlopeAngle(24));
    EXPECT_FLOAT_EQ(Code::getSlopeAngle(24), std::atan2(-1.0f, 8.0f));
    for (uint32_t flat : {0u, 16u, 40u}) EXPECT_EQ(Code::getSlopeAngle(flat), 0.0f);
}

TEST(CollisionCodes, OnlyTheLowFourBitsCloseAnArea) {
    const std::pair<uint32_t, bool> cases[] = {{0x0f, true}, {0x1f, true}, {0x0e, false}, {0, false}};
    for (const auto& [code, closed] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Code::isClosedArea(code), closed);
    }
}

TEST(CollisionCodes, BitsOfAByteArray) {
    uint8_t bytes[3] = {};
    EXPECT_EQ(setBit(bytes, 0), 0x01);
    EXPECT_EQ(setBit(bytes, 11), 0x08);
    EXPECT_EQ(setBit(bytes, 15), 0x88);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_TRUE(testBit(bytes, 11));
    EXPECT_FALSE(testBit(bytes, 10));
    EXPECT_FALSE(testBit(bytes, 16));
}

TEST(CollisionCodes, DirectionTables) {
    struct Case {
        uint8_t direction, axis, opposite;
        int8_t sign;
        uint8_t sideways0, sideways1;
    };
    const Case cases[] = {{Up, 1, Down, 1, Left, Right},
                          {Down, 1, Up, -1, Left, Right},
                          {Right, 0, Left, 1, Down, Up},
                          {Left, 0, Right, -1, Down, Up}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        EXPECT_EQ(getAxis(c.direction), c.axis);
        EXPECT_EQ(getOtherAxis(c.axis), 1 - c.axis);
        EXPECT_EQ(getOppositeSide(c.direction), c.opposite);
        EXPECT_EQ(getSideSign(c.direction), c.sign);
        EXPECT_EQ(getSideways(c.direction, 0), c.sideways0);
        EXPECT_EQ(getSideways(c.direction, 1), c.sideways1);
    }
    EXPECT_EQ(getSideSign(NoDirection), 0);
    EXPECT_EQ(getOppositeSide(NoDirection), NoDirection);
    EXPECT_EQ(packPair(1, 2), 0x0000000200000001ull);
}

TEST(CollisionCodes, RectangleEdgesPullThePositiveSidesInside) {
    const QorVector3 centre(10.0f, 20.0f, 0.0f);
    struct Case {
        float width, height;
        float top, bottom, right, left;
    };
    const Case cases[] = {
        {8.0f, 16.0f, 28.0f - kInfoClear, 12.0f, 14.0f - kInfoClear, 6.0f},
        {0.0f, 0.0f, 20.0f, 20.0f, 10.0f, 10.0f},
        // No inset on a negative size; the left edge lies right of the right one.
        {-4.0f, 16.0f, 28.0f - kInfoClear, 12.0f, 10.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(getRectEdge(Up, centre, c.width, c.height), c.top);
        EXPECT_EQ(getRectEdge(Down, centre, c.width, c.height), c.bottom);
        EXPECT_EQ(getRectEdge(Right, centre, c.width, c.height), c.right);
        EXPECT_EQ(getRectEdge(Left, centre, c.width, c.height), c.left);
    }
    const QorVector3 leading = getLeadingPoint(Left, centre, 8.0f, 16.0f);
    EXPECT_EQ(leading.x, 6.0f);
    EXPECT_EQ(leading.y, 20.0f);
}

TEST_F(CollisionSystem, GameInfoAnswersAndTheBaseDefaults) {
    const cCollInfo game;
    const OzrcCollInfo::CodeField* fields = game.getCodeFields();
    ASSERT_EQ(game.getCodeFieldCount(), 3u);
    EXPECT_EQ(fields[0].mask, 0xffu);
    EXPECT_EQ(fields[0].shift, 0u);
    EXPECT_EQ(fields[1].mask, 0xffff0000u);
    EXPECT_EQ(fields[1].shift, 16u);
    EXPECT_EQ(fields[2].mask, 0xff00u);
    EXPECT_EQ(fields[2].shift, 8u);
    EXPECT_EQ(game.getAttributeMask(), 0xffff0000u);
    EXPECT_EQ(game.getSearchLengthY(), 544.0f);
    EXPECT_EQ(game.getStepX(), 16.0f);
    EXPECT_EQ(game.getLineCodes()[1], 0x10000010u);

    const OzrcCollInfo base;
    EXPECT_EQ(base.getCodeFields(), nullptr);
    EXPECT_EQ(base.getCodeFieldCount(), 0u);
    EXPECT_EQ(base.getAttributeMask(), 0u);
    EXPECT_EQ(base.getAreaCodeCount(), 1u);
    EXPECT_EQ(base.getAreaCodes()[0], 0x10u);
    EXPECT_EQ(base.getGroundTolerance(), 1.0f);
    EXPECT_EQ(LineInfo(0).getSearchLengthY(), 544.0f);

    // Fields through the current info.
    sys().setCollInfo(new cCollInfo());
    EXPECT_EQ(Code::getField(0x12345678u, 0), 0x78u);
    EXPECT_EQ(Code::getField(0x12345678u, 1), 0x1234u);
    EXPECT_EQ(Code::getField(0x12345678u, 2), 0x56u);
    EXPECT_EQ(Code::getField(0x12345678u, 3), 0u);
}

TEST_F(CollisionSystem, InstallingAnInfoResetsOrResizesTheLineBlocks) {
    struct Step {
        OzrcCollInfo* info;
        uint32_t blocks;
        bool boundKept;
    };
    // Each step first sets a bound on block 0, then installs the info.
    const Step steps[] = {
        {new LineInfo(2), 2, false}, {new LineInfo(0), 2, false}, // a count of 0 keeps the blocks, reset
        {nullptr, 2, true},                                       // no info: the blocks are left alone
        {new LineInfo(3), 3, false}, {new LineInfo(1), 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.blocks);
        if (OzrcCollAreaLine::CtrlBlock* block = sys().getAreaLine().getBlock(0)) block->set(Right, 50.0f);
        sys().setCollInfo(s.info);
        EXPECT_EQ(sys().getCollInfo(), s.info);
        ASSERT_EQ(sys().getAreaLine().getBlockCount(), s.blocks);
        EXPECT_EQ(sys().getAreaLine().getBlock(0)->isSet(Right), s.boundKept);
        for (uint32_t i = 1; i < s.blocks; ++i)
            for (uint8_t side = 0; side < 4; ++side)
                EXPECT_FALSE(sys().getAreaLine().getBlock(i)->isSet(side));
        EXPECT_EQ(sys().getAreaLine().getBlock(s.blocks), nullptr);
    }
}

TEST_F(CollisionSystem, ReplacingTheInfoReleasesTheOldOne) {
    sys().setCollInfo(new cCollInfo());
    QorTWeakPointer<OzrcCollInfo> old(sys().getCollInfo());
    sys().setCollInfo(new cCollInfo());
    EXPECT_TRUE(old.isNull());
    // The game's info keeps the base descriptor.
    EXPECT_EQ(sys().getCollInfo()->getDTI(), &OzrcCollInfo::sMyDTI);
    EXPECT_STREQ(OzrcCollInfo::sMyDTI.getName(), "OzrcCollInfo");
    EXPECT_EQ(OzrcCollInfo::sMyDTI.getParent(), &QorObject::sMyDTI);
}

TEST(AreaLines, TestPushMeasuresFromTheOppositeBound) {
    struct Case {
        uint8_t side;
        float bound;
        uint8_t direction;
        QorVector3 point;
        bool pushed;
        float distance;
    };
    const Case cases[] = {
        {Left, 100.0f, Right, {90.0f, 0.0f, 0.0f}, true, 10.0f},
        {Left, 100.0f, Right, {100.0f, 0.0f, 0.0f}, false, 7.0f},
        {Right, 200.0f, Left, {200.0f, 0.0f, 0.0f}, true, -kInfoClear},
        {Right, 200.0f, Left, {199.0f, 0.0f, 0.0f}, false, 7.0f},
        {Down, 0.0f, Up, {0.0f, -5.0f, 0.0f}, true, 5.0f},
        {Up, 50.0f, Down, {0.0f, 60.0f, 0.0f}, true, -10.0f - kInfoClear},
        {Left, -1.5f, Right, {-2.0f, 0.0f, 0.0f}, true, 0.5f},
        // Exactly -1 is no bound at all: false with 0.
        {Left, -1.0f, Right, {-2.0f, 0.0f, 0.0f}, false, 0.0f},
        {Left, 100.0f, Left, {90.0f, 0.0f, 0.0f}, false, 0.0f}, // the right bound is unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.bound << " " << c.point.x);
        OzrcCollAreaLine::CtrlBlock block;
        block.set(c.side, c.bound);
        float distance = 7.0f;
        EXPECT_EQ(block.testPush(c.direction, c.point, distance), c.pushed);
        EXPECT_EQ(distance, c.distance);
    }
}

} // namespace
