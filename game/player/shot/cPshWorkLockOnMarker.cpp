#include "game/player/shot/cPshWorkLockOnMarker.h"

WORK_DEFINE_DTI(cPshWorkLockOnMarker, cPshWork)

cPshWorkLockOnMarker::~cPshWorkLockOnMarker() = default;

CO_FUNC(cPshWorkLockOnMarker, main) {
    CO_BEGIN(main);
    while (!mIsEnd) CO_SLEEP(0);
    end();
    CO_END;
}
