#include "game/event/chara/cEventCharaAnotherZaRu.h"

#include "engine/core/QorNameHash.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/event/chara/cEventCharaCommands.h"
#include "game/event/chara/cEventCharaDevava.h"

#include <cfloat>

namespace {

const uint32_t kZaRuRequestFall = calcNameHash("fall");
const uint32_t kZaRuRequestOutage = calcNameHash("outage");
const uint32_t kZaRuStatusFall = calcNameHash("fall");
const uint32_t kZaRuStatusOutage = calcNameHash("outage");
const uint32_t kZaRuMotionWait = calcNameHash("アナザーZaRu_コンピュータ装着時");
const uint32_t kZaRuMotionRoll = calcNameHash("アナザーZaRu_転がり");
const uint32_t kZaRuMotionFall = calcNameHash("アナザーZaRu_落下");

constexpr int32_t kZaRuDrawPriority = 16;

} // namespace

GMK_DEFINE_DTI(cEventCharaAnotherZaRu, cEventCharaBase)

cEventCharaAnotherZaRu::cEventCharaAnotherZaRu(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cEventCharaBase(a, b, c, d, nodeTag) {
    setWorkType(kWorkType);
    // The ground walkers' adjustment with a body of its own.
    AdjustInitializeParams params;
    params.gravityMode = 0;
    params.box = {0, 7, 12, 14};
    params.terrainOn = 1;
    params.objectsOn = 1;
    params.conveyorOn = 1;
    params.conveyorScale = 1.0f;
    params.sinkSpeedScale = 1.0f;
    params.initialSnap = 1;
    adjustInitialize(params);
}

cEventCharaAnotherZaRu::~cEventCharaAnotherZaRu() = default;

void cEventCharaAnotherZaRu::requestEventAction(const EventActionParams& params) {
    if (params.actionId == kZaRuRequestFall)
        postCommand(new cCommand_Fall());
    else if (params.actionId == kZaRuRequestOutage)
        postCommand(new cCommand_Outage());
    else
        cEventCharaBase::requestEventAction(params);
}

uint32_t cEventCharaAnotherZaRu::getEventStatus() {
    if (!mCommand.isNull()) {
        if (mCommand->mCommandKind == kCommandOutage) return kZaRuStatusOutage;
        if (mCommand->mCommandKind == kCommandFall) return kZaRuStatusFall;
    }
    if (mStatus == kStatusFall) return kZaRuStatusFall;
    if (mStatus == kStatusOutage) return kZaRuStatusOutage;
    return cEventCharaBase::getEventStatus();
}

void cEventCharaAnotherZaRu::createModel() {
    createEventCharaDemoModel(*this, kZaRuDrawPriority);
}

uint32_t cEventCharaAnotherZaRu::getActionMotion() {
    switch (mStatus) {
    case kStatusWait:
        // After the fall or the outage the last motion stays on.
        return mPrevStatus == kStatusFall || mPrevStatus == kStatusOutage ? 0 : kZaRuMotionWait;
    case kStatusFall:
        return mPhase == kPhaseLanded ? kZaRuMotionRoll : kZaRuMotionFall;
    default:
        return 0;
    }
}

bool cEventCharaAnotherZaRu::execCommand() {
    if (mCommand.isNull()) return true;
    switch (mCommand->mCommandKind) {
    case kCommandFall:
        CHANGE_ACTION(coActionFall, {mCommand});
        return false;
    case kCommandOutage:
        CHANGE_ACTION(coActionOutage);
        return false;
    default:
        return cEventCharaBase::execCommand();
    }
}

CO_FUNC(cEventCharaAnotherZaRu, coActionWait) {
    CO_BEGIN(coActionWait);
    setStatus(kStatusWait);
    mPhase = kPhaseIdle;
    playMotion(getActionMotion());
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cEventCharaAnotherZaRu, coActionFall) {
    CO_BEGIN(coActionFall);
    setStatus(kStatusFall);
    mPhase = kPhaseFalling;
    if (const uint32_t motion = getActionMotion()) {
        playMotion(motion);
        PlayerHandle sound;
        playSePos(sound, kFallSound, 0.0f, kOrderAction, true);
    }
    setTweenMotion(QorTween::kPositionY, 0.0f, kFallAcceleration, FLT_MAX);
    while (!getAdjuster() || !isTouching()) CO_SLEEP(0);
    stopPosTween();
    mPhase = kPhaseLanded;
    if (getActionMotion() != 0) {
        playMotion(getActionMotion());
        playLandSound();
        while (!isMotionOver()) CO_SLEEP(0);
    }
    changeToWait();
    CO_END;
}

void cEventCharaAnotherZaRu::playLandSound() {
    PlayerHandle sound;
    playSePos(sound, kLandSound, 0.0f, kOrderAction, true);
}

CO_FUNC(cEventCharaAnotherZaRu, coActionOutage) {
    struct QorCoLocalImpl : QorCoLocal {
        PlayerHandle sound;
    };
    CO_BEGIN(coActionOutage);
    setStatus(kStatusOutage);
    playSe(coLocal.sound, kOutageSound, 0.0f, kOrderAction, true);
    while (coLocal.sound && coLocal.sound->isPlaying()) CO_SLEEP(0);
    changeToWait();
    CO_END;
}
