#pragma once
// Map collision probes: the small geometric questions collision code asks of
// the current stage at one point. They keep no state; every call reads the
// collision system's current info and area line and the scroll engine's
// current map and solid boxes.
//
// Directions are bytes: 0 up (+y), 1 down (-y), 2 right (+x), 3 left (-x).
// Travel families work toward their direction; side families look for a
// surface on the side opposite to their entry and push the point out toward it.
// Dispatchers answer false (0) for a direction above 3.

#include "engine/math/QorVector.h"
#include "game/hit/OzrcCollAreaLine.h"

#include <cstdint>

class cActWork;
class QorObjAdjust;

namespace OzrcCollEx {

// Positions just inside a cell or just off a surface are moved by this much.
inline constexpr float kClearance = 1.0f / 256.0f;

struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

// Direction and code helpers.
uint8_t getOppositeSide(uint8_t direction);
int8_t getSideSign(uint8_t direction);
uint64_t packPair(uint32_t first, uint32_t second);

namespace Code {
bool isRisingSlope(uint32_t code);
bool isFallingSlope(uint32_t code);
bool isSlope(uint32_t code);
// Falling slopes face right (2), rising slopes left (3 and above); none faces up or down.
bool isSlopeFacing(uint32_t code, uint8_t direction);
float getSlopeAngle(uint32_t code);
bool hasOneWay(uint32_t code);
bool hasAttr1(uint32_t code);
bool hasAttr1or2(uint32_t code);
bool hasAttr3(uint32_t code);
bool hasAttr4(uint32_t code);
bool hasAttr5(uint32_t code);
bool hasAttr6(uint32_t code);
bool hasAttr7(uint32_t code);
} // namespace Code

// Area lines of the collision system.
void resetAreaLines();
uint32_t getAreaLineCount();
OzrcCollAreaLine::CtrlBlock* getAreaLineBlock(uint32_t index);

// Collision info forwarders (the base info's answers when none is current).
float getCellWidth();
float getCellHeight();
float getAreaWidth();
float getAreaHeight();
uint32_t getOneWayMask();
uint32_t getAttrMask1();
uint32_t getAttrMask2();
uint32_t getAttrMask3();
uint32_t getAttrMask4();
uint32_t getAttrMask5();
uint32_t getAttrMask6();
uint32_t getAttrMask7();
uint32_t getAttrMask8();
uint32_t getAreaMaskCount();
uint32_t getLineCount();
float getPointValue1(const QorVector3& point);
float getPointValue2(const QorVector3& point);
float getPointValue3(const QorVector3& point);
float getSearchLengthX();
float getSearchLengthY();
float getStepX();
float getStepY();
float getStepTolerance();
bool getAreaMask(uint32_t index, uint32_t& mask);
bool getLineMask(uint32_t index, uint32_t& mask);
uint32_t getAreaMaskOrZero(uint32_t index);
uint32_t getLineMaskOrZero(uint32_t index);

// Cell arithmetic. Truncation goes toward zero (saturating, NaN gives 0);
// the edges floor toward minus infinity.
int32_t toCellIndex(float coordinate, float size);
float fromCellIndex(int32_t index, float size);
float snapToCell(float coordinate, float size);
int32_t getCellColumn(float x);
float getColumnX(int32_t column);
float getAreaColumnX(int32_t column);
float getCellEdge(uint8_t direction, float coordinate);
float getCellEdgeYPlus(float y);
float getCellEdgeYMinus(float y);
float getCellEdgeXPlus(float x);
float getCellEdgeXMinus(float x);
float getAreaEdgeYPlus(float y);
float getAreaEdgeYMinus(float y);
float getAreaEdgeXPlus(float x);
float getAreaEdgeXMinus(float x);

// Point tests on the chip under the point.
uint32_t getChipAttrUnmasked(const QorVector3& point, uint32_t mask);
bool getSolidAttr(const QorVector3& point, uint32_t mask, uint32_t& attribute);
bool testSolid(uint8_t direction, const QorVector3& point, uint32_t mask);
bool testSolidYMinus(const QorVector3& point, uint32_t mask);
bool testSolidYPlus(const QorVector3& point, uint32_t mask);
bool testSolidXMinus(const QorVector3& point, uint32_t mask);
bool testSolidXPlus(const QorVector3& point, uint32_t mask);
// Direction 2 or 3: a one-way chip is solid only where it is a slope facing it.
bool testSolidSloped(uint8_t direction, const QorVector3& point, uint32_t mask);
// The attribute at the lower-left corner of the point's cell, or at its lower-right end when that is 0.
uint32_t getCellCodeAtEdges(const QorVector3& point, float cellWidth, float cellHeight);
// The slope code of the point's cell, else the attribute 1/256 beyond the point
// on the side opposite to the entry.
uint32_t checkChip(uint8_t direction, const QorVector3& point);

// Surface probes on the chips.
bool queryCell(uint8_t direction, const QorVector3& point, uint32_t mask, float& offset);
bool queryCellYMinus(const QorVector3& point, uint32_t mask, float& offset);
bool queryCellYPlus(const QorVector3& point, uint32_t mask, float& offset);
bool queryCellXMinus(const QorVector3& point, uint32_t mask, float& offset);
bool queryCellXPlus(const QorVector3& point, uint32_t mask, float& offset);
// A length of 0 or less searches the info's default length.
bool searchCell(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellYPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellYMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellXPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellXMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
// Here a chip matches when it shares a bit with the mask.
bool searchOut(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t unused, float& coordinate,
               float length);
bool searchOutYPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchOutYMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchOutXPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchOutXMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length);

// Area grid probes; an entry index not below the count, or an entry whose mask
// meets the caller's, answers false.
bool isAreaCellFull(uint32_t unused, const QorVector3& point, uint32_t mask, uint32_t entry);
bool searchAreaEdge(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t entry, float& offset);
bool searchAreaEdgeYPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset);
bool searchAreaEdgeYMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset);
bool searchAreaEdgeXPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset);
bool searchAreaEdgeXMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& offset);
bool scanAreaBoundary(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t entry,
                      float& coordinate, float length);
