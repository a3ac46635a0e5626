// The damage flash and the damage effect every boss shares.

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "game/enemy/cBsWork.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/work/effect/cEffWorkOneshot.h"

namespace {

constexpr uint32_t kShieldFlag = 0x80;
constexpr uint64_t kDamageSound = 0x80008E32E76Cull;
constexpr uint32_t kDamageResource = 0xE25196EFu;
constexpr int32_t kEffectRoot = 9;
constexpr int32_t kEffectPriority = 168;

} // namespace

void cBsWork::startDamageFlash(QorObjSeq* target, float duration, uint8_t shield) {
    startCoroutine(&cBsWork::coDamageFlash, new QorCoArgscoDamageFlash({target, duration, shield}),
                   kOrderAction);
}

CO_FUNC(cBsWork, coDamageFlash) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<QorObjSeq> target;
        float elapsed = 0.0f;
        bool started = false;
    };
    CO_BEGIN(coDamageFlash);
    coLocal.target = coArgs.target;
    if (!coLocal.target.get()) CO_RETURN();
    coLocal.started = true;
    if (coArgs.shield) setExtraDefenseFlags2(kShieldFlag, true);
    coLocal.elapsed = 0.0f;
    for (;;) {
        {
            QorObjSeq* target = coLocal.target.get();
            if (coLocal.elapsed > coArgs.duration || !target) break;
            const bool white = static_cast<int32_t>(coLocal.elapsed) % 4 <= 1;
            target->mAddColor = white ? QorColor{1.0f, 1.0f, 1.0f, 0.0f} : QorColor{};
        }
        CO_SLEEP(0);
        coLocal.elapsed += getWorldTimeScale() * QorSApplication::currentSpeed();
    }
    CO_CLEANUP;
    if (coLocal.started) {
        if (QorObjSeq* target = coLocal.target.get()) target->mAddColor = QorColor{};
        // Also when another flash still shields the boss.
        if (coArgs.shield) setExtraDefenseFlags2(kShieldFlag, false);
    }
    CO_END;
}

QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> cBsWork::playDamageEffect(bool pitchFollow) {
    Eff::OneShot::cEffWorkOneshot::CreateParams params;
    params.layer = kEffectRoot;
    params.drawPriority = kEffectPriority;
    params.resource = kDamageResource;
    params.position = getCenterPos();
    params.scale.x = mTween.getChannel(QorTween::kScaleX);
    params.endMode = 0;
    params.sequence = calcNameHash("ダメージエフェクト");
    PlayerHandle sound;
    playSe(sound, kDamageSound, 0.0f, kOrderAction, pitchFollow);
    return Eff::createOneshot(params);
}

CO_FUNC(cBsWork, coDamageEff) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<OzrcTaskVibration> vibration;
    };
    CO_BEGIN(coDamageEff);
    coLocal.vibration = new OzrcTaskVibration();
    addChild(coLocal.vibration.get());
    {
        QorTSharedPointer<OzrcTaskVibration::QorPlayer> player;
        OzrcTaskVibration::play(coLocal.vibration.get(), player, {0.4f, 5.0f, 10.0f, 3, 160, 1, 0, -1});
    }
    playDamageEffect(true);
    CO_CALL(waitProc, {30.0f});
    CO_END;
}
