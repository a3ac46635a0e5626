#pragma once
// The contact records of the terrain adjuster: what a body sweep found on each
// side of a body and keeps between frames.
//
// Contacts are indexed by the direction the touched surface faces, never by
// the movement: a body moving Right touches a wall facing Left, so
// ContactSet::contacts[Left] holds it, and contacts[Up] is the floor. Every
// attribute is recorded as a has-bit and a lacks-bit, so a contact that
// touched several cells can answer both "did some cell have it" and "did
// every cell have it".

#include "engine/core/QorObject.h"
#include "engine/math/QorVector.h"
#include "engine/scene/QorObjAdjustLink.h"
#include "game/hit/OzrcCollCheck.h"

#include <cstdint>

class QorObjAdjust;
class QorTween;
class cActWork;

// The terrain adjuster of one work: keeps its body box out of walls, floors,
// ceilings, closed areas, area lines and solid objects, remembers what the
// body touched, and carries it with conveyors, sinking floors and ridden
// objects. preUpdate runs before the owner moves, update after it.
//
// The transform is the owner's: its position channels are the body position,
// a negative scale mirrors the box offsets.
class OzrcAdjBase : public QorObject {
    QOR_DECLARE_DTI(OzrcAdjBase)
    using SPtr = QorTSharedPointer<OzrcAdjBase>;

    // The body box: its centre relative to the body position (already
    // mirrored by the owner's facing) and its size.
    struct Box {
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        int32_t width = 0;
        int32_t height = 0;

        // The box's edge on a side, relative to the position.
        float edge(uint8_t side) const;
        static Box fromRect(float minX, float minY, float maxX, float maxY);
    };

    struct Contact {
        // flags
        static constexpr uint8_t kTerrain = 0x01;
        static constexpr uint8_t kObject = 0x02;
        static constexpr uint8_t kArea = 0x04;
        static constexpr uint8_t kOneWay = 0x08;
        static constexpr uint8_t kNotOneWay = 0x10;
        static constexpr uint8_t kFloorFlag = 0x20;
        static constexpr uint8_t kNoFloorFlag = 0x40;
        static constexpr uint8_t kWallFlag = 0x80;
        // attribute flags
        static constexpr uint8_t kNoWallFlag = 0x01;
        static constexpr uint8_t kBarrier = 0x02;
        static constexpr uint8_t kNoBarrier = 0x04;
        static constexpr uint8_t kSink = 0x08;
        static constexpr uint8_t kNoSink = 0x10;
        static constexpr uint8_t kContactFlag = 0x20;
        static constexpr uint8_t kNoContactFlag = 0x40;

        void clear();
        // Accumulates the code's has- and lacks-bits.
        void classify(uint32_t touched);
        // A touched cell; a floor (facing Up) also gathers conveyor and sinking speeds.
        void addCell(uint8_t facing, uint32_t touched, const QorVector3& at);
        void addObject(uint32_t touched);
        void addArea(uint32_t touched);

        bool hasContact() const { return flags & (kTerrain | kObject | kArea); }
        bool isTerrain() const { return flags & kTerrain; }
        bool isObject() const { return flags & kObject; }
        bool isArea() const { return flags & kArea; }
        bool isAllOneWay() const { return (flags & (kOneWay | kNotOneWay)) == kOneWay; }
        bool isAllFloorFlag() const { return (flags & (kFloorFlag | kNoFloorFlag)) == kFloorFlag; }
        bool isAllWallFlag() const { return (flags & kWallFlag) && !(attributeFlags & kNoWallFlag); }
        bool isAllContactFlag() const {
            return (attributeFlags & (kContactFlag | kNoContactFlag)) == kContactFlag;
        }
        bool isAllSinking() const { return (attributeFlags & (kSink | kNoSink)) == kSink; }
        // Set: every touched code had the floor flag; clear: the wall flag.
        bool hasSurfaceFlag(bool floorFlag) const { return floorFlag ? isAllFloorFlag() : isAllWallFlag(); }

        uint8_t flags = 0;
        uint8_t attributeFlags = 0;
        // conveyorRight + conveyorLeft.
        float conveyorSpeed = 0.0f;
        // The largest speed of the touched right conveyors, the smallest of the left ones.
        float conveyorRight = 0.0f;
        float conveyorLeft = 0.0f;
        float sinkDelay = 0.0f;
        float previousSinkSpeed = 0.0f;
        float sinkSpeed = 0.0f;
        QorVector3 point = unsetContactPoint();
        uint32_t code = 0;
        // Added to the wanted coordinate on this axis, the body stops at the surface.
        float displacement = 0.0f;
        uint8_t found = 0;

        static QorVector3 unsetContactPoint();
    };

