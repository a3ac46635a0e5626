#include "game/gimmick/cGmkWork12.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"

#include <cmath>
#include <utility>

namespace {

const HitRect kGateClosedRect{0, 32, 32, 64, 0};
const HitRect kGateOpenRect{};

// By motion (waiting closed, opening, waiting open, closing): plain, broken.
constexpr const char* kGateMotionNames[4][2] = {
    {"Wait_Close", "Wait_Close_Damage"},
    {"Open", "Open_Damage"},
    {"Wait_Open", "Wait_Open_Damage"},
    {"Close", "Close_Damage"},
};
// Every motion clears the node flag bit 0x8 of these nodes.
constexpr const char* kGateMarkedNodes[] = {"Light", "CloseLamp", "Mark"};
constexpr uint32_t kGateNodeFlagCleared = 0x8;

struct GateDebrisPiece {
    float offsetX;
    float offsetY;
    float angleDegrees;
};
// By side flag: pieces 1 to 3 when set, 4 to 6 when clear.
constexpr GateDebrisPiece kGateDebrisPieces[2][3] = {
    {{12.0f, -8.0f, 30.0f}, {12.0f, 0.0f, 45.0f}, {12.0f, 8.0f, 60.0f}},
    {{-12.0f, -8.0f, -30.0f}, {-12.0f, 0.0f, -45.0f}, {-12.0f, 8.0f, -60.0f}},
};
constexpr const char* kGateDebrisMotions[3] = {"Debri_01", "Debri_02", "Debri_03"};

// The player: the first acting work of the player group.
cActWork* findGatePlayer() {
    cWorkGroup& group = getPlWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next())
        if (cActWork* work = QorDTI::castTo<cActWork>(static_cast<QorObjectBase*>(member))) return work;
    return nullptr;
}

bool isGateLampComplete() {
    Save::cManager* save = Save::cManager::getInstance();
    return save && save->isFlagBlockComplete();
}

} // namespace

GMK_DEFINE_DTI(cGmkWork12, cGmkShutterWork)

cGmkWork12::cGmkWork12(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkShutterWork(a == 4 ? 1 : a, b, a == 4 ? 2 : c, d, nodeTag) {
    mLamp = a == 4;
    if (mLamp) mLampComplete = isGateLampComplete();
    mWorkType = kWorkType;
    mApproach = mCreateArg2;

    mPicture.mSeq = cWork::createObjSeq(calcNameHash(mLamp ? kLampResourceName : kResourceName), nullptr, 0);
    if (mPicture.mSeq) mPicture.mSeq->setDrawPriority(7);

    static const Hit::DefenseParams kDefense = Hit::DefenseParams::initType5(0, 0);
    static const cWorkHitReaction::ReactionParams kReactions[1] = {
        cWorkHitReaction::ReactionParams::initStateCheck(0, 0)};
    hitInitialize(HitInitializeParams(this, kHitKindGimmick, nullptr, 0, &kDefense, 1, kReactions, 1));
    // The gimmicks' mode value in the hit record: the attack-side group.
    setAttackGroup(2);
    objAdjustInitialize(ObjAdjustInitializeParams(0.0f, 32.0f, 32.0f, 64.0f, 0, 7));

    switch (mCreateArg0) {
    case 0:
        mState = kClosed;
        playMotion(kWaitClose);
        setDefenseRects(&kGateClosedRect, 1);
        break;
    case 1:
        mState = kClosed;
        playMotion(kWaitClose);
        mFlags[kFlagAutoOpen] = 1;
        if (!mLamp) setDefenseRects(&kGateClosedRect, 1);
        CHANGE_ACTION(co_Idie);
        break;
    default:
        mState = kOpen;
        playMotion(kWaitOpen);
        setSolid(false);
        setDefenseRects(&kGateOpenRect, 1);
        if (mCreateArg0 != 2) {
            mFlags[kFlagAutoClose] = 1;
            CHANGE_ACTION(co_Idie);
        }
        break;
    }
    startCoroutine(&cGmkWork12::co_getLayerControlData, new QorCoArgsco_getLayerControlData(),
                   kOrderPreAdjust);
}

cGmkWork12::~cGmkWork12() {
    mSound.reset();
}

bool cGmkWork12::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    registerShutter(this);
    CO_END;
}

