#include "game/hit/OzrcCollEx.h"

#include "engine/runtime/scene/QorObjAdjust.h"
#include "engine/runtime/scene/QorSScrollEng.h"
#include "game/hit/OzrcCollInfo.h"
#include "game/hit/OzrcCollSys.h"

#include <bit>
#include <cmath>

namespace OzrcCollEx {
namespace {

constexpr uint8_t kOpposite[4] = {1, 0, 3, 2};
constexpr int8_t kSign[4] = {1, -1, 1, -1};
// Searches over the map never take more samples than this, however long the
// length or small the step they are given.
constexpr uint32_t kMaxSamples = 1u << 16;
// The solid-box searches look this far past the asking rectangle.
constexpr float kBoxReach = 16.0f;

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

uint32_t areaCode(const QorVector3& point) {
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getCellCode(point) : 0;
}

bool isAreaFull(uint32_t code) {
    return (code & 15) == 15;
}

float ceilingOffset(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getCeilingOffset(point, mask, found) : 0.0f;
}

float floorOffset(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getFloorOffset(point, mask, found) : 0.0f;
}

float leftWallOffset(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getLeftWallOffset(point, mask, found) : 0.0f;
}

float rightWallOffset(const QorVector3& point, uint32_t mask, bool& found) {
    found = false;
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    return eng ? eng->getRightWallOffset(point, mask, found) : 0.0f;
}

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

bool searchCellAlong(uint8_t direction, Resolution resolve, const QorVector3& point, uint32_t mask,
                     float& coordinate, float length) {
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

bool searchOutAlong(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate,
                    float length) {
    const int sign = kSign[direction];
    const float step = isVertical(direction) ? getStepY() : getStepX();
    const float cell = isVertical(direction) ? getCellHeight() : getCellWidth();
    const float start = axisOf(point, direction);
    const float end = start + searchLength(direction, length) * static_cast<float>(sign);
    QorVector3 probe = point;
    for (Walk s(start, end, step, sign);; s.advance()) {
        // The last position inside the sample's cell going up or right, the first going down or left.
        float at = std::floor(s.value() / cell) * cell;
        if (sign > 0) at += cell - kClearance;
        setAxis(probe, direction, at);
        bool moved = false;
        for (int counter = 256; chipAttr(probe) & mask;) {
            at -= cell * static_cast<float>(sign);
            setAxis(probe, direction, at);
            moved = true;
            if (--counter == 0) break;
        }
        if (moved) {
            coordinate = at;
            return true;
        }
        if (s.atEnd()) {
            coordinate = start;
            return false;
        }
    }
}

bool areaEntryAccepts(uint32_t entry, uint32_t mask) {
    const OzrcCollInfo& collInfo = info();
    if (entry >= collInfo.getAreaMaskCount()) return false;
    const uint32_t* table = collInfo.getAreaMaskTable();
    return table && !(table[entry] & mask);
}

bool searchAreaEdgeAlong(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t entry,
                         float& offset) {
    offset = 0.0f;
    if (!areaEntryAccepts(entry, mask)) return false;
    const int sign = kSign[direction];
    const float reach = (isVertical(direction) ? getSearchLengthY() : getSearchLengthX()) - kClearance;
    const float area = isVertical(direction) ? getAreaHeight() : getAreaWidth();
    if (!(area > 0.0f)) return false; // no area grid to step over
    const float start = axisOf(point, direction);
    const float limit = reach > 0.0f ? start + reach * static_cast<float>(sign) : start;
    QorVector3 probe = point;
    for (Walk s(start, limit, area, sign);; s.advance()) {
        setAxis(probe, direction, s.value());
        if (!isAreaFull(areaCode(probe))) {
            float edge = truncSnap(s.value(), area);
            if (sign < 0) edge += area;
            const float distance = edge - start;
            if (sign > 0 && distance > 0.0f) {
                offset = distance;
                return true;
            }
            if (sign < 0 && distance < 0.0f) {
                offset = distance - kClearance;
                return true;
            }
            return false;
        }
        if (s.atEnd()) return false;
    }
}

bool scanAreaBoundaryAlong(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t entry,
                           float& coordinate, float length) {
    const float start = axisOf(point, direction);
    coordinate = start;
    if (!areaEntryAccepts(entry, mask)) return false;
    const int sign = kSign[direction];
    const float total = searchLength(direction, length);
    const float area = isVertical(direction) ? getAreaHeight() : getAreaWidth();
    if (!(area > 0.0f)) return false;
    const float reach = area - kClearance;
    const float end = sign > 0 ? start + total - kClearance : start - total;
    if (sign > 0 ? end < start : end > start) return false;
    QorVector3 probe = point;
    for (Walk s(start, end, area, sign);; s.advance()) {
        const float sample = s.value();
        const float inner = reach > 0.0f ? sample - reach * static_cast<float>(sign) : sample;
        // Look back against the travel, within one area cell of the sample.
        for (Walk p(sample, inner, area, -sign);; p.advance()) {
            setAxis(probe, direction, p.value());
            if (!isAreaFull(areaCode(probe))) {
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
    if (line >= collInfo.getLineCount()) return nullptr;
    const uint32_t* table = collInfo.getLineMaskTable();
    if (!table || (table[line] & mask)) return nullptr;
    return getAreaLineBlock(line);
}

// An upper or right limit lies 1/256 inside its line.
float limitClearance(uint8_t side) {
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

// Visits the stage's boxes in ring order, passing over the owner's and those
// the mask excludes, until the visitor answers true; gives that box.
template <class Visit> QorObjAdjust* walkBoxes(const cActWork* owner, uint32_t mask, Visit&& visit) {
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    QorObjAdjustRoot* root = eng ? eng->getAdjustRoot() : nullptr;
    if (!root) return nullptr;
    for (QorObjAdjustRoot* node = root->getRingNext(); node != root; node = node->getRingNext()) {
        // Every ring member but the head is a box.
        auto* box = static_cast<QorObjAdjust*>(node);
        if ((owner && box->getWork() == owner) || (box->getKindBits() & mask)) continue;
        if (visit(*box)) return box;
    }
    return nullptr;
}

// The nearest box on the side's surface, by a rectangle moved kBoxReach against the side's sign.
float searchObjAdjustOnAxis(bool vertical, uint8_t side, const cActWork* owner, const QorVector3& centre,
                            const Size& size, uint32_t mask, bool& found, QorObjAdjust*& box) {
    found = false;
    box = nullptr;
    if (side > 3) return 0.0f;
    const float sign = static_cast<float>(kSign[side]);
    const float shift = -kBoxReach * sign;
    QorObjAdjust::Query query = vertical ? rectQuery(centre.x, centre.y + shift, size, mask)
                                         : rectQuery(centre.x + shift, centre.y, size, mask);
    (vertical ? query.speedY : query.speedX) = shift;
    float best = 0.0f;
    walkBoxes(owner, mask, [&](QorObjAdjust& candidate) {
        QorObjAdjust::Query trial = query;
        if (!(vertical ? candidate.pushOutY(trial) : candidate.pushOutX(trial))) return false;
        const float offset = (vertical ? trial.pushY : trial.pushX) + shift;
        if (offset * sign >= 0.0f && (!found || offset * sign > best * sign)) {
            found = true;
            box = &candidate;
            best = offset;
        }
        return false;
    });
    return best;
}

bool groundHeight(float x, const QorVector3& point, float cellHeight, float step, uint32_t mask,
                  float& height) {
    QorVector3 probe(x, point.y, point.z);
    for (Walk w(point.y, point.y - 2.0f * cellHeight, step, -1);; w.advance()) {
        probe.y = w.value();
        bool found = false;
        const float offset = ceilingOffset(probe, mask, found);
        if (found) {
            height = probe.y + offset;
            return true;
        }
        if (w.atEnd()) return false;
    }
}

bool compareGround(float x1, float x2, const QorVector3& point, float cellHeight, float step, float tolerance,
                   uint32_t mask) {
    float ground1 = 0.0f;
    float ground2 = 0.0f;
    if (!groundHeight(x1, point, cellHeight, step, mask, ground1)) return false;
    if (!groundHeight(x2, point, cellHeight, step, mask, ground2)) return false;
    return std::fabs(ground1 - ground2) <= tolerance;
}

} // namespace

uint8_t getOppositeSide(uint8_t direction) {
    return direction < 4 ? kOpposite[direction] : direction;
}

int8_t getSideSign(uint8_t direction) {
    return direction < 4 ? kSign[direction] : 0;
}

uint64_t packPair(uint32_t first, uint32_t second) {
    return (static_cast<uint64_t>(second) << 32) | first;
}

namespace Code {
bool isRisingSlope(uint32_t code) {
    return (code & 0x0F) && !(code & 0x10) && (code & 0xFF) < 32;
}
bool isFallingSlope(uint32_t code) {
    return (code & 0x0F) && (code & 0x10) && (code & 0xFF) < 32;
}
bool isSlope(uint32_t code) {
    return (code & 0x0F) && (code & 0xFF) < 32;
}

bool isSlopeFacing(uint32_t code, uint8_t direction) {
    if (direction < 2) return false;
    return direction == 2 ? isFallingSlope(code) : isRisingSlope(code);
}

float getSlopeAngle(uint32_t code) {
    if (!isSlope(code)) return 0.0f;
    // Codes 1, 2-3, 4-7 and 8-15 (and their falling mirrors) are pieces of 1:1, 1:2, 1:4 and 1:8 slopes.
    const float run = static_cast<float>(std::bit_floor(code & 0x0F));
    return std::atan2(isFallingSlope(code) ? -1.0f : 1.0f, run);
}

bool hasOneWay(uint32_t code) {
    return code & getOneWayMask();
}
bool hasAttr1(uint32_t code) {
    return code & getAttrMask1();
}
bool hasAttr1or2(uint32_t code) {
    return code & (getAttrMask1() | getAttrMask2());
}
bool hasAttr3(uint32_t code) {
    return code & getAttrMask3();
}
bool hasAttr4(uint32_t code) {
    return code & getAttrMask4();
}
bool hasAttr5(uint32_t code) {
    return code & getAttrMask5();
}
bool hasAttr6(uint32_t code) {
    return code & getAttrMask6();
}
bool hasAttr7(uint32_t code) {
    return code & getAttrMask7();
}
} // namespace Code

void resetAreaLines() {
    if (OzrcCollSys* sys = OzrcCollSys::getInstance()) sys->getAreaLine().resetCtrlBlocks();
}

uint32_t getAreaLineCount() {
    OzrcCollSys* sys = OzrcCollSys::getInstance();
    return sys ? sys->getAreaLine().getCtrlBlockCount() : 0;
}

OzrcCollAreaLine::CtrlBlock* getAreaLineBlock(uint32_t index) {
    OzrcCollSys* sys = OzrcCollSys::getInstance();
    return sys ? sys->getAreaLine().getCtrlBlock(index) : nullptr;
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
uint32_t getOneWayMask() {
    return info().getOneWayMask();
}
uint32_t getAttrMask1() {
    return info().getAttrMask1();
}
uint32_t getAttrMask2() {
    return info().getAttrMask2();
}
uint32_t getAttrMask3() {
    return info().getAttrMask3();
}
uint32_t getAttrMask4() {
    return info().getAttrMask4();
}
uint32_t getAttrMask5() {
    return info().getAttrMask5();
}
uint32_t getAttrMask6() {
    return info().getAttrMask6();
}
uint32_t getAttrMask7() {
    return info().getAttrMask7();
}
uint32_t getAttrMask8() {
    return info().getAttrMask8();
}
uint32_t getAreaMaskCount() {
    return info().getAreaMaskCount();
}
uint32_t getLineCount() {
    return info().getLineCount();
}
float getPointValue1(const QorVector3& point) {
    return info().getPointValue1(point);
}
float getPointValue2(const QorVector3& point) {
    return info().getPointValue2(point);
}
float getPointValue3(const QorVector3& point) {
    return info().getPointValue3(point);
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
float getStepTolerance() {
    return info().getStepTolerance();
}

bool getAreaMask(uint32_t index, uint32_t& mask) {
    mask = 0;
    const OzrcCollInfo& collInfo = info();
    const uint32_t* table = collInfo.getAreaMaskTable();
    if (index >= collInfo.getAreaMaskCount() || !table) return false;
    mask = table[index];
    return true;
}

bool getLineMask(uint32_t index, uint32_t& mask) {
    mask = 0;
    const OzrcCollInfo& collInfo = info();
    const uint32_t* table = collInfo.getLineMaskTable();
    if (index >= collInfo.getLineCount() || !table) return false;
    mask = table[index];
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

float getCellEdge(uint8_t direction, float coordinate) {
    switch (direction) {
    case 0:
        return getCellEdgeYPlus(coordinate);
    case 1:
        return getCellEdgeYMinus(coordinate);
    case 2:
        return getCellEdgeXPlus(coordinate);
    case 3:
        return getCellEdgeXMinus(coordinate);
    default:
        return coordinate;
    }
}

namespace {
float upperEdge(float coordinate, float size) {
    return std::floor(coordinate / size) * size + size - kClearance;
}
float lowerEdge(float coordinate, float size) {
    return std::floor(coordinate / size) * size;
}
} // namespace

float getCellEdgeYPlus(float y) {
    return upperEdge(y, getCellHeight());
}
float getCellEdgeYMinus(float y) {
    return lowerEdge(y, getCellHeight());
}
float getCellEdgeXPlus(float x) {
    return upperEdge(x, getCellWidth());
}
float getCellEdgeXMinus(float x) {
    return lowerEdge(x, getCellWidth());
}
float getAreaEdgeYPlus(float y) {
    return upperEdge(y, getAreaHeight());
}
float getAreaEdgeYMinus(float y) {
    return lowerEdge(y, getAreaHeight());
}
float getAreaEdgeXPlus(float x) {
    return upperEdge(x, getAreaWidth());
}
float getAreaEdgeXMinus(float x) {
    return lowerEdge(x, getAreaWidth());
}

uint32_t getChipAttrUnmasked(const QorVector3& point, uint32_t mask) {
    const uint32_t attribute = chipAttr(point);
    return (attribute & mask) ? 0 : attribute;
}

bool getSolidAttr(const QorVector3& point, uint32_t mask, uint32_t& attribute) {
    attribute = 0;
    const uint32_t found = chipAttr(point);
    if ((found & mask) || !(found & 0xFF)) return false;
    attribute = found;
    return true;
}

bool testSolid(uint8_t direction, const QorVector3& point, uint32_t mask) {
    switch (direction) {
    case 0:
        return testSolidYMinus(point, mask);
    case 1:
        return testSolidYPlus(point, mask);
    case 2:
        return testSolidXMinus(point, mask);
    case 3:
        return testSolidXPlus(point, mask);
    default:
        return false;
    }
}

bool testSolidYMinus(const QorVector3& point, uint32_t mask) {
    const uint32_t attribute = chipAttr(point);
    return !(attribute & mask) && (attribute & 0xFF);
}

// A one-way chip is never a ceiling.
bool testSolidYPlus(const QorVector3& point, uint32_t mask) {
    return testSolidYMinus(point, mask | getOneWayMask());
}

bool testSolidXMinus(const QorVector3& point, uint32_t mask) {
    return testSolidSloped(2, point, mask);
}
bool testSolidXPlus(const QorVector3& point, uint32_t mask) {
    return testSolidSloped(3, point, mask);
}

bool testSolidSloped(uint8_t direction, const QorVector3& point, uint32_t mask) {
    const uint32_t attribute = chipAttr(point);
    if ((attribute & mask) || !(attribute & 0xFF)) return false;
    if (!(attribute & getOneWayMask())) return true;
    return Code::isSlopeFacing(attribute, direction);
}

uint32_t getCellCodeAtEdges(const QorVector3& point, float cellWidth, float cellHeight) {
    QorVector3 corner(std::floor(point.x / cellWidth) * cellWidth,
                      std::floor(point.y / cellHeight) * cellHeight, point.z);
    const uint32_t code = chipAttr(corner);
    if (code) return code;
    corner.x += cellWidth - kClearance;
    return chipAttr(corner);
}

uint32_t checkChip(uint8_t direction, const QorVector3& point) {
    if (direction > 3) return 0;
    const uint32_t code = getCellCodeAtEdges(point, getCellWidth(), getCellHeight());
    if (Code::isSlope(code)) return code;
    QorVector3 beyond = point;
    switch (direction) {
    case 0:
        beyond.y -= kClearance;
        break;
    case 1:
        beyond.y += kClearance;
        break;
    case 2:
        beyond.x -= kClearance;
        break;
    default:
        beyond.x += kClearance;
        break;
    }
    return chipAttr(beyond);
}

bool queryCell(uint8_t direction, const QorVector3& point, uint32_t mask, float& offset) {
    switch (direction) {
    case 0:
        return queryCellYMinus(point, mask, offset);
    case 1:
        return queryCellYPlus(point, mask, offset);
    case 2:
        return queryCellXMinus(point, mask, offset);
    case 3:
        return queryCellXPlus(point, mask, offset);
    default:
        return false;
    }
}

bool queryCellYMinus(const QorVector3& point, uint32_t mask, float& offset) {
    bool found = false;
    offset = ceilingOffset(point, mask, found);
    return found;
}

bool queryCellYPlus(const QorVector3& point, uint32_t mask, float& offset) {
    bool found = false;
    offset = floorOffset(point, mask | getOneWayMask(), found);
    return found;
}

namespace {
// A wall found sideways; a one-way chip there counts only as a slope facing the push.
bool querySideways(uint8_t direction, Resolution resolve, const QorVector3& point, uint32_t mask,
                   float& offset) {
    offset = 0.0f;
    bool found = false;
    const float pushed = resolve(point, mask, found);
    if (!found) return false;
    const QorVector3 contact(point.x + pushed, point.y, point.z);
    uint32_t code = getCellCodeAtEdges(contact, getCellWidth(), getCellHeight());
    if (!Code::isSlope(code)) {
        const float behind = direction == 2 ? -kClearance : kClearance;
        code = chipAttr(QorVector3(contact.x + behind, contact.y, contact.z));
    }
    if (Code::hasOneWay(code) && !Code::isSlopeFacing(code, direction)) return false;
    offset = pushed;
    return true;
}
} // namespace

bool queryCellXMinus(const QorVector3& point, uint32_t mask, float& offset) {
    return querySideways(2, leftWallOffset, point, mask, offset);
}

bool queryCellXPlus(const QorVector3& point, uint32_t mask, float& offset) {
    return querySideways(3, rightWallOffset, point, mask, offset);
}

bool searchCell(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    switch (direction) {
    case 0:
        return searchCellYPlus(point, mask, coordinate, length);
    case 1:
        return searchCellYMinus(point, mask, coordinate, length);
    case 2:
        return searchCellXPlus(point, mask, coordinate, length);
    case 3:
        return searchCellXMinus(point, mask, coordinate, length);
    default:
        return false;
    }
}

// Each search runs the resolution that pushes against its travel.
bool searchCellYPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(0, floorOffset, point, mask, coordinate, length);
}

bool searchCellYMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(1, ceilingOffset, point, mask, coordinate, length);
}

bool searchCellXPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(2, rightWallOffset, point, mask, coordinate, length);
}

bool searchCellXMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchCellAlong(3, leftWallOffset, point, mask, coordinate, length);
}

bool searchOut(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t, float& coordinate,
               float length) {
    if (direction > 3) return false;
    return searchOutAlong(direction, point, mask, coordinate, length);
}

bool searchOutYPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchOutAlong(0, point, mask, coordinate, length);
}

bool searchOutYMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchOutAlong(1, point, mask, coordinate, length);
}

bool searchOutXPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchOutAlong(2, point, mask, coordinate, length);
}

bool searchOutXMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length) {
    return searchOutAlong(3, point, mask, coordinate, length);
}

bool isAreaCellFull(uint32_t, const QorVector3& point, uint32_t mask, uint32_t entry) {
    return areaEntryAccepts(entry, mask) && isAreaFull(areaCode(point));
}

bool searchAreaEdge(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t entry,
                    float& offset) {
    if (direction > 3) return false;
    return searchAreaEdgeAlong(direction, point, mask, entry, offset);
}

bool searchAreaEdgeYPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset) {
    return searchAreaEdgeAlong(0, point, mask, entry, offset);
}

