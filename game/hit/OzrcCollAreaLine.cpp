#include "game/hit/OzrcCollAreaLine.h"

void OzrcCollAreaLine::CtrlBlock::resetAll() {
    for (float& limit : mLimit) limit = kUnset;
}

void OzrcCollAreaLine::CtrlBlock::reset(uint8_t side) {
    if (side < 4) mLimit[side] = kUnset;
}

bool OzrcCollAreaLine::CtrlBlock::isSet(uint8_t side) const {
    return side < 4 && mLimit[side] != kUnset;
}

bool OzrcCollAreaLine::CtrlBlock::get(uint8_t side, float& limit) const {
    if (!isSet(side)) return false;
    limit = mLimit[side];
    return true;
}

void OzrcCollAreaLine::CtrlBlock::set(uint8_t side, float limit) {
    if (side < 4) mLimit[side] = limit;
}

void OzrcCollAreaLine::resetCtrlBlocks() {
    for (CtrlBlock& block : mBlocks) block.resetAll();
}

void OzrcCollAreaLine::setCtrlBlockCount(uint32_t count) {
    resetCtrlBlocks();
    if (count != 0) mBlocks.resize(count);
}

OzrcCollAreaLine::CtrlBlock* OzrcCollAreaLine::getCtrlBlock(uint32_t index) {
    return index < mBlocks.size() ? &mBlocks[index] : nullptr;
}