math::Vector3 cGmkWork12::getCenterPos() {
    math::Vector3 centre = getPos();
    centre.y += 32.0f;
    return centre;
}

void cGmkWork12::setDamageColor() {}

bool cGmkWork12::judgeDefense(cHitJudgeBlock& block) {
    const Hit::AttackBaseParams& attack = block.getAttack().mBase;
    switch (attack.mAttackKind) {
    case 0:
    case 1:
    case 6:
    case 7:
        return false;
    default:
        return (attack.mAttackFlags & (0x20u | 0x8000u)) != 0;
    }
}

void cGmkWork12::onDefenseResultDamage(cHitResult::Params& entry) {
    bool side = false;
    float angle = 0.0f;
    if (entry.getHitAngle(angle) && std::cos(angle) != 0.0f) {
        side = std::cos(angle) > 0.0f;
    } else if (const cHitWork* attacker = getOwnerHitWork(entry.mBlock.mAttack)) {
        side = attacker->mFlips[0] != 0;
    }
    if (getReactionKind() != 0 || !testDefenseResult(0x1)) return;
    if (!mBroken) {
        // The damaged form takes over at the same play time.
        QorObjSeq* seq = mPicture.mSeq;
        const QorObjSeq::QorPlayer* before = seq ? seq->getPlayer() : nullptr;
        const float time = before ? before->mTime : 0.0f;
        const bool playing = before != nullptr;
        mBroken = 1;
        if (!mLamp && playing) {
            const Motion motion = mState == kOpen      ? kWaitOpen
                                  : mState == kOpening ? kOpenMotion
                                  : mState == kClosing ? kCloseMotion
                                                       : kWaitClose;
            playMotion(motion);
            if (QorObjSeq::QorPlayer* after = seq->getPlayer()) after->seek(time);
        }
        PlayerHandle released;
        playSePos(released, kBreakSound, 0.0f, kOrderAction, true);
    }
    if (mDebrisReady) {
        throwDebris(side);
        startCoroutine(&cGmkWork12::co_bootPieceTimer, new QorCoArgsco_bootPieceTimer(), kOrderPreAdjust);
    }
}

QorTSharedPointer<cSetLayerControlData> cGmkWork12::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record = cGmkShutterWork::createSetLayerControlData();
    record->mFlag = 1;
    return record;
}

void cGmkWork12::storeSetLayerControlData(cSetLayerControlData& record) {
    cGmkShutterWork::storeSetLayerControlData(record);
    if (mState == kClosed) record.mSlots[0] = 2;
    if (mState == kOpen) record.mSlots[0] = 1;
    if (mBroken) record.mSlots[1] = 1;
}

bool cGmkWork12::isVitalEmpty() {
    return false;
}

int32_t cGmkWork12::getShutterId() {
    return mCreateArg1;
}

void cGmkWork12::requestOpen(const Request& request) {
    if (request.immediate) {
        setOpenNow();
        return;
    }
    if (mState != kClosed && mState != kClosing) return;
    CHANGE_ACTION(co_reqOpen);
}

void cGmkWork12::requestClose(const Request& request) {
    if (request.immediate) {
        setClosedNow();
        return;
    }
    if (mState != kOpen && mState != kOpening) return;
    CHANGE_ACTION(co_reqClose);
}

bool cGmkWork12::isStill() {
    return mState == kOpen || mState == kClosed;
}

bool cGmkWork12::checkFlag() {
    return testFlag(kFlagClosedBehind);
}

void cGmkWork12::skipMove() {
    if (mState == kOpening)
        CHANGE_ACTION(co_reqOpenSkip);
    else if (mState == kClosing)
        CHANGE_ACTION(co_reqCloseSkip);
}

void cGmkWork12::setIdle(bool on) {
    static const uint32_t kIdleHash = calcNameHash("co_Idie");
    if (on) {
        mFlags[kFlagAutoClose] = 1;
        if (mActionHash != kIdleHash) CHANGE_ACTION(co_Idie);
        return;
    }
    mFlags[kFlagAutoClose] = 0;
    if (mActionHash == kIdleHash) {
        mActionHash = 0;
        stopCoroutines(kOrderAction);
        stopCoroutines(kOrderActionCompanion);
    }
}