bool searchAreaEdgeYMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset) {
    return searchAreaEdgeAlong(1, point, mask, entry, offset);
}

bool searchAreaEdgeXPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset) {
    return searchAreaEdgeAlong(2, point, mask, entry, offset);
}

bool searchAreaEdgeXMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset) {
    return searchAreaEdgeAlong(3, point, mask, entry, offset);
}

bool scanAreaBoundary(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t entry,
                      float& coordinate, float length) {
    if (direction > 3) return false;
    return scanAreaBoundaryAlong(direction, point, mask, entry, coordinate, length);
}

bool scanAreaBoundaryYPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                           float length) {
    return scanAreaBoundaryAlong(0, point, mask, entry, coordinate, length);
}

bool scanAreaBoundaryYMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                            float length) {
    return scanAreaBoundaryAlong(1, point, mask, entry, coordinate, length);
}

bool scanAreaBoundaryXPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                           float length) {
    return scanAreaBoundaryAlong(2, point, mask, entry, coordinate, length);
}

bool scanAreaBoundaryXMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                            float length) {
    return scanAreaBoundaryAlong(3, point, mask, entry, coordinate, length);
}

bool isBeyondAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line) {
    float distance = 0.0f;
    return getAreaLineDepth(direction, point, mask, line, distance);
}

