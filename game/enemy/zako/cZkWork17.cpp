#include "game/enemy/zako/cZkWork17.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/enemy/zako/ZkBurst.h"
#include "game/enemy/zako/ZkSound.h"
#include "game/hit/HitFlagSets.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cWorkHitReaction.h"
#include "game/work/effect/cEffWork00.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

constexpr uint32_t kMotionHashes[cZkWork17::kMotionCount] = {
    constNameHash("移動"),      constNameHash("攻撃_変形"), constNameHash("攻撃"),
    constNameHash("攻撃_戻る"), constNameHash("リコイル"),
};

constexpr uint32_t kGroupCreate = 112;
constexpr float kCenterHeight = 16.0f;
constexpr float kGaugeHeight = 38.0f;
constexpr float kFoldBackWait = 15.0f;
constexpr float kSpikeSoundInterval = 4.0f;
// Guarded attacks of these kinds reach the damage group.
constexpr int32_t kUnguardedKinds[] = {13, 18};

enum Reaction : int32_t { kDefeated, kRecoil, kGuardAttack, kBodyHitAttack, kHyperGuardAttack };

QorObjSeq::QorPlayer* playMotion(cObjSeq& seq, cZkWork17::Motion motion) {
    return seq.mSeq ? seq.mSeq->playSequence(kMotionHashes[motion], seq.mName) : nullptr;
}

// The x channel moves at the velocity with the acceleration for the
// duration, and no velocity follows it.
void moveX(cWork& work, float velocity, float acceleration, float duration) {
    work.getTween().setMotion(QorTween::kPositionX, velocity, acceleration, duration);
    work.mPendingVelocities[QorTween::kPositionX] = cWork::kNoVelocity;
}

} // namespace

const char* const cZkWork17::kParamNames[kParamCount] = {
    "本体攻撃力",         "変形後攻撃力",   "移動速度",     "攻撃前待機フレーム",     "攻撃持続フレーム",
    "攻撃後待機フレーム", "リコイル初速度", "リコイル距離", "リコイル後待機フレーム",
};
const char* const cZkWork17::kMotionNames[kMotionCount] = {"移動", "攻撃_変形", "攻撃", "攻撃_戻る",
                                                           "リコイル"};
const HitRect cZkWork17::kBodyRect = {0, 16, 16, 32, 0};
const HitRect cZkWork17::kSpikeRects[3] = {{0, 28, 48, 48, 1}, {0, 28, 72, 12, 1}, {0, 28, 12, 72, 1}};
const HitRect cZkWork17::kDeadRect = {0, 0, 0, 0, 0};

WORK_DEFINE_DTI_EX(cZkWork17, "cZkWork17", &cZkWork::sMyDTI, new cZkWork17(), new cZkWork17(a, b, c, d, 0))

