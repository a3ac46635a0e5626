#pragma once
// The game's collision info: 16-unit cells, areas of one screen (480 by 272),
// one closed-area kind and two area-line kinds, both a full block with the
// barrier bit.

#include "game/hit/OzrcCollInfo.h"

class cCollInfo : public OzrcCollInfo {
public:
    float getCellWidth() const override { return 16.0f; }
    float getCellHeight() const override { return 16.0f; }
    float getAreaWidth() const override { return 480.0f; }
    float getAreaHeight() const override { return 272.0f; }
    const CodeField* getCodeFields() const override;
    uint32_t getCodeFieldCount() const override { return 3; }
    uint32_t getAttributeMask() const override { return 0xffff0000u; }
    uint32_t getOneWayMask() const override { return 0x80000000u; }
    uint32_t getConveyorLeftMask() const override { return 0x40000000u; }
    uint32_t getConveyorRightMask() const override { return 0x20000000u; }
    uint32_t getBarrierMask() const override { return 0x10000000u; }
    uint32_t getFloorFlagMask() const override { return 0x00800000u; }
    uint32_t getWallFlagMask() const override { return 0x00400000u; }
    uint32_t getSinkMask() const override { return 0x00200000u; }
    uint32_t getContactFlagMask() const override { return 0x00080000u; }
    uint32_t getWaterMask() const override { return 0x00100000u; }
    const uint32_t* getAreaCodes() const override;
    uint32_t getAreaCodeCount() const override { return 1; }
    const uint32_t* getLineCodes() const override;
    uint32_t getLineCodeCount() const override { return 2; }
    // Read from the ground code at the point.
    float getConveyorSpeed(const QorVector3& point) const override;
    float getSinkDelay(const QorVector3& point) const override;
    float getSinkSpeed(const QorVector3& point) const override;
};
