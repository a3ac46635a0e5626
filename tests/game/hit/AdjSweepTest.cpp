#include "engine/scene/QorObjAdjust.h"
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

constexpr float kSweepClear = 1.0f / 256.0f;
// A 32 by 32 body standing on its position; a 16 by 16 one.
constexpr OzrcAdjBase::Box kBody{0, 16, 32, 32};
constexpr OzrcAdjBase::Box kSmall{0, 8, 16, 16};
constexpr OzrcAdjBase::Box kWide{0, 16, 64, 32};
constexpr uint8_t kNone = NoDirection;

// A stage drawn in chips (see TestChipMap), ground top at y = 32 unless drawn otherwise.
class Scene {
public:
    explicit Scene(const std::vector<std::string>& chips, const std::vector<std::string>& areas = {"."})
        : mMap(new TestChipMap(chips, areas)), mStage(std::make_unique<TestCollisionStage>(mMap.get())) {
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

const std::vector<std::string> kSweepWallMap = {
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
        {"into a wall",
         kSweepWallMap,
         kBody,
         {47, 32, 0},
         {50, 32, 0},
         {Left, true, -2.0f},
         {Up, true, 0.0f}},
        {"started inside a wall walks out",
         kSweepWallMap,
         kBody,
         {50, 32, 0},
         {53, 32, 0},
         {Left, false, 0},
         {Up, true, 0}},
        {"leftward into a wall",
         kSweepWallMap,
         kBody,
         {97, 32, 0},
         {95, 32, 0},
         {Right, true, 1.0f},
         {Up, true, 0}},
        {"no motion still probes the floor",
         kSweepWallMap,
         kBody,
         {30, 32, 0},
         {30, 32, 0},
         {kNone, false, 0},
         {Up, true, 0}},
        {"a thin wall is passed: no sub-steps",
         kSweepWallMap,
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
        {"up a rising slope without gravity",
         kRisingMap,
         kBody,
         {60, 32, 0},
         {68, 32, 0},
         {Left, false, 0},
         {Up, true, 5.0f}},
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

TEST(TerrainSweep, WallFollowFindsAWallByWalkingTheGroundAhead) {
    Scene scene(kSweepWallMap);
    ASSERT_TRUE(scene.written());
    OzrcAdjSweep::Request r;
    r.start = QorVector3(40, 32, 0);
    r.target = QorVector3(42, 32, 0);
    r.box = kBody;
    r.gravitySide = Down;
    r.groundPoint = r.start;
    r.reach = 24;
    OzrcAdjBase::ContactPair out;
    OzrcAdjSweep::sweepTerrain(r, out);
    EXPECT_FALSE(out.contacts[0].hasContact()) << "the leading edge is clear of the wall";

    r.wallFollow = 1;
    OzrcAdjSweep::sweepTerrain(r, out);
    ASSERT_TRUE(out.contacts[0].hasContact());
    // The walk stops at the wall column's edge, 80 - 1/256; the reach ends at 82 - 1/256.
    EXPECT_EQ(out.contacts[0].displacement, -2.0f);
    EXPECT_EQ(out.contacts[0].code, 0u);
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
    anchor.anchor = QorVector3(68, 80, 0);
    EXPECT_TRUE(fall(kSmall, {72, 52, 0}, -6.0f, &anchor).contacts[1].hasContact()) << "anchored elsewhere";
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

// A solid object of the stage ring, placed by its first update; moveTo
// places it again and so gives it a displacement.
class PlacedObject : public QorObjAdjust {
public:
    PlacedObject(cActWork* work, uint32_t kind, float minX, float minY, float maxX, float maxY)
        : QorObjAdjust(work, Box{0.0f, 0.0f, maxX - minX, maxY - minY}, kind) {
        // The first update moves it from the origin; the second leaves it still.
        moveTo((minX + maxX) / 2.0f, (minY + maxY) / 2.0f);
        update();
    }
    void moveTo(float x, float y) {
        mLocalMatrix.setTranslation(x, y, 0.0f);
        update();
    }
};

cActWork* fakeWork(uintptr_t id) {
    return reinterpret_cast<cActWork*>(id);
}

constexpr uint32_t kOneWayKind = 0x80000000u;

class ObjectSweep : public ::testing::Test {
protected:
    ObjectSweep() : mScene({"........."}) {}

    OzrcAdjBase::ObjContactPair sweep(QorVector3 start, QorVector3 target, const cActWork* owner = nullptr) {
        OzrcAdjBase::ObjContactPair out;
        OzrcAdjSweep::sweepObjects(owner, target, start, kSmall, 0, 0, nullptr, out);
        return out;
    }

    Scene mScene;
};

TEST_F(ObjectSweep, EqualPushesGoToTheLaterObjectAndOwnObjectsAreNeverMet) {
    PlacedObject first(fakeWork(1), 0, 60, 0, 80, 40), second(fakeWork(1), 0, 60, 0, 80, 40);
    mScene.stage().add(first);
    mScene.stage().add(second);
    const OzrcAdjBase::ObjContactPair out = sweep({40, 10, 0}, {55, 10, 0});
    EXPECT_EQ(out.facing[0], Left);
    EXPECT_EQ(out.contacts[0].getObject(), &second);
    EXPECT_EQ(out.contacts[0].displacement, -3.0f);
    EXPECT_TRUE(out.contacts[0].isObject());
    EXPECT_TRUE(second.hasContactLinks());

    const OzrcAdjBase::ObjContactPair own = sweep({40, 10, 0}, {55, 10, 0}, fakeWork(1));
    EXPECT_EQ(own.facing[0], kNone);
    EXPECT_FALSE(own.contacts[0].hasContact());
}

TEST_F(ObjectSweep, AOneWayObjectIsOnlyAFloorMeasuredFromTheTarget) {
    PlacedObject platform(nullptr, kOneWayKind, 64, 32, 80, 48);
    mScene.stage().add(platform);
    const OzrcAdjBase::ObjContactPair rising = sweep({72, 10, 0}, {72, 20, 0});
    EXPECT_EQ(rising.facing[1], kNone);
    EXPECT_FALSE(rising.contacts[1].hasContact());

    const OzrcAdjBase::ObjContactPair falling = sweep({72, 52, 0}, {72, 46, 0});
    EXPECT_EQ(falling.facing[1], Up);
    EXPECT_EQ(falling.contacts[1].displacement, 2.0f);
    EXPECT_TRUE(falling.contacts[1].isAllOneWay());

    OzrcAdjBase::DropAnchor anchor;
    anchor.link.hook(&platform);
    anchor.dropping = 1;
    OzrcAdjBase::ObjContactPair dropping;
    OzrcAdjSweep::sweepObjects(nullptr, {72, 46, 0}, {72, 52, 0}, kSmall, 0, 0, &anchor, dropping);
    EXPECT_FALSE(dropping.contacts[1].hasContact());
}

TEST_F(ObjectSweep, AFloorOrCeilingWithinTheLookAheadStopsTheBodyEarly) {
    // The box is looked at 8 beyond its motion: a surface met there needs a
    // push against the motion's own direction, and is still taken.
    PlacedObject platform(nullptr, kOneWayKind, 64, 134, 80, 150);
    PlacedObject block(nullptr, 0, 64, 126, 80, 142);
    mScene.stage().add(platform);
    const OzrcAdjBase::ObjContactPair falling = sweep({72, 160, 0}, {72, 154, 0});
    EXPECT_EQ(falling.facing[1], Up);
    EXPECT_EQ(falling.contacts[1].getObject(), &platform);
    EXPECT_EQ(falling.contacts[1].displacement, -4.0f);

    platform.unlink();
    mScene.stage().add(block);
    // The body's top rises from 116 to 122, the block's bottom is at 126.
    const OzrcAdjBase::ObjContactPair rising = sweep({72, 100, 0}, {72, 106, 0});
    EXPECT_EQ(rising.facing[1], Down);
    EXPECT_EQ(rising.contacts[1].getObject(), &block);
    EXPECT_EQ(rising.contacts[1].displacement, 4.0f);
}

TEST_F(ObjectSweep, ABodyAtRestFindsTheObjectAboveIt) {
    PlacedObject above(nullptr, 0, 64, 16, 80, 32);
    mScene.stage().add(above);
    const OzrcAdjBase::ObjContactPair out = sweep({72, 0, 0}, {72, 0, 0});
    EXPECT_EQ(out.facing[0], kNone);
    EXPECT_EQ(out.facing[1], Down);
    EXPECT_EQ(out.contacts[1].getObject(), &above);
    EXPECT_EQ(out.contacts[1].displacement, 0.0f);
}

TEST_F(ObjectSweep, ARisingPlatformBarelyOverTheFeetCarriesInsteadOfWalling) {
    struct Case {
        const char* name;
        float rise;
        bool wall;
    };
    const Case cases[] = {{"still", 0.0f, true}, {"rising", 2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Its side 3 into the moved body, its top 1 above the feet.
        PlacedObject platform(nullptr, 0, 48, -9 - c.rise, 68, 11 - c.rise);
        platform.moveTo(58, 1);
        mScene.stage().add(platform);
        const OzrcAdjBase::ObjContactPair out = sweep({40, 10, 0}, {43, 10, 0});
        EXPECT_EQ(out.contacts[0].hasContact(), c.wall);
        if (c.wall) {
            EXPECT_EQ(out.contacts[0].displacement, -3.0f);
        }
    }
}

TEST_F(ObjectSweep, AnObjectThatMovedIntoAStillBodyPushesItOut) {
    PlacedObject door(nullptr, 0, 49, 0, 69, 40);
    door.moveTo(55, 20); // 4 to the left: 3 into the body
    mScene.stage().add(door);
    OzrcAdjBase::ObjContactPair out;
    OzrcAdjSweep::pushOutOfObjects(nullptr, {40, 10, 0}, kSmall, nullptr, nullptr, out);
    EXPECT_EQ(out.facing[0], Left);
    EXPECT_EQ(out.contacts[0].displacement, -3.0f);
    EXPECT_EQ(out.facing[1], kNone);

    OzrcAdjSweep::pushOutOfObjects(nullptr, {40, 10, 0}, kSmall, nullptr, &door, out);
    EXPECT_FALSE(out.contacts[0].hasContact()) << "the object stood on";

    // Copying a contact without an object unhooks the destination.
    OzrcAdjBase::ObjContact held, empty;
    OzrcAdjBase::ObjContact::copy(held, out.contacts[0]);
    held.setObject(&door);
    OzrcAdjBase::ObjContact::copy(held, empty);
    EXPECT_EQ(held.getObject(), nullptr);
    EXPECT_FALSE(door.hasContactLinks());
}

class AreaSweep : public ::testing::Test {
protected:
    // Area columns: open, closed, open.
    AreaSweep() : mScene({"........."}, {"o#o"}) {}

    OzrcAdjBase::ContactPair sweep(QorVector3 start, QorVector3 target, uint8_t pushOut = 0,
                                   QorVector3 lastOpen = unsetPoint()) {
        OzrcAdjBase::ContactPair out;
        OzrcAdjSweep::sweepAreas(target, start, kSmall, pushOut, out, lastOpen);
        return out;
    }

    Scene mScene;
};

TEST_F(AreaSweep, AreaLinesStopHorizontalMotionWithTheLargestPush) {
    getAreaLineBlock(0)->set(Right, 100.0f);
    const OzrcAdjBase::ContactPair crossed = sweep({80, 10, 0}, {95, 10, 0});
    EXPECT_EQ(crossed.facing[0], Left);
    EXPECT_EQ(crossed.contacts[0].displacement, -3.0f);
    EXPECT_EQ(crossed.contacts[0].code, 0x10000010u);
    EXPECT_TRUE(crossed.contacts[0].isArea());
    EXPECT_EQ(crossed.facing[1], kNone);

    EXPECT_EQ(sweep({110, 10, 0}, {112, 10, 0}).facing[0], kNone) << "behind the start";
    EXPECT_EQ(sweep({110, 10, 0}, {112, 10, 0}, 1).contacts[0].displacement, -20.0f) << "pushed out";

    getAreaLineBlock(0)->set(Up, 20.0f);
    EXPECT_EQ(sweep({80, 0, 0}, {80, 50, 0}).facing[0], kNone) << "vertical";

    getAreaLineBlock(1)->set(Right, 98.0f);
    EXPECT_EQ(sweep({80, 10, 0}, {95, 10, 0}).contacts[0].displacement, -5.0f) << "two lines";
}

TEST_F(AreaSweep, AClosedAreaJumpedOverStopsTheBodyInFrontOfIt) {
    EXPECT_EQ(sweep({400, 10, 0}, {1000, 10, 0}).facing[0], kNone) << "no open position known";
    const OzrcAdjBase::ContactPair out = sweep({400, 10, 0}, {1000, 10, 0}, 0, {400, 10, 0});
    EXPECT_EQ(out.facing[0], Left);
    EXPECT_EQ(out.contacts[0].point.x, 480.0f - kSweepClear);
    EXPECT_EQ(out.contacts[0].code, 0x10000010u);

    // A leading edge inside the closed area is pushed back out of it.
    EXPECT_EQ(sweep({460, 10, 0}, {476, 10, 0}).contacts[0].point.x, 480.0f - kSweepClear);
}

void expectVector(const QorVector3& v, float x, float y, float z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

class BodySweep : public ::testing::Test {
protected:
    OzrcAdjSweep::Body body(QorVector3 previous, QorVector3 position, OzrcAdjBase::Box box) {
        OzrcAdjSweep::Body b;
        b.previous = previous;
        b.position = position;
        b.box = box;
        b.terrainOn = b.objectsOn = b.areasOn = 1;
        return b;
    }
};

TEST_F(BodySweep, AllSourcesOffClearsTheSetAndMovesNothing) {
    Scene scene(kSweepWallMap);
    OzrcAdjBase::ContactSet set;
    set.contacts[0].flags = Contact::kTerrain;
    set.displacement = QorVector3(5, 5, 5);
    OzrcAdjSweep::Body b = body({47, 32, 0}, {50, 32, 0}, kBody);
    b.terrainOn = b.objectsOn = b.areasOn = 0;
    EXPECT_FALSE(OzrcAdjSweep::sweepBody(b, set));
    for (const Contact& contact : set.contacts) EXPECT_FALSE(contact.hasContact());
    expectVector(set.displacement, 0, 0, 0);
}

TEST_F(BodySweep, AWallAndAnAreaLineOnOneSideGiveTheLargerPush) {
    struct Case {
        const char* name;
        float line;
        bool area;
        float displacement;
    };
    // The area line is applied first, so terrain measures from the corrected position.
    const Case cases[] = {{"the line is nearer", 64.5f, true, -1.5f},
                          {"the wall is nearer", 65.5f, false, -1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(kSweepWallMap, {"o"});
        getAreaLineBlock(0)->set(Right, c.line);
        OzrcAdjBase::ContactSet set;
        EXPECT_TRUE(OzrcAdjSweep::sweepBody(body({47, 32, 0}, {50, 32, 0}, kBody), set));
        EXPECT_EQ(set.displacement.x, c.displacement);
        EXPECT_EQ(set.contacts[Left].isArea(), c.area);
        EXPECT_EQ(set.contacts[Left].isTerrain(), !c.area);
        EXPECT_TRUE(set.contacts[Up].isTerrain()) << "the floor";
    }
}

TEST_F(BodySweep, APlatformRisingIntoABodyUnderACeilingSqueezesItOutSideways) {
    struct Case {
        float x;
        float displacement;
    };
    // Platform x 64 to 96, its top 7 into the body; the ceiling at y = 64.
    for (const Case& c : {Case{70.0f, -14.0f}, Case{90.0f, 14.0f}}) {
        SCOPED_TRACE(c.x);
        Scene scene({"##########", "##########", "..........", "..........", "..........", ".........."});
        PlacedObject platform(nullptr, 0, 64, 20, 96, 52);
        platform.moveTo(80, 38);
        scene.stage().add(platform);
        OzrcAdjSweep::Body b = body({c.x, 47, 0}, {c.x, 47, 0}, kSmall);
        b.areasOn = 0;
        b.pushOut = 1;
        OzrcAdjBase::ContactSet set;
        EXPECT_TRUE(OzrcAdjSweep::sweepBody(b, set));
        EXPECT_EQ(set.displacement.x, c.displacement);
        EXPECT_TRUE(set.contacts[Down].isTerrain()) << "the ceiling stopped the push";
    }
}

TEST_F(BodySweep, ASteppedSweepLandsOnlyOnAFloorWithinTheDistance) {
    Scene scene(kSweepWallMap);
    OzrcAdjSweep::Request r;
    r.box = kBody;
    OzrcAdjBase::ContactSet set;
    r.start = QorVector3(30, 72, 0);
    EXPECT_TRUE(OzrcAdjSweep::sweepBodyToward(r, Down, 1, set, 64.0f));
    EXPECT_TRUE(set.contacts[Up].isTerrain());
    EXPECT_EQ(set.displacement.y, -40.0f);

    r.start = QorVector3(30, 112, 0);
    EXPECT_FALSE(OzrcAdjSweep::sweepBodyToward(r, Down, 1, set, 64.0f));
    expectVector(set.displacement, 0, 0, 0);
    EXPECT_FALSE(OzrcAdjSweep::sweepBodyToward(r, Down, 0, set, 200.0f)) << "terrain off";
}

TEST_F(BodySweep, CarryTakesConveyorsSinkingFloorsRiddenObjectsAndPushes) {
    Scene scene({"........."});
    PlacedObject ridden(nullptr, 0, 200, 0, 240, 8);
    ridden.moveTo(225, 5); // moved (5, 1)
    PlacedObject door(nullptr, 0, 49, 0, 69, 40);
    door.moveTo(55, 20); // 3 into the body from the right
    scene.stage().add(ridden);
    scene.stage().add(door);
    OzrcAdjBase::ContactSet previous;
    previous.contacts[0].conveyorSpeed = 2.0f;
    previous.contacts[0].setObject(&ridden);

    OzrcAdjSweep::Carry input;
    input.position = QorVector3(40, 10, 0);
    input.box = kSmall;
    input.gravitySide = Down;
    input.terrainOn = input.objectsOn = 1;
    input.conveyorScale = 0.5f;
    input.frameTime = 2.0f;
    QorVector3 carried;
    bool inSink = true;
    EXPECT_TRUE(OzrcAdjSweep::carry(input, previous, carried, inSink));
    expectVector(carried, 2, 1, 0); // conveyor off: the ridden object and the push only
    EXPECT_FALSE(inSink);

    input.conveyorOn = 1;
    input.sinkSpeedOn = 1;
    previous.contacts[0].previousSinkSpeed = -0.75f;
    OzrcAdjSweep::carry(input, previous, carried, inSink);
    expectVector(carried, 4, -0.5f, 0);
    EXPECT_TRUE(inSink);
}

} // namespace
