#include "game/hit/cCollInfo.h"

#include "game/hit/OzrcCollEx.h"

namespace {
constexpr float kConveyorSpeed = 2.0f;
constexpr float kMask6ValueA = 6.0f;
constexpr float kMask6ValueB = 0.75f;

uint32_t chipBelow(const QorVector3& point) {
    return OzrcCollEx::checkChip(0, point);
}
} // namespace

const uint32_t* cCollInfo::getAreaMaskTable() const {
    static const uint32_t table[] = {0x10000010u};
    return table;
}

const uint32_t* cCollInfo::getLineMaskTable() const {
    static const uint32_t table[] = {0x10000010u, 0x10000010u};
    return table;
}

float cCollInfo::getPointValue1(const QorVector3& point) const {
    const uint32_t code = chipBelow(point);
    if (code & getAttrMask1()) return -kConveyorSpeed;
    if (code & getAttrMask2()) return kConveyorSpeed;
    return 0.0f;
}

float cCollInfo::getPointValue2(const QorVector3& point) const {
    return (chipBelow(point) & getAttrMask6()) ? kMask6ValueA : 0.0f;
}

float cCollInfo::getPointValue3(const QorVector3& point) const {
    return (chipBelow(point) & getAttrMask6()) ? -kMask6ValueB : 0.0f;
}
