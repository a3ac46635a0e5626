#pragma once
// The collision queries a scroll map answers for the map probes. The scroll map
// implements them; tests implement them over a small chip grid.
//
// Attributes are 32-bit words whose low byte is the chip's shape code; a map
// clears that byte where the point lies in the open part of a partly solid
// chip. A chip whose attribute shares a bit with the mask counts as empty.

#include "engine/runtime/QorTask.h"

#include <cstdint>

class QorVector3;

// The scroll map is a task of the scene's tree; the stage record holds it
// through a shared pointer.
class QorScrollCollision : public QorTask {
public:
    using SPtr = QorTSharedPointer<QorScrollCollision>;

    // Moving-floor cells carry a body by this much a frame, none while the
    // stop byte is set; the stage data sets both.
    float mMovingFloorSpeed = 0.0f;
    uint8_t mMovingFloorStop = 0;

    // Attribute of the chip under the point (the cell clamped to the map).
    virtual uint32_t getChipAttr(const QorVector3& point) const = 0;
    // Zero or positive: lifts a point inside solid chips onto their upper face.
    virtual float getCeilingOffset(const QorVector3& point, uint32_t mask, bool& found) const = 0;
    // Zero or negative: moves a point inside solid chips 1/256 below their lower face.
    virtual float getFloorOffset(const QorVector3& point, uint32_t mask, bool& found) const = 0;
    // Moves a point inside solid chips onto the right face of that solid.
    virtual float getLeftWallOffset(const QorVector3& point, uint32_t mask, bool& found) const = 0;
    // Moves a point inside solid chips onto the left face of that solid.
    virtual float getRightWallOffset(const QorVector3& point, uint32_t mask, bool& found) const = 0;
    // Code of the coarse area grid at the point (0 when the map has none).
    virtual uint32_t getCellCode(const QorVector3& point) const = 0;
    // Size of one cell of that grid; 0 for a map without one.
    virtual float getCellWidth() const { return 0.0f; }
    virtual float getCellHeight() const { return 0.0f; }

    // The chip grids of the map's layers, in cells. A map without layers
    // keeps these defaults. Callers check the layer index and the cell.
    virtual int32_t getLayerCount() const { return 0; }
    virtual int32_t getLayerWidth(int32_t /*layer*/) const { return 0; }
    virtual int32_t getLayerHeight(int32_t /*layer*/) const { return 0; }
    virtual uint16_t getCell(int32_t /*layer*/, int32_t /*column*/, int32_t /*row*/) const { return 0; }
    virtual void setCell(int32_t /*layer*/, int32_t /*column*/, int32_t /*row*/, uint16_t /*chip*/) {}
    // Block copy within one layer, clipped by the map to its grid.
    virtual void copyCells(int32_t /*layer*/, int32_t /*dstColumn*/, int32_t /*dstRow*/,
                           int32_t /*srcColumn*/, int32_t /*srcRow*/, int32_t /*width*/, int32_t /*height*/) {
    }
};