cZkWork17::cZkWork17(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cZkWork(a, b, c, d, extra) {
    setWorkType(kWorkType);
    mCanReact = true;
    mObjSeq.mSeq = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    mObjSeq.mSeq->setDrawPriority(kDrawPriority);
    mDirection = b == 1 ? 1.0f : b == 0 ? -1.0f : 0.0f;
    readParams();
    startCoroutine(&cZkWork17::co_OnCreate, new QorCoArgsco_OnCreate(), kGroupCreate);
}

cZkWork17::~cZkWork17() = default;

math::Vector3 cZkWork17::getCenterPos() {
    const math::Vector3 position = getPos();
    return {position.x, position.y + kCenterHeight, position.z};
}

void cZkWork17::getVitalGaugePos(math::Vector3& out) {
    const math::Vector3 position = getPos();
    out = {position.x, position.y + kGaugeHeight, position.z};
}

const char* cZkWork17::getParamName() {
    return "ZK17";
}

bool cZkWork17::acceptDefenseKind6(cHitJudgeBlock& block) {
    const int32_t kind = block.mAttack.mBase.mAttackKind;
    return std::find(std::begin(kUnguardedKinds), std::end(kUnguardedKinds), kind) ==
           std::end(kUnguardedKinds);
}

void cZkWork17::onHitResult(cHitResult::Sides& result) {
    cZkWork::onHitResult(result);
    switch (getReactionKind()) {
    case kDefeated:
        CHANGE_ACTION(co_ActionDead);
        break;
    case kRecoil:
        if (!mCanReact) break;
        // Away from where the player is heading; without a player on screen
        // the springer keeps its direction.
        if (cActWork* player = findPlayerOnScreen())
            mDirection = player->getTween().getPositionDelta(0) >= 0.0f ? 1.0f : -1.0f;
        CHANGE_ACTION(co_ActionRecoil);
        break;
    case kGuardAttack:
    case kBodyHitAttack:
    case kHyperGuardAttack:
        if (mCanReact) CHANGE_ACTION(co_ActionAttack);
        break;
    default:
        break;
    }
}

void cZkWork17::readParams() {
    static const uint32_t title = calcNameHash(kParamTitle);
    static const std::array<uint32_t, kParamCount> names = [] {
        std::array<uint32_t, kParamCount> hashes;
        for (uint32_t i = 0; i < kParamCount; ++i) hashes[i] = calcNameHash(kParamNames[i]);
        return hashes;
    }();
    readFloatParams(title, names, mParam);
}

void cZkWork17::setupHit() {
    using Row = cWorkHitReaction::ReactionParams;
    struct Records {
        Hit::AttackParams attacks[2];
        Hit::DefenseParams defense;
        Row reactions[5];
    };
    // The powers are those of the first springer set up.
    static const Records records = {
        {Hit::AttackParams::initPreset0_27(cHitPow(mParam[kBodyPower]), 0, 0),
         Hit::AttackParams::initPreset0_27(cHitPow(mParam[kSpikePower]), 0, 0)},
        Hit::DefenseParams::initType3(0, 0x40),
        {
            {kDefeated, 1, 0, &cWorkHitReaction::condAny, {}, 0},
            {kRecoil, 1, 2, &cWorkHitReaction::condKind, getAttackKindFlags_0_6(), 0},
            {kGuardAttack, 1, 2, &cWorkHitReaction::condAny, {}, 0},
            {kBodyHitAttack, 0, 0, &cWorkHitReaction::condAny, {}, 0},
            {kHyperGuardAttack, 0, 3, &cWorkHitReaction::condAny, {}, 0},
        },
    };
    hitInitialize(makeHitInitializeParams(records.attacks, 2, &records.defense, 1, records.reactions, 5));
    // The springer shows no vital gauge.
    mVitalGaugeOn = 0;
}

void cZkWork17::spawnBreakPieces() {
    static const cEffWork02::PieceKind kinds[kPieceCount] = {
        ZkBurst::makePieceKind(constNameHash("破片01"), 4.0f, 2, 10, 4, 0),
        ZkBurst::makePieceKind(constNameHash("破片02"), 8.0f, 4, 12, 1, 0),
        ZkBurst::makePieceKind(constNameHash("破片03"), 8.0f, 4, 12, 1, 0),
        ZkBurst::makePieceKind(constNameHash("破片04"), 12.0f, 4, 12, 1, 0),
        ZkBurst::makePieceKind(constNameHash("破片05"), 6.0f, 4, 12, 1, 0),
        ZkBurst::makePieceKind(constNameHash("破片06"), 16.0f, 8, 16, 1, 0),
    };
    ZkBurst::spawnDebris(*this, kResource, kinds, kPieceCount);
}

CO_FUNC(cZkWork17, co_OnCreate) {
    CO_BEGIN(co_OnCreate);
    setupHit();
    {
        AdjustInitializeParams adjust;
        adjust.box = {0, 16, 32, 32};
        adjust.terrainOn = 1;
        adjust.objectsOn = 1;
        adjust.conveyorOn = 1;
        adjust.conveyorScale = 1.0f;
        adjust.sinkSpeedScale = 1.0f;
        adjust.initialSnap = 1;
        adjustInitialize(adjust);
        getAdjuster()->setWallFollow(1);
    }
    clearScoreKind();
    if (mCreateArg1 == 2)
        if (cActWork* player = findPlayerOnScreen())
            mDirection = player->getPos().x - getCenterPos().x > 0.0f ? 1.0f : -1.0f;
    setHitEnable(true);
    setAttackRects(&kBodyRect, 1);
    setDefenseRects(&kBodyRect, 1);
    CHANGE_ACTION(co_ActionMove);
    CO_END;
}

CO_FUNC(cZkWork17, co_ActionMove) {
    struct QorCoLocalImpl : QorCoLocal {
        ZkSound::Held walk;
    };
    CO_BEGIN(co_ActionMove);
    playMotion(mObjSeq, kMotionWalk);
    coLocal.walk.play(*this, kWalkSound);
    moveX(*this, mDirection * mParam[kWalkSpeed], 0.0f, QorTween::kEndless);
    for (;;) {
        CO_SLEEP(0);
        if (isTouchingRight() || isTouchingLeft()) {
            mDirection = -mDirection;
            moveX(*this, mDirection * mParam[kWalkSpeed], 0.0f, QorTween::kEndless);
        }
    }
    CO_CLEANUP;
    coLocal.walk.stop();
    CO_END;
}

CO_FUNC(cZkWork17, co_ActionAttack) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr deform;
        float elapsed = 0.0f;
        float soundTimer = 0.0f;
    };
    CO_BEGIN(co_ActionAttack);
    mCanReact = false;
    stopPosTween();
    coLocal.deform = playMotion(mObjSeq, kMotionDeform);
    ZkSound::play(*this, kDeformSound);
    while (coLocal.deform && coLocal.deform->mTime < coLocal.deform->mLength) CO_SLEEP(0);
    coLocal.deform.reset();
    CO_CALL(waitProc, {mParam[kWaitBeforeSpikes]});

    playMotion(mObjSeq, kMotionSpikes);
    setAttackRects(kSpikeRects, 3);
    coLocal.elapsed = 0.0f;
    coLocal.soundTimer = 0.0f;
    while (mParam[kSpikeTime] > coLocal.elapsed) {
        if (coLocal.soundTimer >= kSpikeSoundInterval) {
            ZkSound::play(*this, kSpikeSound);
            coLocal.soundTimer = 0.0f;
        }
        {
            const float step = getTimeScale();
            coLocal.elapsed += step;
            coLocal.soundTimer += step;
        }
        CO_SLEEP(0);
    }

    playMotion(mObjSeq, kMotionFoldBack);
    setAttackRects(&kBodyRect, 1);
    ZkSound::play(*this, kFoldBackSound);
    CO_CALL(waitProc, {kFoldBackWait});
    CO_CALL(waitProc, {mParam[kWaitAfterAttack]});
    CHANGE_ACTION(co_ActionMove);
    CO_CLEANUP;
    mCanReact = true;
    CO_END;
}

