#include "game/hit/OzrcCollEx.h"

#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/hit/OzrcCollInfo.h"
#include "game/hit/OzrcCollSys.h"

#include <bit>
#include <cmath>

namespace OzrcCollEx {
namespace {

constexpr uint8_t kAxis[4] = {1, 1, 0, 0};
constexpr uint8_t kOpposite[4] = {1, 0, 3, 2};
constexpr int8_t kSign[4] = {1, -1, 1, -1};
constexpr uint8_t kSideways[4][2] = {{3, 2}, {3, 2}, {1, 0}, {1, 0}};
// Searches over the map never take more samples than this, however long the
// length or small the step they are given.
constexpr uint32_t kMaxSamples = 1u << 16;
// The region walk gives up inside a run this many cells long.
constexpr int kMaxRegionCells = 256;
// The face searches look this far behind the body's leading edge.
constexpr float kLeadingMargin = 16.0f;
// A horizontal test moved this far answers any overlap.
constexpr float kOverlapMove = 4096.0f;

using Resolution = float (*)(const QorVector3&, uint32_t, bool&);

const OzrcCollInfo& info() {
    static const OzrcCollInfo base;
    const OzrcCollSys* sys = OzrcCollSys::getInstance();
    const OzrcCollInfo* current = sys ? sys->getCollInfo() : nullptr;
    return current ? *current : base;
}

uint32_t chipAttr(const QorVector3& point) {
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getChipAttr(point) : 0;
}

uint32_t areaCodeAt(const QorVector3& point) {
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getCellCode(point) : 0;
}

// The map's column and row queries: up onto the top face, down below the
// bottom face, right past the right face, left past the left face.
float upOntoTop(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getCeilingOffset(point, mask, found) : 0.0f;
}

float downBelowBottom(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getFloorOffset(point, mask, found) : 0.0f;
}

float rightPastRight(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getLeftWallOffset(point, mask, found) : 0.0f;
}

float leftPastLeft(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getRightWallOffset(point, mask, found) : 0.0f;
}

// By face: the query that pushes a point out toward it.
constexpr Resolution kPushToward[4] = {upOntoTop, downBelowBottom, rightPastRight, leftPastLeft};

int32_t truncToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value < -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

float truncSnap(float coordinate, float size) {
    return static_cast<float>(truncToInt(coordinate / size)) * size;
}

bool isVertical(uint8_t direction) {
    return direction < 2;
}
float axisOf(const QorVector3& point, uint8_t direction) {
    return isVertical(direction) ? point.y : point.x;
}
void setAxis(QorVector3& point, uint8_t direction, float value) {
    (isVertical(direction) ? point.y : point.x) = value;
}
float signOf(uint8_t direction) {
    return static_cast<float>(kSign[direction]);
}

float searchLength(uint8_t direction, float length) {
    if (length > 0.0f) return length;
    return isVertical(direction) ? getSearchLengthY() : getSearchLengthX();
}

// Samples from start toward end, a step apart; the last sample is exactly end.
// A step that makes no progress, or running out of samples, jumps to end.
class Walk {
public:
    Walk(float start, float end, float step, int sign)
        : mValue(start), mEnd(end), mStep(sign > 0 ? step : -step), mForward(sign > 0), mLast(start == end) {}

