// The one-off collision checks: simple, adjust and search.

#include "engine/scene/QorObjAdjust.h"
#include "game/hit/OzrcCollAreaLine.h"
#include "game/hit/OzrcCollCheck.h"
#include "game/hit/OzrcCollEx.h"

#include <algorithm>

namespace OzrcCollEx {
namespace Check {
namespace {

// Farther than any distance a check can report.
constexpr float kFarthest = 1.7014117e38f;
// Bits of a selection mask, so entries past 31 are never selected.
constexpr uint32_t kMaxEntries = 32;
// Walks are cut off here whatever the rectangle's size.
constexpr int kMaxSteps = 1 << 16;

float sign(uint8_t direction) {
    return static_cast<float>(getSideSign(direction));
}

float& axisOf(QorVector3& point, uint8_t axis) {
    return axis == 0 ? point.x : point.y;
}

float axisOf(const QorVector3& point, uint8_t axis) {
    return axis == 0 ? point.x : point.y;
}

float edge(const ParamsBase& params, uint8_t side) {
    return getRectEdge(side, params.position, params.width, params.height);
}

uint32_t selection(const uint32_t* mask) {
    return mask ? *mask : 0u;
}

bool isSolid(uint32_t code, uint32_t mask) {
    return (code & 0xff) && !(code & mask);
}

// The one step from value toward limit; lands on the limit at the end.
float stepToward(float value, float step, float limit) {
    if (!(step != 0.0f)) return limit;
    const float next = value + step;
    return step > 0.0f ? std::min(next, limit) : std::max(next, limit);
}

// The sampling shared by the terrain searches: the trailing edge's centre,
// then outward cell by cell to each side the rectangle extends to.
template <class Sample> void sampleTrailingEdge(const ParamsBase& params, Sample&& sample) {
    const uint8_t d = params.direction;
    const uint8_t a = getAxis(d), o = getOtherAxis(a);
    QorVector3 start(0.0f);
    axisOf(start, a) = edge(params, getOppositeSide(d));
    const float c = axisOf(params.position, o);
    axisOf(start, o) = c;
    sample(start);
    for (uint32_t k = 0; k < 2; ++k) {
        const uint8_t s = getSideways(d, k);
        const float limit = edge(params, s);
        if (!((c - limit) * sign(s) < 0.0f)) continue;
        QorVector3 q = start;
        float& v = axisOf(q, o);
        for (int i = 0; i < kMaxSteps && v != limit; ++i) {
            v = stepToward(v, getCellStep(s), limit);
            sample(q);
        }
    }
}

// Where a search starts: the centre of the rectangle's trailing edge, which
// the search set-up puts on the point the caller gave.
QorVector3 searchStart(const ParamsBase& params) {
    if (params.direction > 3) return params.position;
    QorVector3 start = params.position;
    const uint8_t a = getAxis(params.direction);
    axisOf(start, a) = edge(params, getOppositeSide(params.direction));
    return start;
}

float searchLength(const ParamsBase& params) {
    return getAxis(params.direction) == 1 ? params.height : params.width;
}

template <class R> bool takeNearer(uint8_t d, bool found, const R& part, R& result, float& best) {
    if (!found || !(part.distance * sign(d) < best * sign(d))) return false;
    result = part;
    best = part.distance;
    return true;
}

} // namespace

namespace Simple {

bool probePoint(const QorVector3& point, uint32_t mask, ResultBase& result) {
    const uint32_t code = getChipCode(point);
    if (!isSolid(code, mask)) return false;
    result.setTerrainHit(QorVector3(point.x, point.y, 0.0f), code);
    return true;
}

bool checkTerrain(const ParamsBase& params, Result& result) {
    const uint8_t d = params.direction;
    if (d > 3) return false;
    const uint8_t a = getAxis(d), o = getOtherAxis(a);
    const float c = axisOf(params.position, o);
    const float target = edge(params, d);
    float r = edge(params, getOppositeSide(d));
    for (int row = 0; row < kMaxSteps; ++row) {
        QorVector3 point(0.0f);
        axisOf(point, a) = r;
        axisOf(point, o) = c;
        if (probePoint(point, params.mask, result)) return true;
        for (uint32_t k = 0; k < 2; ++k) {
            const uint8_t s = getSideways(d, k);
            const float limit = edge(params, s);
            if (!((c - limit) * sign(s) < 0.0f)) continue;
            float& v = axisOf(point, o);
            v = c;
            for (int i = 0; i < kMaxSteps && v != limit; ++i) {
                v = stepToward(v, getCellStep(s), limit);
                if (probePoint(point, params.mask, result)) return true;
            }
        }
        if ((r - target) * sign(d) >= 0.0f) return false;
        r = stepToward(r, getCellStep(d), target);
    }
    return false;
}

bool checkObjects(const ParamsBase& params, Result& result) {
    if (params.direction > 3) return false;
    QorObjAdjust* object = nullptr;
    const QorVector3 centre(params.position.x, params.position.y, 0.0f);
    if (!findObjAdjust(getOppositeSide(params.direction), params.owner, centre,
                       Size{params.width, params.height}, params.mask, object) ||
        !object)
        return false;
    return result.setObjectHit(QorVector3(object->getX(), object->getY(), object->getZ()), object);
}

bool checkClosedArea(const ParamsBase& params, Result& result, const uint32_t* closedAreas) {
    const uint32_t selected = selection(closedAreas);
    if (!selected || params.direction > 3) return false;
    const QorVector3 lead = getLeadingPoint(params.direction, params.position, params.width, params.height);
    uint32_t met = 0, code = 0;
    const uint32_t count = std::min(getAreaCodeCount(), kMaxEntries);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = getAreaMaskOrZero(i);
        if (!(selected & (1u << i)) || (entry & params.mask) || !isClosedAreaAt(lead)) continue;
        if (!met) code = entry;
        met |= 1u << i;
    }
    if (!met) return false;
    result.setAreaHit(QorVector3(lead.x, lead.y, 0.0f), code, met, 0);
    return true;
}

bool checkAreaLines(const ParamsBase& params, Result& result, const uint32_t* areaLines) {
    const uint32_t selected = selection(areaLines);
    const uint8_t d = params.direction;
    if (!selected || d > 3) return false;
    const QorVector3 lead = getLeadingPoint(d, params.position, params.width, params.height);
    const float v = axisOf(lead, getAxis(d));
    const float k = d == Up || d == Right ? -kClearance : 0.0f;
    uint32_t met = 0, code = 0;
    const uint32_t count = std::min(getLineCodeCount(), kMaxEntries);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = getLineMaskOrZero(i);
        const OzrcCollAreaLine::CtrlBlock* block = getAreaLineBlock(i);
        float bound = 0.0f;
        if (!(selected & (1u << i)) || (entry & params.mask) || !block || !block->get(d, bound)) continue;
        if (!((bound + k - v) * sign(getOppositeSide(d)) > 0.0f)) continue;
        if (!met) code = entry;
        met |= 1u << i;
    }
    if (!met) return false;
    result.setAreaHit(QorVector3(lead.x, lead.y, 0.0f), code, 0, met);
    return true;
}

bool checkAreas(const ParamsBase& params, Result& result, const uint32_t* closedAreas,
                const uint32_t* areaLines) {
    Result lines, closed;
    const bool lineFound = checkAreaLines(params, lines, areaLines);
    const bool closedFound = checkClosedArea(params, closed, closedAreas);
    const Result* source = lineFound ? &lines : closedFound ? &closed : nullptr;
    if (source) {
        result.point = source->point;
        result.code = source->code;
        result.object = source->object;
        result.kinds = source->kinds;
        result.hit = source->hit;
    }
    result.closedAreaBits = closed.closedAreaBits;
    result.areaLineBits = lines.areaLineBits;
    return lineFound || closedFound;
}

bool run(const ParamsBase& params, Result& result, const uint32_t* closedAreas, const uint32_t* areaLines) {
    result.init(params.position);
    Result parts[3];
    bool found[3];
    found[0] = checkTerrain(params, parts[0]);
    found[1] = checkObjects(params, parts[1]);
    found[2] = checkAreas(params, parts[2], closedAreas, areaLines);
    bool copied = false;
    for (const int i : {1, 0, 2}) {
        if (!found[i]) continue;
        if (!result.hit) {
            result = parts[i];
            copied = true;
        } else {
            result.kinds |= parts[i].kinds;
            result.closedAreaBits |= parts[i].closedAreaBits;
            result.areaLineBits |= parts[i].areaLineBits;
        }
    }
    return copied;
}

bool runWithScratch(const ParamsBase& params, const uint32_t* closedAreas, const uint32_t* areaLines) {
    Result scratch;
    return run(params, scratch, closedAreas, areaLines);
}

} // namespace Simple