bool getAreaLineDepth(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line,
                      float& distance) {
    distance = 0.0f;
    if (direction > 3) return false;
    const OzrcCollAreaLine::CtrlBlock* block = lineBlock(line, mask);
    const uint8_t side = kOpposite[direction];
    float limit = 0.0f;
    if (!block || !block->get(side, limit)) return false;
    // The point lies beyond the limit the direction pushes it away from.
    const float depth = limit + limitClearance(side) - axisOf(point, direction);
    if (!(depth * static_cast<float>(kSign[direction]) > 0.0f)) return false;
    distance = depth;
    return true;
}

bool probeAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line, float& limit,
                   float length) {
    if (direction > 3) return false;
    limit = axisOf(point, direction);
    const OzrcCollAreaLine::CtrlBlock* block = lineBlock(line, mask);
    float found = 0.0f;
    if (!block || !block->get(direction, found)) return false;
    if (!(length > 0.0f)) {
        limit = found;
        return true;
    }
    // A probe of the given length toward the direction must reach the limit on that side.
    const float reached = limit + length * static_cast<float>(kSign[direction]);
    const float depth = found + limitClearance(direction) - reached;
    if (!(depth * static_cast<float>(kSign[kOpposite[direction]]) > 0.0f)) return false;
    limit = found;
    return true;
}

