// The standard death sequence of a boss.

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/debug/cParamTable.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/work/StageUtility.h"
#include "game/work/effect/cEffWorkBossDead.h"
#include "game/enemy/cBsWork.h"

namespace {

using Effect = cEffWorkBossDead;
using EffectPtr = QorTSharedPointer<cEffWorkBossDead>;
using VibrationPlayer = QorTSharedPointer<OzrcTaskVibration::QorPlayer>;

constexpr uint64_t kThunderSound = 0x8000F26E95BDull;
constexpr uint64_t kPillarSound = 0x8000A4D1B036ull;
constexpr uint64_t kPillarEndSound = 0x8000C335F554ull;
constexpr uint64_t kReadySound = 0x8000064A2DAFull;
constexpr uint64_t kBlackoutSound = 0x800016F186E5ull;
constexpr float kThunderStart = 70.0f;
constexpr float kVoiceStart = 100.0f;
constexpr uint32_t kLastVoice = 1512;

cSceneManager* currentSceneManager() {
    cScene* scene = ::getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

} // namespace

math::Vector3 cBsWork::getDeathCentre(uint8_t cut, const float (&offset)[3]) {
    math::Vector3 o = Effect::deathCentreOffset(mWorkType, cut != 0);
    if (o.x == 0.0f && o.y == 0.0f) o = {offset[0], offset[1], offset[2]};
    const float facing = mTween.getChannel(QorTween::kScaleX) >= 0.0f ? 1.0f : -1.0f;
    const math::Vector3 position = getPos();
    return {facing * o.x + position.x, o.y + position.y, o.z + position.z};
}

CO_FUNC(cBsWork, coDeadReactionByInfo) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 centre;
        PlayerHandle voice;
        QorTWeakPointer<QorObjSeq> body;
        QorTWeakPointer<QorObjSeq> cutPicture;
        cSceneManager* manager = nullptr;
        QorTWeakPointer<Effect> darkPanel;
        QorTWeakPointer<Effect> current;
        float extraTime = 0.0f;
        float elapsed = 0.0f;
        PlayerHandle thunder;
        QorTSharedPointer<OzrcTaskVibration> vibration;
        VibrationPlayer kept;
    };
    // The boss keeps a piece when there is no scene context to hold it.
    const auto keep = [this](const EffectPtr& effect) {
        if (effect && !effect->getParent()) addChild(effect.get());
        return effect;
    };
    const auto vibrate = [](auto& local, const OzrcTaskVibration::Request& request, bool keep) {
        VibrationPlayer player;
        OzrcTaskVibration::play(local.vibration.get(), player, request);
        if (keep) local.kept = player;
    };
    const auto makePicture = [this](uint32_t resource, int32_t priority) {
        QorObjSeq* seq = createObjSeq(resource, nullptr, 0);
        seq->mInheritFlags &= uint16_t(~kInheritVisible);
        seq->setDrawPriority(priority);
        return seq;
    };
    static const float noArea[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    CO_BEGIN(coDeadReactionByInfo);
    coLocal.darkPanel = keep(Effect::createBlackFade()).get();
    coLocal.extraTime = coArgs.extraTime;
    coLocal.vibration = new OzrcTaskVibration();
    addChild(coLocal.vibration.get());
    coLocal.centre = getDeathCentre(coArgs.cut, coArgs.offset);
    if (Effect* panel = coLocal.darkPanel.get()) panel->startActBlackPanel(0.25f, 30.0f, false);
    coLocal.elapsed = 0.0f;

    // Build-up.
    for (;;) {
        {
            const float step = getWorldTimeScale() * QorSApplication::currentSpeed();
            uint32_t n = static_cast<uint32_t>(step * 30.0f);
            std::shared_ptr<cApplication> application = getCurrentApplication();
            if (::getCurrentScene() && application && n != 0) n = application->randInt(n + 1);
            if (n == 0) keep(Effect::createBlackInOut(3.0f, 0.2f));
            if (!coLocal.current.get() && coLocal.elapsed > kThunderStart) {
                coLocal.current = keep(Effect::createBlackThunder(coLocal.centre, coArgs.resource)).get();
                playSe(coLocal.thunder, kThunderSound, 0.0f, kOrderAction, true);
            }
            if (!coLocal.voice && coLocal.elapsed > kVoiceStart && coArgs.voice >= 1 &&
                coArgs.voice <= kLastVoice)
                playVoiceById(coLocal.voice, coArgs.voice, 0.0f, kOrderAction, true);
            if (coLocal.elapsed > coLocal.extraTime + 100.0f) break;
            coLocal.elapsed += step;
        }
        CO_SLEEP(0);
    }
    if (Effect* thunder = coLocal.current.get()) thunder->end();
    coLocal.current.reset();
    if (coLocal.thunder && coLocal.thunder->isPlaying()) coLocal.thunder->stop(0.0f, 0.0f);
    coLocal.manager = currentSceneManager();
    startFadeOutWhite(coLocal.manager, 5.0f);
    CO_CALL(waitProc, {5.0f});

    // Pillar.
    startFadeInWhite(coLocal.manager, 2.0f);
    coLocal.current = keep(Effect::createCubePillar(coLocal.centre, coArgs.resource)).get();
    if (Effect* panel = coLocal.darkPanel.get()) panel->startActBlackPanel(0.5f, 5.0f, false);
    {
        PlayerHandle sound;
        playSe(sound, kPillarSound, 0.0f, kOrderAction, true);
    }
    vibrate(coLocal, {0.1f, 0.0f, 5.0f, 3, 160, 0, 0, -1}, false);
    vibrate(coLocal, {0.1f, 22.0f, 30.0f, 3, 160, 0, 0, -1}, true);
    while (coLocal.current.get() && !(coLocal.current.get()->mFlags & Effect::kFlagPillarLit)) CO_SLEEP(0);
    {
        PlayerHandle sound;
        playSe(sound, kPillarEndSound, 0.0f, kOrderAction, true);
    }
    startFadeOutWhite(coLocal.manager, 30.0f);
    CO_CALL(waitProc, {30.0f});

    // Death pictures.
    mVisible = 0;
    startFadeInWhite(coLocal.manager, 5.0f);
    if (Effect* pillar = coLocal.current.get()) pillar->end();
    keep(Effect::createChangeExplosion(coLocal.centre));
    shakeCamera(6.0f, 0, 0, noArea);
    if (Effect* panel = coLocal.darkPanel.get()) panel->startActBlackPanel(0.25f, 60.0f, false);
    vibrate(coLocal, {0.4f, 0.0f, 20.0f, 3, 260, 0, 0, -1}, true);
    for (const EffectPtr& cube : Effect::createCubeBurst(coLocal.centre, coArgs.resource)) keep(cube);
    mEventBits |= kEventDeathTransform;
    if (cWorkEvent* link = mEventLink.get()) link->raiseTo(7);
    coLocal.body = makePicture(coArgs.resource, 164);
    setHitEnable(false);
    if (coArgs.cut) {
        coLocal.cutPicture = makePicture(coArgs.resource, 164);
        coLocal.cutPicture.get()->playSequence(calcNameHash("切断やられ_奥"), QorString("main"));
        coLocal.cutPicture.get()->setDrawPriority(60);
        coLocal.body.get()->playSequence(calcNameHash("切断やられ_手前"), QorString("main"));
    } else {
        coLocal.body.get()->playSequence(calcNameHash("死亡"), QorString("main"));
    }
    CO_CALL(waitProc, {120.0f});

    // Explosion ready, blackout.
    {
        PlayerHandle sound;
        playSe(sound, kReadySound, 0.0f, kOrderAction, true);
        coLocal.current = keep(Effect::createExplosionReady(coLocal.centre)).get();
    }
    CO_CALL(waitProc, {5.0f});
    for (QorObjSeq* picture : {coLocal.body.get(), coLocal.cutPicture.get()})
        if (picture) picture->mModColor = QorColor{0.0f, 0.0f, 0.0f, 1.0f};
    while (coLocal.current.get() && !coLocal.current.get()->mEnd) CO_SLEEP(0);
    {
        PlayerHandle sound;
        playSe(sound, kBlackoutSound, 0.0f, kOrderAction, true);
    }
    startFadeOutWhite(coLocal.manager, 10.0f);
    CO_CALL(waitProc, {10.0f});

    // Explosion, chips, lift.
    startFadeInWhite(coLocal.manager, 3.0f);
    keep(Effect::createExplosion(coLocal.centre));
    shakeCamera(10.0f, 0, 0, noArea);
    vibrate(coLocal, {0.4f, 0.0f, 30.0f, 3, 260, 0, 0, -1}, true);
    CO_CALL(waitProc, {3.0f});
    for (QorObjSeq* picture : {coLocal.body.get(), coLocal.cutPicture.get()})
        if (picture) picture->mVisible = 0;
    keep(Effect::createWhiteChip());
    CO_CALL(waitProc, {60.0f});
    if (Effect* panel = coLocal.darkPanel.get()) panel->startActBlackPanel(0.0f, 45.0f, true);
    CO_CLEANUP;
    if (coLocal.kept) coLocal.kept->mStop = 1;
    for (QorObjSeq* picture : {coLocal.body.get(), coLocal.cutPicture.get()})
        if (picture) picture->mEnded = 1;
    coLocal.body.reset();
    coLocal.cutPicture.reset();
    if (coLocal.vibration) coLocal.vibration->end();
    coLocal.vibration.reset();
    CO_END;
}