    float value() const { return mValue; }
    bool atEnd() const { return mLast; }
    void advance() {
        const float next = mValue + mStep;
        const bool inside = mForward ? (next < mEnd && next > mValue) : (next > mEnd && next < mValue);
        if (!inside || ++mCount >= kMaxSamples) {
            mValue = mEnd;
            mLast = true;
        } else {
            mValue = next;
        }
    }

private:
    float mValue;
    float mEnd;
    float mStep;
    bool mForward;
    bool mLast;
    uint32_t mCount = 0;
};

// Each search asks the query that pushes against its travel.
bool searchCellAlong(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate,
                     float length) {
    const Resolution resolve = kPushToward[kOpposite[direction]];
    const int sign = kSign[direction];
    const float step = isVertical(direction) ? getStepY() : getStepX();
    const float start = axisOf(point, direction);
    const float end = start + searchLength(direction, length) * static_cast<float>(sign);
    QorVector3 sample = point;
    for (Walk s(start, end, step, sign);; s.advance()) {
        setAxis(sample, direction, s.value());
        bool found = false;
        const float offset = resolve(sample, mask, found);
        if (found) {
            coordinate = s.value() + offset;
            return true;
        }
        if (s.atEnd()) {
            coordinate = start;
            return false;
        }
    }
}

// The region walk from the cell holding `at`, pushing toward `direction`.
bool walkOutOfRegion(uint8_t direction, QorVector3 probe, float at, float cell, uint32_t mask, float& end) {
    at = snapToEdge(kOpposite[direction], at, cell);
    setAxis(probe, direction, at);
    bool moved = false;
    for (int left = kMaxRegionCells; left > 0 && (chipAttr(probe) & mask); --left) {
        at += cell * signOf(direction);
        setAxis(probe, direction, at);
        moved = true;
    }
    end = at;
    return moved;
}

bool searchCellOutAlong(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate,
                        float length) {
    const int sign = kSign[direction];
    const float step = isVertical(direction) ? getStepY() : getStepX();
    const float cell = getCellSize(kAxis[direction]);
    const float start = axisOf(point, direction);
    const float end = start + searchLength(direction, length) * static_cast<float>(sign);
    for (Walk s(start, end, step, sign);; s.advance()) {
        if (walkOutOfRegion(kOpposite[direction], point, s.value(), cell, mask, coordinate)) return true;
        if (s.atEnd()) {
            coordinate = start;
            return false;
        }
    }
}

bool areaKindAccepts(uint32_t kind, uint32_t mask) {
    const OzrcCollInfo& collInfo = info();
    if (kind >= collInfo.getAreaCodeCount()) return false;
    const uint32_t* codes = collInfo.getAreaCodes();
    return codes && !(codes[kind] & mask);
}

float areaSize(uint8_t direction) {
    return isVertical(direction) ? getAreaHeight() : getAreaWidth();
}

bool pushOutOfClosedAreasAlong(uint8_t face, const QorVector3& point, uint32_t mask, uint32_t kind,
                               float& distance) {
    distance = 0.0f;
    if (!areaKindAccepts(kind, mask)) return false;
    const int sign = kSign[face];
    const float reach = (isVertical(face) ? getSearchLengthY() : getSearchLengthX()) - kClearance;
    const float area = areaSize(face);
    if (!(area > 0.0f)) return false; // no area grid to step over
    const float start = axisOf(point, face);
    const float limit = reach > 0.0f ? start + reach * static_cast<float>(sign) : start;
    QorVector3 probe = point;
    for (Walk s(start, limit, area, sign);; s.advance()) {
        setAxis(probe, face, s.value());
        if (!Code::isClosedArea(areaCodeAt(probe))) {
            float edge = truncSnap(s.value(), area);
            if (sign < 0) edge += area;
            const float moved = edge - start;
            if (sign > 0 && moved > 0.0f) {
                distance = moved;
                return true;
            }
            if (sign < 0 && moved < 0.0f) {
                distance = moved - kClearance;
                return true;
            }
            return false;
        }
        if (s.atEnd()) return false;
    }
}

bool searchClosedAreaAlong(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t kind,
                           float& coordinate, float length) {
    const float start = axisOf(point, direction);
    coordinate = start;
    if (!areaKindAccepts(kind, mask)) return false;
    const int sign = kSign[direction];
    const float total = searchLength(direction, length);
    const float area = areaSize(direction);
    if (!(area > 0.0f)) return false;
    const float reach = area - kClearance;
    const float end = sign > 0 ? start + total - kClearance : start - total;
    if (sign > 0 ? end < start : end > start) return false;
    QorVector3 probe = point;
    for (Walk s(start, end, area, sign);; s.advance()) {
        const float sample = s.value();
        const float inner = reach > 0.0f ? sample - reach * static_cast<float>(sign) : sample;
        // Look back against the travel, within one area of the sample.
        for (Walk p(sample, inner, area, -sign);; p.advance()) {
            setAxis(probe, direction, p.value());
            if (!Code::isClosedArea(areaCodeAt(probe))) {
                const float index = static_cast<float>(truncToInt(p.value() / area));
                if (sign > 0) {
                    const float edge = (index + 1.0f) * area;
                    if (edge < sample) {
                        coordinate = edge - kClearance;
                        return true;
                    }
                } else {
                    const float edge = index * area;
                    if (edge > sample) {
                        coordinate = edge;
                        return true;
                    }
                }
                break;
            }
            if (p.atEnd()) break;
        }
        if (s.atEnd()) return false;
    }
}

OzrcCollAreaLine::CtrlBlock* lineBlock(uint32_t line, uint32_t mask) {
    const OzrcCollInfo& collInfo = info();
    if (line >= collInfo.getLineCodeCount()) return nullptr;
    const uint32_t* codes = collInfo.getLineCodes();
    if (!codes || (codes[line] & mask)) return nullptr;
    return getAreaLineBlock(line);
}

// Top and right bounds lie 1/256 inside their line.
float boundInset(uint8_t side) {
    return (side == 0 || side == 2) ? -kClearance : 0.0f;
}

QorObjAdjust::Query rectQuery(float centreX, float centreY, const Size& size, uint32_t mask) {
    QorObjAdjust::Query query;
    query.left0 = query.left1 = centreX - size.width / 2.0f;
    query.right0 = query.right1 = centreX + size.width / 2.0f;
    query.top0 = query.top1 = centreY - size.height / 2.0f;
    query.bottom0 = query.bottom1 = centreY + size.height / 2.0f;
    query.mask = mask;
    return query;
}

// Visits the stage's objects in ring order, passing over the owner's and those
// the mask excludes, until the visitor answers true; gives that object.
template <class Visit> QorObjAdjust* walkObjects(const cActWork* owner, uint32_t mask, Visit&& visit) {
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    QorObjAdjustRoot* root = eng ? eng->getAdjustRoot() : nullptr;
    if (!root) return nullptr;
    for (QorObjAdjustRoot* node = root->getRingNext(); node != root; node = node->getRingNext()) {
        // Every ring member but the head is an object.
        auto* object = static_cast<QorObjAdjust*>(node);
        if ((owner && object->getWork() == owner) || (object->getKindBits() & mask)) continue;
        if (visit(*object)) return object;
    }
    return nullptr;
}

// The rectangle moves kLeadingMargin against the face and is taken to move
// that way, so an object's test takes the push branch; the margin is added
// back to the push.
float searchObjAdjustOnAxis(bool vertical, uint8_t face, const cActWork* owner, const QorVector3& centre,
                            const Size& size, uint32_t mask, bool& found, QorObjAdjust*& object) {
    found = false;
    object = nullptr;
    if (face > 3) return 0.0f;
    const float sign = signOf(face);
    const float shift = -kLeadingMargin * sign;
    QorObjAdjust::Query query = vertical ? rectQuery(centre.x, centre.y + shift, size, mask)
                                         : rectQuery(centre.x + shift, centre.y, size, mask);
    (vertical ? query.speedY : query.speedX) = shift;
    float best = 0.0f;
    walkObjects(owner, mask, [&](QorObjAdjust& candidate) {
        QorObjAdjust::Query trial = query;
        if (!(vertical ? candidate.pushOutY(trial) : candidate.pushOutX(trial))) return false;
        const float push = (vertical ? trial.pushY : trial.pushX) + shift;
        if (sign * best <= sign * push) {
            found = true;
            object = &candidate;
            best = push;
        }
        return false;
    });
    return best;
}

bool floorHeight(float x, const QorVector3& point, float cellHeight, float step, uint32_t mask,
                 float& height) {
    QorVector3 probe(x, point.y, point.z);
    for (Walk w(point.y, point.y - 2.0f * cellHeight, step, -1);; w.advance()) {
        probe.y = w.value();
        bool found = false;
        const float offset = upOntoTop(probe, mask, found);
        if (found) {
            height = probe.y + offset;
            return true;
        }
        if (w.atEnd()) return false;
    }
}

} // namespace

uint8_t getAxis(uint8_t direction) {
    return direction < 4 ? kAxis[direction] : 0;
}

uint8_t getOtherAxis(uint8_t axis) {
    return axis == 0 ? 1 : 0;
}

uint8_t getOppositeSide(uint8_t direction) {
    return direction < 4 ? kOpposite[direction] : direction;
}

int8_t getSideSign(uint8_t direction) {
    return direction < 4 ? kSign[direction] : 0;
}

uint8_t getSideways(uint8_t direction, uint32_t index) {
    return direction < 4 && index < 2 ? kSideways[direction][index] : uint8_t(NoDirection);
}

float getCellStep(uint8_t direction) {
    if (direction > 3) return 0.0f;
    return signOf(direction) * getCellSize(kAxis[direction]);
}

uint64_t packPair(uint32_t first, uint32_t second) {
    return (static_cast<uint64_t>(second) << 32) | first;
}

float getEdgeOffset(uint8_t side, float width, float height) {
    switch (side) {
    case Up:
        return height > 0.0f ? height / 2.0f - kClearance : 0.0f;
    case Down:
        return -height / 2.0f;
    case Right:
        return width > 0.0f ? width / 2.0f - kClearance : 0.0f;
    case Left:
        return -width / 2.0f;
    default:
        return 0.0f;
    }
}

float getRectEdge(uint8_t side, const QorVector3& centre, float width, float height) {
    return axisOf(centre, side) + getEdgeOffset(side, width, height);
}

QorVector3 getLeadingPoint(uint8_t direction, const QorVector3& centre, float width, float height) {
    QorVector3 point = centre;
    if (direction < 4) setAxis(point, direction, getRectEdge(direction, centre, width, height));
    return point;
}

namespace Code {
bool isRisingSlope(uint32_t code) {
    return isSlope(code) && !(code & 0x10);
}
bool isFallingSlope(uint32_t code) {
    return isSlope(code) && (code & 0x10);
}
bool isSlope(uint32_t code) {
    return (code & 0x0f) && (code & 0xff) < 32;
}

bool isSlopeFacing(uint32_t code, uint8_t direction) {
    if (direction == Right) return isFallingSlope(code);
    if (direction == Left) return isRisingSlope(code);
    return false;
}

float getSlopeAngle(uint32_t code) {
    // Pieces 1, 2-3, 4-7 and 8-15 (and their falling mirrors) belong to 1:1,
    // 1:2, 1:4 and 1:8 slopes.
    static const float rising[4] = {std::atan2(1.0f, 1.0f), std::atan2(1.0f, 2.0f), std::atan2(1.0f, 4.0f),
                                    std::atan2(1.0f, 8.0f)};
    static const float falling[4] = {std::atan2(-1.0f, 1.0f), std::atan2(-1.0f, 2.0f),
                                     std::atan2(-1.0f, 4.0f), std::atan2(-1.0f, 8.0f)};
    if (!isSlope(code)) return 0.0f;
    const int piece = std::bit_width(code & 0x0f) - 1;
    return (code & 0x10) ? falling[piece] : rising[piece];
}

uint32_t stripShape(uint32_t code) {
    return (code & ~0xffu) | (isSlope(code) ? 1u : 0u);
}

bool isClosedArea(uint32_t areaCode) {
    return (areaCode & 0x0f) == 0x0f;
}

uint32_t getField(uint32_t code, uint32_t index) {
    const OzrcCollInfo& collInfo = info();
    const OzrcCollInfo::CodeField* fields = collInfo.getCodeFields();
    if (!fields || index >= collInfo.getCodeFieldCount()) return 0;
    return (code & fields[index].mask) >> (fields[index].shift & 31);
}

bool hasOneWay(uint32_t code) {
    return code & getOneWayMask();
}
bool hasConveyorLeft(uint32_t code) {
    return code & getConveyorLeftMask();
}
bool hasConveyor(uint32_t code) {
    return code & (getConveyorLeftMask() | getConveyorRightMask());
}
bool hasBarrier(uint32_t code) {
    return code & getBarrierMask();
}
bool hasFloorFlag(uint32_t code) {
    return code & getFloorFlagMask();
}
bool hasWallFlag(uint32_t code) {
    return code & getWallFlagMask();
}
bool hasSink(uint32_t code) {
    return code & getSinkMask();
}
bool hasContactFlag(uint32_t code) {
    return code & getContactFlagMask();
}
} // namespace Code

uint8_t setBit(uint8_t* bytes, uint32_t n) {
    bytes[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
    return bytes[n / 8];
}

bool testBit(const uint8_t* bytes, uint32_t n) {
    return (bytes[n / 8] >> (n % 8)) & 1u;
}

void resetAreaLines() {
    if (OzrcCollSys* sys = OzrcCollSys::getInstance()) sys->getAreaLine().resetCtrlBlocks();
}

uint32_t getAreaLineCount() {
    OzrcCollSys* sys = OzrcCollSys::getInstance();
    return sys ? sys->getAreaLine().getBlockCount() : 0;
}

OzrcCollAreaLine::CtrlBlock* getAreaLineBlock(uint32_t index) {
    OzrcCollSys* sys = OzrcCollSys::getInstance();
    return sys ? sys->getAreaLine().getBlock(index) : nullptr;
}

float getCellWidth() {
    return info().getCellWidth();
}
float getCellHeight() {
    return info().getCellHeight();
}
float getAreaWidth() {
    return info().getAreaWidth();
}
float getAreaHeight() {
    return info().getAreaHeight();
}
uint32_t getAttributeMask() {
    return info().getAttributeMask();
}
uint32_t getOneWayMask() {
    return info().getOneWayMask();
}
uint32_t getConveyorLeftMask() {
    return info().getConveyorLeftMask();
}
uint32_t getConveyorRightMask() {
    return info().getConveyorRightMask();
}
uint32_t getBarrierMask() {
    return info().getBarrierMask();
}
uint32_t getFloorFlagMask() {
    return info().getFloorFlagMask();
}
uint32_t getWallFlagMask() {
    return info().getWallFlagMask();
}
uint32_t getSinkMask() {
    return info().getSinkMask();
}
uint32_t getContactFlagMask() {
    return info().getContactFlagMask();
}
uint32_t getWaterMask() {
    return info().getWaterMask();
}
uint32_t getAreaCodeCount() {
    return info().getAreaCodeCount();
}
uint32_t getLineCodeCount() {
    return info().getLineCodeCount();
}
float getConveyorSpeed(const QorVector3& point) {
    return info().getConveyorSpeed(point);
}
float getSinkDelay(const QorVector3& point) {
    return info().getSinkDelay(point);
}
float getSinkSpeed(const QorVector3& point) {
    return info().getSinkSpeed(point);
}
float getSearchLengthX() {
    return info().getSearchLengthX();
}
float getSearchLengthY() {
    return info().getSearchLengthY();
}
float getStepX() {
    return info().getStepX();
}
float getStepY() {
    return info().getStepY();
}
float getGroundTolerance() {
    return info().getGroundTolerance();
}

bool getAreaMask(uint32_t index, uint32_t& mask) {
    mask = 0;
    const OzrcCollInfo& collInfo = info();
    const uint32_t* codes = collInfo.getAreaCodes();
    if (index >= collInfo.getAreaCodeCount() || !codes) return false;
    mask = codes[index];
    return true;
}

bool getLineMask(uint32_t index, uint32_t& mask) {
    mask = 0;
    const OzrcCollInfo& collInfo = info();
    const uint32_t* codes = collInfo.getLineCodes();
    if (index >= collInfo.getLineCodeCount() || !codes) return false;
    mask = codes[index];
    return true;
}

uint32_t getAreaMaskOrZero(uint32_t index) {
    uint32_t mask = 0;
    getAreaMask(index, mask);
    return mask;
}

uint32_t getLineMaskOrZero(uint32_t index) {
    uint32_t mask = 0;
    getLineMask(index, mask);
    return mask;
}

float getStep(uint8_t direction) {
    if (direction > 3) return 0.0f;
    return signOf(direction) * (isVertical(direction) ? getStepY() : getStepX());
}

float getDefaultLength(uint8_t direction) {
    if (direction > 3) return 0.0f;
    return signOf(direction) * (isVertical(direction) ? getSearchLengthY() : getSearchLengthX());
}

float getCellSize(uint8_t axis) {
    return axis == 0 ? getCellWidth() : getCellHeight();
}

int32_t toCellIndex(float coordinate, float size) {
    return truncToInt(coordinate / size);
}
float fromCellIndex(int32_t index, float size) {
    return static_cast<float>(index) * size;
}
float snapToCell(float coordinate, float size) {
    return truncSnap(coordinate, size);
}
int32_t getCellColumn(float x) {
    return truncToInt(x / getCellWidth());
}
float getColumnX(int32_t column) {
    return static_cast<float>(column) * getCellWidth();
}
float getAreaColumnX(int32_t column) {
    return static_cast<float>(column) * getAreaWidth();
}

float snapToEdge(uint8_t side, float coordinate, float size) {
    const float lower = std::floor(coordinate / size) * size;
    return (side == Up || side == Right) ? lower + size - kClearance : lower;
}

float snapToCellEdge(uint8_t side, float coordinate) {
    if (side > 3) return coordinate;
    return snapToEdge(side, coordinate, getCellSize(kAxis[side]));
}

float snapToAreaEdge(uint8_t side, float coordinate) {
    if (side > 3) return coordinate;
    return snapToEdge(side, coordinate, areaSize(side));
}

uint32_t getChipCode(const QorVector3& point) {
    return chipAttr(point);
}

uint32_t getAreaCode(const QorVector3& point) {
    return areaCodeAt(point);
}

bool isClosedAreaAt(const QorVector3& point) {
    return Code::isClosedArea(areaCodeAt(point));
}

uint32_t getChipAttrUnmasked(const QorVector3& point, uint32_t mask) {
    const uint32_t attribute = chipAttr(point);
    return (attribute & mask) ? 0 : attribute;
}

bool getSolidAttr(const QorVector3& point, uint32_t mask, uint32_t& attribute) {
    attribute = 0;
    const uint32_t found = chipAttr(point);
    if ((found & mask) || !(found & 0xff)) return false;
    attribute = found;
    return true;
}

uint32_t getCellCodeAtEdges(const QorVector3& point, float cellWidth, float cellHeight) {
    QorVector3 corner(std::floor(point.x / cellWidth) * cellWidth,
                      std::floor(point.y / cellHeight) * cellHeight, point.z);
    const uint32_t code = chipAttr(corner);
    if (code) return code;
    corner.x += cellWidth - kClearance;
    return chipAttr(corner);
}

uint32_t getContactCode(uint8_t face, const QorVector3& point) {
    if (face > 3) return 0;
    const uint32_t code = getCellCodeAtEdges(point, getCellWidth(), getCellHeight());
    if (Code::isSlope(code)) return code;
    // Just behind the surface, inside what the point rests on.
    QorVector3 behind = point;
    setAxis(behind, face, axisOf(point, face) - kClearance * signOf(face));
    return chipAttr(behind);
}

bool isSolidFor(uint8_t face, const QorVector3& point, uint32_t mask) {
    if (face > 3) return false;
    const uint32_t code = chipAttr(point);
    if ((code & mask) || !(code & 0xff)) return false;
    // A one-way cell is a floor, never a ceiling, and a wall only where its slope faces the push.
    if (face == Up || !Code::hasOneWay(code)) return true;
    return Code::isSlopeFacing(code, face);
}

bool queryCellOffsetRaw(uint8_t face, const QorVector3& point, uint32_t mask, float& offset) {
    if (face > 3) return false;
    bool found = false;
    offset = kPushToward[face](point, mask, found);
    return found;
}

bool queryCellOffset(uint8_t face, const QorVector3& point, uint32_t mask, float& offset) {
    switch (face) {
    case Up:
        return queryCellOffsetRaw(Up, point, mask, offset);
    case Down:
        return queryCellOffsetRaw(Down, point, mask | getOneWayMask(), offset);
    case Right:
    case Left:
        break;
    default:
        return false;
    }
    float pushed = 0.0f;
    offset = 0.0f;
    if (!queryCellOffsetRaw(face, point, mask, pushed)) return false;
    // A wall found sideways; a one-way cell there counts only as a slope facing the push.
    const QorVector3 contact(point.x + pushed, point.y, point.z);
    uint32_t code = getCellCodeAtEdges(contact, getCellWidth(), getCellHeight());
    if (!Code::isSlope(code))
        code = chipAttr(QorVector3(contact.x - kClearance * signOf(face), contact.y, contact.z));
    if (Code::hasOneWay(code) && !Code::isSlopeFacing(code, face)) return false;
    offset = pushed;
    return true;
}

bool searchCell(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    if (direction > 3) return false;
    return searchCellAlong(direction, point, mask, coordinate, length);
}

bool searchCellYPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(Up, point, mask, coordinate, length);
}

bool searchCellYMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(Down, point, mask, coordinate, length);
}

