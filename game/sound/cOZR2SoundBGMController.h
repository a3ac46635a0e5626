#pragma once
// The game's music controller.

#include "game/sound/cSoundBGMController.h"

class cOZR2SoundBGMController : public cSoundBGMController {
    QOR_DECLARE_DTI(cOZR2SoundBGMController)
    cOZR2SoundBGMController();
    ~cOZR2SoundBGMController() override;

    bool main(QorContext& coContext, Stack& coStack) override;
};
