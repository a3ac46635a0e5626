#pragma once
// The ambience controller.

#include "engine/runtime/QorObjParams.h"
#include "game/sound/cSoundControllerBase.h"

class cSoundAMBController : public cSoundControllerBase, public QorObjParams {
    QOR_DECLARE_DTI(cSoundAMBController)
    cSoundAMBController();
    ~cSoundAMBController() override;

    void stopAll(float fadeTime);
    bool main(QorContext& coContext, Stack& coStack) override;
};
