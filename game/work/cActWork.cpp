#include "game/work/cActWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/math/QorVector.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/sGameManager.h"
#include "game/hit/cHitState.h"
#include "game/work/CutInPlayer.h"
#include "game/work/cHitParams.h"

#include <algorithm>
#include <cmath>

WORK_DEFINE_DTI(cActWork, cHitWork)

cActWork::cActWork() : cActWork(0, 0, 0, 0) {
    setMaxSpeed(32.0f, 32.0f, 0.0f);
}

cActWork::cActWork(int32_t a, int32_t b, int32_t c, int32_t d) : cHitWork(a, b, c, d) {
    // Through the virtual, so a class's own coMove is the one that runs.
    startCoroutine(&cActWork::coMove, new QorCoArgscoMove(), kOrderMove);
}

cActWork::~cActWork() {
    // Before the vector goes, so no notification step can reach it.
    stopCoroutines(kOrderSeqNotification);
    mSeqNotifications.clear();
    mEventLink.reset();
}

cActWork& cActWork::operator=(const cActWork& other) {
    if (this == &other) return *this;
    cHitWork::operator=(other);
    std::copy(std::begin(other.mMaxSpeed), std::end(other.mMaxSpeed), mMaxSpeed);
    mEventLink = other.mEventLink;
    mSeqNotifications = other.mSeqNotifications;
    return *this;
}

WORK_DEFINE_OVK_TYPES(cActWork, cHitWork)

void cActWork::setMaxSpeed(float x, float y, float z) {
    mMaxSpeed[0] = x;
    mMaxSpeed[1] = y;
    mMaxSpeed[2] = z;
}

