#include "game/player/bit/cPlBitCtrl.h"

cPlBitCtrl::cPlBitCtrl(cWork* bitWork, const uint32_t& count) : mParams(bitWork, nullptr, count) {}

cPlBitCtrl::~cPlBitCtrl() = default;

void cPlBitCtrl::update(const float& step, const uint32_t& count) {
    cPlBitParams::calcDrawOrder(mParams.mBlocks);
    mFMSeqCtrl.update(step, count);
}
