#include "game/work/cWorkInfoStorage.h"

#include "game/work/cWork.h"

QOR_DEFINE_DTI(cWorkInfoStorage, QorObject)

bool cWorkInfoStorage::store(cWork* work) {
    if (!work) return false;
    mClass = work->getDTI();
    mNodeType = work->mNodeType;
    mCreateArgs[0] = work->mCreateArg1;
    mCreateArgs[1] = work->mCreateArg2;
    mCreateArgs[2] = work->mCreateArg3;
    mPos = work->getPos();
    const QorTween& tween = work->getTween();
    mMove = {tween.getPositionDelta(0), tween.getPositionDelta(1), tween.getPositionDelta(2)};
    return true;
}
