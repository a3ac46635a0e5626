#include "game/enemy/cEshWorkStd.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/work/cAdjWork.h"
#include "game/work/cHitAngle.h"
#include "game/work/cHitParams.h"

#include <cmath>

WORK_DEFINE_DTI(cEshWorkStd, cEshWork)

namespace {

enum : uint32_t { kOrderPreCheck = 1, kOrderLaw = 128, kOrderPostCheck = 385, kOrderExit = 512 };

} // namespace

cEshWorkStd::MoveBlock::MoveBlock() : mBytes{} {
    set(MoveLinear{{-1.0f, 0.0f, 0.0f}, 8.0f});
}

cEshWorkStd::cEshWorkStd() : cEshWork(0, 0, 0, 0, 0) {}

cEshWorkStd::cEshWorkStd(int32_t a, int32_t b, int32_t c, int32_t d)
    : cEshWork(a, b, c, d, 0), mHolder(std::make_unique<Holder>()) {}

cEshWorkStd::~cEshWorkStd() {
    mHolder.reset();
    mHomingTarget.reset();
    mOwner.reset();
}

cEshWorkStd* cEshWorkStd::create(const Params& params) {
    QorTSharedPointer<cEshWorkStd> shot(new cEshWorkStd(0, 0, 0, 0));
    QorWorkBase::setLayer(shot.get(), params.taskRoot);
    shot->setup(params);
    return shot.get();
}

void cEshWorkStd::setup(const Params& params) {
    if (!mHolder) return;
    mParams = params;
    mOwner = params.owner;

    cObjSeq& handle = mHolder->handle;
    if (handle.mSeq) {
        handle.mSeq->mEnded = 1;
        handle.mSeq = nullptr;
    }
    handle.mSeq = createObjSeq(params.seqResource, this, 0);
    handle.mSeq->setDrawPriority(params.drawPriority);
    if (params.playMode == 0 || params.playMode == 1)
        handle.mSeq->playSequence(static_cast<uint32_t>(params.seqA), handle.mName);

    if (params.attacks || params.defenses) {
        HitInitializeParams hit(kHitKindEnemyShot, params.attacks, params.attackCount, params.defenses,
                                params.defenseCount, {1.0f}, nullptr, 0);
        hit.mAttackGroup = params.attackGroup;
        hit.mDefenseGroup = params.defenseGroup;
        hitInitialize(hit);
        if (params.ownRects) {
            const bool list = params.rects && params.rectCount != 0;
            const HitRect* rects = list ? params.rects : &params.hitRect;
            const uint32_t count = list ? static_cast<uint32_t>(std::max(params.rectCount, 0)) : 1;
            if (params.attacks) setAttackRects(rects, count);
            if (params.defenses) setDefenseRects(rects, count);
        } else {
            linkHitRects(handle.mSeq);
        }
        if (!params.attacks) setAttackEnable(false);
        if (!params.defenses) setDefenseEnable(false);
    }

    if (params.mapMode != 0) {
        AdjustInitializeParams adjust;
        adjust.gravityMode = 1;
        adjust.box = params.adjustBox;
        adjust.terrainOn = 1;
        adjust.objectsOn = 1;
        adjust.conveyorOn = 1;
        adjust.conveyorScale = 1.0f;
        adjust.sinkSpeedScale = 1.0f;
        adjust.initialSnap = -1;
        adjust.slopeWalls = 1;
        adjust.squeezeCheck = 1;
        adjustInitialize(adjust);
    }

    for (int32_t axis = 0; axis < 3; ++axis) {
        mTween.setChannel(QorTween::kPositionX + axis, params.position[axis]);
        mTween.setChannel(QorTween::kScaleX + axis, params.scale[axis]);
    }
    mTween.commitPosition();
    if (params.scale[0] < 0.0f) setFlip(0, 1);
    if (params.scale[1] < 0.0f) setFlip(1, 1);
    setMaxSpeed(params.maxSpeed, params.maxSpeed, 0.0f);

    startCoroutine(&cEshWorkStd::co_preCheckLife, new QorCoArgsco_preCheckLife(), kOrderPreCheck);
    startCoroutine(&cEshWorkStd::co_postCheckLife, new QorCoArgsco_postCheckLife(), kOrderPostCheck);
    switch (params.moveMode) {
    case 0:
        startCoroutine(&cEshWorkStd::co_moveUpdateLinear, new QorCoArgsco_moveUpdateLinear(), kOrderLaw);
        break;
    case 1:
        startCoroutine(&cEshWorkStd::co_moveUpdateAccelerator, new QorCoArgsco_moveUpdateAccelerator(),
                       kOrderLaw);
        break;
    case 2:
        startCoroutine(&cEshWorkStd::co_moveUpdateGravity, new QorCoArgsco_moveUpdateGravity(), kOrderLaw);
        break;
    case 3:
        startCoroutine(&cEshWorkStd::co_moveUpdateHoming, new QorCoArgsco_moveUpdateHoming(), kOrderLaw);
        break;
    default:
        break;
    }
}

