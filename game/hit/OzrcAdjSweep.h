#pragma once
// Sweeping a body box from where it was (start) to where its motion wants it
// (target) through the map's chips, the solid objects and the area limits.
// Each sweep answers per axis the surface met and the correction to add to the
// target on that axis (element 0 horizontal, element 1 vertical), with the
// facing byte of the surface. Horizontal goes first; the vertical pass starts
// from the corrected x.
//
// The sweeps keep no state and allocate nothing. A move is not cut into steps:
// the leading edge is sampled at the target only (at every cell along it), and
// the map's offset queries say how far back the surface lies. So a body whose
// leading edge lands beyond a thin wall passes it.
//
// Example: a 32 by 32 body standing at x = 100 walks right by 7 into a wall
// whose face is at x = 120:
//   OzrcAdjSweep::Request r;
//   r.start = QorVector3(100, 32, 0); r.target = QorVector3(107, 32, 0);
//   r.box = {0, 16, 32, 32};
//   OzrcAdjBase::ContactPair out;
//   OzrcAdjSweep::sweepTerrain(r, out);
//   // out.facing[0] == Left and out.contacts[0].displacement == -3: at
//   // x = 104 the body's right edge is 120 - 1/256, the last x before the wall.

#include "engine/math/QorVector.h"
#include "game/hit/OzrcAdjBase.h"

#include <cstdint>

class cActWork;