namespace Adjust {

bool checkClosedArea(const ParamsBase& params, Result& result, const uint32_t* closedAreas) {
    const uint32_t selected = selection(closedAreas);
    const uint8_t d = params.direction;
    if (!selected || d > 3) return false;
    const uint8_t back = getOppositeSide(d);
    const QorVector3 lead = getLeadingPoint(d, params.position, params.width, params.height);
    bool accepted = false;
    uint32_t code = 0, bit = 0;
    float distance = 0.0f;
    const uint32_t count = std::min(getAreaCodeCount(), kMaxEntries);
    for (uint32_t i = 0; i < count; ++i) {
        if (!(selected & (1u << i))) continue;
        float t = 0.0f;
        pushOutOfClosedAreas(back, lead, params.mask, i, t);
        if (!(t * sign(back) > -1.0f)) continue;
        accepted = true;
        code = getAreaMaskOrZero(i);
        bit = 1u << i;
        distance = t;
    }
    if (!accepted) return false;
    QorVector3 at(lead.x, lead.y, 0.0f);
    axisOf(at, getAxis(d)) += distance;
    result.setAreaHit(at, code, bit, 0, distance);
    return true;
}

bool checkAreaLines(const ParamsBase& params, Result& result) {
    const uint8_t d = params.direction;
    if (d > 3) return false;
    const QorVector3 lead = getLeadingPoint(d, params.position, params.width, params.height);
    const float v = axisOf(lead, getAxis(d));
    const float k = d == Up || d == Right ? -kClearance : 0.0f;
    bool accepted = false;
    uint32_t code = 0, bit = 0;
    float distance = 0.0f;
    const uint32_t count = std::min(getLineCodeCount(), kMaxEntries);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = getLineMaskOrZero(i);
        const OzrcCollAreaLine::CtrlBlock* block = getAreaLineBlock(i);
        float bound = 0.0f;
        if ((entry & params.mask) || !block || !block->get(d, bound)) continue;
        const float t = bound + k - v;
        if (!(t * sign(getOppositeSide(d)) > 0.0f)) continue;
        accepted = true;
        code = entry;
        bit = 1u << i;
        distance = t;
    }
    if (!accepted) return false;
    QorVector3 at(lead.x, lead.y, 0.0f);
    axisOf(at, getAxis(d)) += distance;
    result.setAreaHit(at, code, 0, bit, distance);
    return true;
}

