#include "game/sound/cOZR2SoundBGMController.h"

QOR_DEFINE_DTI(cOZR2SoundBGMController, cSoundBGMController)

cOZR2SoundBGMController::cOZR2SoundBGMController() = default;
cOZR2SoundBGMController::~cOZR2SoundBGMController() = default;

CO_FUNC(cOZR2SoundBGMController, main) {
    CO_BEGIN(main);
    for (;;) {
        CO_SLEEP(0);
    }
    CO_END;
}
