#include "game/sound/cOZR2SoundBGMController.h"

#include "engine/core/QorDTI.h"
#include "engine/resource/QorSFileEng.h"
#include "game/data/FileLoading.h"
#include "game/sound/SoundSettings.h"

#include <algorithm>

QOR_DEFINE_DTI(cOZR2SoundBGMController, cSoundBGMController)
QOR_DEFINE_DTI(cOZR2SoundBGMController::cOZR2BGMContainer, cSoundBGMControllerBase::cBGMContainer)

namespace {

constexpr float kSlotFadeOut = 120.0f;
constexpr float kSlot0FadeIn = 30.0f;
// Frames the controller's volume takes for a full swing.
constexpr float kVolumeFrames = 6.0f;

} // namespace

cOZR2SoundBGMController::cOZR2SoundBGMController() = default;
cOZR2SoundBGMController::~cOZR2SoundBGMController() = default;

void cOZR2SoundBGMController::setSlotBgmCode(uint32_t slot, uint64_t code) {
    if (slot < kSlotCount) mSlots[slot] = code;
}

uint64_t cOZR2SoundBGMController::getSlotBgmCode(uint32_t slot) const {
    return slot < kSlotCount ? mSlots[slot] : kNoMusic;
}

uint64_t cOZR2SoundBGMController::getChannel0Code() const {
    const cBGMContainer* container = getContainer(0);
    return container ? container->getCurrentCode() : kNoMusic;
}

void cOZR2SoundBGMController::linkChannel0() {
    if (cOZR2BGMContainer* container = findGameContainer(0)) container->setController(this);
}

void cOZR2SoundBGMController::requestBgm(uint32_t slot, float fadeInTime, float fadeOutTime, float delay) {
    if (slot >= kSlotCount || mCurrentSlot > slot || mSlots[slot] == kNoMusic) return;
    mCurrentSlot = uint8_t(slot);
    if (getContainer(0) && getChannel0Code() == mSlots[slot]) return;
    playOnChannel({0, mSlots[slot], fadeOutTime, fadeInTime, 1, delay});
    if (cOZR2BGMContainer* container = findGameContainer(0)) {
        container->setController(this);
        container->setFollowsControllerVolume(slot != 4);
    }
}

void cOZR2SoundBGMController::releaseBgm(uint32_t slot, float fadeInTime, float fadeOutTime, float delay) {
    if (slot >= kSlotCount) return;
    mSlots[slot] = kNoMusic;
    if (slot != mCurrentSlot) return;
    for (uint32_t lower = slot; lower-- > 0;) {
        if (mSlots[lower] == kNoMusic) continue;
        mCurrentSlot = uint8_t(lower);
        if (getChannel0Code() != mSlots[lower])
            playOnChannel({0, mSlots[lower], fadeOutTime, fadeInTime, 1, delay});
        return;
    }
    mCurrentSlot = kNoSlot;
    stop(0, fadeOutTime, 0.0f);
}

void cOZR2SoundBGMController::playSlot(uint32_t slot) {
    if (slot > kSlotCount) return;
    if (slot == kNoSlot) {
        if (isPlaying(0)) stop(0, kSlotFadeOut, 0.0f);
        return;
    }
    const uint64_t code = slot == 2 && mAltKudosMusic ? kAltKudosCode : mSlots[slot];
    if (slot == mCurrentSlot && getChannel0Code() == code) return;
    mCurrentSlot = uint8_t(slot);
    const float fadeIn = slot == 0 && isPlaying(0) ? kSlot0FadeIn : 0.0f;
    playOnChannel({0, code, kSlotFadeOut, fadeIn, 1, 0.0f});
    linkChannel0();
    if (mCurrentSlot == 2) recordSongObtained(code);
}

uint8_t cOZR2SoundBGMController::chooseSlot() const {
    for (uint32_t slot = kSlotCount; slot-- > 0;) {
        if (mSlots[slot] == kNoMusic) continue;
        if (slot == 2 && !isKudosSongReady()) continue;
        if (slot == 3 && !mSlot3Enabled) continue;
        return uint8_t(slot);
    }
    return kNoSlot;
}

void cOZR2SoundBGMController::selectSlot() {
    playSlot(chooseSlot());
}

uint64_t cOZR2SoundBGMController::getCurrentSlotBgmCode() const {
    if (mCurrentSlot >= kSlotCount) return kNoMusic;
    if (mCurrentSlot == 2 && mAltKudosMusic) return kAltKudosCode;
    return mSlots[mCurrentSlot];
}

