#include "game/enemy/zako/cZkWork15.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/debug/cParamTable.h"
#include "game/enemy/zako/ZkBurst.h"
#include "game/enemy/zako/ZkSetC.h"
#include "game/enemy/zako/ZkSound.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/effect/cEffWork00.h"

#include <array>
#include <cmath>

namespace {

constexpr int32_t kWinderDrawPriority = 64;
constexpr float kWinderGaugeHeight = 28.0f;
constexpr float kWinderFoldKeepsOpen = 8.0f;

const HitRect kWinderClosedAttack[] = {{0, 0, 30, 30, 0}};
const HitRect kWinderClosedDefense[] = {{0, 0, 32, 32, 0}};
const HitRect kWinderVerticalAttack[] = {{0, 0, 28, 28, 0}, {0, -4, 24, 190, 1}};
const HitRect kWinderVerticalDefense[] = {{0, 0, 34, 34, 0}, {0, 56, 16, 78, 1}, {0, -56, 16, 78, 1}};
const HitRect kWinderHorizontalAttack[] = {{0, 0, 28, 28, 0}, {0, 0, 190, 24, 1}};
const HitRect kWinderHorizontalDefense[] = {{0, 0, 34, 34, 0}, {56, 0, 78, 16, 1}, {-56, 0, 78, 16, 1}};

bool isSearchType(uint32_t type) {
    return type <= 1;
}

} // namespace

const char* const cZkWork15::kParamNames[kParamCount] = {"索敵範囲", "切替までの時間(交互タイプ)"};
const char* const cZkWork15::kMotionNames[2][kColumnCount] = {
    {"上下_展開前", "上下_展開", "上下_展開後", "上下_収納", "上下_回転"},
    {"前後_展開前", "前後_展開", "前後_展開後", "前後_収納", "前後_回転"},
};
const cZkWork15::RectSet cZkWork15::kClosedSet = {kWinderClosedAttack, 1, kWinderClosedDefense, 1};
const cZkWork15::RectSet cZkWork15::kOpenSets[2] = {
    {kWinderVerticalAttack, 2, kWinderVerticalDefense, 3},
    {kWinderHorizontalAttack, 2, kWinderHorizontalDefense, 3},
};

WORK_DEFINE_DTI_EX(cZkWork15, "cZkWork15", &cZkWork::sMyDTI, new cZkWork15(), new cZkWork15(a, b, c, d, 0))

cZkWork15::cZkWork15() : cZkWork(0, 0, 0, 0, 0) {}