    // A contact that may name the object it touched. The pointer is weak: the
    // object clears it when it dies.
    struct ObjContact : Contact {
        ObjContact() = default;
        ObjContact(const ObjContact& other);
        ObjContact& operator=(const ObjContact& other);

        void clear();
        // The fields, and the link re-hooked to the source's object (or emptied).
        static void copy(ObjContact& destination, const ObjContact& source) { destination = source; }
        QorObjAdjust* getObject() const { return link.get(); }
        void setObject(QorObjAdjust* touched) { link.hook(touched); }

        QorObjAdjustLink link;
    };

    // Element 0 the horizontal axis, 1 the vertical; facing 255 where an axis has no contact.
    template <class C> struct Pair {
        void clear() {
            for (C& contact : contacts) contact.clear();
            facing[0] = facing[1] = 255;
        }
        C& get(uint8_t axis) { return contacts[axis & 1]; }
        uint8_t& getFacing(uint8_t axis) { return facing[axis & 1]; }

        C contacts[2];
        uint8_t facing[2] = {255, 255};
    };
    using ContactPair = Pair<Contact>;
    using ObjContactPair = Pair<ObjContact>;

    struct ContactSet {
        // Of the surface facing back at a body that moves toward `side`: all
        // wall flag on the x axis, all floor flag on the y axis.
        bool hasSurfaceFlag(uint8_t side) const;
        bool hasContactFlag(uint8_t side) const;

        // By facing: 0 floor, 1 ceiling, 2 wall left of the body, 3 wall right of it.
        ObjContact contacts[4];
        // What the sweep adds to the position.
        QorVector3 displacement;
    };

    struct Probe {
        QorVector3 point = Contact::unsetContactPoint();
        float displacement = 0.0f;
        uint32_t code = 0;
        uint8_t found = 0;
    };

    // Where a body left the floor it is dropping through.
    struct DropAnchor {
        // A set floor point becomes the anchor; a floor object is hooked
        // instead. Either ends the drop, as does rising.
        void update(const QorVector3& position, const QorVector3& floorPoint, QorObjAdjust* floorObject);
        // False only while dropping, for a point on the one-way floor reached
        // by walking the ground from the anchor point.
        bool allowsFloorAt(const QorVector3& point) const;
        // False only while dropping through this very object.
        bool allowsObject(const QorObjAdjust* object) const;

        QorVector3 anchor = OzrcCollEx::unsetPoint();
        QorVector3 lastPosition = OzrcCollEx::unsetPoint();
        uint8_t dropping = 0;
        QorObjAdjustLink link;
    };

    static void clearContacts(ContactSet& set);

    // A rectangle by its centre and size; a negative size leaves that axis untested.
    struct Rect {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    explicit OzrcAdjBase(cActWork* owner = nullptr, QorTween* transform = nullptr);
    ~OzrcAdjBase() override;

    void setBox(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height);
    // 0: the body falls toward -y; anything else: no gravity.
    void setGravityMode(int32_t mode) { mGravityMode = mode; }
    void addMask(uint32_t bits) { mMask |= bits; }
    uint32_t getMask() const { return mMask; }
    void setPushOut(uint8_t on) { mPushOut = on; }
    void setSlopeWalls(uint8_t on) { mSlopeWalls = on; }
    void setDisabled(uint8_t on) { mDisabled = on; }
    void setTerrainOn(uint8_t on) { mTerrainOn = on; }
    void setObjectsOn(uint8_t on) { mObjectsOn = on; }
    void setAreasOn(uint8_t on) { mAreasOn = on; }
    void setWallFollow(uint8_t on) { mWallFollow = on; }
    void setReach(int32_t reach) { mReach = reach; }
    void setConveyorOn(uint8_t on) { mConveyorOn = on; }
    void setConveyorScale(float scale) { mConveyorScale = scale; }
    void setSinkSpeedOn(uint8_t on) { mSinkSpeedOn = on; }
    void setSinkSpeedScale(float scale) { mSinkSpeedScale = scale; }
    void setKeepLastOpen(uint8_t on) { mKeepLastOpen = on; }
    void setMoveScaleX(float scale) { mMoveScale.x = scale; }
    // The body is in water (kept by its owner's water handling).
    void setInWater(uint8_t on) { mInWater = on; }
    bool isInWater() const { return mInWater != 0; }
    void setSqueezeCheck(uint8_t on) { mSqueezeCheck = on; }
    bool isSqueezeCheck() const { return mSqueezeCheck != 0; }
    // 1 while a blitz dash flies.
    void setPassThroughMode(uint8_t mode) { mPassThroughMode = mode; }
    uint8_t getPassThroughMode() const { return mPassThroughMode; }
    // The all-sides contact flag, set at construction: the sweeps test every
    // contact kind the switches allow. Cleared, they test the first kind,
    // terrain, only (a smoke puff rests on the ground, not on objects).
    void setAllContactKinds(uint8_t on) { mAllContactKinds = on; }
    uint8_t getAllContactKinds() const { return mAllContactKinds; }
    // Drop through the one-way floor under the body at the next update.
    void requestDrop() { mDropRequest = 1; }
    bool hasDropRequest() const { return mDropRequest != 0; }
    bool isSunk() const { return mSunk != 0; }
    bool isInSink() const { return mInSink != 0; }
    float getSinkTimer() const { return mSinkTimer; }
    // Moves the body at the next pre-update, swept like the carry.
    void addPush(const QorVector3& push);

