#include "game/gimmick/cGmkWork09.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hit/HitParams.h"
#include "game/work/cWorkHitReaction.h"
#include "game/work/effect/cEffWork00.h"
#include "game/work/effect/cEffWork02.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint32_t kLampGroupCreate = 112;
constexpr uint32_t kLampGroupWatch = 127;

constexpr uint32_t kLampLightNode = constNameHash("Light");
constexpr uint32_t kLampRotateNode = constNameHash("Rotate");

// The four debris kinds, three pieces each: the upper two start around
// (0, -16) over 16 x 16, the lower two around the centre over 32 x 16. The
// start offset rides in the kind's unread pair, as the burst describes it.
cEffWork02::PieceKind lampPieceKind(const char* motion, int32_t offsetY, float wobbleX) {
    cEffWork02::PieceKind kind;
    kind.sequence = calcNameHash(motion);
    kind.radius = 8.0f;
    kind.body = {0, -4, 8, 8};
    kind.count = 3;
    kind.unused[0] = 0;
    kind.unused[1] = offsetY;
    kind.wobbleX = wobbleX;
    kind.wobbleY = 16.0f;
    kind.flags = 0x1E7;
    kind.scaleX = 1.0f;
    kind.scaleY = 1.0f;
    return kind;
}

} // namespace

const HitRect cGmkWork09::kDefenseRect = {0, -16, 24, 24, 0};

GMK_DEFINE_DTI(cGmkWork09, cGmkWork)

cGmkWork09::cGmkWork09(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mState = kStateOff;
    mObjSeq.mSeq = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    mObjSeq.mSeq->setDrawPriority(kDrawPriority);
    setWorkType(kWorkType);
    {
        static const Hit::AttackParams attacks[1] = {Hit::AttackParams(2, 0, cHitPow(0.0f), 0, 0, 0, 0)};
        static const cWorkHitReaction::ReactionParams reactions[1] = {
            cWorkHitReaction::ReactionParams::initStateCheck(0, 0)};
        hitInitialize(HitInitializeParams(this, kHitKindGimmick, attacks, 1, nullptr, 0, reactions, 1));
    }
    // "Light" exists only in "Loop": it stops taking the additive colour of
    // the lamp (its damage flash) before the lamp rests in "Wait".
    playMotion("Loop");
    if (QorObjSeq::QorNode* light = mObjSeq.mSeq->findNode(kLampLightNode))
        light->mInheritFlags &= uint16_t(~QorObjParams::kInheritAddColor);
    playMotion("Wait");
    setDefenseRects(&kDefenseRect, 1);
    setDefenseEnable(false);
    mSounds.resize(1);
    startCoroutine(&cGmkWork09::co_OnCreate, new QorCoArgsco_OnCreate(), kLampGroupCreate);
}

cGmkWork09::~cGmkWork09() {
    stopSoundNow();
    mSounds.clear();
}

math::Vector3 cGmkWork09::getCenterPos() {
    const math::Vector3 position = getPos();
    return {position.x, position.y + kCenterOffsetY, position.z};
}

const char* cGmkWork09::getParamName() {
    return "GM09";
}

bool cGmkWork09::isTargetable() {
    return false;
}

bool cGmkWork09::isVitalEmpty() {
    return mState == kStateBroken;
}

void cGmkWork09::reqPlay() {
    if (mState == kStateBroken || mState == kStateOn) return;
    CHANGE_ACTION(co_reqPlay);
}

void cGmkWork09::reqStop() {
    if (mState != kStateOn) return;
    CHANGE_ACTION(co_reqStop);
}

void cGmkWork09::playMotion(const char* name) {
    if (mObjSeq.mSeq) mObjSeq.mSeq->playSequence(calcNameHash(name), mObjSeq.mName);
}

bool cGmkWork09::isMotionOver() const {
    const QorObjSeq::QorPlayer* player = mObjSeq.mSeq ? mObjSeq.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished;
}

void cGmkWork09::setFade(float value) {
    if (!mObjSeq.mSeq) return;
    // At other speeds than 1 the last step may pass the end.
    const float alpha = std::clamp(value, 0.0f, 1.0f);
    for (const uint32_t name : {kLampLightNode, kLampRotateNode})
        if (QorObjSeq::QorNode* node = mObjSeq.mSeq->findNode(name)) node->mModColor.a = alpha;
}

void cGmkWork09::stopSoundNow() {
    if (mSounds.empty()) return;
    if (PlayerHandle& sound = mSounds[0]; !sound.isNull()) {
        sound->stop(0.0f, 0.0f);
        sound = PlayerHandle();
    }
}

