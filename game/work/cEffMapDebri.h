#pragma once
// The pieces a broken map cell throws. This stand-in keeps what the break
// handed it, places itself at the break and ends at its first step; the break
// sound is played through it.

#include "game/frame/cScrollCellControl.h"
#include "game/work/cActWork.h"

class cEffMapDebri : public cActWork {
    WORK_DECLARE_DTI(cEffMapDebri)

    cEffMapDebri() : cEffMapDebri(0, 0, 0, 0) {}
    cEffMapDebri(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
    ~cEffMapDebri() override;

    bool main(QorContext& coContext, Stack& coStack) override;

    // Made at the debris position under task root 9; null without a scene context.
    static cEffMapDebri* create(const cScrollCellControl::Debris& debris);

    cScrollCellControl::Debris mDebris;
    math::Vector3 mPrevPos;
};