bool run(const ParamsBase& params, Result& result, const uint32_t* closedAreas) {
    result.init(params.position);
    Result closed, lines;
    const bool closedFound = checkClosedArea(params, closed, closedAreas);
    const bool lineFound = checkAreaLines(params, lines);
    const uint8_t d = params.direction;
    float best = kFarthest * sign(d);
    bool taken = takeNearer(d, lineFound, lines, result, best);
    taken = takeNearer(d, closedFound, closed, result, best) || taken;
    return taken;
}

float getDistance(const ParamsBase& params, const uint32_t* closedAreas) {
    Result scratch;
    return run(params, scratch, closedAreas) ? scratch.distance : 0.0f;
}

} // namespace Adjust

namespace Search {

void Params::prepare() {
    if (direction > 3) return;
    const bool vertical = getAxis(direction) == 1;
    float& length = vertical ? height : width;
    if (length <= 0.0f) length = vertical ? getSearchLengthY() : getSearchLengthX();
    axisOf(position, getAxis(direction)) += sign(direction) * length / 2.0f;
    // The inclusive top and right edges then fall exactly on the given point.
    if (direction == Down) position.y += kClearance;
    if (direction == Left) position.x += kClearance;
}

void searchTerrainAt(const ParamsBase& params, const QorVector3& sample, float length, Result& result) {
    const uint8_t d = params.direction;
    const uint8_t a = getAxis(d), back = getOppositeSide(d);
    float u = 0.0f;
    if (!searchCell(d, sample, params.mask, u, length)) return;
    const float distance = u - axisOf(sample, a);
    if (result.hit && !(distance * sign(back) > result.distance * sign(back))) return;
    QorVector3 at(sample.x, sample.y, 0.0f);
    axisOf(at, a) = u;
    result.setTerrainHit(at, getContactCode(back, at), distance);
}

bool searchTerrain(const ParamsBase& params, Result& result) {
    if (params.direction > 3) return false;
    const float length = searchLength(params);
    bool first = true;
    sampleTrailingEdge(params, [&](const QorVector3& q) {
        if (first) result.init(QorVector3(q.x, q.y, 0.0f));
        first = false;
        searchTerrainAt(params, q, length, result);
    });
    return result.hit != 0;
}

void searchOutAt(const ParamsBase& params, const QorVector3& sample, float length, uint32_t attributeMask,
                 Result& result) {
    const uint8_t d = params.direction;
    const uint8_t a = getAxis(d), back = getOppositeSide(d);
    float u = 0.0f;
    if (!searchCellOut(d, sample, attributeMask, u, length)) return;
    const float distance = u - axisOf(sample, a);
    if (result.hit && !(distance * sign(back) > result.distance * sign(back))) return;
    QorVector3 at(sample.x, sample.y, 0.0f);
    axisOf(at, a) = u;
    result.setTerrainHit(at, getContactCode(back, at), distance);
}

bool runOut(const ParamsBase& params, Result& result, uint32_t attributeMask) {
    result.init(searchStart(params));
    if (params.direction > 3) return false;
    const float length = searchLength(params);
    bool first = true;
    sampleTrailingEdge(params, [&](const QorVector3& q) {
        if (first) result.init(QorVector3(q.x, q.y, 0.0f));
        first = false;
        searchOutAt(params, q, length, attributeMask, result);
    });
    return result.hit != 0;
}

bool searchObjects(const ParamsBase& params, Result& result) {
    const uint8_t d = params.direction;
    if (d > 3) return false;
    float u = 0.0f, push = 0.0f;
    QorObjAdjust* object = nullptr;
    const QorVector3 centre(params.position.x, params.position.y, 0.0f);
    if (!searchObjAdjustSurface(d, params.owner, centre, Size{params.width, params.height}, params.mask, u,
                                push, object))
        return false;
    QorVector3 at = params.position;
    axisOf(at, getAxis(d)) = u;
    // Without an object the result is initialised there and reports nothing.
    return result.setObjectHit(at, object, u - edge(params, getOppositeSide(d)));
}

// The nearest of the selected closed areas or area lines along the search:
// `probe` finds entry i, `maskOf` gives its code.
template <class Probe, class MaskOf>
bool searchSelected(const ParamsBase& params, Result& result, uint32_t selected, uint32_t entries,
                    Probe probe, MaskOf maskOf, bool closed) {
    const uint8_t d = params.direction;
    if (!selected || d > 3) return false;
    const uint8_t a = getAxis(d);
    const float c = axisOf(params.position, a);
    const float length = searchLength(params);
    float kept = -1.0f, keptU = 0.0f;
    uint32_t code = 0, bit = 0;
    const uint32_t count = std::min(entries, kMaxEntries);
    for (uint32_t i = 0; i < count; ++i) {
        float u = 0.0f;
        if (!(selected & (1u << i)) || !probe(d, params.position, params.mask, i, u, length)) continue;
        const float g = (u - c) * sign(d);
        if (!(g > kept)) continue;
        kept = g;
        keptU = u;
        code = maskOf(i);
        bit = 1u << i;
    }
    if (!bit) return false;
    QorVector3 at = params.position;
    axisOf(at, a) = keptU;
    result.setAreaHit(at, code, closed ? bit : 0, closed ? 0 : bit, keptU - c);
    return true;
}

bool searchClosedAreas(const ParamsBase& params, Result& result, const uint32_t* closedAreas) {
    return searchSelected(params, result, selection(closedAreas), getAreaCodeCount(), searchClosedArea,
                          getAreaMaskOrZero, true);
}

bool searchAreaLines(const ParamsBase& params, Result& result, const uint32_t* areaLines) {
    return searchSelected(params, result, selection(areaLines), getLineCodeCount(), probeAreaLine,
                          getLineMaskOrZero, false);
}

bool searchAreas(const ParamsBase& params, Result& result, const uint32_t* closedAreas,
                 const uint32_t* areaLines) {
    Result closed, lines;
    const bool closedFound = searchClosedAreas(params, closed, closedAreas);
    const bool lineFound = searchAreaLines(params, lines, areaLines);
    float best = kFarthest * sign(params.direction);
    bool taken = takeNearer(params.direction, lineFound, lines, result, best);
    taken = takeNearer(params.direction, closedFound, closed, result, best) || taken;
    return taken;
}

bool run(const ParamsBase& params, Result& result, const uint32_t* closedAreas, const uint32_t* areaLines) {
    result.init(searchStart(params));
    Result terrain, objects, areas;
    const bool found[3] = {searchTerrain(params, terrain), searchObjects(params, objects),
                           searchAreas(params, areas, closedAreas, areaLines)};
    const uint8_t d = params.direction;
    float best = kFarthest * sign(d);
    bool taken = takeNearer(d, found[1], objects, result, best);
    taken = takeNearer(d, found[0], terrain, result, best) || taken;
    taken = takeNearer(d, found[2], areas, result, best) || taken;
    return taken;
}

} // namespace Search
} // namespace Check
} // namespace OzrcCollEx
