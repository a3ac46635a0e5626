#pragma once
// Map collision probes: the small geometric questions collision code asks of
// the current stage. They keep no state; every call reads the collision
// system's current info and area lines and the scroll engine's current map and
// solid-object ring.
//
// Directions are bytes: 0 Up (+y), 1 Down (-y), 2 Right (+x), 3 Left (-x),
// 255 none. A query indexed by travel searches in its direction; one indexed
// by face looks for a surface facing its direction (a floor faces Up) or
// pushes the point that way. The per-direction work goes through tables;
// directions above 3 answer false (0).
//
// Example: over ground whose top face is at y = 16, a body whose feet are at
// (40, 20) finds the ground and the code of its floor with
//   float y = 0.0f;
//   OzrcCollEx::searchCell(OzrcCollEx::Down, QorVector3(40, 20, 0), 0, y, 0.0f); // y == 16
//   OzrcCollEx::getContactCode(OzrcCollEx::Up, QorVector3(40, y, 0));
// (searchCell by travel: Down; getContactCode by face: a floor faces Up).

#include "engine/math/QorVector.h"
#include "game/hit/OzrcCollAreaLine.h"

#include <bit>
#include <cstdint>

class cActWork;
class cCollInfo;
class OzrcCollInfo;
class QorObjAdjust;