void cGmkWork09::burst() {
    static const cEffWork02::PieceKind kinds[4] = {
        lampPieceKind("Debri_01", -16, 16.0f),
        lampPieceKind("Debri_02", -16, 16.0f),
        lampPieceKind("Debri_03", 0, 32.0f),
        lampPieceKind("Debri_04", 0, 32.0f),
    };
    const math::Vector3 centre = getCenterPos();
    const QorTween& tween = getTween();
    const math::Vector3 scale = {tween.getChannel(QorTween::kScaleX), tween.getChannel(QorTween::kScaleY),
                                 tween.getChannel(QorTween::kScaleZ)};
    // Size preset 0 throws at 2 to 4; the other throws are the scatter's own
    // (straight up pulled halfway outward, +-15 degrees, 180 frames, 4 bounces).
    cEffWork02::ScatterParams scatter(0, kResource, kinds, uint32_t(std::size(kinds)), centre, scale);
    cEffWork02::spawnScatter(scatter);

    // Kind 0 on layer 9 at priority 167, scale 1, no shake, the kind's vibration.
    Eff::createPresetEffWork00(0, centre);
}

CO_FUNC(cGmkWork09, co_OnCreate) {
    CO_BEGIN(co_OnCreate);
    startCoroutine(&cGmkWork09::co_UpdateState, new QorCoArgsco_UpdateState(), kLampGroupWatch);
    CO_END;
}

CO_FUNC(cGmkWork09, co_UpdateState) {
    CO_BEGIN(co_UpdateState);
    while (mState != kStateBroken && !isLastGaugeEmpty()) CO_SLEEP(0);
    if (mState != kStateBroken) {
        pauseCoroutines(kOrderAction, false);
        mState = kStateBroken;
        playMotion("Wait_Break");
    }
    stopSoundNow();
    {
        PlayerHandle released;
        playSePos(released, kBreakSound, 0.0f, kOrderAction, true);
    }
    setDefenseEnable(false);
    burst();
    CO_END;
}

// The request coroutines end where they find the lamp broken: the break
// has taken over its picture, state and defence.
CO_FUNC(cGmkWork09, co_reqPlay) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 0.0f;
    };
    CO_BEGIN(co_reqPlay);
    mState = kStateTurningOn;
    playMotion("Open");
    stopSoundNow();
    if (!mSounds.empty()) playSePos(mSounds[0], kOpenSound, 0.0f, kOrderAction, true);
    while (!isMotionOver()) {
        CO_SLEEP(0);
        if (mState == kStateBroken) CO_RETURN();
    }
    mState = kStateOn;
    playMotion("Loop");
    setDefenseEnable(true);
    for (;;) {
        coLocal.t += getTimeScale();
        setFade(coLocal.t / kFadeFrames);
        if (coLocal.t >= kFadeFrames) break;
        CO_SLEEP(0);
        if (mState == kStateBroken) CO_RETURN();
    }
    CO_END;
}

CO_FUNC(cGmkWork09, co_reqStop) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 0.0f;
    };
    CO_BEGIN(co_reqStop);
    if (mObjSeq.mSeq && mObjSeq.mSeq->getSequenceId() == calcNameHash("Loop")) {
        for (;;) {
            coLocal.t += getTimeScale();
            setFade(1.0f - coLocal.t / kFadeFrames);
            if (coLocal.t >= kFadeFrames) break;
            CO_SLEEP(0);
            if (mState == kStateBroken) CO_RETURN();
        }
    }
    mState = kStateTurningOff;
    playMotion("Close");
    if (!mSounds.empty() && !mSounds[0].isNull()) mSounds[0]->stop(kCloseFade, 0.0f);
    {
        PlayerHandle released;
        playSePos(released, kCloseSound, 0.0f, kOrderAction, true);
    }
    setDefenseEnable(false);
    while (!isMotionOver()) {
        CO_SLEEP(0);
        if (mState == kStateBroken) CO_RETURN();
    }
    mState = kStateOff;
    playMotion("End");
    CO_END;
}

GMK_DEFINE_DTI(cGmkWork09Generator, cGmkWork)

cGmkWork09Generator::cGmkWork09Generator(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mObjSeq.mSeq = createObjSeq(cGmkWork09::kResource, static_cast<QorObjParams*>(nullptr), 0);
    mObjSeq.mSeq->setDrawPriority(kDrawPriority);
    setWorkType(cGmkWork09::kWorkType);
    mObjSeq.mSeq->playSequence(calcNameHash("Generator"), mObjSeq.mName);
}

cGmkWork09Generator::~cGmkWork09Generator() = default;

math::Vector3 cGmkWork09Generator::getCenterPos() {
    return getPos();
}
