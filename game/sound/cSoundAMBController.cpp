#include "game/sound/cSoundAMBController.h"

QOR_DEFINE_DTI(cSoundAMBController, cSoundControllerBase)

cSoundAMBController::cSoundAMBController() = default;
cSoundAMBController::~cSoundAMBController() = default;

void cSoundAMBController::stopAll(float) {}

CO_FUNC(cSoundAMBController, main) {
    CO_BEGIN(main);
    for (;;) {
        CO_SLEEP(0);
    }
    CO_END;
}