namespace OzrcCollEx {

// The last coordinate inside a cell on its upper side is its edge minus this.
inline constexpr float kClearance = 1.0f / 256.0f;
// A coordinate that means "no point" (-1.7014117e38).
inline constexpr float kUnsetCoordinate = std::bit_cast<float>(0xfeffffffu);

enum Direction : uint8_t { Up = 0, Down = 1, Right = 2, Left = 3, NoDirection = 255 };

struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

// A rectangle around its centre.
struct Rect {
    float centreX = 0.0f;
    float centreY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Direction tables. Axis 0 is x, 1 is y.
uint8_t getAxis(uint8_t direction);
uint8_t getOtherAxis(uint8_t axis);
uint8_t getOppositeSide(uint8_t direction);
int8_t getSideSign(uint8_t direction);
// The sideways looks of a scan along the direction: Left then Right along y,
// Down then Up along x (index 0 or 1).
uint8_t getSideways(uint8_t direction, uint32_t index);
// One cell toward the direction: +-cell height along y, +-cell width along x.
float getCellStep(uint8_t direction);
uint64_t packPair(uint32_t first, uint32_t second);

// Rectangle edges: top and right lie 1/256 inside a rectangle of positive size.
float getEdgeOffset(uint8_t side, float width, float height);
float getRectEdge(uint8_t side, const QorVector3& centre, float width, float height);
// The middle of the rectangle's edge on the direction's side.
QorVector3 getLeadingPoint(uint8_t direction, const QorVector3& centre, float width, float height);

namespace Code {
bool isRisingSlope(uint32_t code);
bool isFallingSlope(uint32_t code);
bool isSlope(uint32_t code);
// Falling slopes face Right, rising slopes Left; none faces Up or Down.
bool isSlopeFacing(uint32_t code, uint8_t direction);
float getSlopeAngle(uint32_t code);
// The shape byte becomes 1 for a slope, else 0.
uint32_t stripShape(uint32_t code);
// An area code whose low four bits are all set.
bool isClosedArea(uint32_t areaCode);
// Field `index` of the info's code-field table; 0 past the table.
uint32_t getField(uint32_t code, uint32_t index);
bool hasOneWay(uint32_t code);
bool hasConveyorLeft(uint32_t code);
bool hasConveyor(uint32_t code);
bool hasBarrier(uint32_t code);
bool hasFloorFlag(uint32_t code);
bool hasWallFlag(uint32_t code);
bool hasSink(uint32_t code);
bool hasContactFlag(uint32_t code);
} // namespace Code

// Bit n of a byte array: bit n % 8 of byte n / 8. setBit answers the new byte.
uint8_t setBit(uint8_t* bytes, uint32_t n);
bool testBit(const uint8_t* bytes, uint32_t n);

// Area lines of the collision system.
void resetAreaLines();
uint32_t getAreaLineCount();
OzrcCollAreaLine::CtrlBlock* getAreaLineBlock(uint32_t index);

// Collision info forwarders (the base info's answers when none is current).
float getCellWidth();
float getCellHeight();
float getAreaWidth();
float getAreaHeight();
uint32_t getAttributeMask();
uint32_t getOneWayMask();
uint32_t getConveyorLeftMask();
uint32_t getConveyorRightMask();
uint32_t getBarrierMask();
uint32_t getFloorFlagMask();
uint32_t getWallFlagMask();
uint32_t getSinkMask();
uint32_t getContactFlagMask();
uint32_t getWaterMask();
uint32_t getAreaCodeCount();
uint32_t getLineCodeCount();
float getConveyorSpeed(const QorVector3& point);
float getSinkDelay(const QorVector3& point);
float getSinkSpeed(const QorVector3& point);
float getSearchLengthX();
float getSearchLengthY();
float getStepX();
float getStepY();
float getGroundTolerance();
// Entry `index` of the area-code or line-code table; false (and 0) past it.
bool getAreaMask(uint32_t index, uint32_t& mask);
bool getLineMask(uint32_t index, uint32_t& mask);
uint32_t getAreaMaskOrZero(uint32_t index);
uint32_t getLineMaskOrZero(uint32_t index);
// By travel: the signed search step and default search length.
float getStep(uint8_t direction);
float getDefaultLength(uint8_t direction);
// By axis: the cell width (0) or height (1).
float getCellSize(uint8_t axis);

// Cell arithmetic. Indices truncate toward zero (saturating, NaN gives 0);
// the edges floor toward minus infinity.
int32_t toCellIndex(float coordinate, float size);
float fromCellIndex(int32_t index, float size);
float snapToCell(float coordinate, float size);
int32_t getCellColumn(float x);
float getColumnX(int32_t column);
float getAreaColumnX(int32_t column);
// The edge on `side` of the cell (of the given size, of the info's cell or
// area size) holding the coordinate.
float snapToEdge(uint8_t side, float coordinate, float size);
float snapToCellEdge(uint8_t side, float coordinate);
float snapToAreaEdge(uint8_t side, float coordinate);

// Codes at a point.
uint32_t getChipCode(const QorVector3& point);
uint32_t getAreaCode(const QorVector3& point);
bool isClosedAreaAt(const QorVector3& point);
uint32_t getChipAttrUnmasked(const QorVector3& point, uint32_t mask);
bool getSolidAttr(const QorVector3& point, uint32_t mask, uint32_t& attribute);
// The point lies in solid terrain: its code is not 0 and shares no bit with
// the mask nor with the info's barrier bit.
bool testCellCodeFree(const QorVector3& point, uint32_t mask);
// The code at the lower-left corner of the point's cell, or at its lower-right
// end when that is 0.
uint32_t getCellCodeAtEdges(const QorVector3& point, float cellWidth, float cellHeight);
// The code of the surface facing `face` that the point rests on: the slope
// of its cell, else the code 1/256 behind the surface.
uint32_t getContactCode(uint8_t face, const QorVector3& point);
inline uint32_t getGroundCode(const QorVector3& point) {
    return getContactCode(Up, point);
}

// Whether the cell at the point stops a body at a surface facing `face`: no
// one-way cell is a ceiling, and sideways only one-way slopes facing that way count.
bool isSolidFor(uint8_t face, const QorVector3& point, uint32_t mask);

// The offset that moves a point inside solid cells out through their face
// `face`, one-way cells filtered as isSolidFor does; the raw form forwards the
// map's column query as it is.
bool queryCellOffset(uint8_t face, const QorVector3& point, uint32_t mask, float& offset);
bool queryCellOffsetRaw(uint8_t face, const QorVector3& point, uint32_t mask, float& offset);

// The first surface met travelling from the point, within the length (0 or
// less: the info's default); the start coordinate when none.
bool searchCell(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellYPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellYMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellXPlus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
bool searchCellXMinus(const QorVector3& point, uint32_t mask, float& coordinate, float length);
// Region search: here a cell belongs to the region when it shares a bit with
// the mask. Travelling down, the top face of the first region run met; a point
// inside a run is moved out of it against the travel.
bool searchCellOut(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate,
                   float length);
// The walk alone from the point's own cell, pushing toward `direction` until
// the cell is outside the region (at most 256 cells); false when it does not move.
bool pushOutOfCells(uint8_t direction, const QorVector3& point, float cellSize, uint32_t mask,
                    float& distance);

// Closed areas. A kind index not below the count, or a kind whose code meets
// the mask, answers false.
bool isAreaCellFull(uint32_t unused, const QorVector3& point, uint32_t mask, uint32_t kind);
// The distance that moves a point in a closed run to the first open area
// toward `face`; false with 0 in an open area.
bool pushOutOfClosedAreas(uint8_t face, const QorVector3& point, uint32_t mask, uint32_t kind,
                          float& distance);
// Where travel must stop in front of the first closed area within the length.
bool searchClosedArea(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t kind,
                      float& coordinate, float length);

// Area lines (OzrcCollAreaLine::CtrlBlock::testPush on one line kind).
bool isBeyondAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line);
bool getAreaLineDepth(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line,
                      float& distance);
// Whether a probe of the length toward the direction reaches the line's bound
// on that side (a length of 0 or less always does); `limit` is the bound then.
bool probeAreaLine(uint8_t direction, const QorVector3& point, uint32_t mask, uint32_t line, float& limit,
                   float length);

// Solid objects of the stage ring; the owner's own objects and those whose
// code meets the mask are skipped.
QorObjAdjust* findObjAdjustInRect(const cActWork* owner, const QorVector3& point, const Size& size,
                                  uint32_t mask);
// The first object overlapping the rectangle; one-way objects count only for face Up.
bool findObjAdjust(uint8_t face, const cActWork* owner, const QorVector3& point, const Size& size,
                   uint32_t mask, QorObjAdjust*& object);
bool findObjAdjust(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                   QorObjAdjust*& object);
uint32_t getObjAdjustKind(const cActWork* owner, const QorVector3& point, const Size& size, uint32_t mask,
                          QorObjAdjust*& object);
bool findObjAdjustOneWay(const cActWork* owner, uint32_t unused, const QorVector3& point, const Size& size,
                         uint32_t mask, QorObjAdjust*& object);
// The farthest push toward `face` (zero or along it) that puts the rectangle
// onto an object's face; ties go to the later object in the ring.
float searchObjAdjustVertical(uint8_t face, const cActWork* owner, const QorVector3& centre, const Size& size,
                              uint32_t mask, bool& found, QorObjAdjust*& object);
float searchObjAdjustHorizontal(uint8_t face, const cActWork* owner, const QorVector3& centre,
                                const Size& size, uint32_t mask, bool& found, QorObjAdjust*& object);
bool searchObjAdjust(uint8_t face, const cActWork* owner, const QorVector3& point, const Size& size,
                     uint32_t mask, float& push, QorObjAdjust*& object);
// Where a body travelling in the direction meets an object: its leading edge
// after the push. Without a size on the travel axis the rectangle spans the
// default search length from the point. The start coordinate when none.
bool searchObjAdjustSurface(uint8_t direction, const cActWork* owner, const QorVector3& point,
                            const Size& size, uint32_t mask, float& coordinate, float& push,
                            QorObjAdjust*& object);

// Whether the floor just inside the point cell's edge toward the direction
// (Right or Left) and the floor just across it lie within the ground tolerance.
bool isGroundContinuous(uint8_t direction, const QorVector3& point, uint32_t mask);
bool isGroundContinuous(uint8_t direction, const QorVector3& point, float cellWidth, float cellHeight,
                        float step, float tolerance, uint32_t mask);

// The game's collision info. Only a cCollInfo carries stage settings: with
// any other info (or none) the gravity kind is 0 and the override is not kept.
cCollInfo* asCollInfo(OzrcCollInfo* info);
void setMaterialOverride(const uint8_t& flag);
uint8_t getGravityKind();
// The variant of the current stage map (0 or 1): its gravity kind.
inline uint8_t getMapVariant() {
    return getGravityKind();
}
// For a new stage or area: resets the area lines and applies the stage
// settings of the current map. Nothing without an info.
void refreshCollInfo();

// Moves a point by dx along the ground of the map: within its column the
// point drops onto the floor up to half a cell below; across columns it walks
// cell by cell, following the floor up to two cells down, and stops at the
// edge of the first wall. True when a wall stopped it; `out` holds where the
// point ended.
bool moveAlongMapX(const QorVector3& start, const float& dx, const int32_t& mask, QorVector3& out);
// Breaks the cell at the point through the game manager's scroll-cell control.
void breakMapCell(const QorVector3& point, const uint8_t& flag);
// Breaks every cell the rectangle covers, row by row from its lower left
// corner; a rectangle without width or height still breaks one cell.
void breakMapCellsInRect(const Rect& rect, const uint8_t& flag);

} // namespace OzrcCollEx