namespace OzrcAdjSweep {

using Box = OzrcAdjBase::Box;
using Contact = OzrcAdjBase::Contact;
using ContactPair = OzrcAdjBase::ContactPair;
using ObjContact = OzrcAdjBase::ObjContact;
using ObjContactPair = OzrcAdjBase::ObjContactPair;
using DropAnchor = OzrcAdjBase::DropAnchor;
using Probe = OzrcAdjBase::Probe;

// The inputs of a terrain sweep.
struct Request {
    QorVector3 target;
    QorVector3 start;
    // The floor point of the previous frame; x unset when there was none.
    QorVector3 groundPoint = OzrcCollEx::unsetPoint();
    Box box;
    // Down for a body that falls, none (255) for bodies without gravity.
    uint8_t gravitySide = 255;
    // 0: surfaces already behind the start are ignored, the body walks out of them.
    uint8_t pushOut = 0;
    uint32_t mask = 0;
    // Also look for a wall by walking the ground ahead, `reach` further.
    uint8_t wallFollow = 0;
    int32_t reach = 0;
    // Climbable slopes stop the body like walls.
    uint8_t slopeWalls = 0;
    // Null: nothing is being dropped through.
    const DropAnchor* anchor = nullptr;
    // Sinking cells are passed through, and standing inside them is a floor.
    uint8_t inSink = 0;
};

// Terrain.
void sweepTerrain(const Request& request, ContactPair& out);
// From request.start to (request.target.x, request.start.y).
void moveHorizontal(const Request& request, Contact& wall, Contact& slope);
// From request.start to request.target along y; without vertical motion the
// default direction is probed.
void moveVertical(const Request& request, uint8_t defaultDirection, Contact& out);
// The surface facing `facing` that the point lies in, unless it lies behind
// the reference by more than 1/128 (not tested when skipReference is set) or
// is the one-way floor the anchor drops through.
Probe probeContact(const QorVector3& point, const QorVector3& reference, uint8_t facing, bool skipReference,
                   uint32_t mask, const DropAnchor* anchor);

// Solid objects of the stage ring; the owner's own are skipped.
void sweepObjects(const cActWork* owner, const QorVector3& target, const QorVector3& start, const Box& box,
                  uint8_t pushOut, uint32_t mask, const DropAnchor* anchor, ObjContactPair& out);
void moveObjectsHorizontal(const cActWork* owner, const QorVector3& target, const QorVector3& start,
                           const Box& box, uint8_t pushOut, uint32_t mask, ObjContact& out);
void moveObjectsVertical(const cActWork* owner, const QorVector3& target, const QorVector3& start,
                         const Box& box, uint8_t pushOut, uint32_t mask, const DropAnchor* anchor,
                         ObjContact& out, uint8_t defaultDirection);
// For objects that moved into a body standing still: each pushes the body the
// way it moved itself; the smaller of the two axes' pushes wins.
void pushOutOfObjects(const cActWork* owner, const QorVector3& position, const Box& box,
                      const DropAnchor* anchor, const QorObjAdjust* standingOn, ObjContactPair& out);
void overlapObjectsHorizontal(const cActWork* owner, const QorVector3& position, const Box& box,
                              const QorObjAdjust* standingOn, ObjContact& out);
void overlapObjectsVertical(const cActWork* owner, const QorVector3& position, const Box& box,
                            const DropAnchor* anchor, const QorObjAdjust* standingOn, ObjContact& out);

// Area lines and closed areas stop horizontal motion only. lastOpen is the
// last position whose area was open (x or y unset when none is known).
void sweepAreas(const QorVector3& target, const QorVector3& start, const Box& box, uint8_t pushOut,
                ContactPair& out, const QorVector3& lastOpen);
void touchAreaLine(uint32_t line, const QorVector3& target, const QorVector3& start, const Box& box,
                   uint8_t pushOut, Contact& out);
void sweepAreaLine(uint32_t line, const QorVector3& target, const QorVector3& start, const Box& box,
                   uint8_t pushOut, ContactPair& out);
void touchClosedArea(const QorVector3& target, const QorVector3& start, const Box& box, uint8_t pushOut,
                     Contact& out, const QorVector3& lastOpen);
void sweepClosedArea(const QorVector3& target, const QorVector3& start, const Box& box, uint8_t pushOut,
                     ContactPair& out, const QorVector3& lastOpen);

// The inputs of a whole-body sweep, supplied by the adjuster from its state.
struct Body {
    const cActWork* owner = nullptr;
    // Where this frame's motion and carry want the body.
    QorVector3 position;
    QorVector3 previous;
    QorVector3 groundPoint = OzrcCollEx::unsetPoint();
    Box box;
    uint8_t gravitySide = 255;
    uint32_t mask = 0;
    uint8_t pushOut = 0;
    uint8_t terrainOn = 0;
    uint8_t objectsOn = 0;
    uint8_t areasOn = 0;
    uint8_t wallFollow = 0;
    int32_t reach = 0;
    uint8_t slopeWalls = 0;
    const DropAnchor* anchor = nullptr;
    uint8_t inSink = 0;
    QorVector3 lastOpen = OzrcCollEx::unsetPoint();
};

// Areas, terrain and objects in that order; per axis the largest push wins
// (ties: objects, then terrain, then areas). A body whose vertical object push
// is stopped by terrain or an area line is squeezed out sideways. True when
// any contact moved the body or an object touched it vertically.
bool sweepBody(const Body& body, OzrcAdjBase::ContactSet& out);

// The inputs of a carry: how the ground stood on moves the body before its sweep.
struct Carry {
    const cActWork* owner = nullptr;
    QorVector3 position;
    Box box;
    uint8_t gravitySide = 255;
    uint32_t mask = 0;
    uint8_t terrainOn = 0;
    uint8_t objectsOn = 0;
    uint8_t conveyorOn = 0;
    float conveyorScale = 1.0f;
    uint8_t sinkSpeedOn = 0;
    float sinkSpeedScale = 1.0f;
    const DropAnchor* anchor = nullptr;
    float frameTime = 1.0f;
};

// Conveyors, sinking floors, ridden objects and objects that moved into the
// body; `previous` is the contact set of the last frame. True when the carry is not zero.
bool carry(const Carry& input, const OzrcAdjBase::ContactSet& previous, QorVector3& carried, bool& inSink);

// Moves the body up to `distance` toward `direction` in cell steps until it
// touches terrain; true when it did (the set then holds the contact and the
// displacement from the position).
bool sweepBodyToward(const Request& request, uint8_t direction, uint8_t terrainOn,
                     OzrcAdjBase::ContactSet& out, float distance);

} // namespace OzrcAdjSweep
