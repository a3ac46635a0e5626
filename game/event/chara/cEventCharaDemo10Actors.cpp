#include "game/event/chara/cEventCharaDemo10Actors.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorWorkBase.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cScene.h"

#include <cmath>
#include <numbers>

namespace {

const uint32_t kDemo10NullRun = calcNameHash("ヌル_走り");
const uint32_t kDemo10NullStop = calcNameHash("ヌル_停止");
const uint32_t kDemo10NullWait = calcNameHash("ヌル_待機");
const uint32_t kDemo10NullPray = calcNameHash("ヌル_祈り");
const uint32_t kDemo10ParticleLoop = calcNameHash("パーティクル01_ループ");
const uint32_t kDemo10BlackBg = calcNameHash("BlackBg");

void demo10Place(cWork* work, const math::Vector3& point) {
    QorTween& tween = work->getTween();
    tween.setChannel(QorTween::kPositionX, point.x);
    tween.setChannel(QorTween::kPositionY, point.y);
    tween.setChannel(QorTween::kPositionZ, point.z);
    tween.commitPosition();
}

} // namespace

// ---------------------------------------------------------------------------

WORK_DEFINE_DTI(cEventCharaDemo10_Null, cActWork)

cEventCharaDemo10_Null::cEventCharaDemo10_Null(int32_t a, int32_t b, int32_t c, int32_t d)
    : cActWork(a, b, c, d) {
    mSeq.mSeq = createObjSeq(kResource, nullptr, 0);
    mSeq.mSeq->setDrawPriority(kDrawPriority);
    mSeq.mSeq->mVisible = 0;
}

cEventCharaDemo10_Null::~cEventCharaDemo10_Null() {
    mSeq.mSeq = nullptr;
}

void cEventCharaDemo10_Null::startMoveX(float targetX) {
    CHANGE_ACTION(coMoveX, {targetX});
}

void cEventCharaDemo10_Null::startWiteStarage() {
    CHANGE_ACTION(coWiteStarage);
}

void cEventCharaDemo10_Null::startShine() {
    CHANGE_ACTION(coShine);
}

CO_FUNC(cEventCharaDemo10_Null, coMoveX) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr player;
        float stepCounter = kStepCounterStart;
    };
    CO_BEGIN(coMoveX);
    mSeq.mSeq->mVisible = 1;
    mSeq.mSeq->playSequence(kDemo10NullRun, mSeq.mName);
    setTweenMotion(QorTween::kPositionX, kRunSpeed, 0.0f, QorTween::kEndless);
    {
        PlayerHandle step;
        playSePos(step, kFootstepCue, 0.0f, kOrderAction, true);
    }
    if (cScene* scene = getCurrentScene()) scene->playBGM(kRunMusic, 0.0f, 0.0f, 0.0f);
    while (getPos().x < coArgs.targetX) {
        if (coLocal.stepCounter > kStepPeriod) {
            PlayerHandle step;
            playSePos(step, kFootstepCue, 0.0f, kOrderAction, true);
            coLocal.stepCounter = 0.0f;
        }
        coLocal.stepCounter += getTimeScale();
        CO_SLEEP(0);
    }
    stopTween(QorTween::kPositionX);
    {
        const math::Vector3 position = getPos();
        demo10Place(this, {coArgs.targetX, position.y, position.z});
    }
    coLocal.player = mSeq.mSeq->playSequence(kDemo10NullStop, mSeq.mName);
    while (coLocal.player && coLocal.player->mTime < coLocal.player->mLength) CO_SLEEP(0);
    mSeq.mSeq->playSequence(kDemo10NullWait, mSeq.mName);
    mHasArrived = true;
    CO_END;
}

CO_FUNC(cEventCharaDemo10_Null, coWiteStarage) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coWiteStarage);
    mSeq.mSeq->playSequence(kDemo10NullPray, mSeq.mName);
    CO_END;
}

CO_FUNC(cEventCharaDemo10_Null, coShine) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coShine);
    mIsShineEnd = false;
    mSeq.mSeq->mVisible = 0;
    while (!mIsShineEnd) CO_SLEEP(0);
    CO_END;
}

// ---------------------------------------------------------------------------

// The picture takes no creation values: both factories make the default one.
WORK_DEFINE_DTI_EX(cEventCharaDemo10_Fade, "cEventCharaDemo10_Fade", &cHudWork::sMyDTI,
                   new cEventCharaDemo10_Fade(), ((void)a, (void)b, (void)c, new cEventCharaDemo10_Fade()))

cEventCharaDemo10_Fade::cEventCharaDemo10_Fade() {
    mPicture = createObjSeqUi(kResource, nullptr);
    mPicture->setDrawPriority(kDrawPriority);
    mPicture->playSequence(kDemo10BlackBg, QorString("main"));
    mPicture->mLocalMatrix.setScaling(240.0f, 135.0f, 1.0f);
    applyObjInterfaceShader(mPicture);
}

