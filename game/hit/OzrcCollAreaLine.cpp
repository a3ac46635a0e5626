#include "game/hit/OzrcCollAreaLine.h"

#include "engine/math/QorVector.h"

namespace {
constexpr uint8_t kOpposite[4] = {1, 0, 3, 2};
constexpr float kSign[4] = {1.0f, -1.0f, 1.0f, -1.0f};
} // namespace

void OzrcCollAreaLine::CtrlBlock::resetAll() {
    for (float& bound : mBound) bound = kUnset;
}

void OzrcCollAreaLine::CtrlBlock::reset(uint8_t side) {
    if (side < 4) mBound[side] = kUnset;
}

bool OzrcCollAreaLine::CtrlBlock::isSet(uint8_t side) const {
    return side < 4 && mBound[side] != kUnset;
}

bool OzrcCollAreaLine::CtrlBlock::get(uint8_t side, float& bound) const {
    if (!isSet(side)) return false;
    bound = mBound[side];
    return true;
}

void OzrcCollAreaLine::CtrlBlock::set(uint8_t side, float bound) {
    if (side < 4) mBound[side] = bound;
}

bool OzrcCollAreaLine::CtrlBlock::testPush(uint8_t direction, const QorVector3& point,
                                           float& distance) const {
    if (direction > 3) return false;
    const uint8_t side = kOpposite[direction];
    float bound = 0.0f;
    if (!get(side, bound)) {
        distance = 0.0f;
        return false;
    }
    // Top and right bounds lie 1/256 inside their line.
    const float inset = (side == 0 || side == 2) ? -1.0f / 256.0f : 0.0f;
    const float coordinate = direction < 2 ? point.y : point.x;
    const float depth = bound + inset - coordinate;
    if (!(depth * kSign[direction] > 0.0f)) return false;
    distance = depth;
    return true;
}

void OzrcCollAreaLine::resetCtrlBlocks() {
    for (CtrlBlock& block : mBlocks) block.resetAll();
}

void OzrcCollAreaLine::setBlockCount(uint32_t count) {
    resetCtrlBlocks();
    if (count != 0) mBlocks.resize(count);
}

OzrcCollAreaLine::CtrlBlock* OzrcCollAreaLine::getBlock(uint32_t index) {
    return index < mBlocks.size() ? &mBlocks[index] : nullptr;
}
