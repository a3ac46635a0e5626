#pragma once
// How the collision code reads a map: cell and area sizes, search lengths and
// the masks that give the attribute bits of a code word their meaning. The
// base describes no usable terrain (zero sizes, zero masks); the game installs
// its own before the first query.
//
// A code word is a shape byte (0 empty, 1-15 rising slopes, 16 full block,
// 17-31 falling slopes, 32 and up other shapes), a material index byte and 16
// attribute bits, which mean only what these masks say.

#include "engine/core/QorObject.h"

#include <cstdint>

class QorVector3;

class OzrcCollInfo : public QorObject {
    QOR_DECLARE_DTI(OzrcCollInfo)
    using SPtr = QorTSharedPointer<OzrcCollInfo>;

    // One field of the code word: (code & mask) >> shift.
    struct CodeField {
        uint32_t mask;
        uint32_t shift;
    };

    OzrcCollInfo() = default;
    ~OzrcCollInfo() override;

    virtual float getCellWidth() const { return 0.0f; }
    virtual float getCellHeight() const { return 0.0f; }
    // One area block: the step of the area searches.
    virtual float getAreaWidth() const { return 0.0f; }
    virtual float getAreaHeight() const { return 0.0f; }
    virtual const CodeField* getCodeFields() const { return nullptr; }
    virtual uint32_t getCodeFieldCount() const { return 0; }
    virtual uint32_t getAttributeMask() const { return 0; }
    // Never a ceiling; sideways only their slopes count.
    virtual uint32_t getOneWayMask() const { return 0; }
    virtual uint32_t getConveyorLeftMask() const { return 0; }
    virtual uint32_t getConveyorRightMask() const { return 0; }
    // Closed areas and area lines carry this bit, so probes can be told to ignore them.
    virtual uint32_t getBarrierMask() const { return 0; }
    virtual uint32_t getFloorFlagMask() const { return 0; }
    virtual uint32_t getWallFlagMask() const { return 0; }
    virtual uint32_t getSinkMask() const { return 0; }
    virtual uint32_t getContactFlagMask() const { return 0; }
    virtual uint32_t getWaterMask() const { return 0; }
    // The code each closed-area kind reports.
    virtual const uint32_t* getAreaCodes() const;
    virtual uint32_t getAreaCodeCount() const { return 1; }
    // The code each area-line kind reports; the count is also the number of line blocks.
    virtual const uint32_t* getLineCodes() const { return nullptr; }
    virtual uint32_t getLineCodeCount() const { return 0; }
    // Of the floor at a point: carrying speed (negative to the left), time
    // before sinking, sinking speed (negative).
    virtual float getConveyorSpeed(const QorVector3&) const { return 0.0f; }
    virtual float getSinkDelay(const QorVector3&) const { return 0.0f; }
    virtual float getSinkSpeed(const QorVector3&) const { return 0.0f; }
    virtual float getSearchLengthX() const { return 2.0f * getAreaWidth(); }
    virtual float getSearchLengthY() const { return 2.0f * getAreaHeight(); }
    virtual float getStepX() const { return getCellWidth(); }
    virtual float getStepY() const { return getCellHeight(); }
    // Largest height difference of two floor surfaces that still counts as continuous ground.
    virtual float getGroundTolerance() const { return 1.0f; }
};
