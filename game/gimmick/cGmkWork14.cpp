#include "game/gimmick/cGmkWork14.h"

#include "engine/objseq/QorObjSeq.h"

WORK_DEFINE_DTI(cGmkWork14, cWork)

cGmkWork14::cGmkWork14(int32_t a, int32_t b, int32_t c, int32_t d) : cWork(a, b, c, d) {
    mWorkType = kWorkType;
    mNodeType = 0;
    mSeq = createObjSeq(0, nullptr, 0);
    if (mSeq) {
        mSeq->setDrawPriority(kDrawPriority);
        mSeq->playSequence(0, QorString("main"), 0, 0.0f);
    }
}

cGmkWork14::~cGmkWork14() = default;
