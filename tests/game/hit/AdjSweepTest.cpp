#include "engine/runtime/scene/QorObjAdjust.h"
#include "game/hit/OzrcAdjSweep.h"
#include "game/hit/OzrcCollEx.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OzrcCollEx;
using Contact = OzrcAdjBase::Contact;

constexpr float kClear = 1.0f / 256.0f;
// A 32 by 32 body standing on its position; a 16 by 16 one.
constexpr OzrcAdjBase::Box kBody{0, 16, 32, 32};
constexpr OzrcAdjBase::Box kSmall{0, 8, 16, 16};
constexpr OzrcAdjBase::Box kWide{0, 16, 64, 32};
constexpr uint8_t kNone = NoDirection;

// A stage drawn in chips (see TestChipMap), ground top at y = 32 unless drawn otherwise.
class Scene {
public:
    explicit Scene(const std::vector<std::string>& chips)
        : mMap(new TestChipMap(chips, {"."})), mStage(std::make_unique<TestCollisionStage>(mMap.get())) {
        mWritten = mMap->useWrittenMap();
    }
    bool written() const { return mWritten; }
    TestCollisionStage& stage() { return *mStage; }

private:
    QorTSharedPointer<TestChipMap> mMap;
    std::unique_ptr<TestCollisionStage> mStage;
    bool mWritten = false;
};

struct Expect {
    uint8_t facing;
    bool contact;
    float displacement;
};

void expectElement(const Contact& contact, uint8_t facing, const Expect& e, const char* axis) {
    SCOPED_TRACE(axis);
    EXPECT_EQ(facing, e.facing);
    EXPECT_EQ(contact.hasContact(), e.contact);
    if (e.contact) {
        EXPECT_EQ(contact.displacement, e.displacement);
    }
}

// Moves through the scene's terrain.
struct TerrainCase {
    const char* name;
    std::vector<std::string> chips;
    OzrcAdjBase::Box box;
    QorVector3 start, target;
    Expect horizontal, vertical;
    uint8_t slopeWalls = 0;
    QorVector3 groundPoint = unsetPoint();
};

const std::vector<std::string> kWallMap = {
    "..........", //
    "....#.....", //
    "....#.....", // wall: x 64 to 80, y 32 to 64
    "##########", //
    "##########", //
};

const std::vector<std::string> kRisingMap = {
    "..........", //
    "...../####", //
    "..../#####", // rising 1:1 from (64, 32) to (96, 64)
    "##########", //
    "##########", //
};

const std::vector<std::string> kFallingMap = {
    "..........",  //
    "####\\.....", //
    "#####\\....", // falling 1:1 from (64, 64) to (96, 32)
    "##########",  //
    "##########",  //
};

TEST(TerrainSweep, MovesStopAtWallsFloorsAndSlopes) {
    const TerrainCase cases[] = {
        {"into a wall", kWallMap, kBody, {47, 32, 0}, {50, 32, 0}, {Left, true, -2.0f}, {Up, true, 0.0f}},
        {"started inside a wall walks out",
         kWallMap,
         kBody,
         {50, 32, 0},
         {53, 32, 0},
         {Left, false, 0},
         {Up, true, 0}},
        {"leftward into a wall",
         kWallMap,
         kBody,
         {97, 32, 0},
         {95, 32, 0},
         {Right, true, 1.0f},
         {Up, true, 0}},
        {"no motion still probes the floor",
         kWallMap,
         kBody,
         {30, 32, 0},
         {30, 32, 0},
         {kNone, false, 0},
         {Up, true, 0}},
        {"a thin wall is passed: no sub-steps",
         kWallMap,
         kBody,
         {40, 32, 0},
         {70, 32, 0},
         {Left, false, 0},
         {Up, false, 0}},
        {"up a rising slope",
         kRisingMap,
         kBody,
         {60, 32, 0},
         {68, 32, 0},
         {Left, false, 0},
         {Up, true, 5.0f},
         0,
         {60, 32, 0}},
        {"onto a rising slope",
         kRisingMap,
         kBody,
         {44, 32, 0},
         {52, 32, 0},
         {Left, false, 0},
         {Up, true, 0},
         0,
         {44, 32, 0}},
        {"a rising slope as a wall",
         kRisingMap,
         kBody,
         {44, 32, 0},
         {52, 32, 0},
         {Left, true, -4.0f},
         {Up, true, 0},
         1,
         {44, 32, 0}},
        {"down a falling slope",
         kFallingMap,
         kBody,
         {76, 53, 0},
         {80, 53, 0},
         {Left, false, 0},
         {Up, true, -5.0f},
         0,
         {76, 53, 0}},
        {"off a falling slope without gravity",
         kFallingMap,
         kBody,
         {76, 53, 0},
         {80, 53, 0},
         {Left, false, 0},
         {Up, false, 0}},
    };
    for (const TerrainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.chips);
        ASSERT_TRUE(scene.written());
        OzrcAdjSweep::Request r;
        r.start = c.start;
        r.target = c.target;
        r.box = c.box;
        r.slopeWalls = c.slopeWalls;
        r.groundPoint = c.groundPoint;
        if (c.groundPoint.x != kUnsetCoordinate) r.gravitySide = Down;
        OzrcAdjBase::ContactPair out;
        OzrcAdjSweep::sweepTerrain(r, out);
        expectElement(out.contacts[0], out.facing[0], c.horizontal, "horizontal");
        expectElement(out.contacts[1], out.facing[1], c.vertical, "vertical");
    }
}

