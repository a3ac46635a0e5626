#include "game/gimmick/cGmkWork08BrokenPiece.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/gimmick/cGmkWork08.h"
#include "game/work/effect/cEffWork04.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShardGravity = 0.375f;
constexpr float kShardSpinLimit = 0.2f;
constexpr float kShardNoExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};

float shardFrameStep(cGmkWork08BrokenPiece& piece) {
    return piece.getTimeScale();
}

} // namespace

// The Vertical table: rows 0 to 5 the shards, 6 to 9 the "_A" halves and 10
// to 13 the "_B" halves of rows 0 to 3.
const cGmkWork08BrokenPiece::Row cGmkWork08BrokenPiece::kRows[kRowCount] = {
    {"Debri_Vertical_01", 0, -1.0f, 1, 0.1f, 1, {0, 0, 32, 32}},
    {"Debri_Vertical_02", 0, 1.0f, 1, 0.1f, 1, {0, 0, 22, 22}},
    {"Debri_Vertical_03", 0, -1.0f, 1, 0.1f, 1, {0, -2, 22, 32}},
    {"Debri_Vertical_04", 0, 1.0f, 1, 0.1f, 1, {0, 0, 26, 34}},
    {"Debri_Vertical_05", 2, 1.0f, 1, 0.06f, 0, {0, 0, 14, 18}},
    {"Debri_Vertical_06", 2, -1.0f, 1, 0.06f, 0, {0, 0, 14, 14}},
    {"Debri_Vertical_01_A", 1, 1.0f, 1, 0.06f, 0, {0, 0, 18, 26}},
    {"Debri_Vertical_02_A", 1, 1.0f, 1, 0.06f, 0, {4, 0, 6, 6}},
    {"Debri_Vertical_03_A", 1, 1.0f, 1, 0.06f, 0, {0, 0, 14, 14}},
    {"Debri_Vertical_04_A", 1, 1.0f, 1, 0.06f, 0, {0, 0, 10, 10}},
    {"Debri_Vertical_01_B", 1, 1.0f, 1, 0.06f, 0, {0, 0, 10, 16}},
    {"Debri_Vertical_02_B", 1, 1.0f, 1, 0.06f, 0, {0, 0, 14, 22}},
    {"Debri_Vertical_03_B", 1, 1.0f, 1, 0.06f, 0, {0, 0, 14, 14}},
    {"Debri_Vertical_04_B", 1, 1.0f, 1, 0.06f, 0, {0, 0, 22, 22}},
};

WORK_DEFINE_DTI_EX(cGmkWork08BrokenPiece, "cGmkWork08BrokenPiece", &cActWork::sMyDTI,
                   new cGmkWork08BrokenPiece(), ((void)a, new cGmkWork08BrokenPiece(b, c)))

cGmkWork08BrokenPiece::cGmkWork08BrokenPiece(int32_t kind, int32_t index) : mKind(kind), mIndex(index) {
    mWorkType = kWorkType;
}

cGmkWork08BrokenPiece::~cGmkWork08BrokenPiece() = default;

QorTSharedPointer<cGmkWork08BrokenPiece>
cGmkWork08BrokenPiece::spawnPiece(const math::Vector3& point, int32_t kind, int32_t index, uint32_t resource,
                                  float angle, bool splitA, bool splitB, const math::Vector3& velocity) {
    QorTSharedPointer<cGmkWork08BrokenPiece> piece(new cGmkWork08BrokenPiece(kind, index));
    for (int32_t axis = 0; axis < 3; ++axis)
        piece->mTween.setChannel(QorTween::kPositionX + axis, (&point.x)[axis]);
    piece->mTween.commitPosition();
    piece->mTween.setChannel(QorTween::kRotationZ, angle);
    QorWorkBase::setLayer(piece.get(), kLayer);
    piece->setupPiece(resource, splitA, splitB, velocity);
    return piece;
}