void cEshWorkStd::startExit() {
    if (!mHolder || (mHolder->flags & kExitStarted)) return;
    mHolder->flags |= kStopped | kExitStarted;
    stopCoroutines(kOrderLaw);
    startCoroutine(&cEshWorkStd::co_exit, new QorCoArgsco_exit(), kOrderExit);
}

math::Vector3 cEshWorkStd::getCenterPos() {
    const math::Vector3 position = getPos();
    return {position.x + mParams.centerOffset[0] * mTween.getChannel(QorTween::kScaleX),
            position.y + mParams.centerOffset[1] * mTween.getChannel(QorTween::kScaleY),
            position.z + mParams.centerOffset[2] * mTween.getChannel(QorTween::kScaleZ)};
}

bool cEshWorkStd::calcHitAngle(cHitJudgeBlock& block, float& angle) {
    if (!calcBlowAngleOrZero(static_cast<uint32_t>(mParams.hitAngleKind), block, angle)) angle = 0.0f;
    return true;
}

float cEshWorkStd::getGravity() {
    return mParams.gravity;
}

void cEshWorkStd::notifyOwner(int32_t code) {
    cWork* owner = mOwner.get();
    if (!owner) return;
    ShotEvent event;
    event.shot = this;
    event.code = code;
    owner->spareHook(&event);
}

void cEshWorkStd::setVelocity(int32_t channel, float velocity) {
    mTween.moveTo(channel, velocity, 1.0f, 4, false);
    mPendingVelocities[channel] = kNoVelocity;
}

void cEshWorkStd::setMotion(int32_t channel, float velocity, float acceleration, float duration) {
    mTween.setMotion(channel, velocity, acceleration, duration);
    mPendingVelocities[channel] = kNoVelocity;
}

bool cEshWorkStd::isSequencePlaying() const {
    const QorObjSeq* seq = getObjSeq();
    const QorObjSeq::QorPlayer* player = seq ? seq->getPlayer() : nullptr;
    return player && !player->mFinished;
}

CO_FUNC(cEshWorkStd, co_preCheckLife) {
    CO_BEGIN(co_preCheckLife);
    for (;;) {
        if (mHolder->flags & kStopped) break;
        {
            const QorSApplication* app = QorSApplication::getInstance();
            mElapsed += getWorldTimeScale() * (app ? app->getFrameStep() : 1.0f);
        }
        if (mParams.playMode == 1 && mParams.seqB != 0) {
            QorObjSeq* seq = getObjSeq();
            if (seq && seq->getSequenceId() == static_cast<uint32_t>(mParams.seqA) && !isSequencePlaying())
                seq->playSequence(static_cast<uint32_t>(mParams.seqB), mHolder->handle.mName);
        }
        if (mHitParams) {
            bool ended = false;
            for (uint32_t bit : {0x2u, 0x1u}) {
                if (!testAttackResult(bit)) continue;
                if (mParams.hitEndMode == 0) {
                    mHolder->flags |= kExitVariant1;
                    ended = true;
                    break;
                }
                if (mParams.hitEndMode == 1) notifyOwner(kEventHitOrExit1);
            }
            if (ended) break;
        }
        if (mParams.life > 0.0f && mElapsed >= mParams.life) {
            if (mParams.lifeEndMode == 1) mHolder->flags |= kExitVariant1;
            if (mParams.lifeEndMode == 2) mHolder->flags |= kExitVariant2;
            notifyOwner(kEventLifeOver);
            break;
        }
        if (mParams.vitalSwitch > 0.0f && isLastGaugeEmpty()) {
            if (mParams.vitalEndMode == 1) mHolder->flags |= kExitVariant1;
            if (mParams.vitalEndMode == 2) mHolder->flags |= kExitVariant2;
            break;
        }
        CO_SLEEP(0);
    }
    startExit();
    CO_END;
}