QorObjAdjust* findObjAdjustInRect(const cActWork* owner, const QorVector3& point, const Size& size,
                                  uint32_t mask) {
    const QorObjAdjust::Query query = rectQuery(point.x, point.y, size, mask);
    return walkBoxes(owner, mask, [&](QorObjAdjust& box) {
        QorObjAdjust::Query trial = query;
        return box.pushOutX(trial);
    });
}

bool findObjAdjust(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                   QorObjAdjust*& box) {
    box = findObjAdjustInRect(owner, point, size, mask);
    return box != nullptr;
}

uint32_t getObjAdjustKind(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                          QorObjAdjust*& box) {
    return findObjAdjust(owner, point, size, mask, box) ? box->getKindBits() : 0;
}

bool findObjAdjustOneWay(const cActWork* owner, uint32_t, const QorVector3& point, const Size& size,
                         uint32_t mask, QorObjAdjust*& box) {
    return findObjAdjust(owner, point, size, mask | getOneWayMask(), box);
}

bool findObjAdjustAt(uint8_t direction, const cActWork* owner, const QorVector3& point, const Size& size,
                     uint32_t mask, QorObjAdjust*& box) {
    box = nullptr;
    if (direction > 3) return false;
    // Only the surface below (entry 0) counts one-way boxes.
    return findObjAdjust(owner, point, size, direction == 0 ? mask : mask | getOneWayMask(), box);
}