cEventCharaDemo10_Fade::~cEventCharaDemo10_Fade() {
    mPicture = nullptr;
}

cEventCharaDemo10_Fade::SPtr cEventCharaDemo10_Fade::create() {
    SPtr fade(new cEventCharaDemo10_Fade());
    fade->attachToUiRoot(kLayer);
    return fade;
}

void cEventCharaDemo10_Fade::startFade() {
    mIsFading = true;
    HUD_CHANGE_ACTION(coStartFade, {kFadeFrames});
}

CO_FUNC(cEventCharaDemo10_Fade, coStartFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
        float level = 1.0f;
    };
    CO_BEGIN(coStartFade);
    if (mPicture->mModColor.a <= kClearAlpha) CO_RETURN();
    while (coLocal.level > 0.0f) {
        coLocal.level = 1.0f - coLocal.elapsed / coArgs.frames;
        mPicture->mModColor.a = coLocal.level;
        coLocal.elapsed += getTimeScale();
        CO_SLEEP(0);
    }
    mPicture->mModColor.a = 0.0f;
    mPicture->mVisible = 0;
    CO_CLEANUP;
    mIsFading = false;
    CO_END;
}

// ---------------------------------------------------------------------------

WORK_DEFINE_DTI(cEventCharaDemo10_Particle, cEffWork)

cEventCharaDemo10_Particle::cEventCharaDemo10_Particle(int32_t a, int32_t b, int32_t c, int32_t d)
    : cEffWork(a, b, c, d) {
    mSeq.mSeq = createObjSeq(kResource, nullptr, 0);
    mSeq.mSeq->setDrawPriority(kDrawPriority);
    mSeq.mSeq->playSequence(kDemo10ParticleLoop, mSeq.mName);
    // The flight is the action from the start, without announcing it.
    stopCoroutines(kOrderAction);
    stopCoroutines(kOrderActionCompanion);
    mActionHash = calcNameHash("coMoveToAce");
    startCoroutine(&cEventCharaDemo10_Particle::coMoveToAce, new QorCoArgscoMoveToAce(), kOrderAction);
}

cEventCharaDemo10_Particle::~cEventCharaDemo10_Particle() {
    mSeq.mSeq = nullptr;
}

cEventCharaDemo10_Particle::SPtr
cEventCharaDemo10_Particle::create(const math::Vector3& point, const math::Vector3& target, bool mirrored) {
    SPtr particle(new cEventCharaDemo10_Particle(0, 0, 0, 0));
    demo10Place(particle.get(), point);
    particle->setTarget(target, mirrored);
    QorWorkBase::setLayer(particle.get(), 2);
    return particle;
}

CO_FUNC(cEventCharaDemo10_Particle, coMoveToAce) {
    struct QorCoLocalImpl : QorCoLocal {
        float startY = 0.0f;
        float baseY = 0.0f;
        float amplitude = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        float angle = 0.0f;
        bool fading = false;
    };
    CO_BEGIN(coMoveToAce);
    coLocal.startY = coLocal.baseY = getPos().y;
    coLocal.amplitude = randRangeFloat(16.0f, 24.0f);
    if (mIsMirrored) coLocal.amplitude = -coLocal.amplitude;
    coLocal.duration = 60.0f + randRangeFloat(-10.0f, 12.0f);
    mTween.moveTo(QorTween::kPositionX, mTarget.x - getPos().x, coLocal.duration, 0, false);
    mPendingVelocities[QorTween::kPositionX] = kNoVelocity;
    while (hasTween(QorTween::kPositionX)) {
        coLocal.baseY = coLocal.startY + (mTarget.y - coLocal.startY) * coLocal.elapsed / coLocal.duration;
        mTween.setChannel(QorTween::kPositionY,
                          coLocal.baseY + coLocal.amplitude *
                                              std::sin(coLocal.angle * std::numbers::pi_v<float> / 180.0f));
        {
            const float dt = getTimeScale();
            coLocal.angle += dt * 180.0f / 60.0f;
            if (!coLocal.fading && coLocal.elapsed > coLocal.duration - 20.0f) {
                startCoroutine(&cEventCharaDemo10_Particle::coFadeOut, new QorCoArgscoFadeOut(),
                               kOrderAction);
                coLocal.fading = true;
            }
            coLocal.elapsed += dt;
        }
        CO_SLEEP(0);
    }
    end();
    CO_END;
}

CO_FUNC(cEventCharaDemo10_Particle, coFadeOut) {
    struct QorCoLocalImpl : QorCoLocal {
        float level = 1.0f;
    };
    CO_BEGIN(coFadeOut);
    while (coLocal.level > 0.0f) {
        coLocal.level -= getTimeScale() * 0.02f;
        mSeq.mSeq->mModColor.a = coLocal.level;
        CO_SLEEP(0);
    }
    CO_END;
}