CO_FUNC(cZkWork17, co_ActionRecoil) {
    struct QorCoLocalImpl : QorCoLocal {
        ZkSound::Held slide;
        float slideTime = 0.0f;
    };
    CO_BEGIN(co_ActionRecoil);
    mCanReact = false;
    stopPosTween();
    playMotion(mObjSeq, kMotionRecoil);
    coLocal.slide.play(*this, kRecoilSound);
    {
        // Decelerating evenly from v, it comes to rest after d units.
        const float v = mParam[kRecoilSpeed];
        const float d = mParam[kRecoilDistance];
        const float a = v * v / (2.0f * d);
        // Without a positive speed and distance there is no slide.
        if (v > 0.0f && d > 0.0f && std::isfinite(a) && a > 0.0f) {
            coLocal.slideTime = v / a;
            moveX(*this, mDirection * v, -mDirection * a, coLocal.slideTime);
        }
    }
    CO_CALL(waitProc, {coLocal.slideTime});
    CO_CALL(waitProc, {mParam[kWaitAfterRecoil]});
    CHANGE_ACTION(co_ActionMove);
    CO_CLEANUP;
    mCanReact = true;
    coLocal.slide.stop();
    CO_END;
}

CO_FUNC(cZkWork17, co_ActionDead) {
    CO_BEGIN(co_ActionDead);
    setAttackRects(&kDeadRect, 1);
    setHitEnable(false);
    leaveEmWorkGroup();
    stopPosTween();
    if (mObjSeq.mSeq) mObjSeq.mSeq->mVisible = 0;
    giveDefeatReward(getCenterPos());
    Eff::createEffWork00(ZkBurst::makeExplosion(0, getCenterPos()));
    ZkSound::play(*this, ZkBurst::kBurstSound);
    spawnBreakPieces();
    end();
    CO_END;
}
