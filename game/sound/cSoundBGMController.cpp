#include "game/sound/cSoundBGMController.h"

#include "engine/core/QorDTI.h"
#include "engine/runtime/QorTaskNode.h"

#include <algorithm>

QOR_DEFINE_DTI(cSoundBGMControllerBase, cSoundControllerBase)
QOR_DEFINE_DTI(cSoundBGMController, cSoundBGMControllerBase)
QOR_DEFINE_DTI(cSoundBGMControllerBase::cBGMContainer, QorTaskNode)

cSoundBGMControllerBase::cSoundBGMControllerBase() = default;

cSoundBGMControllerBase::~cSoundBGMControllerBase() {
    for (auto& [channel, container] : mChannels)
        if (container->mParentParams == static_cast<QorObjParams*>(this)) container->mParentParams = nullptr;
}

cSoundBGMControllerBase::cBGMContainer* cSoundBGMControllerBase::getContainer(uint32_t channel) const {
    const auto it = mChannels.find(channel);
    return it == mChannels.end() ? nullptr : QorDTI::castTo<cBGMContainer>(it->second.get());
}

void cSoundBGMControllerBase::stopAll(float fadeTime, float delay) {
    for (auto& [channel, container] : mChannels) {
        QorTSharedPointer<iBGMContainer> hold(container);
        hold->stop(fadeTime, delay);
    }
}

void cSoundBGMControllerBase::stop(uint32_t channel, float fadeTime, float delay) {
    QorTSharedPointer<cBGMContainer> container(getContainer(channel));
    if (container) container->stop(fadeTime, delay);
}

void cSoundBGMControllerBase::fade(uint32_t channel, const FadeParams& params) {
    QorTSharedPointer<cBGMContainer> container(getContainer(channel));
    if (container) container->fade(params);
}

bool cSoundBGMControllerBase::isPlaying(uint32_t channel) const {
    QorTSharedPointer<cBGMContainer> container(getContainer(channel));
    return container && container->isPlaying();
}

uint64_t cSoundBGMControllerBase::getPlayingBgmCode() const {
    const cBGMContainer* container = getContainer(0);
    return container ? container->getCurrentCode() : kNoMusic;
}

cSoundBGMControllerBase::cBGMContainer::cBGMContainer() = default;

cSoundBGMControllerBase::cBGMContainer::~cBGMContainer() {
    if (mPlayer && !(mPlayer->getFlags() & QorSSoundEng::QorPlayer::kStopping)) mPlayer->stop(5.0f, 0.0f);
    mPlayer.reset();
    mCurrentFade.reset();
}

float cSoundBGMControllerBase::cBGMContainer::getStepFrames() {
    return getWorldTimeScale() * cSoundControllerBase::getFrameStep();
}

float cSoundBGMControllerBase::cBGMContainer::advanceFade(float& remaining, const FadeParams& params) {
    remaining -= getStepFrames();
    const float r = std::clamp(remaining / params.time, 0.0f, 1.0f);
    return (1.0f - r) * params.targetVolume + r * params.startVolume;
}

void cSoundBGMControllerBase::cBGMContainer::fade(const FadeParams& params) {
    stopCoroutines(kActionGroup);
    mCurrentFade = new QorCoArgscoActionFade({params});
    startCoroutine(&cBGMContainer::coActionFade, mCurrentFade.get(), kActionGroup);
}

bool cSoundBGMControllerBase::cBGMContainer::isFading() const {
    return mCurrentFade && !mCurrentFade->isEnd();
}

void cSoundBGMControllerBase::cBGMContainer::startMusic(uint64_t code, float volume) {
    Handle handle;
    const auto category = uint8_t(code >> 32);
    QorSSoundEng* sound = QorSSoundEng::getInstance();
    if (category < QorSSoundEng::kCategoryCount && sound)
        sound->play(handle, category, uint8_t(code >> 40), uint32_t(code), volume, 1.0f, 0.0f, 0, nullptr);
    // The music replaced goes on with its own stop.
    mPlayer = handle;
    mPreviousCode = mCurrentCode;
    mCurrentCode = code;
}

void cSoundBGMControllerBase::cBGMContainer::play(const PlayRequest& request) {
    if (!request.force && request.code == mCurrentCode) return;
    if (mPlayer) mPlayer->stop(request.fadeOutTime, 0.0f);
    if (request.delay > 0.0f) {
        stopCoroutines(kActionGroup);
        startCoroutine(&cBGMContainer::coActionDelay, new QorCoArgscoActionDelay({request}), kActionGroup);
        return;
    }
    startMusic(request.code, 1.0f);
    if (request.fadeInTime > 0.0f) {
        setVolume(0.0f);
        fade({request.fadeInTime, 0.0f, 1.0f});
    }
}

void cSoundBGMControllerBase::cBGMContainer::stop(float fadeTime, float delay) {
    if (!mPlayer) return;
    stopCoroutines(kActionGroup);
    mPlayer->stop(fadeTime, delay);
    mPlayer.reset();
    mPreviousCode = mCurrentCode;
    mCurrentCode = kNoMusic;
}

void cSoundBGMControllerBase::cBGMContainer::setVolume(float volume) {
    if (!mPlayer) return;
    mVolume = volume;
    mPlayer->setVolume(volume);
}

bool cSoundBGMControllerBase::cBGMContainer::isPlaying() const {
    return mPlayer && mPlayer->isPlaying();
}

CO_FUNC(cSoundBGMControllerBase::cBGMContainer, coActionDelay) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(coActionDelay);
    coLocal.remaining = coArgs.request.delay;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getStepFrames();
        CO_SLEEP(0);
    }
    coArgs.request.delay = 0.0f;
    play(coArgs.request);
    CO_END;
}

CO_FUNC(cSoundBGMControllerBase::cBGMContainer, coActionFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(coActionFade);
    coLocal.remaining = coArgs.params.time;
    while (coLocal.remaining > 0.0f) {
        setVolume(advanceFade(coLocal.remaining, coArgs.params));
        CO_SLEEP(0);
    }
    setVolume(coArgs.params.targetVolume);
    CO_END;
}

CO_FUNC(cSoundBGMControllerBase::cBGMContainer, main) {
    CO_BEGIN(main);
    for (;;) {
        CO_SLEEP(0);
    }
    CO_END;
}

cSoundBGMController::cSoundBGMController() = default;
cSoundBGMController::~cSoundBGMController() = default;
