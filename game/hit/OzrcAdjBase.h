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

#include "engine/math/QorVector.h"
#include "engine/runtime/scene/QorObjAdjustLink.h"
#include "game/hit/OzrcCollCheck.h"

#include <cstdint>

class QorObjAdjust;

class OzrcAdjBase {
public:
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
};