void cOZR2SoundBGMController::setSlot3Enabled(bool on) {
    if (!mSlot3Enabled && on) mSlots[3] = kSlot3Code;
    mSlot3Enabled = on;
}

void cOZR2SoundBGMController::playOnChannel(const PlayRequest& request) {
    QorTSharedPointer<cOZR2BGMContainer> container(getOrCreateContainer(request.channel));
    container->play(request);
}

cOZR2SoundBGMController::cOZR2BGMContainer* cOZR2SoundBGMController::getOrCreateContainer(uint32_t channel) {
    if (cOZR2BGMContainer* found = findGameContainer(channel)) return found;
    QorTSharedPointer<cOZR2BGMContainer> container(new cOZR2BGMContainer);
    container->mParentParams = static_cast<QorObjParams*>(this);
    addChild(container.get());
    mChannels[channel] = container.get();
    return container.get();
}

cOZR2SoundBGMController::cOZR2BGMContainer*
cOZR2SoundBGMController::findGameContainer(uint32_t channel) const {
    const auto it = mChannels.find(channel);
    return it == mChannels.end() ? nullptr : QorDTI::castTo<cOZR2BGMContainer>(it->second.get());
}

CO_FUNC(cOZR2SoundBGMController, main) {
    CO_BEGIN(main);
    for (;;) {
        if (!isFileEngineLoading()) {
            {
                const float step = getFrameStep() / kVolumeFrames;
                mVolume = mVolume < mTargetVolume ? std::min(mVolume + step, mTargetVolume)
                                                  : std::max(mVolume - step, mTargetVolume);
            }
            if (mCurrentSlot == 4 && !isPlaying(0)) {
                mSlots[4] = kNoMusic;
                if (cOZR2BGMContainer* container = findGameContainer(0))
                    container->setFollowsControllerVolume(true);
            }
            if (mMode == 0)
                mCurrentSlot = kNoSlot;
            else if (mMode == 1)
                selectSlot();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

cOZR2SoundBGMController::cOZR2BGMContainer::cOZR2BGMContainer() = default;
cOZR2SoundBGMController::cOZR2BGMContainer::~cOZR2BGMContainer() = default;

float cOZR2SoundBGMController::cOZR2BGMContainer::getControllerFactor() const {
    const cOZR2SoundBGMController* controller = mController.get();
    return mFollowsControllerVolume && controller ? controller->getVolume() : 1.0f;
}

float cOZR2SoundBGMController::cOZR2BGMContainer::getAppliedVolume() const {
    return getSoundSettings().getMusicFactor() * mLevel * getControllerFactor();
}

void cOZR2SoundBGMController::cOZR2BGMContainer::startStay() {
    stopCoroutines(kActionGroup);
    startCoroutine(&cOZR2BGMContainer::coActionStay, new QorCoArgscoActionStay(), kActionGroup);
}

void cOZR2SoundBGMController::cOZR2BGMContainer::play(const PlayRequest& request) {
    if (!request.force && request.code == mCurrentCode) return;
    if (mPlayer) mPlayer->stop(request.fadeOutTime, 0.0f);
    if (request.delay > 0.0f) {
        stopCoroutines(kActionGroup);
        startCoroutine(&cBGMContainer::coActionDelay, new QorCoArgscoActionDelay({request}), kActionGroup);
        return;
    }
    startMusic(request.code, getSoundSettings().getMusicFactor() * getControllerFactor());
    mLevel = 1.0f;
    if (request.fadeInTime > 0.0f) {
        setVolume(0.0f);
        mLevel = 0.0f;
        fade({request.fadeInTime, 0.0f, 1.0f});
        return;
    }
    startStay();
}

CO_FUNC(cOZR2SoundBGMController::cOZR2BGMContainer, coActionStay) {
    CO_BEGIN(coActionStay);
    for (;;) {
        setVolume(getAppliedVolume());
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cOZR2SoundBGMController::cOZR2BGMContainer, coActionFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(coActionFade);
    coLocal.remaining = coArgs.params.time;
    while (coLocal.remaining > 0.0f) {
        mLevel = advanceFade(coLocal.remaining, coArgs.params);
        setVolume(getAppliedVolume());
        CO_SLEEP(0);
    }
    mLevel = coArgs.params.targetVolume;
    setVolume(getAppliedVolume());
    startStay();
    CO_END;
}