float searchObjAdjustVertical(uint8_t side, const cActWork* owner, const QorVector3& centre, const Size& size,
                              uint32_t mask, bool& found, QorObjAdjust*& box) {
    return searchObjAdjustOnAxis(true, side, owner, centre, size, mask, found, box);
}

float searchObjAdjustHorizontal(uint8_t side, const cActWork* owner, const QorVector3& centre,
                                const Size& size, uint32_t mask, bool& found, QorObjAdjust*& box) {
    return searchObjAdjustOnAxis(false, side, owner, centre, size, mask, found, box);
}

bool searchObjAdjust(uint8_t direction, const cActWork* owner, const QorVector3& point, const Size& size,
                     uint32_t mask, float& offset, QorObjAdjust*& box) {
    bool found = false;
    offset = searchObjAdjustOnAxis(isVertical(direction), direction, owner, point, size, mask, found, box);
    return found;
}

bool searchObjAdjustAlong(uint8_t direction, const cActWork* owner, const QorVector3& point, const Size& size,
                          uint32_t mask, float& coordinate, QorObjAdjust*& box) {
    box = nullptr;
    if (direction > 3) return false;
    const bool vertical = isVertical(direction);
    const float sign = static_cast<float>(kSign[direction]);
    QorVector3 centre = point;
    Size span = size;
    float& extent = vertical ? span.height : span.width;
    // Without a size the rectangle spans the default search length from the point.
    if (!(extent > 0.0f)) {
        extent = vertical ? getSearchLengthY() : getSearchLengthX();
        setAxis(centre, direction, axisOf(centre, direction) + extent / 2.0f * sign);
    }
    bool found = false;
    const float offset =
        searchObjAdjustOnAxis(vertical, kOpposite[direction], owner, centre, span, mask, found, box);
    coordinate = axisOf(centre, direction);
    if (found) coordinate += sign > 0.0f ? extent / 2.0f + offset : offset - extent / 2.0f;
    return found;
}

