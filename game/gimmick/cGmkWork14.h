#pragma once
// The sequence display work: a plain work showing one picture that plays its
// sequence "main" for as long as the work lives. Made by class name.

#include "game/work/cWork.h"

class QorObjSeq;

class cGmkWork14 : public cWork {
    WORK_DECLARE_DTI(cGmkWork14)

    static constexpr int32_t kWorkType = 47;
    static constexpr int32_t kDrawPriority = 168;

    cGmkWork14() : cGmkWork14(0, 0, 0, 0) {}
    cGmkWork14(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cGmkWork14() override;

    // A child task of the work: it ends with it.
    QorObjSeq* mSeq = nullptr;
};
