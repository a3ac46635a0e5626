#include "game/hit/cCollInfo.h"

#include "game/hit/OzrcCollEx.h"

namespace {
constexpr float kConveyorSpeed = 2.0f;
constexpr float kSinkDelay = 6.0f;
constexpr float kSinkSpeed = -0.75f;
} // namespace

const OzrcCollInfo::CodeField* cCollInfo::getCodeFields() const {
    // Shape, attributes, material index.
    static const CodeField fields[] = {{0xffu, 0}, {0xffff0000u, 16}, {0xff00u, 8}};
    return fields;
}

const uint32_t* cCollInfo::getAreaCodes() const {
    static const uint32_t codes[] = {0x10000010u};
    return codes;
}

const uint32_t* cCollInfo::getLineCodes() const {
    static const uint32_t codes[] = {0x10000010u, 0x10000010u};
    return codes;
}

float cCollInfo::getConveyorSpeed(const QorVector3& point) const {
    const uint32_t code = OzrcCollEx::getGroundCode(point);
    if (code & getConveyorLeftMask()) return -kConveyorSpeed;
    if (code & getConveyorRightMask()) return kConveyorSpeed;
    return 0.0f;
}

float cCollInfo::getSinkDelay(const QorVector3& point) const {
    return (OzrcCollEx::getGroundCode(point) & getSinkMask()) ? kSinkDelay : 0.0f;
}

float cCollInfo::getSinkSpeed(const QorVector3& point) const {
    return (OzrcCollEx::getGroundCode(point) & getSinkMask()) ? kSinkSpeed : 0.0f;
}