bool searchCellXPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(Right, point, mask, coordinate, length);
}

bool searchCellXMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(Left, point, mask, coordinate, length);
}

bool searchCellOut(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate,
                   float length) {
    if (direction > 3) return false;
    return searchCellOutAlong(direction, point, mask, coordinate, length);
}

bool pushOutOfCells(uint8_t direction, const QorVector3& point, float cellSize, uint32_t mask,
                    float& distance) {
    distance = 0.0f;
    if (direction > 3) return false;
    const float start = axisOf(point, direction);
    float end = start;
    if (!walkOutOfRegion(direction, point, start, cellSize, mask, end)) return false;
    distance = end - start;
    return true;
}

bool isAreaCellFull(uint32_t, const QorVector3& point, uint32_t mask, uint32_t kind) {
    return areaKindAccepts(kind, mask) && isClosedAreaAt(point);
}

bool pushOutOfClosedAreas(uint8_t face, const QorVector3& point, uint32_t mask, uint32_t kind,
                          float& distance) {
    if (face > 3) return false;
    return pushOutOfClosedAreasAlong(face, point, mask, kind, distance);
}

bool searchClosedArea(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t kind,
                      float& coordinate, float length) {
    if (direction > 3) return false;
    return searchClosedAreaAlong(direction, point, mask, kind, coordinate, length);
}

