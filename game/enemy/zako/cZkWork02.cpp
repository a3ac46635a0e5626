#include "game/enemy/zako/cZkWork02.h"

WORK_DEFINE_DTI_EX(cZkWork02, "cZkWork02", &cZkWork::sMyDTI, new cZkWork02(), new cZkWork02(a, b, c, d, 0))

cZkWork02::cZkWork02(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cZkWork(a, b, c, d, static_cast<int32_t>(nodeTag)) {}

cZkWork02::~cZkWork02() = default;

void cZkWork02::placeAt(const math::Vector3& position) {
    for (int32_t axis = 0; axis < 3; ++axis)
        mTween.setChannel(QorTween::kPositionX + axis, (&position.x)[axis]);
    mTween.commitPosition();
}
