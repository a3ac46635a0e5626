// The preparation of a boss's special skill.

#include "engine/core/QorNameHash.h"
#include "engine/runtime/QorSApplication.h"
#include "game/data/SaveManager.h"
#include "game/enemy/cBsWork.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/VoiceCueTable.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/CutInPlayer.h"
#include "game/work/StageUtility.h"
#include "game/work/effect/cEffWorkOneshot.h"

namespace {

constexpr uint64_t kActivationSound = 0x80001B191354ull;
constexpr uint32_t kActivationResource = 0x40BC5675u;
constexpr int32_t kLastSkillVoice = 1512;
constexpr int32_t kPairedVoice = 471;
constexpr uint32_t kSpSkillPauseReason = 2;
constexpr float kPauseFade = 6.0f;
constexpr uint8_t kStopForBoss = 1;
constexpr OzrcTaskVibration::Request kPrepVibration{0.6f, 0.0f, 6.0f, 3, 160, 1, 0, -1};

bool isVoice(int32_t number) {
    return number >= 0 && number <= kLastSkillVoice;
}

uint32_t voiceLanguage() {
    return Save::cManager::getInstance() ? getSoundSettings().mVoiceLanguage : 0;
}

void requestStop() {
    if (sGameManager* manager = sGameManager::getInstance()) manager->mStopKind = kStopForBoss;
}

} // namespace

QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> cBsWork::playSpSkillEffect(bool pitchFollow) {
    Eff::OneShot::cEffWorkOneshot::CreateParams params;
    params.layer = 9;
    params.drawPriority = 168;
    params.resource = kActivationResource;
    params.position = getCenterPos();
    params.endMode = 0;
    params.sequence = calcNameHash("技発動");
    PlayerHandle sound;
    playSe(sound, kActivationSound, 0.0f, kOrderAction, pitchFollow);
    return Eff::createOneshot(params);
}

std::vector<uint64_t> cBsWork::makeSpSkillKeepList(int32_t voice) {
    std::vector<uint64_t> keep;
    if (isVoice(voice)) keep.push_back(getVoiceCue(static_cast<uint32_t>(voice), voiceLanguage()));
    if (voice == kPairedVoice) keep.push_back(getVoiceCue(kPairedVoice + 1, voiceLanguage()));
    keep.push_back(kActivationSound);
    return keep;
}

CO_FUNC(cBsWork, coSpSkillPrep) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<Eff::OneShot::cEffWorkOneshot> effect;
        QorTSharedPointer<CutIn::cPlayer> cutIn;
        float timer = 0.0f;
        QorTSharedPointer<OzrcTaskVibration> vibration;
        PlayerHandle voice;
        bool follows = true;
        std::vector<uint64_t> keep;
    };
    CO_BEGIN(coSpSkillPrep);
    if (coArgs.pauseOtherSounds) coLocal.keep = makeSpSkillKeepList(coArgs.voice);
    coLocal.vibration = new OzrcTaskVibration();
    addChild(coLocal.vibration.get());
    if (isVoice(coArgs.voice))
        playVoiceById(coLocal.voice, static_cast<uint32_t>(coArgs.voice), 0.0f, kOrderAction, true);
    coLocal.follows = !coArgs.ignoreSlowMotion;
    if (coArgs.showEffect) {
        QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> effect = playSpSkillEffect(coLocal.follows);
        if (!coLocal.follows) effect->mInheritFlags &= uint16_t(~kInheritSpeed);
        // Made without a scene context, it is kept by this boss.
        if (!effect->getParent()) addChild(effect.get());
        coLocal.effect = effect.get();
    }
    if (coLocal.effect.get()) {
        {
            QorTSharedPointer<OzrcTaskVibration::QorPlayer> player;
            OzrcTaskVibration::play(coLocal.vibration.get(), player, kPrepVibration);
        }
        CO_CALL(waitProc, {14.0f});
        {
            QorTSharedPointer<OzrcTaskVibration::QorPlayer> player;
            OzrcTaskVibration::play(coLocal.vibration.get(), player, kPrepVibration);
        }
    }
    if (coArgs.pauseOtherSounds) pauseAllExcept(coLocal.keep, kPauseFade);

    while (coLocal.effect.get() && !coLocal.effect.get()->mEnd) {
        requestStop();
        CO_SLEEP(0);
    }
    coLocal.effect.reset();
    while (coLocal.voice && coLocal.voice->isPlaying()) {
        requestStop();
        CO_SLEEP(0);
    }
    coLocal.voice.reset();
    coLocal.timer = 15.0f;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getWorldTimeScale() * QorSApplication::currentSpeed();
        requestStop();
        CO_SLEEP(0);
    }
    coLocal.cutIn = startCutInSpSkill(coArgs.cutInKind);
    while (coLocal.cutIn && coLocal.cutIn->getCutIn() && !coLocal.cutIn->getCutIn()->mEnd) {
        requestStop();
        CO_SLEEP(0);
    }
    if (coArgs.pauseOtherSounds) setSEPause(kSpSkillPauseReason, false, kPauseFade);
    CO_END;
}