void cGmkWork12::throwPiece(const cEffWork02::PieceParams& piece) {
    cEffWork02::spawn(piece);
}

void cGmkWork12::playMotion(Motion motion) {
    QorObjSeq* seq = mPicture.mSeq;
    if (!seq) return;
    const char* name = nullptr;
    if (!mLamp) {
        name = kGateMotionNames[motion][mBroken ? 1 : 0];
    } else if (motion == kWaitClose) {
        name = mLampComplete ? "Wait_Comp" : "Wait_NoComp";
    } else if (motion != kCloseMotion) {
        name = kGateMotionNames[motion][0];
    }
    if (!name) return;
    seq->playSequence(calcNameHash(name), mPicture.mName);
    for (const char* node : kGateMarkedNodes)
        if (QorObjSeq::QorNode* found = seq->findNode(calcNameHash(node)))
            found->mFlags &= ~kGateNodeFlagCleared;
}

bool cGmkWork12::isMotionEnded() const {
    const QorObjSeq::QorPlayer* player = mPicture.mSeq ? mPicture.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished;
}

void cGmkWork12::setOpenNow() {
    mState = kOpen;
    playMotion(kWaitOpen);
    setSolid(false);
    if (!mLamp) setDefenseRects(&kGateOpenRect, 1);
}

void cGmkWork12::setClosedNow() {
    mState = kClosed;
    playMotion(kWaitClose);
    setSolid(true);
    if (!mLamp) setDefenseRects(&kGateClosedRect, 1);
}

void cGmkWork12::setSolid(bool on) {
    setObjAdjustEnabled(on ? 1 : 0);
}

void cGmkWork12::playKeptSound(uint64_t cue) {
    PlayerHandle handle;
    playSe(handle, cue, 0.0f, kOrderAction, true);
    mSound = std::move(handle);
}

void cGmkWork12::stopKeptSound() {
    if (mSound) mSound->stop(3.0f, 0.0f);
    mSound.reset();
}

void cGmkWork12::throwDebris(bool side) {
    const char* motions[3] = {kGateDebrisMotions[0], kGateDebrisMotions[1], kGateDebrisMotions[2]};
    for (int32_t i = 2; i > 0; --i) std::swap(motions[i], motions[randRangeS32(0, i)]);
    const uint32_t resource = calcNameHash(kResourceName);
    const math::Vector3 centre = getCenterPos();
    const math::Vector3 scale{mTween.getChannel(QorTween::kScaleX), mTween.getChannel(QorTween::kScaleY),
                              mTween.getChannel(QorTween::kScaleZ)};
    for (int32_t i = 0; i < 3; ++i) {
        const GateDebrisPiece& place = kGateDebrisPieces[side ? 1 : 0][i];
        const float theta = place.angleDegrees * 3.14159265f / 180.0f;
        const float s = std::sin(theta), c = std::cos(theta);
        cEffWork02::PieceParams piece(1, resource, calcNameHash(motions[i]), 4.0f, 4.0f,
                                      {centre.x + place.offsetX, centre.y + place.offsetY, centre.z}, scale);
        piece.velocityBase = {2.5f * s, 2.5f * c, 0.0f};
        piece.velocityRange = {2.0f * s, 2.0f * c, 0.0f};
        piece.angle = randAngle();
        piece.delayMin = 12.0f + randRangeFloat(0.0f, 4.0f);
        piece.layer = 9;
        piece.drawPriority = 160;
        piece.life = 180.0f;
        piece.bounceCount = 4;
        throwPiece(piece);
    }
}

CO_FUNC(cGmkWork12, co_getLayerControlData) {
    CO_BEGIN(co_getLayerControlData);
    // The set layer links the record only after the constructor; a gate an
    // event booted never gets one.
    while (!getLayerControlData()) CO_SLEEP(0);
    {
        const cSetLayerControlData& record = *getLayerControlData();
        if (record.mSlots[1] != 0) mBroken = 1;
        if (record.mSlots[0] == 1)
            setOpenNow();
        else if (record.mSlots[0] == 2)
            setClosedNow();
    }
    CO_END;
}