bool scanAreaBoundaryYPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                           float length);
bool scanAreaBoundaryYMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                            float length);
bool scanAreaBoundaryXPlus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                           float length);
bool scanAreaBoundaryXMinus(const QorVector3& point, uint32_t mask, uint32_t entry, float& coordinate,
                            float length);

// Area line probes.
bool isBeyondAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line);
bool getAreaLineDepth(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line,
                      float& distance);
bool probeAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line, float& limit,
                   float length);

// Solid box probes; the owner's own boxes are skipped.
QorObjAdjust* findObjAdjustInRect(const cActWork* owner, const QorVector3& point, const Size& size,
                                  uint32_t mask);
bool findObjAdjust(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                   QorObjAdjust*& box);
uint32_t getObjAdjustKind(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                          QorObjAdjust*& box);
bool findObjAdjustOneWay(const cActWork* owner, uint32_t unused, const QorVector3& point, const Size& size,
                         uint32_t mask, QorObjAdjust*& box);
bool findObjAdjustAt(uint8_t direction, const cActWork* owner, const QorVector3& point, const Size& size,
                     uint32_t mask, QorObjAdjust*& box);
float searchObjAdjustVertical(uint8_t side, const cActWork* owner, const QorVector3& centre, const Size& size,
                              uint32_t mask, bool& found, QorObjAdjust*& box);
float searchObjAdjustHorizontal(uint8_t side, const cActWork* owner, const QorVector3& centre,
                                const Size& size, uint32_t mask, bool& found, QorObjAdjust*& box);
bool searchObjAdjust(uint8_t direction, const cActWork* owner, const QorVector3& point, const Size& size,
                     uint32_t mask, float& offset, QorObjAdjust*& box);
bool searchObjAdjustAlong(uint8_t direction, const cActWork* owner, const QorVector3& point, const Size& size,
                          uint32_t mask, float& coordinate, QorObjAdjust*& box);

// Ground step checks: whether the ground continues flush across the next column.
float checkGroundStep(uint8_t direction, const QorVector3& point, uint32_t mask);
bool checkGroundStepXPlus(const QorVector3& point, uint32_t mask);
bool checkGroundStepXMinus(const QorVector3& point, uint32_t mask);
bool compareGroundRight(const QorVector3& point, float cellWidth, float cellHeight, float step,
                        float tolerance, uint32_t mask);
bool compareGroundLeft(const QorVector3& point, float cellWidth, float cellHeight, float step,
                       float tolerance, uint32_t mask);

} // namespace OzrcCollEx