float checkGroundStep(uint8_t direction, const QorVector3& point, uint32_t mask) {
    bool flush = false;
    if (direction == 2) flush = checkGroundStepXPlus(point, mask);
    if (direction == 3) flush = checkGroundStepXMinus(point, mask);
    return flush ? 1.0f : 0.0f;
}

bool checkGroundStepXPlus(const QorVector3& point, uint32_t mask) {
    return compareGroundRight(point, getCellWidth(), getCellHeight(), getStepX(), getStepTolerance(), mask);
}

bool checkGroundStepXMinus(const QorVector3& point, uint32_t mask) {
    return compareGroundLeft(point, getCellWidth(), getCellHeight(), getStepX(), getStepTolerance(), mask);
}

bool compareGroundRight(const QorVector3& point, float cellWidth, float cellHeight, float step,
                        float tolerance, uint32_t mask) {
    const float column = std::floor(point.x / cellWidth) * cellWidth;
    const float next = std::floor((point.x + cellWidth) / cellWidth) * cellWidth;
    return compareGround(column + cellWidth - kClearance, next, point, cellHeight, step, tolerance, mask);
}

bool compareGroundLeft(const QorVector3& point, float cellWidth, float cellHeight, float step,
                       float tolerance, uint32_t mask) {
    const float column = std::floor(point.x / cellWidth) * cellWidth;
    const float previous = std::floor((point.x - cellWidth) / cellWidth) * cellWidth;
    return compareGround(column, previous + cellWidth - kClearance, point, cellHeight, step, tolerance, mask);
}

} // namespace OzrcCollEx