CO_FUNC(cActWork, coHoldCommon) {
    CO_BEGIN(coHoldCommon);
    stopPosTween();
    if (const cWorkHitHoldParams::SPtr hold = getFirstHeldByParams(); hold && hold->mHoldMode == 1)
        startCoroutine(&cActWork::coSubActionHoldCommonMoveFall,
                       new QorCoArgscoSubActionHoldCommonMoveFall({coArgs.gravity, coArgs.maxFallSpeed}),
                       kOrderAction);
    while (isHeld()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cActWork, coSubActionHoldCommonMoveFall) {
    struct QorCoLocalImpl : QorCoLocal {
        bool touching = false;
    };
    CO_BEGIN(coSubActionHoldCommonMoveFall);
    coLocal.touching = isTouching();
    if (!coLocal.touching) startTween(QorTween::kPositionY, 0.0f, -coArgs.gravity, -coArgs.maxFallSpeed);
    for (;;) {
        CO_SLEEP(0);
        if (const bool touching = isTouching(); touching != coLocal.touching) {
            if (touching)
                stopTween(QorTween::kPositionY);
            else
                startTween(QorTween::kPositionY, 0.0f, -coArgs.gravity, -coArgs.maxFallSpeed);
            coLocal.touching = touching;
        }
    }
    CO_END;
}

float cActWork::getGravity() {
    return 0.375f;
}

void cActWork::stepMove() {
    mTween.update();
    applyPendingTweens();
    const float dt = getTimeScale();
    for (int32_t axis = 0; axis < 3; ++axis) {
        float displacement = mTween.getPositionDelta(axis);
        const float limit = mMaxSpeed[axis] * dt;
        if (limit > 0.0f) displacement = std::clamp(displacement, -limit, limit);
        const int32_t channel = QorTween::kPositionX + axis;
        mTween.setChannel(channel, mTween.getChannel(channel) + displacement);
    }
    mTween.commitPosition();
}

CO_FUNC(cActWork, coMove) {
    CO_BEGIN(coMove);
    for (;;) {
        stepMove();
        CO_SLEEP(0);
    }
    CO_END;
}

void cActWork::publishHighResolutionPos(QorMatrix* output) {
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    QorVector3 scene;
    if (engine && engine->getContext()) scene = engine->toView(mLocalMatrix.getPosition());
    if (!output) return;
    math::Matrix published = mLocalMatrix.getMatrix();
    published.m[3][0] = 4.0f * scene.x;
    published.m[3][1] = 4.0f * scene.y;
    published.m[3][2] = scene.z;
    output->set(published);
}

CO_FUNC(cActWork, coHighResolutionPosMove) {
    CO_BEGIN(coHighResolutionPosMove);
    for (;;) {
        publishHighResolutionPos(coArgs.output);
        CO_SLEEP(0);
    }
    CO_END;
}

void cActWork::changeAction(const char* name, CoFunc coroutine, QorCoArgs* args) {
    QorCoArgs::SPtr record(args);
    // The ended coroutines' finishing steps see no current action.
    mActionHash = 0;
    stopCoroutines(kOrderAction);
    stopCoroutines(kOrderActionCompanion);
    mActionHash = calcNameHash(name);
    onChangeAction(mActionHash, name);
    startCoroutine(coroutine, args, kOrderAction);
}

void cActWork::changeSubAction(const char* name, CoFunc coroutine, QorCoArgs* args) {
    QorCoArgs::SPtr record(args);
    mSubActionHash = 0;
    stopCoroutines(kOrderSubAction);
    mSubActionHash = calcNameHash(name);
    onChangeSubAction(mSubActionHash, name);
    startCoroutine(coroutine, args, kOrderSubAction);
}

void cActWork::startSeqNotification() {
    if (!::getCurrentScene()) return;
    startCoroutine(&cActWork::coSeqNotification, new QorCoArgscoSeqNotification(), kOrderSeqNotification);
}

void cActWork::stopSeqNotification() {
    stopCoroutines(kOrderSeqNotification);
}

CO_FUNC(cActWork, coSeqNotification) {
    CO_BEGIN(coSeqNotification);
    for (;;) {
        if (getTimeScale() != 0.0f) {
            // A handler may replace the list.
            const std::vector<cWorkSeqNotification::SPtr> notifications = mSeqNotifications;
            for (const cWorkSeqNotification::SPtr& notification : notifications) notification->step();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void cActWork::setSeqNotification(std::vector<QorObjSeq*> sequences) {
    mSeqNotifications.clear();
    for (QorObjSeq* seq : sequences) {
        if (!seq) continue;
        cWorkSeqNotification::SPtr notification(new cWorkSeqNotification);
        notification->setSequence(seq);
        mSeqNotifications.push_back(notification);
    }
}

bool cActWork::addSeqNotificationHandler(QorObjSeq* seq, const cWorkSeqNotification::Key& key,
                                         cWorkSeqNotification::Handler handler) {
    for (const cWorkSeqNotification::SPtr& notification : mSeqNotifications)
        if (notification->getSequence() == seq) return notification->addHandler(key, std::move(handler));
    return false;
}

QorTSharedPointer<CutIn::cPlayer> (*cActWork::sCreateCutInSpSkill)(int32_t, uint32_t) = nullptr;

QorTSharedPointer<CutIn::cPlayer> cActWork::startCutInSpSkill(int32_t kind) {
    if (sGameManager* manager = sGameManager::getInstance()) manager->mTimeDelayingCtrl.reset();
    return sCreateCutInSpSkill ? sCreateCutInSpSkill(kind, mNodeType) : nullptr;
}

void cActWork::setFlip(uint8_t axis, uint8_t state) {
    if (axis > 1) return;
    const int32_t channel = QorTween::kScaleX + axis;
    const float size = std::fabs(mTween.getChannel(channel));
    mTween.setChannel(channel, state == 1 ? -size : size);
    mFlips[axis] = state;
}

math::Vector3 cActWork::getWorldPos() {
    const math::Vector3 position = getPos();
    if (!::getCurrentScene() || !mParentParams) return position;
    // The work's own block carries its position already: the parents place it.
    const QorMatrix parents = mParentParams->accumulateLocalMatrices(QorSSceneContext::getCurrentCamera());
    return math::transformCoord(position, parents.getMatrix());
}

cSetLayerControlData* cActWork::getLayerControlData() {
    return QorDTI::castTo<cSetLayerControlData>(mSetLayerControlData.get());
}
