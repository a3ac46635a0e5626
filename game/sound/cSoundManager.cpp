#include "game/sound/cSoundManager.h"

#include "engine/core/QorDTI.h"
#include "engine/resource/QorStorageFileTable.h"
#include "engine/runtime/QorTaskNode.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundBGMController.h"
#include "game/sound/cSoundSEController.h"

QOR_DEFINE_DTI_EX(cSoundManager, "cSoundManager", &QorTaskNode::sMyDTI, 0, new cSoundManager())

const char* const cSoundManager::kAddonArchives[kAddonArchiveCount] = {
    "Sounds/OZR2_DLC_DEVAVA", "Sounds/OZR2_DLC_VIDA",  "Sounds/OZR2_DLC_RIDUR",
    "Sounds/OZR2_DLC_VUDEZI", "Sounds/OZR2_DLC_VEZEV",
};

cSoundManager::cSoundManager(cApplication* application) : mApplication(application) {}

cSoundManager::~cSoundManager() {
    stopAll();
    // The controllers may outlive their parent's entry for a moment.
    for (const auto& child : getChildList())
        if (auto* controller = QorDTI::castTo<cSoundControllerBase>(child.get()))
            controller->setManager(nullptr);
}

void cSoundManager::initialize() {
    if (QorSSoundEng* sound = QorSSoundEng::getInstance()) {
        for (const char* name : {"Sounds/OZR2", "Sounds/OZR2_VOICE", "Sounds/OZR2_VOICE_EN"})
            sound->loadSoundArchive(getStoragePath(name));
        sound->setMasterVolume(0.95f);
    }
    setSEController(&cSoundSEController::sMyDTI);
    setBGMController(&cSoundBGMController::sMyDTI);
    setAMBController(&cSoundAMBController::sMyDTI);
}

void cSoundManager::setSEController(const QorDTI* dti) {
    replaceController(mSEController, dti);
}

void cSoundManager::setBGMController(const QorDTI* dti) {
    replaceController(mBGMController, dti);
}

void cSoundManager::setAMBController(const QorDTI* dti) {
    replaceController(mAMBController, dti);
}

void cSoundManager::replaceController(QorTWeakPointer<cSoundControllerBase>& slot, const QorDTI* dti) {
    if (cSoundControllerBase* old = slot.get()) old->end();
    slot.reset();
    QorObjectBase* made = dti ? dti->create() : nullptr;
    auto* controller = QorDTI::castTo<cSoundControllerBase>(made);
    if (!controller) {
        delete made;
        return;
    }
    QorTSharedPointer<cSoundControllerBase> hold(controller);
    slot = controller;
    controller->setManager(this);
    addChild(controller);
}

void cSoundManager::loadAddonArchives() {
    QorSSoundEng* sound = QorSSoundEng::getInstance();
    for (uint32_t i = 0; i < kAddonArchiveCount; ++i) {
        const uint32_t bit = 0x02u << i;
        if (mLoadedAddonArchives & bit) continue;
        if (sound) sound->loadSoundArchive(kAddonArchives[i]);
        mLoadedAddonArchives |= bit;
    }
}

void cSoundManager::stopAll() {
    if (mSEController) stopAllSounds();
    if (auto* bgm = QorDTI::castTo<cSoundBGMControllerBase>(mBGMController.get())) bgm->stopAll(0.0f, 0.0f);
    if (auto* amb = QorDTI::castTo<cSoundAMBController>(mAMBController.get())) amb->stopAll(6.0f);
}

CO_FUNC(cSoundManager, main) {
    CO_BEGIN(main);
    for (;;) {
        CO_SLEEP(0);
    }
    CO_END;
}

cOZR2SoundBGMController* cSoundManager::getBGMController(cSoundManager* manager) {
    return manager ? QorDTI::castTo<cOZR2SoundBGMController>(manager->mBGMController.get()) : nullptr;
}

cSoundAMBController* cSoundManager::getAMBController(cSoundManager* manager) {
    return manager ? QorDTI::castTo<cSoundAMBController>(manager->mAMBController.get()) : nullptr;
}
