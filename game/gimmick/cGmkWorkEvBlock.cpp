#include "game/gimmick/cGmkWorkEvBlock.h"

GMK_DEFINE_DTI_EX(cGmkWorkEvBlock, cGmkWork, placeOnLayer2(new cGmkWorkEvBlock(a, b, c, d, nodeTag)))

cGmkWorkEvBlock::cGmkWorkEvBlock(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mWorkType = kWorkType;
    // The solid-box test counts a box of no width (or height) as touched by
    // any rectangle across its line, so an empty block makes none at all.
    if (b == 0 || c == 0) return;
    // The values count as unsigned.
    objAdjustInitialize(ObjAdjustInitializeParams(0.0f, 0.0f, float(uint32_t(b)), float(uint32_t(c)), 0, 0));
}

cGmkWorkEvBlock::~cGmkWorkEvBlock() = default;

bool cGmkWorkEvBlock::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    for (;;) CO_SLEEP(0);
    CO_END;
}