bool isBeyondAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line) {
    float distance = 0.0f;
    return getAreaLineDepth(direction, point, mask, line, distance);
}

bool getAreaLineDepth(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line,
                      float& distance) {
    distance = 0.0f;
    const OzrcCollAreaLine::CtrlBlock* block = lineBlock(line, mask);
    return block && block->testPush(direction, point, distance);
}

bool probeAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line, float& limit,
                   float length) {
    if (direction > 3) return false;
    limit = axisOf(point, direction);
    const OzrcCollAreaLine::CtrlBlock* block = lineBlock(line, mask);
    float bound = 0.0f;
    if (!block || !block->get(direction, bound)) return false;
    if (!(length > 0.0f)) {
        limit = bound;
        return true;
    }
    // A probe of the given length toward the direction must reach the bound on that side.
    const float reached = limit + length * signOf(direction);
    const float depth = bound + boundInset(direction) - reached;
    if (!(depth * signOf(kOpposite[direction]) > 0.0f)) return false;
    limit = bound;
    return true;
}

QorObjAdjust* findObjAdjustInRect(const cActWork* owner, const QorVector3& point, const Size& size,
                                  uint32_t mask) {
    QorObjAdjust::Query query = rectQuery(point.x, point.y, size, mask);
    query.speedX = kOverlapMove;
    return walkObjects(owner, mask, [&](QorObjAdjust& object) {
        QorObjAdjust::Query trial = query;
        return object.pushOutX(trial);
    });
}