cZkWork15::cZkWork15(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cZkWork(a, b, c, d, extra) {
    setWorkType(kWorkType);
    mMotionSeq.mSeq = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    mMotionSeq.mSeq->setDrawPriority(kWinderDrawPriority);
    const uint32_t type = uint32_t(a);
    mFrontBack = type == 1 || type == 3 ? 1 : 0;
    if (b == 0) setFlip(0, 1);
    if (isSearchType(type)) {
        playMotion(kClosed);
        CHANGE_ACTION(coActionSearch);
        return;
    }
    playMotion(kOpen);
    startHeldSound(kOpenSound);
    if (type >= 4) CHANGE_ACTION(coActionAlternately);
}

cZkWork15::~cZkWork15() {
    mTarget.reset();
    mHeldSe.reset();
}

void cZkWork15::getVitalGaugePos(math::Vector3& out) {
    const math::Vector3 position = getPos();
    out = {position.x, position.y + kWinderGaugeHeight, position.z};
}

const char* cZkWork15::getParamName() {
    return "ZK15";
}

bool cZkWork15::judgeDefense(cHitJudgeBlock& block) {
    const int32_t kind = block.mAttack.mBase.mAttackKind;
    const bool blade = block.mDefense.mRect && (block.mDefense.mRect->tag & 0xFFu) == 1;
    return !(blade && (kind == 1 || kind == 7));
}

bool cZkWork15::canBeHeld(uint32_t) {
    return ZkSetC::canBeHeld(*this);
}

float cZkWork15::getParam(Param slot) {
    static const uint32_t title = calcNameHash(kParamTitle);
    static const std::array<uint32_t, kParamCount> names = {calcNameHash(kParamNames[0]),
                                                            calcNameHash(kParamNames[1])};
    return getParamFloat(title, names[slot]);
}

void cZkWork15::playMotion(Column column) {
    static const auto hashes = [] {
        std::array<std::array<uint32_t, kColumnCount>, 2> built;
        for (uint32_t axis = 0; axis < 2; ++axis)
            for (uint32_t i = 0; i < kColumnCount; ++i) built[axis][i] = calcNameHash(kMotionNames[axis][i]);
        return built;
    }();
    if (mMotionSeq.mSeq) mMotionSeq.mSeq->playSequence(hashes[mFrontBack][column], mMotionSeq.mName);
}

bool cZkWork15::isMotionDone() const {
    const QorObjSeq::QorPlayer* player = mMotionSeq.mSeq ? mMotionSeq.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished;
}

bool cZkWork15::isPlayerNear(float rangeX, float rangeY) {
    cActWork* player = findPlayerOnScreen();
    mTarget = player;
    // Without a player the origin stands in.
    const math::Vector3 target = player ? player->getPos() : math::Vector3{};
    const math::Vector3 own = getPos();
    return std::fabs(own.x - target.x) < rangeX && std::fabs(own.y - target.y) < rangeY;
}

void cZkWork15::initHit() {
    static const Hit::AttackParams attacks[2] = {
        Hit::AttackParams::initPreset0_22(cHitPow(20.0f), 0, 0),
        Hit::AttackParams::initPreset0_27(cHitPow(20.0f), 0, 0),
    };
    static const Hit::DefenseParams defenses[2] = {
        Hit::DefenseParams::initType3(0, 0),
        Hit::DefenseParams::initType3(0, 0x40),
    };
    const RectSet& set = isSearchType(uint32_t(mCreateArg0)) ? kClosedSet : kOpenSets[mFrontBack];
    ZkSetC::initHit(*this, attacks, 2, defenses, 2, set.attacks, set.attackCount, set.defenses,
                    set.defenseCount);
}

void cZkWork15::useSet(const RectSet& set) {
    if (!mHitParams) return;
    setAttackRects(set.attacks, set.attackCount);
    setDefenseRects(set.defenses, set.defenseCount);
}

void cZkWork15::startHeldSound(uint64_t cue) {
    PlayerHandle started;
    playSePos(started, cue, 0.0f, kOrderAction, true);
    mHeldSe = started;
}

void cZkWork15::stopHeldSound(float fade) {
    if (mHeldSe && !(mHeldSe->getFlags() & QorSSoundEng::QorPlayer::kStopping)) mHeldSe->stop(fade, 0.0f);
}

CO_FUNC(cZkWork15, main) {
    CO_BEGIN(main);
    initHit();
    while (!ZkSetC::isDead(*this)) {
        if (!mFreezing && ZkSetC::wasFrozen(*this))
            startCoroutine(&cZkWork15::coSubFreezing, new QorCoArgscoSubFreezing(), kOrderAction);
        CO_SLEEP(0);
    }
    CHANGE_ACTION(coActionDead);
    CO_END;
}

CO_FUNC(cZkWork15, coActionSearch) {
    struct QorCoLocalImpl : QorCoLocal {
        float range = 0.0f;
    };
    CO_BEGIN(coActionSearch);
    startHeldSound(kClosedSound);
    coLocal.range = getParam(kSearchRange);
    while (!isPlayerNear(coLocal.range, coLocal.range)) CO_SLEEP(0);
    stopHeldSound(15.0f);
    CO_CALL(coActionDeploy);
    CO_END;
}

CO_FUNC(cZkWork15, coActionDeploy) {
    CO_BEGIN(coActionDeploy);
    playMotion(kOpening);
    while (!isMotionDone()) CO_SLEEP(0);
    useSet(kOpenSets[mFrontBack]);
    playMotion(kOpen);
    stopHeldSound(10.0f);
    startHeldSound(kOpenSound);
    CO_END;
}

CO_FUNC(cZkWork15, coActionAlternately) {
    struct QorCoLocalImpl : QorCoLocal {
        float switchTime = 0.0f;
    };
    CO_BEGIN(coActionAlternately);
    coLocal.switchTime = getParam(kSwitchTime);
    for (;;) {
        CO_CALL(waitProc, {coLocal.switchTime});
        stopHeldSound(22.0f);
        startHeldSound(kFoldSound);
        playMotion(kFolding);
        CO_CALL(waitProc, {kWinderFoldKeepsOpen});
        useSet(kClosedSet);
        while (!isMotionDone()) CO_SLEEP(0);
        startHeldSound(kRotateSound);
        playMotion(kRotating);
        while (!isMotionDone()) CO_SLEEP(0);
        mFrontBack ^= 1;
        CO_CALL(coActionDeploy);
    }
    CO_END;
}

CO_FUNC(cZkWork15, coSubFreezing) {
    CO_BEGIN(coSubFreezing);
    mFreezing = 1;
    if (mMotionSeq.mSeq) mMotionSeq.mSeq->pause();
    if (mHeldSe && !(mHeldSe->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mHeldSe->pause(true, 1.0f, 0.0f);
    CO_CALL(coHoldCommon, {ZkSetC::kHoldGravity, ZkSetC::kHoldMaxFall});
    if (mHeldSe && !(mHeldSe->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mHeldSe->pause(false, 1.0f, 0.0f);
    CO_CLEANUP;
    mFreezing = 0;
    releaseHolds();
    if (mMotionSeq.mSeq) mMotionSeq.mSeq->resume();
    CO_END;
}

CO_FUNC(cZkWork15, coActionDead) {
    CO_BEGIN(coActionDead);
    stopHeldSound(15.0f);
    stopPosTween();
    {
        static const auto kinds = [] {
            constexpr const char* kNames[kPieceCount] = {"破片01", "破片02", "破片03",
                                                         "破片04", "破片05", "破片06"};
            std::array<cEffWork02::PieceKind, kPieceCount> built;
            for (uint32_t i = 0; i < kPieceCount; ++i) {
                const bool first = i == 0;
                built[i] = ZkSetC::makePieceKind(calcNameHash(kNames[i]), first ? 8.0f : 4.0f, first ? 8 : 4,
                                                 1, 0, 32.0f);
            }
            return built;
        }();
        const math::Vector3 position = getPos();
        ZkSetC::spawnDebris(*this, kResource, kinds.data(), kPieceCount, position, getCenterPos());
        Eff::createPresetEffWork00(0, position);
        ZkSound::play(*this, ZkBurst::kBurstSound);
        setHitEnable(false);
        mVisible = 0;
        giveDefeatReward(getCenterPos());
    }
    CO_CLEANUP;
    end();
    CO_END;
}
