#pragma once
// A one-shot of the common effect resource where it stands: one of four
// electric sparks, an electric or a flammable explosion, or the wall effect,
// which first pushes itself onto the wall it faces. Nothing makes it but its
// descriptor; the first creation value picks the variant, the second the
// draw priority:
//
//     cEffzQ01::sMyDTI.createWithArgs(6, 170, 0, 0);   // the wall effect at 170
//
// Placed and faced by its maker, it plays at its first update and finishes
// the update after its sequence is seen finished.

#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffzQ01 : public cEffWork {
    WORK_DECLARE_DTI(cEffzQ01)

    // 0-3 the sparks, 4 and 5 the explosions, 6 the wall effect.
    static constexpr int32_t kWallVariant = 6;
    // Push onto the wall at most this far.
    static constexpr float kWallReach = 128.0f;

    cEffzQ01() : cEffzQ01(0, 0, 0, 0) {}
    // Variant and draw priority; the other two values are not read.
    cEffzQ01(int32_t variant, int32_t drawPriority, int32_t c, int32_t d);
    ~cEffzQ01() override;

    // The sequence of a variant 0 to 5; 0 (none) for any other.
    static uint32_t getVariantSequence(int32_t variant);
    // The terrain adjustment the wall effect sets up before its push.
    static AdjustInitializeParams makeWallAdjustParams();

    bool main(QorContext& coContext, Stack& coStack) override;
    // Makes the picture, runs the variant's play, then ends the effect.
    CO_FUNC_PROTO(coMain, );
    // Plays the variant's sequence once; a variant without one plays nothing.
    CO_FUNC_PROTO(coOneShot, );
    // Pushed toward the side it faces onto the wall there, then plays the
    // wall sequence wherever it stopped.
    CO_FUNC_PROTO(coWallEff, );

    cObjSeq mSeq;
};
