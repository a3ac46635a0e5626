#pragma once
// The game's collision info: 16-unit chips, areas of one screen (480 by 272).

#include "game/hit/OzrcCollInfo.h"

class cCollInfo : public OzrcCollInfo {
public:
    float getCellWidth() const override { return 16.0f; }
    float getCellHeight() const override { return 16.0f; }
    float getAreaWidth() const override { return 480.0f; }
    float getAreaHeight() const override { return 272.0f; }
    uint32_t getOneWayMask() const override { return 0x80000000u; }
    uint32_t getAttrMask1() const override { return 0x40000000u; }
    uint32_t getAttrMask2() const override { return 0x20000000u; }
    uint32_t getAttrMask3() const override { return 0x10000000u; }
    uint32_t getAttrMask4() const override { return 0x00800000u; }
    uint32_t getAttrMask5() const override { return 0x00400000u; }
    uint32_t getAttrMask6() const override { return 0x00200000u; }
    uint32_t getAttrMask7() const override { return 0x00080000u; }
    uint32_t getAttrMask8() const override { return 0x00100000u; }
    const uint32_t* getAreaMaskTable() const override;
    uint32_t getAreaMaskCount() const override { return 1; }
    const uint32_t* getLineMaskTable() const override;
    uint32_t getLineCount() const override { return 2; }
    // Read from the chip below the point: the carrying speed of a conveyor
    // (attribute masks 1 and 2), and two values of attribute mask 6.
    float getPointValue1(const QorVector3& point) const override;
    float getPointValue2(const QorVector3& point) const override;
    float getPointValue3(const QorVector3& point) const override;
};