CO_FUNC(cGmkWork12, co_Idie) {
    struct QorCoLocalImpl : QorCoLocal {
        bool done = false;
    };
    CO_BEGIN(co_Idie);
    if (mLamp && !mLampComplete) CO_RETURN();
    while (!coLocal.done) {
        if (mState == kClosed) {
            if (!testFlag(kFlagAutoOpen)) {
                coLocal.done = true;
            } else if (cActWork* player = findGatePlayer(); player && !testFlag(kFlagPlayerInside)) {
                const math::Vector3 p = player->getCenterPos(), g = getCenterPos();
                const bool inside =
                    std::fabs(p.x - g.x) <= kBoxHalfWidth && std::fabs(p.y - g.y) <= kBoxHalfHeight;
                const bool fromLeft = p.x < g.x && (mApproach == kEitherSide || mApproach == kFromLeft);
                const bool fromRight = p.x > g.x && (mApproach == kEitherSide || mApproach == kFromRight);
                if (inside && (fromLeft || fromRight)) {
                    mFlags[kFlagPlayerInside] = 1;
                    coLocal.done = true;
                }
            }
        } else if (mState == kOpen) {
            if (!testFlag(kFlagAutoClose)) {
                coLocal.done = true;
            } else if (cActWork* player = findGatePlayer()) {
                const math::Vector3 p = player->getCenterPos(), g = getCenterPos();
                const float dx = p.x - g.x;
                const bool inside = std::fabs(dx) <= kBoxHalfWidth && std::fabs(p.y - g.y) <= kBoxHalfHeight;
                if (!testFlag(kFlagPlayerInside) && inside) {
                    mEntrySide = dx <= 0.0f ? 1.0f : -1.0f;
                    mFlags[kFlagPlayerInside] = 1;
                }
                if (testFlag(kFlagPlayerInside) && !inside) {
                    const bool passedRight = mEntrySide == 1.0f && dx > kPassDistance;
                    const bool passedLeft = mEntrySide == -1.0f && dx < -kPassDistance;
                    const bool allowed = passedRight ? mApproach == kEitherSide || mApproach == kFromLeft
                                                     : mApproach == kEitherSide || mApproach == kFromRight;
                    if (passedRight || passedLeft) {
                        mFlags[kFlagPlayerInside] = 0;
                        if (allowed) {
                            mFlags[kFlagClosedBehind] = 1;
                            coLocal.done = true;
                        }
                    }
                }
            }
        }
        if (!coLocal.done) CO_SLEEP(0);
    }
    if (mState == kClosed && testFlag(kFlagAutoOpen)) {
        CHANGE_ACTION(co_reqOpen);
        CO_RETURN();
    }
    if (mState == kOpen && testFlag(kFlagAutoClose)) {
        CHANGE_ACTION(co_reqClose);
        CO_RETURN();
    }
    CO_END;
}

CO_FUNC(cGmkWork12, co_reqOpen) {
    CO_BEGIN(co_reqOpen);
    mState = kOpening;
    playMotion(kOpenMotion);
    playKeptSound(kOpenSound);
    if (mLamp) {
        CO_CALL(waitProc, {kLampOpenFrames});
    } else {
        while (!isMotionEnded()) CO_SLEEP(0);
    }
    setOpenNow();
    CO_END;
}

CO_FUNC(cGmkWork12, co_reqClose) {
    CO_BEGIN(co_reqClose);
    if (mLamp) CO_RETURN();
    setSolid(true);
    setDefenseRects(&kGateClosedRect, 1);
    mState = kClosing;
    playMotion(kCloseMotion);
    playKeptSound(kCloseSound);
    while (!isMotionEnded()) CO_SLEEP(0);
    mState = kClosed;
    playMotion(kWaitClose);
    CO_END;
}

CO_FUNC(cGmkWork12, co_reqOpenSkip) {
    CO_BEGIN(co_reqOpenSkip);
    stopKeptSound();
    setOpenNow();
    CO_END;
}

CO_FUNC(cGmkWork12, co_reqCloseSkip) {
    CO_BEGIN(co_reqCloseSkip);
    stopKeptSound();
    if (!mLamp) setClosedNow();
    CO_END;
}

CO_FUNC(cGmkWork12, co_bootPieceTimer) {
    CO_BEGIN(co_bootPieceTimer);
    mDebrisReady = 0;
    CO_CALL(waitProc, {kDebrisPauseFrames});
    mDebrisReady = 1;
    CO_END;
}
