#include "game/work/cTaskSoundPitchCtrl.h"

#include "game/frame/sGameManager.h"

cTaskSoundPitchCtrl::cTaskSoundPitchCtrl(QorTSharedPointer<QorSSoundEng::QorPlayer> sound,
                                         float frequencyRatio)
    : mSound(std::move(sound)), mFrequencyRatio(frequencyRatio) {
    if (!mSound.isNull()) mSound->setPitch(frequencyRatio);
}

cTaskSoundPitchCtrl::~cTaskSoundPitchCtrl() = default;

void cTaskSoundPitchCtrl::followRate() {
    const sGameManager* manager = sGameManager::getInstance();
    const float rate = manager ? manager->mTimeDelayingCtrl.getRate() : 1.0f;
    // Compared exactly; a NaN on either side counts as a change.
    if (rate == mFrequencyRatio) return;
    mFrequencyRatio = rate;
    if (!mSound.isNull()) mSound->setPitch(rate);
}

CO_FUNC(cTaskSoundPitchCtrl, main) {
    CO_BEGIN(main);
    while (!mSound.isNull() && mSound->isPlaying()) {
        followRate();
        CO_SLEEP(0);
    }
    end();
    CO_END;
}
