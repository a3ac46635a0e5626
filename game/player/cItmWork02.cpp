#include "game/player/cItmWork02.h"

WORK_DEFINE_DTI_EX(cItmWork02, "cItmWork02", &cActWork::sMyDTI, new cItmWork02(), new cItmWork02(a, b, c, d, 0))

cItmWork02::cItmWork02(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t) : cActWork(b, c, d, 0) {
    mItemKind = kind;
}

cItmWork02::~cItmWork02() = default;

void cItmWork02::placeAt(const math::Vector3& position) {
    mTween.setChannel(QorTween::kPositionX, position.x);
    mTween.setChannel(QorTween::kPositionY, position.y);
    mTween.setChannel(QorTween::kPositionZ, position.z);
    mTween.commitPosition();
}
