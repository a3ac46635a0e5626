#include "game/event/chara/cEventCharaBase.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/event/chara/cEventCharaCommands.h"

#include <bit>
#include <cmath>

namespace {

const uint32_t kCharaRequestWarp = calcNameHash("warp");
const uint32_t kCharaRequestMove = calcNameHash("move");
const uint32_t kCharaRequestEnd = calcNameHash("end");
const uint32_t kCharaRequestForcedDeletion = calcNameHash("強制削除");
const uint32_t kCharaStatusWait = calcNameHash("wait");
const uint32_t kCharaStatusMove = calcNameHash("move");
const uint32_t kCharaActionWait = calcNameHash("coActionWait");

// Footstep frames match when this close.
constexpr float kCharaStepFrameTolerance = 1.1920929e-7f;

} // namespace

GMK_DEFINE_DTI(cEventCharaBase, cGmkWork)

cEventCharaBase::cEventCharaBase(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    setFlip(0, b != 0 ? 1 : 0);
    startCoroutine(&cEventCharaBase::coMain, new QorCoArgscoMain(), kOrderCharaMain);
    stopCoroutines(kOrderAction);
    stopCoroutines(kOrderActionCompanion);
    mActionHash = kCharaActionWait;
    // Through the virtual table once the object stands: a class's own idle runs.
    startCoroutine(&cEventCharaBase::coActionWait, new QorCoArgscoActionWait(), kOrderAction);
}

cEventCharaBase::~cEventCharaBase() {
    mCommand.reset();
    mModel.mSeq = nullptr;
}

void cEventCharaBase::requestEventAction(const EventActionParams& params) {
    const uint32_t id = params.actionId;
    if (id == kCharaRequestWarp)
        setPlacement({std::bit_cast<float>(params.args[0]), std::bit_cast<float>(params.args[1]),
                      std::bit_cast<float>(params.args[2])});
    else if (id == kCharaRequestMove)
        postMove(std::bit_cast<float>(params.args[0]));
    else if (id == kCharaRequestEnd)
        postEnd();
    else if (id == kCharaRequestForcedDeletion)
        end();
}

void cEventCharaBase::skipEventAction() {}

uint32_t cEventCharaBase::getEventStatus() {
    if (mStatus == kStatusWait) return kCharaStatusWait;
    if (mStatus == kStatusMove) return kCharaStatusMove;
    return 0;
}

bool cEventCharaBase::isEventActionBusy() {
    return false;
}

void cEventCharaBase::initEventChara() {
    createModel();
}

void cEventCharaBase::createModel() {}

bool cEventCharaBase::hasStepSound() {
    return false;
}

void cEventCharaBase::playStepSound() {}

cEventCharaBase::StepFrames cEventCharaBase::getStepFrames() {
    return {};
}

uint32_t cEventCharaBase::getActionMotion() {
    return 0;
}

bool cEventCharaBase::execCommand() {
    if (mCommand.isNull()) return true;
    switch (mCommand->mCommandKind) {
    case kCommandEnd:
        mEndRequested = true;
        return false;
    case kCommandMove:
        if (QorDTI::castTo<cCommand_Move>(mCommand.get())) {
            CHANGE_ACTION(coActionMove, {mCommand});
            return false;
        }
        break;
    default:
        break;
    }
    mCommand.reset();
    return true;
}

void cEventCharaBase::postMove(float distance) {
    postCommand(new cCommand_Move(distance));
}

void cEventCharaBase::postEnd() {
    postCommand(new cCommand_End());
}

void cEventCharaBase::postCommand(cCommand_Base* command) {
    mCommand = command;
}

void cEventCharaBase::changeToWait() {
    CHANGE_ACTION(coActionWait);
}

void cEventCharaBase::setPlacement(const math::Vector3& position) {
    mTween.setChannel(QorTween::kPositionX, position.x);
    mTween.setChannel(QorTween::kPositionY, position.y);
    mTween.setChannel(QorTween::kPositionZ, position.z);
    mTween.commitPosition();
}

void cEventCharaBase::playMotion(uint32_t motion) {
    if (motion != 0 && mModel.mSeq) mModel.mSeq->playSequence(motion, mModel.mName);
}

bool cEventCharaBase::isMotionOver() const {
    const QorObjSeq::QorPlayer* player = mModel.mSeq ? mModel.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished;
}

CO_FUNC(cEventCharaBase, coMain) {
    CO_BEGIN(coMain);
    initEventChara();
    for (;;) {
        if (mEndRequested) {
            end();
            CO_RETURN();
        }
        if (!execCommand()) mCommand.reset();
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEventCharaBase, coActionWait) {
    CO_BEGIN(coActionWait);
    setStatus(kStatusWait);
    mPhase = kPhaseIdle;
    playMotion(getActionMotion());
    for (;;) CO_SLEEP(0);
    CO_END;
}

bool cEventCharaBase::stepWalk(float& travelled, float& stepCounter, float distance, float direction) {
    const float step = getTimeScale();
    if (hasStepSound()) {
        const StepFrames frames = getStepFrames();
        if (frames.loopEnd <= stepCounter) {
            stepCounter = frames.loopStart;
        } else {
            if (std::fabs(stepCounter - frames.stepA) < kCharaStepFrameTolerance ||
                std::fabs(stepCounter - frames.stepB) < kCharaStepFrameTolerance)
                playStepSound();
            stepCounter += step;
        }
    }
    travelled += kWalkSpeed * step;
    if (travelled >= std::fabs(distance)) return false;
    setTweenVelocity(QorTween::kPositionX, kWalkSpeed * direction, 1.0f);
    return true;
}

CO_FUNC(cEventCharaBase, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {
        float distance = 0.0f;
        float direction = 1.0f;
        float targetX = 0.0f;
        float travelled = 0.0f;
        float stepCounter = 0.0f;
    };
    CO_BEGIN(coActionMove);
    setStatus(kStatusMove);
    if (const cCommand_Move* move = QorDTI::castTo<cCommand_Move>(coArgs.command.get()))
        coLocal.distance = move->mDistance;
    coLocal.direction = coLocal.distance > 0.0f ? 1.0f : -1.0f;
    coLocal.targetX = getPos().x + coLocal.distance;
    // Flipped faces left: face the way of the walk.
    if ((mFlips[0] != 0) != (coLocal.direction < 0.0f)) setFlip(0, mFlips[0] != 0 ? 0 : 1);
    mPhase = kPhaseRunning;
    playMotion(getActionMotion());
    while (stepWalk(coLocal.travelled, coLocal.stepCounter, coLocal.distance, coLocal.direction)) CO_SLEEP(0);
    stopPosTween();
    {
        const math::Vector3 position = getPos();
        setPlacement({coLocal.targetX, position.y, position.z});
    }
    mPhase = kPhaseStopping;
    if (getActionMotion() != 0) {
        playMotion(getActionMotion());
        while (!isMotionOver()) CO_SLEEP(0);
    }
    changeToWait();
    CO_END;
}
