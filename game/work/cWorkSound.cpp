// The sounds of a work: options, slow-motion pitch, and volume and pan that
// follow the distance to the camera.

#include "engine/core/QorNameHash.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/sGameManager.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/VoiceCueTable.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/cTaskSoundPitchCtrl.h"
#include "game/work/cWork.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Sounds on these task roots are slowed with the game and follow its pitch.
bool isSlowedRoot(int32_t rootIndex) {
    return rootIndex == 2 || rootIndex == 6 || rootIndex == 7 || rootIndex == 9;
}

// The source coordinate inside [low, high] nearest to the listener's.
float nearestInRange(float listener, float low, float high) {
    if (listener < low) return low;
    if (listener > high) return high;
    return listener;
}

uint32_t voiceColumn() {
    return Save::cManager::getInstance() ? getSoundSettings().mVoiceLanguage : 0;
}

} // namespace

void cWork::readSoundAttenuation() {
    static const uint32_t title = calcNameHash("サウンド距離減衰");
    static const uint32_t startName = calcNameHash("サウンド距離減衰開始距離");
    static const uint32_t rangeName = calcNameHash("サウンド距離減衰開始～終了までの距離");
    const auto& registry = getParamRegistry();
    const auto table = registry.find(title);
    if (table == registry.end()) return;
    if (const cParamDef* start = table->second.findByHash(startName)) mAttenuationStart = start->getFloat();
    if (const cParamDef* range = table->second.findByHash(rangeName)) mAttenuationRange = range->getFloat();
}

void cWork::setSoundAttenuation(float start, float range) {
    mAttenuationStart = start;
    mAttenuationRange = range;
}

float cWork::optionFactor(uint8_t kind) {
    if (!Save::cManager::getInstance() || kind > kSoundVoice) return 1.0f;
    const SoundSettings& settings = getSoundSettings();
    const float level = float(kind == kSoundEffect ? settings.mSeLevel : settings.mVoiceLevel);
    const float master = float(settings.mMasterLevel);
    const float six = std::bit_cast<float>(0x3F19999Au);
    const float belowSix = std::bit_cast<float>(0x3F199999u);
    return (0.4f + six * (level - 1.0f) / 9.0f) * (0.3f + belowSix * (master - 1.0f) / 9.0f);
}

math::Vector3 cWork::nearestSoundPoint(const math::Vector3& source, const math::Vector3& point) const {
    return {nearestInRange(point.x, source.x + mSoundBox[0], source.x + mSoundBox[2]),
            nearestInRange(point.y, source.y + mSoundBox[1], source.y + mSoundBox[3]), source.z};
}

float cWork::attenuationFactor(const math::Vector3& source, const math::Vector3& listener) const {
    const float distance = std::hypot(source.x - listener.x, source.y - listener.y);
    const float factor =
        1.0f - std::max(0.0f, distance - mAttenuationStart) / std::max(1.0f, mAttenuationRange);
    return std::clamp(factor, 0.0f, 1.0f);
}

void cWork::updateSoundPos(PlayerHandle handle, float volume, float minVolume, bool attenuate, bool pan,
                           uint8_t kind) {
    cTaskCamera* camera = getCamera();
    if (!camera || handle.isNull()) return;
    const math::Vector3 listener = camera->mPos;
    const math::Vector3 position = getPos();
    const math::Vector3 offset = getSoundOffset();
    const math::Vector3 origin{position.x + offset.x, position.y + offset.y, position.z + offset.z};
    const math::Vector3 source = nearestSoundPoint(origin, listener);
    if (attenuate) {
        const float level = volume * attenuationFactor(source, listener) * optionFactor(kind);
        handle->setVolume(std::max(minVolume, level));
    }
    if (pan) handle->setPan(std::clamp((source.x - listener.x) / 320.0f, -1.0f, 1.0f));
}

