#include "game/work/StageUtility.h"

#include "game/frame/cSceneManager.h"

#include "engine/core/QorDTI.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"

void playStageNavi(const char* name) {
    cHudzQCokCtrl* ctrl = cSceneActionStageBase::getCurrentCokCtrl();
    if (ctrl && cSceneActionStageBase::sCokCtrlOps.playNavi) cSceneActionStageBase::sCokCtrlOps.playNavi(*ctrl, name);
}

void refreshStageHud() {
    cHudzQCokCtrl* ctrl = cSceneActionStageBase::getCurrentCokCtrl();
    if (ctrl && cSceneActionStageBase::sCokCtrlOps.refreshAll) cSceneActionStageBase::sCokCtrlOps.refreshAll(*ctrl);
}

void closeCokMessage() {
    cHudzQCokCtrl* ctrl = cSceneActionStageBase::getCurrentCokCtrl();
    if (ctrl && cSceneActionStageBase::sCokCtrlOps.stopNaviVoice)
        cSceneActionStageBase::sCokCtrlOps.stopNaviVoice(*ctrl);
}

void setStageHudHiddenFlag(uint8_t flag) {
    cHudzQCokCtrl* ctrl = cSceneActionStageBase::getCurrentCokCtrl();
    if (ctrl && cSceneActionStageBase::sCokCtrlOps.setHiddenFlag)
        cSceneActionStageBase::sCokCtrlOps.setHiddenFlag(*ctrl, flag);
}

void pauseAllExcept(const std::vector<uint64_t>& spared, float fadeTime) {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    cSoundManager* manager = application ? application->getSoundManager() : nullptr;
    if (auto* controller = manager ? QorDTI::castTo<cSoundSEController>(manager->getSEController()) : nullptr)
        controller->pauseAllExcept(spared, fadeTime, 0.0f);
}

void (*WhiteFade::sFadeOut)(cSceneManager&, float) = [](cSceneManager& manager, float frames) {
    manager.startFadeOutWhite(frames);
};
void (*WhiteFade::sFadeIn)(cSceneManager&, float) = [](cSceneManager& manager, float frames) {
    manager.startFadeInWhite(frames);
};

void startFadeOutWhite(cSceneManager* manager, float frames) {
    if (manager && WhiteFade::sFadeOut) WhiteFade::sFadeOut(*manager, frames);
}

void startFadeInWhite(cSceneManager* manager, float frames) {
    if (manager && WhiteFade::sFadeIn) WhiteFade::sFadeIn(*manager, frames);
}