CO_FUNC(cEshWorkStd, co_postCheckLife) {
    CO_BEGIN(co_postCheckLife);
    for (;;) {
        if (mHolder->flags & kStopped) break;
        if (mParams.faceMotion) {
            const float vx = getTweenValue(QorTween::kPositionX);
            const float vy = getTweenValue(QorTween::kPositionY);
            if (vx != 0.0f || vy != 0.0f) mTween.setChannel(QorTween::kRotationZ, std::atan2(vy, vx));
        }
        if (mParams.mapMode != 0 && getAdjuster()) {
            bool touched = false;
            for (uint8_t side = 0; side < 4; ++side) touched = touched || isTouchingSide(side);
            if (touched) {
                notifyOwner(kEventTerrain);
                const float* r = mParams.mapBreakRect;
                if (r[2] != 0.0f && r[3] != 0.0f) {
                    const math::Vector3 position = getPos();
                    breakMapCellsInRect({position.x + r[0], position.y + r[1], r[2], r[3]}, 1);
                }
                if (mParams.mapMode == 2) break;
                if (mParams.mapMode == 3) {
                    mHolder->flags |= kExitVariant1;
                    break;
                }
                if (mParams.mapMode == 4) {
                    mHolder->flags |= kExitVariant2;
                    break;
                }
            }
        }
        if (mParams.viewCheck) {
            const math::Vector3 centre = getCenterPos();
            const int32_t size = static_cast<int32_t>(mParams.viewBoxSize + 0.99f);
            cScene* scene = ::getCurrentScene();
            if (scene && !scene->isRectInView({centre.x, centre.y}, size, size)) break;
        }
        CO_SLEEP(0);
    }
    startExit();
    CO_END;
}

CO_FUNC(cEshWorkStd, co_exit) {
    struct QorCoLocalImpl : QorCoLocal {
        bool sequenceStarted = false;
    };
    CO_BEGIN(co_exit);
    {
        const uint32_t flags = mHolder->flags;
        if (!((flags & kExitVariant2) && mParams.keepMovingOnExit2)) stopPosTween();
        if (!mParams.hitDuringExit) {
            setHitEnable(false);
            clearAttackRects();
        }
        int32_t code = -1;
        uint64_t sound = 0;
        int32_t sequence = 0;
        if (flags & kExitVariant1) {
            code = kEventHitOrExit1;
            sound = mParams.exitSound1;
            sequence = mParams.exitSeq1;
        } else if (flags & kExitVariant2) {
            code = kEventExit2;
            sound = mParams.exitSound2;
            sequence = mParams.exitSeq2;
        }
        if (code >= 0) {
            notifyOwner(code);
            if (sound != 0) {
                PlayerHandle handle;
                playSe(handle, sound, 0.0f, kOrderLaw, true);
            }
            if (mParams.playMode == 1 && sequence != 0 && getObjSeq())
                coLocal.sequenceStarted = getObjSeq()->playSequence(static_cast<uint32_t>(sequence),
                                                                    mHolder->handle.mName) != nullptr;
        }
    }
    while (coLocal.sequenceStarted && isSequencePlaying()) CO_SLEEP(0);
    setHitEnable(false);
    requestDestroy();
    CO_END;
}
