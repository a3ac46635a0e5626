#pragma once
// An object sequence with a tween block of its own, so its owner moves,
// scales, turns and colours it like a work. Nothing steps the tween but the
// owner's updateTween, once a frame.

#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "game/work/cWork.h"

class cWork::cTweenedObjSeq : public QorObjSeq {
public:
    cTweenedObjSeq() : QorObjSeq(nullptr, nullptr), mTween(this) {}
    ~cTweenedObjSeq() override;

    // One tween step; the position moves by the step's displacement, then the
    // channels go into the sequence's parameter block.
    void updateTween();

    QorTween mTween;
};