// Runs the vertical part of a sweep without horizontal motion.
OzrcAdjBase::ContactPair fall(const OzrcAdjBase::Box& box, QorVector3 start, float dy,
                              const OzrcAdjBase::DropAnchor* anchor = nullptr, uint8_t inSink = 0) {
    OzrcAdjSweep::Request r;
    r.start = start;
    r.target = QorVector3(start.x, start.y + dy, start.z);
    r.box = box;
    r.anchor = anchor;
    r.inSink = inSink;
    OzrcAdjBase::ContactPair out;
    OzrcAdjSweep::sweepTerrain(r, out);
    return out;
}

TEST(TerrainSweep, ASideColumnOnASeparateLedgeIsAFloorAndContinuousGroundOnlyLendsItsAttributes) {
    struct Case {
        const char* name;
        std::vector<std::string> chips;
        bool floor;
        float conveyor;
    };
    // A 64-wide body centred at x = 72 (column 4) with its feet at 32, falling by 1.
    const Case cases[] = {
        {"pit under the centre, a wall before the ledge",
         {".......", ".......", ".....#.", "####.##", "####.##"},
         true,
         0.0f},
        {"pit under the centre, ground running into it",
         {".......", ".......", ".......", "####.##", "####.##"},
         false,
         0.0f},
        {"ground under the centre, a conveyor beside it",
         {".......", ".......", ".......", "######>", "#######"},
         true,
         2.0f},
        {"ground under the centre, a conveyor behind a wall",
         {".......", ".......", ".....#.", "####.##", "####.##"},
         true,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.chips);
        ASSERT_TRUE(scene.written());
        const OzrcAdjBase::ContactPair out = fall(kWide, {72, 32, 0}, -1.0f);
        EXPECT_EQ(out.facing[1], Up);
        ASSERT_EQ(out.contacts[1].hasContact(), c.floor);
        if (!c.floor) continue;
        EXPECT_EQ(out.contacts[1].displacement, 1.0f);
        EXPECT_EQ(out.contacts[1].conveyorSpeed, c.conveyor);
    }
}

TEST(TerrainSweep, AOneWayFloorStopsOnlyFallsUnlessTheBodyDropsThroughIt) {
    // A one-way block at x 64 to 80, y 32 to 48, over a pit.
    Scene scene({"..........", "..........", "....=.....", "####.#####", "####.#####"});
    ASSERT_TRUE(scene.written());
    EXPECT_FALSE(fall(kSmall, {72, 10, 0}, 10.0f).contacts[1].hasContact());

    const OzrcAdjBase::ContactPair onto = fall(kSmall, {72, 52, 0}, -6.0f);
    EXPECT_EQ(onto.facing[1], Up);
    EXPECT_TRUE(onto.contacts[1].isAllOneWay());
    EXPECT_EQ(onto.contacts[1].displacement, 2.0f);

    OzrcAdjBase::DropAnchor anchor;
    anchor.anchor = QorVector3(68, 48, 0);
    EXPECT_TRUE(fall(kSmall, {72, 52, 0}, -6.0f, &anchor).contacts[1].hasContact()) << "not dropping";
    anchor.dropping = 1;
    EXPECT_FALSE(fall(kSmall, {72, 52, 0}, -6.0f, &anchor).contacts[1].hasContact()) << "dropping";
}

TEST(TerrainSweep, ASolidBlockAboveIsACeiling) {
    Scene scene({"..........", "..........", "....#.....", "..........", "##########"});
    ASSERT_TRUE(scene.written());
    const OzrcAdjBase::ContactPair up = fall(kSmall, {72, 10, 0}, 10.0f);
    EXPECT_EQ(up.facing[1], Down);
    ASSERT_TRUE(up.contacts[1].hasContact());
    EXPECT_EQ(up.contacts[1].displacement, -4.0f);
}

TEST(TerrainSweep, FloorsReportConveyorsAndSinking) {
    Scene scene({"..........", "..........", "..........", "..>>ss....", "##########"});
    ASSERT_TRUE(scene.written());
    const Contact conveyor = fall(kSmall, {40, 32, 0}, 0.0f).contacts[1];
    EXPECT_EQ(conveyor.conveyorSpeed, 2.0f);

    const Contact sink = fall(kSmall, {72, 32, 0}, 0.0f).contacts[1];
    EXPECT_TRUE(sink.isAllSinking());
    EXPECT_EQ(sink.sinkDelay, 6.0f);
    EXPECT_EQ(sink.sinkSpeed, -0.75f);

    // Sunk into the floor, the body passes through sinking cells and stands where it is.
    const Contact inside = fall(kSmall, {72, 26, 0}, -0.75f, nullptr, 1).contacts[1];
    ASSERT_TRUE(inside.hasContact());
    EXPECT_EQ(inside.displacement, 0.0f);
    EXPECT_TRUE(inside.isAllSinking());
}

TEST(TerrainSweep, ABoxWithoutWidthProbesOnlyItsCentreColumn) {
    // A ledge whose wall stands between it and the pit under the centre.
    Scene scene({".......", ".......", ".....#.", "####.##", "####.##"});
    ASSERT_TRUE(scene.written());
    EXPECT_TRUE(fall(kWide, {72, 32, 0}, -1.0f).contacts[1].hasContact());
    EXPECT_FALSE(fall({0, 16, 0, 32}, {72, 32, 0}, -1.0f).contacts[1].hasContact());
}

} // namespace