void cGmkWork08BrokenPiece::setupPiece(uint32_t resource, bool splitA, bool splitB,
                                       const math::Vector3& velocity) {
    const int32_t row = std::clamp(splitA ? mIndex + 6 : splitB ? mIndex + 10 : mIndex, 0, kRowCount - 1);
    const Row& values = kRows[row];
    mMotionHash = calcNameHash(values.motion);
    mBouncesLeft = values.bounces;
    mXSign = values.xSign;
    mPuffOnLanding = values.puff;
    mSize = values.size;
    mDivides = values.divides;

    AdjustInitializeParams body;
    body.box = {values.box[0], values.box[1], values.box[2], values.box[3]};
    body.terrainOn = 1;
    body.objectsOn = 1;
    body.conveyorOn = 1;
    body.conveyorScale = 1.0f;
    body.sinkSpeedScale = 1.0f;
    body.initialSnap = 1;
    body.slopeWalls = 1;
    body.squeezeCheck = 1;
    adjustInitialize(body);

    mResourceHash = resource;
    mPicture.mSeq = createObjSeq(resource, nullptr, 0);
    if (mPicture.mSeq) {
        mPicture.mSeq->setDrawPriority(kDrawPriority);
        mPicture.mSeq->playSequence(mMotionHash, mPicture.mName);
    }

    if (splitA || splitB) {
        mStartVelocity = velocity;
    } else if (mKind == 0) {
        mStartVelocity = {randRangeFloat(1.5f, 2.0f) * mXSign, randRangeFloat(3.0f, 5.0f), 0.0f};
    } else if (mKind == 1) {
        mStartVelocity = {randRangeFloat(3.0f, 5.0f) * mXSign, randRangeFloat(4.0f, 6.0f), 0.0f};
    } else {
        mStartVelocity = {0.0f, 0.0f, 0.0f};
    }
    if (mStartVelocity.x != 0.0f) setConstantMotion(QorTween::kPositionX, mStartVelocity.x);
    startTween(QorTween::kPositionY, mStartVelocity.y, -getGravity(), -kTopFallSpeed);
    float spin = randRangeFloat(3.0f, 6.0f);
    if (splitA || splitB) spin *= 0.5f;
    if (mStartVelocity.x > 0.0f) spin = -spin;
    setTweenMotion(QorTween::kRotationZ, spin * 3.14159265f / 180.0f, 0.0f, QorTween::kEndless);
    mPendingVelocities[QorTween::kRotationZ] = kNoVelocity;
}

void cGmkWork08BrokenPiece::spawnLandingPuff() {
    const math::Vector3 position = getPos();
    const float f = std::clamp(mSize, 0.0f, 1.0f) * 5.9375f + 0.0625f;
    cEffWork04::SmokeParams puff;
    puff.position = {position.x, getAdjustEdge(1), position.z};
    puff.speedBase = 8.0f * f;
    puff.speedSpread = 2.0f * f;
    puff.holdBase = 8.0f;
    puff.scaleXBase = puff.scaleYBase = f;
    puff.colorPreset = 3;
    cEffWork04::spawnCluster(puff);
}

void cGmkWork08BrokenPiece::setConstantMotion(int32_t channel, float velocity) {
    if (velocity == 0.0f) {
        stopTween(channel);
        return;
    }
    setTweenMotion(channel, velocity, 0.0f, QorTween::kEndless);
    mPendingVelocities[channel] = kNoVelocity;
}

bool cGmkWork08BrokenPiece::reflectOffWall() {
    const float vx = getTweenValue(QorTween::kPositionX);
    if (vx == 0.0f || !(vx > 0.0f ? isTouchingRight() : isTouchingLeft())) return false;
    setConstantMotion(QorTween::kPositionX, -0.75f * vx);
    const float spin = -0.75f * getTweenValue(QorTween::kRotationZ);
    setConstantMotion(QorTween::kRotationZ, std::fabs(spin) > kShardSpinLimit ? spin : 0.0f);
    return true;
}

bool cGmkWork08BrokenPiece::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    CO_CALL(co_Main);
    CO_END;
}

