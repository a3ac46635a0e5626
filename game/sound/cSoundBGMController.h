#pragma once
// The music controller base: music channels, each played by a container task.

#include "engine/runtime/QorObjParams.h"
#include "game/sound/cSoundControllerBase.h"

class cSoundBGMControllerBase : public cSoundControllerBase, public QorObjParams {
    QOR_DECLARE_DTI(cSoundBGMControllerBase)
    cSoundBGMControllerBase();
    ~cSoundBGMControllerBase() override;

    // Stops every channel.
    void stopAll(float fadeTime, float delay);
};

// The generic music controller the manager starts with; it has no channels.
class cSoundBGMController : public cSoundBGMControllerBase {
    QOR_DECLARE_DTI(cSoundBGMController)
    cSoundBGMController();
    ~cSoundBGMController() override;
};