void cWork::playSound(PlayerHandle& out, uint64_t cue, float volume, float pitch, float delay, int32_t order,
                      float minVolume, bool attenuate, bool pan, uint8_t kind, bool pitchFollow) {
    out = PlayerHandle();
    if (cue == kNoSound) return;
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    if (!application) return;
    if (delay > 0.0f) {
        startCoroutine(
            &cWork::playSoundProc,
            new QorCoArgsplaySoundProc({cue, delay, volume, pitch, 1, minVolume, attenuate, pan, kind}),
            uint32_t(order));
        return;
    }
    const bool follow = pitchFollow && isSlowedRoot(mRootIndex);
    if (follow) {
        const sGameManager* manager = sGameManager::getInstance();
        pitch *= manager ? manager->mTimeDelayingCtrl.getRate() : 1.0f;
    }
    cSoundManager* manager = application->getSoundManager();
    cSoundSEController* controller =
        manager ? QorDTI::castTo<cSoundSEController>(manager->getSEController()) : nullptr;
    if (controller) {
        cSoundSEController::PlayParams params;
        params.code = cue;
        params.volume = volume * optionFactor(kind);
        params.pitch = pitch;
        params.context = mSoundContext.get();
        out = controller->play(params);
    }
    if (follow) {
        QorTSharedPointer<cTaskSoundPitchCtrl> task(new cTaskSoundPitchCtrl(out, pitch));
        if (const QorSSceneContext* context = QorSSceneContext::getInstance())
            context->addTask(task.get(), mRootIndex, true);
    }
    if (!out.isNull() && (attenuate || pan)) {
        // The option factor is the follower's to apply, once, as it was for the start.
        updateSoundPos(out, volume, minVolume, attenuate, pan, kind);
        startCoroutine(&cWork::coUpdateSound,
                       new QorCoArgscoUpdateSound({out, volume, minVolume, attenuate, pan, kind}), 768);
    }
}

void cWork::playSe(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow) {
    playSound(out, cue, 1.0f, 1.0f, delay, order, 0.0f, false, false, kSoundEffect, pitchFollow);
}

void cWork::playSePos(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow) {
    playSound(out, cue, 1.0f, 1.0f, delay, order, 0.0f, true, true, kSoundEffect, pitchFollow);
}

void cWork::playVoice(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow) {
    playSound(out, cue, 1.0f, 1.0f, delay, order, 0.0f, false, false, kSoundVoice, pitchFollow);
}

void cWork::playVoiceById(PlayerHandle& out, uint32_t number, float delay, int32_t order, bool pitchFollow) {
    playSound(out, getVoiceCue(number, voiceColumn()), 1.0f, 1.0f, delay, order, 0.0f, false, false,
              kSoundVoice, pitchFollow);
}

void cWork::playVoicePos(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow) {
    playSound(out, cue, 1.0f, 1.0f, delay, order, 0.0f, true, true, kSoundVoice, pitchFollow);
}

void cWork::playVoiceByIdPos(PlayerHandle& out, uint32_t number, float delay, int32_t order,
                             bool pitchFollow) {
    playSound(out, getVoiceCue(number, voiceColumn()), 1.0f, 1.0f, delay, order, 0.0f, true, true,
              kSoundVoice, pitchFollow);
}

CO_FUNC(cWork, playSoundProc) {
    CO_BEGIN(playSoundProc);
    CO_CALL(waitProc, {coArgs.delay});
    {
        // A delayed sound always follows slow motion; nobody holds its handle.
        PlayerHandle handle;
        cWork::playSound(handle, coArgs.cue, coArgs.volume, coArgs.pitch, 0.0f, 128, coArgs.minVolume,
                         coArgs.attenuate, coArgs.pan, coArgs.kind, true);
    }
    CO_END;
}

CO_FUNC(cWork, coUpdateSound) {
    CO_BEGIN(coUpdateSound);
    while (!coArgs.handle.isNull() && coArgs.handle->isPlaying()) {
        updateSoundPos(coArgs.handle, coArgs.volume, coArgs.minVolume, coArgs.attenuate, coArgs.pan,
                       coArgs.kind);
        CO_SLEEP(0);
    }
    CO_END;
}