    // The box with its offsets mirrored by the transform's scale.
    Box getBox() const;
    QorVector3 getBodyCentre() const;
    float getBodyCentreX() const { return getBodyCentre().x; }
    float getBodyCentreY() const { return getBodyCentre().y; }
    // The world coordinate of the body's edge on a side; 0 without a transform.
    float getBodyEdge(uint8_t side) const;
    bool isStandingOn(const QorObjAdjust* object) const;
    const ContactSet& getContacts() const { return mContacts; }
    const DropAnchor& getDropAnchor() const { return mDropAnchor; }

    bool overlapsRect(const Rect& rect) const;
    static bool rectsOverlap(const Rect& a, const Rect& b);
    static bool rectsOverlapX(const Rect& a, const Rect& b);
    static bool rectsOverlapY(const Rect& a, const Rect& b);

    // For a new start (construction, a teleport): forgets the motion, the
    // contacts and the drop.
    void resetState();
    // Before the owner moves: the carry and the pending pushes, swept.
    void preUpdate(float frameTime);
    // After the owner moved: the sweep of the frame's motion.
    void update();
    // Moves the body up to `distance` toward `direction` until it touches
    // terrain; where nothing is touched it stays.
    void adjust(uint8_t direction, float distance);
    // A wall just ahead (Right or Left) of the body; with the filter set,
    // barriers, one-way cells and the mask are passed through.
    bool probeTerrain(uint8_t direction, QorVector3& point, QorObjAdjust*& object, bool filter,
                      uint32_t mask);
    // Whether the closed areas above the position end within 120.
    bool checkAreaUp() const;
    bool checkAreaDown(float lowestDistance, float highestY) const;

private:
    QorVector3 getPosition() const;
    void setPosition(const QorVector3& position);
    uint8_t getGravitySide() const { return mGravityMode == 0 ? 1 : 255; }
    bool anySweepOn() const { return mTerrainOn || mObjectsOn || mAreasOn; }
    bool sweep(const QorVector3& groundPoint, const Box& box, uint8_t gravitySide,
               const QorVector3& position);
    bool squeezed() const;
    bool probeWallAt(uint8_t direction, const QorVector3& at, uint32_t mask, QorVector3& point) const;
    float runAdjustCheck(uint8_t direction) const;

    int32_t mGravityMode = 1;
    Box mBox;
    uint8_t mDropRequest = 0;
    uint8_t mPushOut = 0;
    uint8_t mSlopeWalls = 0;
    uint32_t mMask = 0;
    cActWork* mOwner = nullptr;
    QorTween* mTransform = nullptr;
    QorVector3 mPrevious = QorVector3(0.0f);
    ContactSet mContacts;
    uint8_t mDisabled = 0;
    uint8_t mTerrainOn = 0;
    uint8_t mObjectsOn = 0;
    uint8_t mAreasOn = 0;
    uint8_t mWallFollow = 0;
    int32_t mReach = 0;
    uint8_t mConveyorOn = 0;
    float mConveyorScale = 1.0f;
    uint8_t mSinkSpeedOn = 0;
    float mSinkSpeedScale = 1.0f;
    float mSinkTimer = 0.0f;
    DropAnchor mDropAnchor;
    QorVector3 mPendingPush = QorVector3(0.0f);
    QorVector3 mMoveScale = QorVector3(1.0f);
    uint8_t mInSink = 0;
    uint8_t mSunk = 0;
    uint8_t mInWater = 0;
    uint8_t mKeepLastOpen = 0;
    QorVector3 mLastOpen = OzrcCollEx::unsetPoint();
    QorVector3 mLeftoverCarry = QorVector3(0.0f);
    uint8_t mFirstUpdate = 1;
    uint8_t mSqueezeCheck = 0;
    uint8_t mPassThroughMode = 0;
    uint8_t mAllContactKinds = 1;
};
