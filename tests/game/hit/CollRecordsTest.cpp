#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcCollCheck.h"
#include "game/hit/OzrcCollEx.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

namespace {

using namespace testchips;
using Contact = OzrcAdjBase::Contact;

constexpr float kRecordsClear = 1.0f / 256.0f;
constexpr float kUnset = OzrcCollEx::kUnsetCoordinate;
constexpr uint32_t kFloorFlag = 0x00800000u;
constexpr uint32_t kWallFlag = 0x00400000u;
constexpr uint32_t kBarrier = 0x10000000u;
constexpr uint32_t kContactFlag = 0x00080000u;

// Floors of every kind in a row: conveyors left and right, sinking, plain.
class CollisionRecords : public ::testing::Test {
protected:
    CollisionRecords() : mMap(new TestChipMap({"....", "<>s#"}, {"."})), mStage(mMap.get()) {}

    static QorVector3 onFloor(int column) { return QorVector3(column * 16.0f + 8.0f, 16.0f, 0.0f); }

    QorTSharedPointer<TestChipMap> mMap;
    TestCollisionStage mStage;
};

bool isUnset(const QorVector3& point) {
    return point.x == kUnset && point.y == kUnset && point.z == kUnset;
}

TEST(CollisionRecordsBox, EdgesOfTheBodyBox) {
    const OzrcAdjBase::Box box{0, 0, 10, 16};
    EXPECT_EQ(box.edge(OzrcCollEx::Up), 7.99609375f);
    EXPECT_EQ(box.edge(OzrcCollEx::Down), -8.0f);
    EXPECT_EQ(box.edge(OzrcCollEx::Right), 5.0f - kRecordsClear);
    EXPECT_EQ(box.edge(OzrcCollEx::Left), -5.0f);

    struct Case {
        float minX, minY, maxX, maxY;
        int32_t offsetX, offsetY, width, height;
    };
    for (const Case& c : {Case{10, 20, 30, 36, 20, 28, 20, 16}, Case{-15, 0, 0, 10, -8, 5, 15, 10},
                          Case{0.5f, 0, 7.9f, 3, 3, 1, 7, 3}}) {
        SCOPED_TRACE(c.minX);
        const OzrcAdjBase::Box b = OzrcAdjBase::Box::fromRect(c.minX, c.minY, c.maxX, c.maxY);
        EXPECT_EQ(b.offsetX, c.offsetX);
        EXPECT_EQ(b.offsetY, c.offsetY);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
    }
}

TEST_F(CollisionRecords, ClassifyingKeepsAHasAndALacksBitPerAttribute) {
    struct Case {
        const char* name;
        uint32_t code;
        uint8_t flags, attributeFlags;
    };
    const Case cases[] = {
        {"no attribute", 0x10, 0x10 | 0x40, 0x01 | 0x04 | 0x40},
        {"all attributes", kOneWay | kFloorFlag | kWallFlag | kBarrier | kContactFlag | 0x10,
         0x08 | 0x20 | 0x80, 0x02 | 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contact contact;
        contact.classify(c.code);
        EXPECT_EQ(contact.flags, c.flags);
        EXPECT_EQ(contact.attributeFlags, c.attributeFlags);
        EXPECT_FALSE(contact.hasContact());
    }

    Contact all;
    all.addObject(kOneWay | kFloorFlag | kWallFlag | kContactFlag);
    EXPECT_TRUE(all.isObject());
    EXPECT_TRUE(all.isAllOneWay());
    EXPECT_TRUE(all.hasSurfaceFlag(true));
    EXPECT_TRUE(all.hasSurfaceFlag(false));
    EXPECT_TRUE(all.isAllContactFlag());
    // One plain code among them: some had each attribute, not every one.
    all.addArea(0x10);
    EXPECT_TRUE(all.isArea());
    EXPECT_EQ(all.flags & (Contact::kOneWay | Contact::kNotOneWay), Contact::kOneWay | Contact::kNotOneWay);
    EXPECT_FALSE(all.isAllOneWay());
    EXPECT_FALSE(all.isAllFloorFlag());
    EXPECT_FALSE(all.isAllWallFlag());
    EXPECT_FALSE(all.isAllContactFlag());
}

TEST_F(CollisionRecords, FloorCellsGatherConveyorAndSinkSpeeds) {
    Contact floor;
    floor.addCell(OzrcCollEx::Up, kConveyorLeft | 0x10, onFloor(0));
    floor.addCell(OzrcCollEx::Up, kConveyorRight | 0x10, onFloor(1));
    EXPECT_TRUE(floor.isTerrain());
    EXPECT_EQ(floor.conveyorLeft, -2.0f);
    EXPECT_EQ(floor.conveyorRight, 2.0f);
    EXPECT_EQ(floor.conveyorSpeed, 0.0f);
    EXPECT_FALSE(floor.isAllSinking());

    Contact sinking;
    sinking.addCell(OzrcCollEx::Up, kSink | 0x10, onFloor(2));
    EXPECT_TRUE(sinking.isAllSinking());
    EXPECT_EQ(sinking.sinkDelay, 6.0f);
    EXPECT_EQ(sinking.sinkSpeed, -0.75f);
    EXPECT_EQ(sinking.previousSinkSpeed, -0.75f);
    // A plain floor cell beside it: not every floor cell sinks any more.
    sinking.addCell(OzrcCollEx::Up, 0x10, onFloor(3));
    EXPECT_EQ(sinking.sinkDelay, 0.0f);
    EXPECT_EQ(sinking.sinkSpeed, 0.0f);
    EXPECT_EQ(sinking.previousSinkSpeed, 0.0f);
}

TEST_F(CollisionRecords, WallAndCeilingCellsLeaveTheSpeedsAlone) {
    for (uint8_t facing : {OzrcCollEx::Down, OzrcCollEx::Right, OzrcCollEx::Left}) {
        SCOPED_TRACE(int(facing));
        Contact contact;
        contact.conveyorRight = 1.0f;
        contact.sinkSpeed = -0.5f;
        contact.addCell(facing, kConveyorRight | kSink | 0x10, onFloor(1));
        EXPECT_TRUE(contact.isTerrain());
        EXPECT_EQ(contact.conveyorRight, 1.0f);
        EXPECT_EQ(contact.conveyorSpeed, 0.0f);
        EXPECT_EQ(contact.sinkSpeed, -0.5f);
        EXPECT_EQ(contact.attributeFlags & (Contact::kSink | Contact::kNoSink), 0);
    }
}

TEST_F(CollisionRecords, ClearedRecordsStartUnset) {
    Contact contact;
    contact.addCell(OzrcCollEx::Up, kConveyorRight | 0x10, onFloor(1));
    contact.point = QorVector3(1.0f, 2.0f, 3.0f);
    contact.code = 5;
    contact.found = 1;
    contact.clear();
    EXPECT_EQ(contact.flags, 0);
    EXPECT_EQ(contact.attributeFlags, 0);
    EXPECT_EQ(contact.found, 0);
    EXPECT_EQ(contact.code, 0u);
    EXPECT_EQ(contact.conveyorSpeed, 0.0f);
    EXPECT_EQ(contact.conveyorRight, 0.0f);
    EXPECT_TRUE(isUnset(contact.point));

    OzrcAdjBase::ContactPair pair;
    pair.facing[1] = OzrcCollEx::Up;
    pair.get(1).found = 1;
    pair.clear();
    EXPECT_EQ(pair.getFacing(0), 255);
    EXPECT_EQ(pair.getFacing(1), 255);
    EXPECT_EQ(pair.get(1).found, 0);

    OzrcAdjBase::Probe probe;
    EXPECT_TRUE(isUnset(probe.point));
}

TEST_F(CollisionRecords, ObjectContactsFollowTheObjectTheyName) {
    TestObject lift(nullptr, 0, 0, 0, 10, 10);
    OzrcAdjBase::ObjContact source;
    source.setObject(&lift);
    source.code = 7;
    OzrcAdjBase::ObjContact copy(source);
    EXPECT_EQ(copy.getObject(), &lift);
    EXPECT_EQ(copy.code, 7u);

    // Copying a contact without an object unhooks the target.
    OzrcAdjBase::ObjContact empty;
    copy = empty;
    EXPECT_EQ(copy.getObject(), nullptr);
    EXPECT_TRUE(copy.link.isAlone());
    EXPECT_EQ(copy.code, 0u);
    source.clear();
    EXPECT_FALSE(lift.hasContactLinks());

    // A dying object clears every contact that names it.
    OzrcAdjBase::ContactSet set;
    {
        TestObject platform(nullptr, 0, 0, 0, 10, 10);
        set.contacts[OzrcCollEx::Up].setObject(&platform);
        set.contacts[OzrcCollEx::Left].setObject(&platform);
        EXPECT_TRUE(platform.hasContactLinks());
    }
    EXPECT_EQ(set.contacts[OzrcCollEx::Up].getObject(), nullptr);
    EXPECT_EQ(set.contacts[OzrcCollEx::Left].getObject(), nullptr);
}

TEST_F(CollisionRecords, ContactSetAnswersForTheSurfaceFacingBack) {
    OzrcAdjBase::ContactSet set;
    set.contacts[OzrcCollEx::Up].addCell(OzrcCollEx::Up, kFloorFlag | kContactFlag | 0x10, onFloor(3));
    set.contacts[OzrcCollEx::Left].addCell(OzrcCollEx::Left, kWallFlag | 0x10, onFloor(3));
    set.contacts[OzrcCollEx::Right].addCell(OzrcCollEx::Right, kFloorFlag | 0x10, onFloor(3));
    // Moving down meets the floor (facing up); moving right the wall facing left.
    EXPECT_TRUE(set.hasSurfaceFlag(OzrcCollEx::Down));
    EXPECT_TRUE(set.hasContactFlag(OzrcCollEx::Down));
    EXPECT_TRUE(set.hasSurfaceFlag(OzrcCollEx::Right));
    EXPECT_FALSE(set.hasContactFlag(OzrcCollEx::Right));
    // A wall reads the wall flag only.
    EXPECT_FALSE(set.hasSurfaceFlag(OzrcCollEx::Left));
    EXPECT_FALSE(set.hasSurfaceFlag(OzrcCollEx::Up));

    TestObject lift(nullptr, 0, 0, 0, 10, 10);
    set.contacts[OzrcCollEx::Up].setObject(&lift);
    set.displacement = QorVector3(1.0f, 2.0f, 3.0f);
    OzrcAdjBase::clearContacts(set);
    for (const OzrcAdjBase::ObjContact& contact : set.contacts) {
        EXPECT_EQ(contact.flags, 0);
        EXPECT_EQ(contact.getObject(), nullptr);
        EXPECT_TRUE(isUnset(contact.point));
    }
    EXPECT_EQ(set.displacement.y, 0.0f);
    EXPECT_FALSE(lift.hasContactLinks());
}

TEST_F(CollisionRecords, DropAnchorFollowsTheFloorLeftBehind) {
    TestObject lift(nullptr, 0, 0, 0, 10, 10);
    OzrcAdjBase::DropAnchor anchor;
    const QorVector3 none = OzrcCollEx::unsetPoint();
    anchor.update(QorVector3(0.0f, 50.0f, 0.0f), none, &lift);
    EXPECT_EQ(anchor.link.get(), &lift);
    EXPECT_EQ(anchor.anchor.x, kUnset);

    anchor.dropping = 1;
    EXPECT_FALSE(anchor.allowsObject(&lift));
    EXPECT_TRUE(anchor.allowsObject(nullptr));
    // Falling without a floor keeps the drop; rising ends it.
    anchor.update(QorVector3(0.0f, 40.0f, 0.0f), none, nullptr);
    EXPECT_EQ(anchor.dropping, 1);
    anchor.update(QorVector3(0.0f, 41.0f, 0.0f), none, nullptr);
    EXPECT_EQ(anchor.dropping, 0);
    EXPECT_TRUE(anchor.allowsObject(&lift));

    // A floor point replaces the object and ends the drop.
    anchor.dropping = 1;
    anchor.update(QorVector3(0.0f, 30.0f, 0.0f), QorVector3(4.0f, 32.0f, 0.0f), nullptr);
    EXPECT_EQ(anchor.dropping, 0);
    EXPECT_EQ(anchor.anchor.x, 4.0f);
    EXPECT_EQ(anchor.link.get(), nullptr);
    EXPECT_FALSE(lift.hasContactLinks());
    EXPECT_EQ(anchor.lastPosition.y, 30.0f);
}

TEST_F(CollisionRecords, CheckResultSettersFillOneKindOfHit) {
    OzrcCollEx::Check::Adjust::Result result;
    EXPECT_EQ(result.point.x, kUnset);
    const QorVector3 at(1.0f, 2.0f, 3.0f);
    result.setAreaHit(at, 0x10000010u, 1, 2, -4.0f);
    EXPECT_EQ(result.kinds, OzrcCollEx::Check::kKindArea);
    EXPECT_EQ(result.closedAreaBits, 1u);
    EXPECT_EQ(result.areaLineBits, 2u);
    EXPECT_EQ(result.distance, -4.0f);

    TestObject lift(nullptr, 0x22, 0, 0, 10, 10);
    EXPECT_TRUE(result.setObjectHit(at, &lift, 3.0f));
    EXPECT_EQ(result.code, 0x22u);
    EXPECT_EQ(result.object, &lift);
    EXPECT_EQ(result.kinds, OzrcCollEx::Check::kKindObject);
    EXPECT_EQ(result.areaLineBits, 0u);

    // Without an object the result starts over at the point.
    EXPECT_FALSE(result.setObjectHit(QorVector3(5.0f, 6.0f, 7.0f), nullptr, 9.0f));
    EXPECT_EQ(result.hit, 0);
    EXPECT_EQ(result.object, nullptr);
    EXPECT_EQ(result.distance, 0.0f);
    EXPECT_EQ(result.point.x, 5.0f);

    result.setTerrainHit(at, 0x10);
    EXPECT_EQ(result.hit, 1);
    EXPECT_EQ(result.kinds, OzrcCollEx::Check::kKindTerrain);
    result.init(at);
    EXPECT_EQ(result.hit, 0);
    EXPECT_EQ(result.code, 0u);
    EXPECT_EQ(result.kinds, 0u);
}

} // namespace
