#include "game/sound/cSoundBGMController.h"

QOR_DEFINE_DTI(cSoundBGMControllerBase, cSoundControllerBase)
QOR_DEFINE_DTI(cSoundBGMController, cSoundBGMControllerBase)

cSoundBGMControllerBase::cSoundBGMControllerBase() = default;
cSoundBGMControllerBase::~cSoundBGMControllerBase() = default;

void cSoundBGMControllerBase::stopAll(float, float) {}

cSoundBGMController::cSoundBGMController() = default;
cSoundBGMController::~cSoundBGMController() = default;
