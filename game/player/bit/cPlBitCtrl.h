#pragma once
// What the bit work owns of its bits: their per-bit state and the
// formation-sequence controller that writes it. The running command reaches
// both directly; the bit work steps them once a frame:
//
//     cPlBitCtrl ctrl(bitWork, 8);
//     ctrl.update(step, 24);   // rank by depth, then 24 sub-steps

#include "game/player/bit/cPlBitFMSeqCtrl.h"
#include "game/player/bit/cPlBitParams.h"

#include <cstdint>

class cWork;

class cPlBitCtrl {
public:
    // No player yet; the player names itself in mParams after making its bits.
    cPlBitCtrl(cWork* bitWork, const uint32_t& count);
    virtual ~cPlBitCtrl();
    cPlBitCtrl(const cPlBitCtrl&) = delete;
    cPlBitCtrl& operator=(const cPlBitCtrl&) = delete;

    // Ranks the blocks by depth, then steps the sequences in count sub-steps.
    void update(const float& step, const uint32_t& count);
    cPlBitFMSeqCtrl& getFMSeqCtrl() { return mFMSeqCtrl; }

    cPlBitParams mParams;
    cPlBitFMSeqCtrl mFMSeqCtrl;
};
