#include "game/app/core/cApplication.h"

#include "game/app/core/cScene.h"
#include "game/app/core/sGameManager.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"

cApplication::cApplication() {
    SoundApplicationLink& link = getSoundApplicationLink();
    link.getCurrent = [] { return getCurrentApplication().get(); };
    link.getSoundManager = [](cApplication* application) { return application->getSoundManager(); };
    link.randU32 = [](cApplication* application) { return application->randInt(0); };
    link.getTimeRate = [] {
        const sGameManager* manager = sGameManager::getInstance();
        return manager ? manager->mTimeDelayingCtrl.getRate() : 1.0f;
    };

    mSoundManager = new cSoundManager(this);
    mSoundManager->initialize();
    mSoundManager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
}

cApplication::~cApplication() = default;

bool cApplication::isButtonOn(int32_t) {
    return false;
}

bool cApplication::isButtonTriggered(int32_t) {
    return false;
}

bool cApplication::isButtonRepeated(int32_t) {
    return false;
}

void cApplication::restartGame() {}
void cApplication::endUpdate() {}

uint32_t cApplication::randInt(uint32_t n) {
    const uint32_t value = mRand.next();
    return n ? value % n : value;
}

float cApplication::randFloat(float a, float b) {
    const float range = b - a;
    if (range <= 0.0f) return b;
    return a + float(mRand.next()) * 2.3283064e-10f * range;
}

cScene* cApplication::getCurrentScene() const {
    return mCurrentScene.get();
}

void cApplication::setCurrentScene(cScene* scene) {
    mCurrentScene = scene;
}

void cApplication::setSoundManager(cSoundManager* manager) {
    mSoundManager = manager;
}

std::shared_ptr<cApplication> getCurrentApplication() {
    return std::dynamic_pointer_cast<cApplication>(QorGameApplication::getCurrent());
}

cScene* getCurrentScene() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->getCurrentScene() : nullptr;
}