CO_FUNC(cGmkWork08BrokenPiece, co_Main) {
    struct QorCoLocalImpl : QorCoLocal {
        float life = 120.0f;
        bool fading = false;
    };
    CO_BEGIN(co_Main);
    if (mKind == 2) {
        coLocal.life = 30.0f;
        CHANGE_ACTION(co_ActionMoveMegido);
    } else {
        CHANGE_ACTION(co_ActionMove);
    }
    for (;;) {
        if (coLocal.life < 0.0f) {
            mVisible = 0;
            mEnd = 1;
            CO_RETURN();
        }
        if (!coLocal.fading && coLocal.life < 30.0f) {
            mTween.moveTo(QorTween::kModColorA, 0.0f, 30.0f, 0, true);
            mPendingVelocities[QorTween::kModColorA] = kNoVelocity;
            coLocal.fading = true;
        }
        coLocal.life -= shardFrameStep(*this);
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork08BrokenPiece, co_ActionMove) {
    CO_BEGIN(co_ActionMove);
    for (;;) {
        reflectOffWall();
        {
            const float vy = getTweenValue(QorTween::kPositionY);
            if (vy != 0.0f && (vy > 0.0f ? isTouchingCeiling() : isTouching())) {
                float v = 0.0f;
                if (vy < 0.0f) {
                    if (mPuffOnLanding) {
                        spawnLandingPuff();
                        mPuffOnLanding = 0;
                    }
                    bool bounce = false;
                    if (mBouncesLeft > 0) {
                        --mBouncesLeft;
                        v = -0.5f * vy;
                        bounce = std::fabs(v) >= 2.0f;
                    }
                    if (!bounce) {
                        if (mDivides) {
                            CHANGE_ACTION(co_ActionDivision);
                        } else {
                            CHANGE_ACTION(co_ActionWait);
                        }
                        CO_RETURN();
                    }
                }
                startTween(QorTween::kPositionY, v, -kShardGravity, -kTopFallSpeed);
                const bool wall = reflectOffWall();
                float spin = 0.75f * getTweenValue(QorTween::kRotationZ);
                if (wall) spin = -spin;
                setConstantMotion(QorTween::kRotationZ, std::fabs(spin) > kShardSpinLimit ? spin : 0.0f);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork08BrokenPiece, co_ActionMoveMegido) {
    CO_BEGIN(co_ActionMoveMegido);
    stopTween(QorTween::kRotationZ);
    while (!isTouching()) CO_SLEEP(0);
    stopPosTween();
    spawnLandingPuff();
    CHANGE_ACTION(co_ActionWait);
    CO_END;
}

CO_FUNC(cGmkWork08BrokenPiece, co_ActionWait) {
    CO_BEGIN(co_ActionWait);
    stopPosTween();
    stopTween(QorTween::kRotationZ);
    while (isTouching()) CO_SLEEP(0);
    startTween(QorTween::kPositionY, 0.0f, -kShardGravity, -kTopFallSpeed);
    if (mKind == 2) {
        CHANGE_ACTION(co_ActionMoveMegido);
    } else {
        CHANGE_ACTION(co_ActionMove);
    }
    CO_END;
}

CO_FUNC(cGmkWork08BrokenPiece, co_ActionDivision) {
    CO_BEGIN(co_ActionDivision);
    {
        float dx = randRangeFloat(2.0f, 4.0f);
        float dy = randRangeFloat(2.0f, 4.0f);
        if (randBool()) dx = -dx;
        if (randBool()) dy = -dy;
        const math::Vector3 position = getPos();
        const float angle = mTween.getChannel(QorTween::kRotationZ);
        const float speedX = std::fabs(getTweenValue(QorTween::kPositionX));
        const float vy = getTweenValue(QorTween::kPositionY);
        const math::Vector3 velocityA{speedX * randRangeFloat(0.75f, 1.2f) * (dx < 0.0f ? -1.0f : 1.0f),
                                      -vy * randRangeFloat(0.75f, 0.85f), 0.0f};
        spawnPiece({position.x + dx, position.y + dy, position.z}, mKind, mIndex, mResourceHash, angle, true,
                   false, velocityA);
        const math::Vector3 velocityB{speedX * randRangeFloat(0.75f, 1.2f) * (dx > 0.0f ? -1.0f : 1.0f),
                                      -vy * randRangeFloat(0.75f, 0.85f), 0.0f};
        spawnPiece({position.x - dx, position.y - dy, position.z}, mKind, mIndex, mResourceHash, angle, false,
                   true, velocityB);
        shakeCamera(cGmkWork08::getParam(cGmkWork08::kSplitShake), 0, 0, kShardNoExtents);
    }
    mEnd = 1;
    CO_END;
}
