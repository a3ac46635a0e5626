// The terrain sweep: a body box against the chips of the current map.

#include "game/hit/OzrcAdjSweep.h"

#include "game/hit/OzrcCollEx.h"

#include <cmath>

namespace OzrcAdjSweep {
namespace {

using namespace OzrcCollEx;

// A surface found behind its reference by more than this is not met.
constexpr float kReferenceTolerance = 1.0f / 128.0f;
// Samples along one side of a box, however large or odd the box is.
constexpr int kMaxSamples = 4096;

float sign(uint8_t direction) {
    return static_cast<float>(getSideSign(direction));
}

bool isSet(const QorVector3& point) {
    return point.x != kUnsetCoordinate;
}

float& along(QorVector3& point, uint8_t direction) {
    return getAxis(direction) == 0 ? point.x : point.y;
}

float along(const QorVector3& point, uint8_t direction) {
    return getAxis(direction) == 0 ? point.x : point.y;
}

// A slope the body walks up when it meets it moving against `facing`.
bool isClimbable(uint32_t code, uint8_t facing) {
    return Code::isSlopeFacing(code, facing);
}

// The next sample toward the limit, one cell on; the last lands on the limit.
float nextSample(float value, float step, float limit) {
    if (!(std::fabs(step) > 0.0f)) return limit;
    const float next = value + step;
    return step > 0.0f ? std::fmin(next, limit) : std::fmax(next, limit);
}

void setContact(Contact& contact, uint8_t facing, const QorVector3& point, uint32_t code,
                float displacement) {
    contact.clear();
    contact.point = point;
    contact.code = code;
    contact.displacement = displacement;
    contact.found = 1;
    contact.addCell(facing, code, point);
}

// Evaluates a wall probe of the horizontal pass; false when it is no wall.
bool isWallCandidate(Probe& probe, const Request& request, uint8_t move, float dx) {
    const uint8_t facing = getOppositeSide(move);
    if (Code::hasOneWay(probe.code) && isClimbable(probe.code, facing)) {
        // A one-way slope piece may sit on solid ground that is the real wall.
        const uint32_t beyond =
            getChipCode(QorVector3(probe.point.x + sign(move) * kClearance, probe.point.y, probe.point.z));
        if (!Code::hasOneWay(beyond) && (beyond & 0xff)) probe.code = beyond;
    }
    if (!request.slopeWalls && isClimbable(probe.code, facing)) return false;
    return probe.displacement * sign(facing) - dx * sign(move) <= kReferenceTolerance;
}

// Where the feet meet a climbable slope, lifts the pass onto it.
void followSlope(const QorVector3& foot, uint8_t move, uint32_t mask, Contact& slope) {
    const uint8_t facing = getOppositeSide(move);
    const float cellHeight = getCellHeight();
    float u = 0.0f;
    if (queryCellOffset(Up, foot, mask, u)) {
        if (u < cellHeight) {
            const QorVector3 at(foot.x, foot.y + u, foot.z);
            setContact(slope, facing, at, getContactCode(Up, at), u);
        }
        return;
    }
    // Not in the slope yet: its floor one cell back, at the edge toward the move.
    const float x = snapToCellEdge(move, foot.x + getCellWidth() * sign(facing));
    if (queryCellOffset(Up, QorVector3(x, foot.y, foot.z), mask, u)) {
        const QorVector3 at(x, foot.y + u, foot.z);
        setContact(slope, facing, at, getContactCode(Up, at), u);
    }
}

} // namespace

Probe probeContact(const QorVector3& point, const QorVector3& reference, uint8_t facing, bool skipReference,
                   uint32_t mask, const DropAnchor* anchor) {
    Probe probe;
    probe.point = point;
    float offset = 0.0f;
    if (facing > 3 || !queryCellOffset(facing, point, mask, offset)) return probe;
    QorVector3 moved = point;
    along(moved, facing) += offset;
    if (!skipReference &&
        (along(point, facing) + offset - along(reference, facing)) * sign(facing) > kReferenceTolerance)
        return probe;
    if (facing == Up && anchor && !anchor->allowsFloorAt(moved)) return probe;
    probe.point = moved;
    probe.displacement = offset;
    probe.code = getContactCode(facing, moved);
    probe.found = 1;
    return probe;
}

void moveHorizontal(const Request& request, Contact& wall, Contact& slope) {
    wall.clear();
    slope.clear();
    const QorVector3& start = request.start;
    const float targetX = request.target.x;
    const float dx = targetX - start.x;
    if (dx == 0.0f) return;
    const uint8_t move = dx > 0.0f ? Right : Left;
    const uint8_t facing = getOppositeSide(move);
    const bool onGround = request.gravitySide == Down && isSet(request.groundPoint);
    uint32_t mask = request.mask;

    if (request.inSink) {
        mask |= getSinkMask();
    } else {
        const QorVector3 foot(start.x + dx,
                              start.y + static_cast<float>(request.box.offsetY) -
                                  static_cast<float>(request.box.height) / 2.0f,
                              start.z);
        const Probe footWall = probeContact(foot, foot, facing, true, mask, request.anchor);
        if (footWall.found && isClimbable(footWall.code, facing)) followSlope(foot, move, mask, slope);
        if (!slope.found && onGround) {
            const float g = foot.x - request.groundPoint.x;
            if (g * sign(move) > 0.0f) {
                QorVector3 end;
                moveAlongMapX(request.groundPoint, g, static_cast<int32_t>(mask), end);
                const uint32_t code = getGroundCode(end);
                if (code) setContact(slope, facing, end, code, end.y - foot.y);
            }
        }
    }
    const float base = start.y + (slope.found ? slope.displacement : 0.0f);

    const uint32_t wallMask = mask | getOneWayMask();
    const float edge = request.box.edge(move) + start.x + dx;
    const bool skipReference = request.pushOut != 0;
    auto probeRow = [&](float y) {
        return probeContact(QorVector3(edge, y, start.z), QorVector3(edge - dx, y, start.z), facing,
                            skipReference, wallMask, request.anchor);
    };

    Probe first = probeRow(base);
    if (first.found && isWallCandidate(first, request, move, dx))
        setContact(wall, facing, first.point, first.code, first.displacement);

    // One row a cell up and down from the base until the box's edge; the
    // first row that finds anything ends that direction.
    for (const uint8_t row : {Up, Down}) {
        const float limit = request.box.edge(row) + base;
        const float step = getCellHeight() * sign(row);
        float y = base;
        for (int i = 0; i < kMaxSamples; ++i) {
            y = nextSample(y, step, limit);
            Probe probe = probeRow(y);
            if (probe.found) {
                if (isWallCandidate(probe, request, move, dx)) {
                    const float nearer = (probe.displacement - wall.displacement) * sign(facing);
                    if (!wall.found || nearer > 0.0f)
                        setContact(wall, facing, probe.point, probe.code, probe.displacement);
                    else if (nearer < 0.0f)
                        wall.addCell(facing, probe.code, probe.point);
                }
                break;
            }
            if (y == limit) break;
        }
    }

    if (request.wallFollow && onGround) {
        const float ahead = request.box.edge(move) + targetX +
                            static_cast<float>(request.reach) * sign(move) + wall.displacement;
        const float g = ahead - request.groundPoint.x;
        QorVector3 end;
        if (g * sign(move) > 0.0f && moveAlongMapX(request.groundPoint, g, static_cast<int32_t>(mask), end)) {
            float d = end.x - ahead;
            // Never back beyond the start.
            if ((d + dx) * sign(move) < 0.0f) d = -dx;
            if (wall.displacement * sign(facing) < d * sign(facing)) setContact(wall, facing, end, 0, d);
        }
    }
}

void moveVertical(const Request& request, uint8_t defaultDirection, Contact& out) {
    out.clear();
    const QorVector3& start = request.start;
    const QorVector3& target = request.target;
    float dy = target.y - start.y;
    const uint8_t move = dy < 0.0f ? uint8_t(Down) : dy > 0.0f ? uint8_t(Up) : defaultDirection;
    if (move > 3) return;
    const uint8_t facing = getOppositeSide(move);
    uint32_t mask = request.mask;
    if (request.inSink) mask |= getSinkMask();
    // One-way chips are passed from below.
    if (move == Up) mask |= getOneWayMask();
    // A body that stood on the ground and goes down looks half a cell further to stay on it.
    const float reach = move == request.gravitySide && isSet(request.groundPoint) && !request.inSink
                            ? getCellHeight() / 2.0f
                            : kClearance;
    const float extension = reach * sign(move);
    dy += extension;
    const float lead = request.box.edge(move) + start.y + dy;
    const bool skipReference = request.pushOut != 0;
    auto probeAt = [&](float x, float referenceX) {
        return probeContact(QorVector3(x, lead, start.z), QorVector3(referenceX, lead - dy, start.z), facing,
                            skipReference, mask, request.anchor);
    };

    const Probe centre = probeAt(start.x, start.x);
    if (centre.found) setContact(out, facing, centre.point, centre.code, centre.displacement + extension);

    for (const uint8_t side : {Right, Left}) {
        const float limit = request.box.edge(side) + start.x;
        const float step = getCellWidth() * sign(side);
        float x = start.x;
        for (int i = 0; i < kMaxSamples && x != limit; ++i) {
            x = nextSample(x, step, limit);
            const Probe probe = probeAt(x, x);
            Probe candidate;
            bool trySlope = false;
            if (facing == Down) {
                candidate = probe;
            } else if (probe.found) {
                QorVector3 end;
                const QorVector3 from(x, lead + probe.displacement, start.z);
                const int32_t walkMask = static_cast<int32_t>(mask);
                if (!moveAlongMapX(from, start.x - x, walkMask, end)) {
                    // The same ground as under the centre: only its attributes count.
                    if (out.found) out.addCell(facing, probe.code, probe.point);
                    continue;
                }
                candidate = probe;
                trySlope = Code::isSlope(probe.code);
            } else {
                trySlope = true;
            }
            if (trySlope) {
                // A slope the column's sample went past: probe at its edge toward the centre.
                const float edgeX = snapToCellEdge(side == Right ? Left : Right, x);
                float lift = 0.0f;
                float y = lead;
                if (queryCellOffsetRaw(Up, QorVector3(edgeX, lead, start.z), mask, lift)) y += lift;
                y = snapToCellEdge(Down, y);
                if (Code::isSlope(getGroundCode(QorVector3(edgeX, y, start.z)))) {
                    const Probe slope = probeAt(edgeX, x);
                    if (slope.found) candidate = slope;
                }
            }
            if (!candidate.found) continue;
            const float displacement = candidate.displacement + extension;
            const float nearer = (displacement - out.displacement) * sign(facing);
            if (!out.found || nearer > 0.0f) {
                setContact(out, facing, candidate.point, candidate.code, displacement);
                break;
            }
            if (nearer != 0.0f) out.addCell(facing, candidate.code, candidate.point);
        }
    }

    if (request.inSink && move == Down && !out.found) {
        uint32_t code = getChipCode(target);
        if (!Code::hasSink(code)) code = getContactCode(Up, target);
        if (Code::hasSink(code)) setContact(out, Up, target, code, 0.0f);
    }
}

void sweepTerrain(const Request& request, ContactPair& out) {
    out.clear();
    const QorVector3& start = request.start;
    const QorVector3& target = request.target;
    const float dx = target.x - start.x;
    if (dx != 0.0f) out.facing[0] = dx > 0.0f ? Left : Right;

    Request pass = request;
    pass.target = QorVector3(target.x, start.y, target.z);
    Contact wall, slope;
    moveHorizontal(pass, wall, slope);

    const float x1 = target.x + wall.displacement;
    const float y1 = start.y + (slope.found ? slope.displacement : 0.0f);
    float t = target.y;
    if (slope.found) {
        const bool between = (t > start.y && t < y1) || (t < start.y && t > y1);
        if (std::fabs(t - start.y) < std::fabs(t - y1)) t = between ? y1 : y1 - getCellHeight() / 2.0f;
    }

    const float dy = t - y1;
    out.facing[1] = dy > 0.0f ? Down : Up;
    pass.start = QorVector3(x1, y1, start.z);
    pass.target = QorVector3(x1, t, start.z);
    Contact vertical;
    moveVertical(pass, getOppositeSide(out.facing[1]), vertical);
    if (vertical.found) vertical.displacement += t - target.y;

    out.contacts[0] = wall;
    out.contacts[1] = vertical;
}

} // namespace OzrcAdjSweep
