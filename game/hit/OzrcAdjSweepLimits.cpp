// The object and area sweeps: a body box against the stage's solid objects,
// its area lines and its closed areas.

#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/hit/OzrcAdjSweep.h"
#include "game/hit/OzrcCollEx.h"

#include <cmath>

namespace OzrcAdjSweep {
namespace {

using namespace OzrcCollEx;

// An object push that takes the body back beyond its start by more than this is not met.
constexpr float kObjectTolerance = 0.001f;
// The vertical passes look this far beyond the motion.
constexpr float kObjectLookAhead = 8.0f;

float limitSign(uint8_t direction) {
    return static_cast<float>(getSideSign(direction));
}

float signOf(float value) {
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

QorObjAdjustRoot* objectRing() {
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getAdjustRoot() : nullptr;
}

// The body's rectangle at the position, its positive sides on the body's
// inset edges.
math::Vector3 queryCentre(const QorVector3& position, const Box& box) {
    constexpr float kHalfClearance = kClearance / 2.0f;
    return {position.x + static_cast<float>(box.offsetX) - kHalfClearance,
            position.y + static_cast<float>(box.offsetY) - kHalfClearance, position.z};
}

math::Vector2 querySize(const Box& box) {
    return {static_cast<float>(box.width) - kClearance, static_cast<float>(box.height) - kClearance};
}

// Visits every object of the ring whose push test the body's rectangle,
// moved by `movement` along the axis, passes: visit(object, push).
template <class Visit>
void forEachPush(bool vertical, const cActWork* owner, const QorVector3& position, const Box& box,
                 float movement, uint32_t mask, Visit&& visit) {
    QorObjAdjustRoot* ring = objectRing();
    if (!ring) return;
    const math::Vector3 centre = queryCentre(position, box);
    const math::Vector2 size = querySize(box);
    const QorObjAdjust* after = nullptr;
    for (;;) {
        float push = 0.0f, relative = 0.0f;
        QorObjAdjust* object =
            vertical ? ring->findPushOutY(owner, centre, size, movement, mask, push, relative, after)
                     : ring->findPushOutX(owner, centre, size, movement, mask, push, relative, after);
        if (!object) return;
        visit(*object, push);
        after = object;
    }
}

// An object moving vertically whose overlap with the body on that axis is
// smaller than the horizontal push carries the body instead of walling it.
bool carriesVertically(const QorObjAdjust& object, float bodyY, const Box& box, float push) {
    const float v = signOf(object.getDeltaY());
    if (v == 0.0f) return false;
    const int32_t low = toCellIndex(std::fmin(object.getTop(), object.getBottom()), 1.0f);
    const int32_t high = toCellIndex(std::fmax(object.getTop(), object.getBottom()), 1.0f);
    const int32_t half = (high - low) / 2;
    const float centre = static_cast<float>(low + half);
    const float objectEdge =
        v > 0.0f ? centre + static_cast<float>(half) - kClearance : centre - static_cast<float>(half);
    const float bodyEdge = bodyY + box.edge(v > 0.0f ? Down : Up);
    return (objectEdge - bodyEdge) * v < push;
}

void keepObject(ObjContact& out, QorObjAdjust* object, float displacement) {
    out.clear();
    if (!object) return;
    out.found = 1;
    out.code = object->getKindBits();
    out.displacement = displacement;
    out.point = QorVector3(object->getX(), object->getY(), object->getZ());
    out.addObject(out.code);
    out.setObject(object);
}

void copyFound(ObjContactPair& out, ObjContactPair& found) {
    for (uint8_t axis = 0; axis < 2; ++axis) {
        ObjContact::copy(out.contacts[axis], found.contacts[axis]);
        if (found.contacts[axis].found) out.facing[axis] = found.facing[axis];
    }
}

// Facing byte of an area contact from its push.
uint8_t facingOfPush(float displacement) {
    return displacement > 0.0f ? Right : displacement < 0.0f ? Left : NoDirection;
}

void clearAreaContact(Contact& out) {
    out.clear();
    out.point = QorVector3(0.0f);
}

// The body's leading edge measured from the position itself.
float areaEdge(uint8_t move, float x, const Box& box) {
    const float w = static_cast<float>(box.width);
    return move == Right ? x + (w > 0.0f ? w / 2.0f - kClearance : 0.0f) : x - w / 2.0f;
}

void acceptArea(Contact& out, uint32_t code, float edge, float push, const QorVector3& target) {
    out.addArea(code);
    out.code = code;
    out.point = QorVector3(edge + push, target.y, target.z);
    out.displacement = push;
    out.found = 1;
}

// Unless push-out is set, a push that takes the body back beyond its start is ignored.
bool passesStart(uint8_t move, float push, float dx, uint8_t pushOut) {
    return pushOut || limitSign(move) * (push + dx) >= 0.0f;
}

} // namespace

void moveObjectsHorizontal(const cActWork* owner, const QorVector3& target, const QorVector3& start,
                           const Box& box, uint8_t pushOut, uint32_t mask, ObjContact& out) {
    out.clear();
    const float dx = target.x - start.x;
    if (dx == 0.0f) return;
    const uint8_t move = dx > 0.0f ? Right : Left;
    const uint8_t facing = getOppositeSide(move);
    const float lead = limitSign(move) * kClearance;
    QorObjAdjust* kept = nullptr;
    float keptPush = 0.0f;
    forEachPush(false, owner, start, box, dx + lead, mask | getOneWayMask(),
                [&](QorObjAdjust& object, float push) {
                    const float d = push + lead;
                    if (kept && d * limitSign(facing) < keptPush * limitSign(facing)) return;
                    if (carriesVertically(object, target.y, box, d * limitSign(facing))) return;
                    if (!pushOut && (target.x + d - start.x) * limitSign(facing) > kObjectTolerance) return;
                    kept = &object;
                    keptPush = d;
                });
    keepObject(out, kept, keptPush);
}

void moveObjectsVertical(const cActWork* owner, const QorVector3& target, const QorVector3& start,
                         const Box& box, uint8_t pushOut, uint32_t mask, const DropAnchor* anchor,
                         ObjContact& out, uint8_t defaultDirection) {
    out.clear();
    const float dy = target.y - start.y;
    const uint8_t move = dy < 0.0f ? uint8_t(Down) : dy > 0.0f ? uint8_t(Up) : defaultDirection;
    if (move > 3) return;
    const uint8_t facing = getOppositeSide(move);
    if (move == Up) mask |= getOneWayMask();
    const float lead = kObjectLookAhead * limitSign(move);
    QorObjAdjust* kept = nullptr;
    float keptPush = 0.0f;
    forEachPush(true, owner, start, box, dy + lead, mask, [&](QorObjAdjust& object, float push) {
        if (anchor && !anchor->allowsObject(&object)) return;
        const float d = push + lead;
        // The first candidate stands as it is: met within the look-ahead it
        // needs a push along the motion (an early floor or ceiling).
        if (kept && d * limitSign(facing) < keptPush * limitSign(facing)) return;
        const bool solid = !Code::hasOneWay(object.getKindBits());
        if (!(pushOut && solid) && (target.y + d - start.y) * limitSign(facing) > kObjectTolerance) return;
        kept = &object;
        keptPush = d;
    });
    keepObject(out, kept, keptPush);
}

void sweepObjects(const cActWork* owner, const QorVector3& target, const QorVector3& start, const Box& box,
                  uint8_t pushOut, uint32_t mask, const DropAnchor* anchor, ObjContactPair& out) {
    out.clear();
    ObjContactPair found;
    const float dx = target.x - start.x;
    if (dx != 0.0f) found.facing[0] = dx > 0.0f ? Left : Right;
    moveObjectsHorizontal(owner, target, start, box, pushOut, mask, found.contacts[0]);

    const float x1 = target.x + found.contacts[0].displacement;
    const float dy = target.y - start.y;
    found.facing[1] = dy > 0.0f ? Down : Up;
    const QorVector3 from(x1, start.y, start.z), to(x1, target.y, target.z);
    moveObjectsVertical(owner, to, from, box, pushOut, mask, anchor, found.contacts[1],
                        getOppositeSide(found.facing[1]));
    if (!found.contacts[1].found) {
        // A body at rest also looks the other way: an object above it.
        found.facing[1] = getOppositeSide(found.facing[1]);
        moveObjectsVertical(owner, to, from, box, pushOut, mask, anchor, found.contacts[1],
                            getOppositeSide(found.facing[1]));
    }
    copyFound(out, found);
}

void overlapObjectsHorizontal(const cActWork* owner, const QorVector3& position, const Box& box,
                              const QorObjAdjust* standingOn, ObjContact& out) {
    out.clear();
    QorObjAdjust* kept = nullptr;
    float keptPush = 0.0f;
    forEachPush(false, owner, position, box, 0.0f, getOneWayMask(), [&](QorObjAdjust& object, float push) {
        if (&object == standingOn) return;
        if (std::fabs(push) < std::fabs(keptPush)) return;
        if (carriesVertically(object, position.y, box, std::fabs(push))) return;
        kept = &object;
        keptPush = push;
    });
    keepObject(out, kept, keptPush);
}

void overlapObjectsVertical(const cActWork* owner, const QorVector3& position, const Box& box,
                            const DropAnchor* anchor, const QorObjAdjust* standingOn, ObjContact& out) {
    out.clear();
    QorObjAdjust* kept = nullptr;
    float keptPush = 0.0f;
    forEachPush(true, owner, position, box, 0.0f, 0, [&](QorObjAdjust& object, float push) {
        if (&object == standingOn || (anchor && !anchor->allowsObject(&object))) return;
        if (std::fabs(push) < std::fabs(keptPush)) return;
        kept = &object;
        keptPush = push;
    });
    keepObject(out, kept, keptPush);
}

void pushOutOfObjects(const cActWork* owner, const QorVector3& position, const Box& box,
                      const DropAnchor* anchor, const QorObjAdjust* standingOn, ObjContactPair& out) {
    out.clear();
    ObjContactPair found;
    overlapObjectsHorizontal(owner, position, box, standingOn, found.contacts[0]);
    overlapObjectsVertical(owner, position, box, anchor, standingOn, found.contacts[1]);
    ObjContact& across = found.contacts[0];
    ObjContact& upright = found.contacts[1];
    if (across.found && upright.found) {
        // The shorter way out wins; a tie goes vertical.
        if (std::fabs(across.displacement) < std::fabs(upright.displacement))
            upright.clear();
        else
            across.clear();
    }
    // Each surface faces the way it pushes.
    found.facing[0] = across.displacement > 0.0f ? Right : Left;
    found.facing[1] = upright.displacement > 0.0f ? Up : Down;
    copyFound(out, found);
}

void touchAreaLine(uint32_t line, const QorVector3& target, const QorVector3& start, const Box& box,
                   uint8_t pushOut, Contact& out) {
    clearAreaContact(out);
    const float dx = target.x - start.x;
    if (dx == 0.0f) return;
    const uint8_t move = dx > 0.0f ? Right : Left;
    const uint8_t facing = getOppositeSide(move);
    uint32_t code = 0;
    if (!getLineMask(line, code)) return;
    const OzrcCollAreaLine::CtrlBlock* block = getAreaLineBlock(line);
    float bound = 0.0f;
    if (!block || !block->get(move, bound)) return;
    const float edge = areaEdge(move, target.x, box);
    const float push = bound + (move == Right ? -kClearance : 0.0f) - edge;
    if (!(push * limitSign(facing) > 0.0f) || !passesStart(move, push, dx, pushOut)) return;
    acceptArea(out, code, edge, push, target);
}

void sweepAreaLine(uint32_t line, const QorVector3& target, const QorVector3& start, const Box& box,
                   uint8_t pushOut, ContactPair& out) {
    out.clear();
    touchAreaLine(line, target, start, box, pushOut, out.contacts[0]);
    out.facing[0] = facingOfPush(out.contacts[0].displacement);
}

void touchClosedArea(const QorVector3& target, const QorVector3& start, const Box& box, uint8_t pushOut,
                     Contact& out, const QorVector3& lastOpen) {
    clearAreaContact(out);
    const float dx = target.x - start.x;
    if (dx == 0.0f) return;
    const uint8_t move = dx > 0.0f ? Right : Left;
    const uint8_t facing = getOppositeSide(move);
    const float edge = areaEdge(move, target.x, box);
    float push = 0.0f;
    if (!pushOutOfClosedAreas(facing, QorVector3(edge, target.y, target.z), 0, 0, push)) {
        // Jumped over a closed area since the body was last in the open?
        if (lastOpen.x == kUnsetCoordinate || lastOpen.y == kUnsetCoordinate) return;
        float stop = 0.0f;
        if (!searchClosedArea(move, lastOpen, 0, 0, stop, std::fabs(edge - lastOpen.x))) return;
        if (!((stop - edge) * limitSign(facing) > 0.0f)) return;
        push = stop - edge;
    }
    if (!passesStart(move, push, dx, pushOut)) return;
    acceptArea(out, getAreaMaskOrZero(0), edge, push, target);
}

void sweepClosedArea(const QorVector3& target, const QorVector3& start, const Box& box, uint8_t pushOut,
                     ContactPair& out, const QorVector3& lastOpen) {
    out.clear();
    touchClosedArea(target, start, box, pushOut, out.contacts[0], lastOpen);
    out.facing[0] = facingOfPush(out.contacts[0].displacement);
}

void sweepAreas(const QorVector3& target, const QorVector3& start, const Box& box, uint8_t pushOut,
                ContactPair& out, const QorVector3& lastOpen) {
    out.clear();
    ContactPair best;
    float bestPush = -1.0f;
    const QorVector3 along(target.x, start.y, start.z);
    auto take = [&](const ContactPair& pair) {
        const uint8_t facing = pair.facing[0];
        if (facing == NoDirection) return;
        const float push = limitSign(facing) * pair.contacts[0].displacement;
        if (!(push > bestPush)) return;
        best.contacts[0] = pair.contacts[0];
        best.facing[0] = facing;
        bestPush = push;
    };
    ContactPair one;
    for (uint32_t line = 0; line < getAreaLineCount(); ++line) {
        sweepAreaLine(line, along, start, box, pushOut, one);
        take(one);
    }
    sweepClosedArea(along, start, box, pushOut, one, lastOpen);
    take(one);
    out = best;
}

} // namespace OzrcAdjSweep
