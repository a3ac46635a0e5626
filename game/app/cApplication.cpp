#include "game/app/cApplication.h"

#include "game/sound/SoundApplicationLink.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"

namespace {

QorTWeakPointer<cApplication>& currentApplication() {
    static QorTWeakPointer<cApplication> current;
    return current;
}

} // namespace

cApplication::cApplication() {
    SoundApplicationLink& link = getSoundApplicationLink();
    link.getCurrent = &getCurrentApplication;
    link.getSoundManager = [](cApplication* application) { return application->getSoundManager(); };
    link.randU32 = [](cApplication* application) { return application->randInt(0); };
    currentApplication() = this;

    mSoundManager = new cSoundManager(this);
    mSoundManager->initialize();
    mSoundManager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
}

cApplication::~cApplication() = default;

cSoundManager* cApplication::getSoundManager() const {
    return mSoundManager.get();
}

uint32_t cApplication::nextRandom() {
    const uint32_t t = mRandom[0] ^ (mRandom[0] << 11);
    mRandom[0] = mRandom[1];
    mRandom[1] = mRandom[2];
    mRandom[2] = mRandom[3];
    mRandom[3] = mRandom[3] ^ (mRandom[3] >> 19) ^ t ^ (t >> 8);
    return mRandom[3];
}

uint32_t cApplication::randInt(uint32_t n) {
    const uint32_t value = nextRandom();
    return n ? value % n : value;
}

cApplication* getCurrentApplication() {
    return currentApplication().get();
}