bool findObjAdjust(uint8_t face, const cActWork* owner, const QorVector3& point, const Size& size,
                   uint32_t mask, QorObjAdjust*& object) {
    object = nullptr;
    if (face > 3) return false;
    // One-way objects are only floors.
    object = findObjAdjustInRect(owner, point, size, face == Up ? mask : mask | getOneWayMask());
    return object != nullptr;
}

bool findObjAdjust(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                   QorObjAdjust*& object) {
    return findObjAdjust(Up, owner, point, size, mask, object);
}

uint32_t getObjAdjustKind(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                          QorObjAdjust*& object) {
    return findObjAdjust(owner, point, size, mask, object) ? object->getKindBits() : 0;
}

bool findObjAdjustOneWay(const cActWork* owner, uint32_t, const QorVector3& point, const Size& size,
                         uint32_t mask, QorObjAdjust*& object) {
    return findObjAdjust(owner, point, size, mask | getOneWayMask(), object);
}

float searchObjAdjustVertical(uint8_t face, const cActWork* owner, const QorVector3& centre, const Size& size,
                              uint32_t mask, bool& found, QorObjAdjust*& object) {
    return searchObjAdjustOnAxis(true, face, owner, centre, size, mask, found, object);
}

float searchObjAdjustHorizontal(uint8_t face, const cActWork* owner, const QorVector3& centre,
                                const Size& size, uint32_t mask, bool& found, QorObjAdjust*& object) {
    return searchObjAdjustOnAxis(false, face, owner, centre, size, mask, found, object);
}

