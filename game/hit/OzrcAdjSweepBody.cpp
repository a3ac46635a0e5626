// The whole-body sweep: areas, terrain and objects combined into the
// adjuster's contact set, and the carry and stepped sweep around it.

#include "engine/scene/QorObjAdjust.h"
#include "game/hit/OzrcAdjSweep.h"
#include "game/hit/OzrcCollEx.h"

#include <cmath>

namespace OzrcAdjSweep {
namespace {

using namespace OzrcCollEx;

enum class Source : uint8_t { None, Object, Terrain, Area };

bool touched(const Contact& contact) {
    return contact.flags & (Contact::kTerrain | Contact::kObject | Contact::kArea);
}

float& axisOf(QorVector3& point, int axis) {
    return axis == 0 ? point.x : point.y;
}

Request terrainRequest(const Body& body, const QorVector3& from, const QorVector3& to) {
    Request r;
    r.start = from;
    r.target = to;
    r.groundPoint = body.groundPoint;
    r.box = body.box;
    r.gravitySide = body.gravitySide;
    r.pushOut = body.pushOut;
    r.mask = body.mask;
    r.wallFollow = body.wallFollow;
    r.reach = body.reach;
    r.slopeWalls = body.slopeWalls;
    r.anchor = body.anchor;
    r.inSink = body.inSink;
    return r;
}

// A plain contact (terrain or area) into the set's slot: no object.
void putPlain(ObjContact& slot, const Contact& contact) {
    slot.clear();
    static_cast<Contact&>(slot) = contact;
}

} // namespace

bool sweepBody(const Body& body, OzrcAdjBase::ContactSet& out) {
    OzrcAdjBase::clearContacts(out);
    ContactPair areas, terrain;
    ObjContactPair objects;
    areas.clear();
    terrain.clear();
    objects.clear();
    QorVector3 p = body.position;
    bool answer = false;

    if (body.areasOn) {
        sweepAreas(p, body.previous, body.box, 0, areas, body.lastOpen);
        for (int i = 0; i < 2; ++i) {
            if (!touched(areas.contacts[i])) continue;
            axisOf(p, i) += areas.contacts[i].displacement;
            answer = true;
        }
    }
    if (body.terrainOn) {
        sweepTerrain(terrainRequest(body, body.previous, p), terrain);
        for (int i = 0; i < 2; ++i)
            if (touched(terrain.contacts[i])) {
                axisOf(p, i) += terrain.contacts[i].displacement;
                answer = true;
            }
    }
    if (body.objectsOn) {
        sweepObjects(body.owner, p, body.previous, body.box, body.pushOut, body.mask, body.anchor, objects);
        if (touched(objects.contacts[0])) {
            p.x += objects.contacts[0].displacement;
            answer = true;
            if (body.terrainOn && !touched(terrain.contacts[0])) {
                if (!touched(objects.contacts[1]) && touched(terrain.contacts[1]))
                    p.y -= terrain.contacts[1].displacement;
                sweepTerrain(terrainRequest(body, body.previous, p), terrain);
            }
        }
        if (touched(objects.contacts[1])) answer = true;
    }

    Source choice[2] = {Source::None, Source::None};
    float chosen[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        if (objects.facing[i] != 255) {
            choice[i] = Source::Object;
            chosen[i] = objects.contacts[i].displacement;
        }
        if (terrain.facing[i] != 255 &&
            (choice[i] == Source::None ||
             std::fabs(terrain.contacts[i].displacement) > std::fabs(chosen[i]))) {
            choice[i] = Source::Terrain;
            chosen[i] = terrain.contacts[i].displacement;
        }
        if (areas.facing[i] != 255 &&
            (choice[i] == Source::None || std::fabs(areas.contacts[i].displacement) > std::fabs(chosen[i]))) {
            choice[i] = Source::Area;
            chosen[i] = areas.contacts[i].displacement;
        }
    }

    // An object's push that terrain or an area line stops on its own.
    QorObjAdjust* stoppedBy[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const float d = objects.contacts[i].displacement;
        if (choice[i] != Source::Object || d == 0.0f) continue;
        const QorVector3& prev = body.previous;
        QorVector3 from, to;
        if (i == 0) {
            from = QorVector3(prev.x, prev.y + chosen[1], prev.z);
            to = QorVector3(prev.x + d, from.y, prev.z);
        } else {
            from = QorVector3(prev.x + chosen[0], prev.y, prev.z);
            to = QorVector3(from.x, prev.y + d, prev.z);
        }
        if (body.areasOn) {
            ContactPair again;
            sweepAreas(to, from, body.box, 0, again, body.lastOpen);
            if (touched(again.contacts[i])) {
                areas = again;
                choice[i] = Source::Area;
                stoppedBy[i] = objects.contacts[i].getObject();
            }
        }
        if (body.terrainOn) {
            ContactPair again;
            sweepTerrain(terrainRequest(body, from, to), again);
            if (touched(again.contacts[i])) {
                terrain = again;
                choice[i] = Source::Terrain;
                stoppedBy[i] = objects.contacts[i].getObject();
            }
        }
    }

    float displacement[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        uint8_t facing = 255;
        switch (choice[i]) {
        case Source::Object:
            facing = objects.facing[i];
            if (facing < 4) ObjContact::copy(out.contacts[facing], objects.contacts[i]);
            break;
        case Source::Terrain:
            facing = terrain.facing[i];
            if (facing < 4) putPlain(out.contacts[facing], terrain.contacts[i]);
            break;
        case Source::Area:
            facing = areas.facing[i];
            if (facing < 4) putPlain(out.contacts[facing], areas.contacts[i]);
            break;
        case Source::None:
            break;
        }
        if (facing < 4) displacement[i] = out.contacts[facing].displacement;
    }

    if (const QorObjAdjust* object = stoppedBy[1]) {
        const QorVector3& p0 = body.position;
        const float c = p0.x + static_cast<float>(body.box.offsetX);
        const float side = c >= object->getX() ? 1.0f : -1.0f;
        displacement[0] = (object->getX() + object->getBox().width / 2.0f * side) -
                          (p0.x - static_cast<float>(body.box.width) / 2.0f * side);
        if (body.areasOn) {
            const float y = p0.y + static_cast<float>(body.box.offsetY);
            ContactPair lines;
            sweepAreas(QorVector3(c + displacement[0], y, p0.z), QorVector3(c, y, p0.z), body.box, 0, lines,
                       body.lastOpen);
            if (touched(lines.contacts[0])) displacement[0] += lines.contacts[0].displacement;
        }
    }

    out.displacement = QorVector3(displacement[0], displacement[1], 0.0f);
    return answer;
}

bool sweepBodyToward(const Request& request, uint8_t direction, uint8_t terrainOn,
                     OzrcAdjBase::ContactSet& out, float distance) {
    OzrcAdjBase::clearContacts(out);
    ContactPair terrain;
    terrain.clear();
    if (direction > 3) return false;
    const int axis = getAxis(direction);
    const float sign = static_cast<float>(getSideSign(direction));
    QorVector3 target = request.start;
    axisOf(target, axis) += distance * sign;
    Request pass = request;
    pass.pushOut = 1;
    bool found = false;

    if (terrainOn) {
        const float step = axis == 1 ? getCellHeight() : getCellWidth();
        QorVector3 q = request.start;
        const float limit = axisOf(target, axis);
        // Bounded: a zero cell size or a huge distance never spins.
        for (int i = 0; i < 1 << 16; ++i) {
            float& along = axisOf(q, axis);
            along += step * sign;
            if ((sign > 0.0f && along > limit) || (sign < 0.0f && along < limit) || !(step > 0.0f))
                along = limit;
            pass.target = q;
            sweepTerrain(pass, terrain);
            Contact& hit = terrain.contacts[axis];
            if (touched(hit)) {
                hit.displacement += along - axisOf(pass.start, axis);
                found = true;
                break;
            }
            if (along == limit) break;
        }
    }

    float displacement[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        const uint8_t facing = terrain.facing[i];
        if (facing > 3) continue;
        putPlain(out.contacts[facing], terrain.contacts[i]);
        displacement[i] = terrain.contacts[i].displacement;
    }
    out.displacement = QorVector3(displacement[0], displacement[1], 0.0f);
    return found;
}

bool carry(const Carry& input, const OzrcAdjBase::ContactSet& previous, QorVector3& carried, bool& inSink) {
    carried = QorVector3(0.0f);
    inSink = false;
    const ObjContact& floor = previous.contacts[0];
    if (input.terrainOn) {
        bool sinking = false;
        if (input.gravitySide == Down) {
            if (input.conveyorOn) carried.x += floor.conveyorSpeed * input.conveyorScale * input.frameTime;
            const float v = floor.previousSinkSpeed * input.sinkSpeedScale * input.frameTime;
            if (v != 0.0f) {
                if (input.sinkSpeedOn) carried.y += v;
                inSink = true;
                sinking = true;
            }
        }
        if (!sinking && Code::hasSink(getChipCode(input.position))) inSink = true;
    }
    if (input.objectsOn) {
        QorObjAdjust* ridden = floor.getObject();
        if (input.gravitySide == Down && ridden) {
            carried.x += ridden->getDeltaX();
            carried.y += ridden->getDeltaY();
            carried.z += ridden->getDeltaZ();
        }
        ObjContactPair pushed;
        pushed.clear();
        pushOutOfObjects(input.owner, input.position, input.box, input.anchor, ridden, pushed);
        carried.x += pushed.contacts[0].displacement;
        carried.y += pushed.contacts[1].displacement;
    }
    return carried.x != 0.0f || carried.y != 0.0f;
}

} // namespace OzrcAdjSweep