bool searchObjAdjust(uint8_t face, const cActWork* owner, const QorVector3& point, const Size& size,
                     uint32_t mask, float& push, QorObjAdjust*& object) {
    bool found = false;
    push = searchObjAdjustOnAxis(isVertical(face), face, owner, point, size, mask, found, object);
    return found;
}

bool searchObjAdjustSurface(uint8_t direction, const cActWork* owner, const QorVector3& point,
                            const Size& size, uint32_t mask, float& coordinate, float& push,
                            QorObjAdjust*& object) {
    object = nullptr;
    push = 0.0f;
    if (direction > 3) return false;
    const bool vertical = isVertical(direction);
    const float sign = signOf(direction);
    QorVector3 centre = point;
    Size span = size;
    float& extent = vertical ? span.height : span.width;
    // Without a size the rectangle spans the default search length from the point.
    if (!(extent > 0.0f)) {
        extent = vertical ? getSearchLengthY() : getSearchLengthX();
        setAxis(centre, direction, axisOf(centre, direction) + extent / 2.0f * sign);
    }
    bool found = false;
    push = searchObjAdjustOnAxis(vertical, kOpposite[direction], owner, centre, span, mask, found, object);
    coordinate = axisOf(centre, direction);
    if (found) coordinate += extent / 2.0f * sign + push;
    return found;
}

bool isGroundContinuous(uint8_t direction, const QorVector3& point, uint32_t mask) {
    return isGroundContinuous(direction, point, getCellWidth(), getCellHeight(), getStepY(),
                              getGroundTolerance(), mask);
}

bool isGroundContinuous(uint8_t direction, const QorVector3& point, float cellWidth, float cellHeight,
                        float step, float tolerance, uint32_t mask) {
    // Up and Down have no ground edge to compare across.
    if (direction != Right && direction != Left) return false;
    const float column = std::floor(point.x / cellWidth) * cellWidth;
    const float inside = direction == Right ? column + cellWidth - kClearance : column;
    const float across = direction == Right ? std::floor((point.x + cellWidth) / cellWidth) * cellWidth
                                            : std::floor((point.x - cellWidth) / cellWidth) * cellWidth +
                                                  cellWidth - kClearance;
    float surfaceInside = 0.0f;
    float surfaceAcross = 0.0f;
    if (!floorHeight(inside, point, cellHeight, step, mask, surfaceInside)) return false;
    if (!floorHeight(across, point, cellHeight, step, mask, surfaceAcross)) return false;
    return tolerance >= std::fabs(surfaceInside - surfaceAcross);
}

} // namespace OzrcCollEx
