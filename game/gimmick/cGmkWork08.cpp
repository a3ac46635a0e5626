#include "game/gimmick/cGmkWork08.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/enemy/zako/cZkWork02.h"
#include "game/gimmick/cGmkWork08BrokenPiece.h"
#include "game/hit/HitFlagSets.h"
#include "game/hit/HitParams.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"

#include <cmath>

namespace {

constexpr const char* kIceParamNames[cGmkWork08::kParamCount] = {
    "攻撃力：本体（落下時）",
    "攻撃力：本体（倒壊時）",
    "落下予兆時間",
    "落下予兆揺れ幅",
    "落下加速度",
    "落下最大速度",
    "倒壊加速度",
    "倒壊最大速度",
    "倒壊時画面振動量",
    "破片分裂時画面振動量",
};

constexpr float kIcePi = 3.14159265f;
constexpr float kIceDegrees = kIcePi / 180.0f;
constexpr float kIceNoExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr const char* kIceShardNodes[6] = {"Debri_01", "Debri_02", "Debri_03",
                                           "Debri_04", "Debri_05", "Debri_06"};

// Motions by index; the fall and the topple play the same names.
enum IceMotion : int32_t {
    kIceVerticalWait,
    kIceUpWait,
    kIceUpWaitHi,
    kIceLowWait,
    kIceLeftWait,
    kIceRightWait,
    kIceUpFall,
    kIceUpFallHi,
    kIceCollapse,
    kIceCollapseHi,
    kIceLowDown,
    kIceFrozenEnemy,
    kIceMotionCount
};

uint32_t iceMotion(int32_t index) {
    static const uint32_t hashes[kIceMotionCount] = {
        calcNameHash("Vertical_Wait"), calcNameHash("Up_Wait"),    calcNameHash("Up_Wait_Hi"),
        calcNameHash("Low_Wait"),      calcNameHash("Left_Wait"),  calcNameHash("Right_Wait"),
        calcNameHash("Up_Fall"),       calcNameHash("Up_Fall_Hi"), calcNameHash("Up_Fall"),
        calcNameHash("Up_Fall_Hi"),    calcNameHash("Low_Down"),   calcNameHash("氷ブロック中"),
    };
    return hashes[index];
}

uint32_t iceCrackNode() {
    static const uint32_t hash = calcNameHash("Crack");
    return hash;
}

// The vector turned by the angle, its length kept.
math::Vector3 iceTurned(float x, float y, float angle) {
    const float length = std::sqrt(x * x + y * y);
    const float direction = std::atan2(y, x) + angle;
    return {length * std::cos(direction), length * std::sin(direction), 0.0f};
}

math::Vector3 iceSum(const math::Vector3& a, const math::Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

cAdjWork::AdjustInitializeParams iceBodyRecord(bool lying) {
    cAdjWork::AdjustInitializeParams body;
    body.box = lying ? cAdjWork::AdjustInitializeParams::Box{0, -32, 112, 64}
                     : cAdjWork::AdjustInitializeParams::Box{0, 55, 64, 110};
    body.terrainOn = 1;
    body.objectsOn = 1;
    body.conveyorOn = 1;
    body.conveyorScale = 1.0f;
    body.sinkSpeedScale = 1.0f;
    body.initialSnap = 1;
    return body;
}

} // namespace

GMK_DEFINE_DTI(cGmkWork08, cGmkWork)

cGmkWork08::cGmkWork08(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mWorkType = kWorkType;
    mCollapseDir = 0.0f;
    mFlags = 0;

    const uint32_t picture = getResourceHash(isBBlock());
    static const uint32_t enemyPicture = calcNameHash(kEnemyResource);
    for (int32_t k = 0; k < kPictureCount; ++k) {
        mPictures[k].mSeq = createObjSeq(k == kEnemyPicture ? enemyPicture : picture, nullptr, 0);
        if (mPictures[k].mSeq) mPictures[k].mSeq->setDrawPriority(kDrawPriority);
    }

    switch (variant()) {
    case kVertical:
    case kVerticalB:
        playMotion(kMainPicture, iceMotion(kIceVerticalWait));
        break;
    case kUp:
    case kUpEnemy:
        playMotion(kMainPicture, iceMotion(kIceUpWait));
        playMotion(kSecondPicture, iceMotion(kIceUpWaitHi));
        mFlags |= kFlagUp;
        break;
    case kLow:
        playMotion(kMainPicture, iceMotion(kIceLowWait));
        mFlags |= kFlagLow;
        break;
    case kLeft:
    case kLeftB:
        playMotion(kMainPicture, iceMotion(kIceLeftWait));
        break;
    case kRight:
    case kRightB:
        playMotion(kMainPicture, iceMotion(kIceRightWait));
        break;
    default:
        break;
    }
    if (variant() == kUpEnemy) {
        playMotion(kEnemyPicture, iceMotion(kIceFrozenEnemy));
        if (QorObjSeq* enemy = mPictures[kEnemyPicture].mSeq) {
            // A mirrored enemy 22 units up, tinted blue.
            enemy->mLocalMatrix.setScaling(-1.0f, 1.0f, 1.0f);
            enemy->mLocalMatrix.setPosition({0.0f, 22.0f, 0.0f});
            enemy->mAddColor = {0.0f, 0.25f, 0.5f, 0.0f};
        }
    }
    showCrack(false);
    startCoroutine(&cGmkWork08::co_OnCreate, new QorCoArgsco_OnCreate(), kGroupWatch);
}

cGmkWork08::~cGmkWork08() = default;

float cGmkWork08::getParam(int32_t index) {
    static const uint32_t title = calcNameHash(kParamTitle);
    return getParamFloat(title, calcNameHash(kIceParamNames[index]));
}

uint32_t cGmkWork08::getResourceHash(bool bBlock) {
    static const uint32_t a = calcNameHash(kResourceA);
    static const uint32_t b = calcNameHash(kResourceB);
    return bBlock ? b : a;
}

bool cGmkWork08::isLying() const {
    const int32_t v = mCreateArg0;
    return v == kLeft || v == kRight || v == kLeftB || v == kRightB;
}

bool cGmkWork08::isBBlock() const {
    const int32_t v = mCreateArg0;
    return v == kVerticalB || v == kLeftB || v == kRightB;
}

float cGmkWork08::getAngle() const {
    return mTween.getChannel(QorTween::kRotationZ);
}

math::Vector3 cGmkWork08::getCenterPos() {
    return iceSum(getPos(), getCentreOffset());
}

const char* cGmkWork08::getParamName() {
    return "GM08";
}

void cGmkWork08::setDamageColor() {
    if (isBBlock()) return;
    const int32_t reaction = getReactionKind();
    if (reaction == 0 || reaction == 1) return;
    cGmkWork::setDamageColor();
}

bool cGmkWork08::judgeAttack(cHitJudgeBlock& block) {
    if (!cGmkWork::judgeAttack(block)) return false;
    const int32_t judgeKind = block.mAttack.mJudgeKind;
    // A body attack passes over a defender without any vital gauge.
    if (judgeKind == 2) {
        const cHitParams* defender = block.mDefense.getParams();
        const cHitStateVital* vital = defender ? defender->mHitState.mVital.get() : nullptr;
        if (!vital || vital->mGaugeCount == 0) return false;
    }
    if (judgeKind == 1 && !(block.mDefense.mBase.mDefenseFlags2 & getHitFlags_2_3_4().getWord(0)))
        return false;
    return true;
}

bool cGmkWork08::judgeDefense(cHitJudgeBlock& block) {
    if (QorDTI::castTo<cGmkWork08>(static_cast<QorObjectBase*>(getOwnerHitWork(block.mAttack)))) return false;
    const int32_t kind = block.mAttack.mBase.mAttackKind;
    if (kind == 1 || kind == 7 || kind == 15 || kind == 16) return false;
    if ((variant() == kLeftB || variant() == kRightB) && kind >= 10 && kind <= 13)
        return block.mDefense.mJudgeKind == 2;
    return true;
}

void cGmkWork08::onDefenseResultDamage(cHitResult::Params& entry) {
    const int32_t kind = entry.mBlock.mAttack.mBase.mAttackKind;
    if (isBBlock()) {
        if (kind == 13) {
            mFlags |= kFlagDissolveRequested;
            hitOff();
        } else {
            createGuardEffect(entry);
            recoverVitalFull();
        }
        return;
    }
    const int32_t reaction = getReactionKind();
    if (reaction == 0) {
        if (kind >= 10 && kind <= 13) {
            mFlags |= kFlagDissolveRequested;
        } else {
            mFlags |= kFlagBreakRequested;
            leaveSolid();
            if (kind == 0 || kind == 6) shakeCameraBy(4.0f);
        }
        hitOff();
        return;
    }
    if (reaction == 1) {
        mFlags |= kFlagDissolveRequested;
        hitOff();
        return;
    }
    if (reaction == 4 && isUpper()) {
        mFlags |= kFlagToppleRequested;
        mCollapseDir = float(getReactionSide());
    }
    const math::Vector3 contact = cHitJudgeBlock::calcContactPoint(entry.mBlock);
    float side = 0.0f;
    if (kind == 2 || kind == 3 || kind == 4) {
        const cHitWork* attacker = getOwnerHitWork(entry.mBlock.mAttack);
        side = attacker && attacker->mFlips[0] != 1 ? -1.0f : 1.0f;
    } else {
        side = getPos().x > contact.x ? -1.0f : 1.0f;
    }
    scatterDebris(contact, side, 0);
}

bool cGmkWork08::isHitAlive() {
    return false;
}

QorTSharedPointer<cSetLayerControlData> cGmkWork08::createSetLayerControlData() {
    return QorTSharedPointer<cSetLayerControlData>(new cSetLayerControlData());
}

void cGmkWork08::startCollapse(float direction) {
    mCollapseDir = direction;
    CHANGE_ACTION(co_ActionCollapse);
}

void cGmkWork08::startFallIfWaiting() {
    if (mActionHash == calcNameHash("co_ActionWait")) CHANGE_ACTION(co_ActionFall);
}

math::Vector3 cGmkWork08::getCentreOffset() const {
    return isLying() ? math::Vector3{0.0f, -32.0f, 0.0f} : math::Vector3{0.0f, 56.0f, 0.0f};
}

math::Vector3 cGmkWork08::getRotatedCentreOffset() const {
    const math::Vector3 offset = getCentreOffset();
    return iceTurned(offset.x, offset.y, getAngle());
}

int32_t cGmkWork08::getPieceKind() const {
    if (mFlags & kFlagDissolveRequested) return 2;
    return (mFlags & kFlagLanded) ? 1 : 0;
}

bool cGmkWork08::isInViewWindow() {
    const math::Vector3 centre = getCenterPos();
    const math::Vector3 camera = getCameraPos();
    const bool lying = isLying();
    return std::fabs(centre.x - camera.x) < 240.0f + (lying ? 67.2f : 38.4f) &&
           std::fabs(centre.y - camera.y) < 135.0f + (lying ? 38.4f : 66.0f);
}

cGmkWork08* cGmkWork08::findPartner(bool lower) {
    cWorkGroup& group = getGmkWorkGroup();
    const float x = getPos().x;
    for (group.begin(); QorWorkBase* member = group.current(); group.next()) {
        cGmkWork08* block = QorDTI::castTo<cGmkWork08>(static_cast<QorObjectBase*>(member));
        // A block not yet set up (its action not started) is passed over:
        // its set-up would put it back to waiting.
        if (!block || block == this || block->mActionHash == 0) continue;
        const int32_t v = block->variant();
        const bool wanted = lower ? v == kLow : (v == kUp || v == kUpEnemy);
        if (wanted && std::fabs(block->getPos().x - x) < 32.0f) return block;
    }
    return nullptr;
}

void cGmkWork08::setHitRects(int32_t set) {
    static const HitRect kNoAttack[1] = {{0, 0, 0, 0, 0}};
    static const HitRect kFallAttack[2] = {{0, 0, 60, 16, 0}, {0, -16, 60, 16, 1}};
    static const HitRect kToppleRight[1] = {{16, 56, 32, 104, 2}};
    static const HitRect kToppleLeft[1] = {{-16, 56, 32, 104, 2}};
    static const HitRect kUpright[1] = {{0, 55, 64, 108, 0}};
    static const HitRect kUprightB[1] = {{0, 55, 64, 108, 1}};
    static const HitRect kLying[2] = {{0, -32, 112, 58, 0}, {0, -32, 64, 16, 2}};
    static const HitRect kLyingB[2] = {{0, -32, 112, 58, 1}, {0, -32, 64, 16, 2}};
    struct Set {
        const HitRect* attack;
        uint32_t attackCount;
        const HitRect* defense;
        uint32_t defenseCount;
    };
    static const Set kSets[7] = {
        {kNoAttack, 1, kUpright, 1},   {kNoAttack, 1, kUprightB, 1},  {kNoAttack, 1, kLying, 2},
        {kNoAttack, 1, kLyingB, 2},    {kFallAttack, 2, kUpright, 1}, {kToppleRight, 1, kUpright, 1},
        {kToppleLeft, 1, kUpright, 1},
    };
    if (set < 0 || set >= 7 || !mHitParams) return;
    setAttackRects(kSets[set].attack, kSets[set].attackCount);
    setDefenseRects(kSets[set].defense, kSets[set].defenseCount);
}

void cGmkWork08::initHit() {
    using Row = cWorkHitReaction::ReactionParams;
    struct Records {
        Hit::AttackParams attacks[3];
        Hit::DefenseParams defenses[3];
        Row reactions[5];
    };
    // Built once: the powers are those the table had for the first block.
    static const Records records = {
        {Hit::AttackParams::initPreset0_24(cHitPow(getParam(kFallPower)), 0, 0),
         Hit::AttackParams::initPreset0_24(cHitPow(getParam(kFallPower)), 0, 0),
         Hit::AttackParams::initPreset0_24(cHitPow(getParam(kTopplePower)), 0, 0)},
        {Hit::DefenseParams::initType5((1u << 2) | (1u << 7) | (1u << 8), 0),
         Hit::DefenseParams::initType5(1u << 2, 0), Hit::DefenseParams::initType5(1u << 2, 0)},
        {
            Row::initStateCheck(0, 0),
            {1, 1, 0, &cWorkHitReaction::condKind, Hit::AttackKindFlags(Hit::AttackKind::eId(13)), 0},
            {2, 1, 0, &cWorkHitReaction::condKind, Hit::AttackKindFlags(Hit::AttackKind::eId(12)), 0},
            {3, 1, 0, &cWorkHitReaction::condKind, Hit::AttackKindFlags(Hit::AttackKind::eId(11)), 0},
            {4, 1, 0, &cWorkHitReaction::condKind, getAttackKindFlags_0_6(), 0},
        },
    };
    HitInitializeParams params(this, kHitKindGimmick, records.attacks, 3, records.defenses, 3,
                               records.reactions, 5);
    params.mContactDamageKind = 255;
    hitInitialize(params);
}

void cGmkWork08::breakCells(const OzrcCollEx::Rect& rect) {
    ::breakMapCellsInRect(rect, uint8_t(1));
}

void cGmkWork08::spawnPiece(const math::Vector3& point, int32_t kind, int32_t index, uint32_t resource,
                            float angle) {
    cGmkWork08BrokenPiece::spawnPiece(point, kind, index, resource, angle, false, false, {0.0f, 0.0f, 0.0f});
}

void cGmkWork08::showCrack(bool shown) {
    if (QorObjSeq* main = mPictures[kMainPicture].mSeq)
        if (QorObjSeq::QorNode* crack = main->findNode(iceCrackNode())) crack->mVisible = shown ? 1 : 0;
}

void cGmkWork08::setPictureTranslationX(float x) {
    // Only x moves: the frozen enemy keeps its place 22 units up.
    for (cObjSeq& picture : mPictures) {
        if (!picture.mSeq) continue;
        const math::Vector3 at = picture.mSeq->mLocalMatrix.getPosition();
        picture.mSeq->mLocalMatrix.setPosition({x, at.y, at.z});
    }
}

void cGmkWork08::setAddColor(float level) {
    for (cObjSeq& picture : mPictures)
        if (picture.mSeq) picture.mSeq->mAddColor = {level, level, level, 0.0f};
}

void cGmkWork08::leaveSolid() {
    setObjAdjustEnabled(0);
}

void cGmkWork08::hitOff() {
    setAttackEnable(false);
    setDefenseEnable(false);
}

void cGmkWork08::freeEnemy() {
    auto* enemy = new cZkWork02(mCreateArg1, 0, 0, 0, mNodeType);
    QorTSharedPointer<cZkWork02> held(enemy);
    const float up = kIcePi / 2.0f + getAngle();
    const math::Vector3 position = getPos();
    enemy->placeAt({position.x + 22.0f * std::cos(up), position.y + 22.0f * std::sin(up), position.z});
    QorWorkBase::setLayer(enemy, 6);
}

void cGmkWork08::shakeCameraBy(float value) {
    shakeCamera(value, 0, 0, kIceNoExtents);
}

void cGmkWork08::playPosSound(uint64_t cue) {
    PlayerHandle released;
    playSePos(released, cue, 0.0f, kOrderAction, true);
}

void cGmkWork08::playMotion(int32_t picture, uint32_t motion) {
    if (QorObjSeq* seq = mPictures[picture].mSeq) seq->playSequence(motion, mPictures[picture].mName);
}

CO_FUNC(cGmkWork08, co_OnCreate) {
    CO_BEGIN(co_OnCreate);
    {
        const bool lying = isLying();
        adjustInitialize(iceBodyRecord(lying));
        objAdjustInitialize(lying ? ObjAdjustInitializeParams(0.0f, -32.0f, 112.0f, 64.0f, 6, 0x80000)
                                  : ObjAdjustInitializeParams(0.0f, 55.0f, 64.0f, 110.0f, 6, 0x80000));
        initHit();
        if (mHitParams) {
            setAttackEnable(false);
            // The block's attacks reach every hit group, other blocks too (they refuse them).
            mHitParams->mAttackGroup = 2;
        }
        const int32_t v = variant();
        setHitRects(v == kVerticalB                 ? 1
                    : (v == kLeftB || v == kRightB) ? 3
                    : (v == kLeft || v == kRight)   ? 2
                                                    : 0);
    }
    startCoroutine(&cGmkWork08::co_Main, new QorCoArgsco_Main(), kGroupWatch);
    CHANGE_ACTION(co_ActionWait);
    CO_END;
}

CO_FUNC(cGmkWork08, co_Main) {
    CO_BEGIN(co_Main);
    if (!isBBlock() && (!mHitParams || getVitalRatio() <= 0.5f)) {
        mFlags |= kFlagCracked;
        showCrack(true);
    }
    for (;;) {
        if (mFlags & (kFlagBreakRequested | kFlagLanded)) {
            CHANGE_ACTION(co_ActionBreak);
            CO_RETURN();
        }
        if (mFlags & kFlagDissolveRequested) {
            CHANGE_ACTION(co_ActionDissolve);
            CO_RETURN();
        }
        if (!isBBlock() && !(mFlags & kFlagCracked) && (!mHitParams || getVitalRatio() <= 0.5f)) {
            mFlags |= kFlagCracked;
            showCrack(true);
            scatterDebris(getCenterPos(), 1.0f, 1);
            playPosSound(kCrackSound);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork08, co_ActionWait) {
    CO_BEGIN(co_ActionWait);
    for (;;) {
        if (isUpper() && (mFlags & kFlagToppleRequested)) {
            if (cGmkWork08* lower = findPartner(true)) {
                lower->startCollapse(mCollapseDir);
                CHANGE_ACTION(co_ActionCollapse);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork08, co_ActionFall) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
        float accumulator = 0.0f;
        float amplitude = 0.0f;
        float startAmplitude = 0.0f;
        float sign = 1.0f;
    };
    CO_BEGIN(co_ActionFall);
    coLocal.remaining = getParam(kWarningFrames);
    coLocal.amplitude = coLocal.startAmplitude = getParam(kWarningAmplitude);
    playPosSound(kFallWarningSound);
    while (coLocal.remaining > 0.0f) {
        {
            const float dt = getTimeScale();
            if (coLocal.accumulator > 1.0f) {
                coLocal.accumulator = 0.0f;
                coLocal.sign = -coLocal.sign;
            }
            setPictureTranslationX(coLocal.sign * coLocal.amplitude);
            coLocal.remaining -= dt;
            coLocal.accumulator += dt;
            if (coLocal.startAmplitude > 1.0f)
                coLocal.amplitude -= (coLocal.startAmplitude - 1.0f) / getParam(kWarningFrames) * dt;
        }
        CO_SLEEP(0);
    }
    setPictureTranslationX(0.0f);
    setHitRects(4);
    setAttackEnable(true);
    setExtraAttackFlags2(getHitFlags_2_3_4().getWord(0), true);
    playMotion(kMainPicture, iceMotion(kIceUpFall));
    playMotion(kSecondPicture, iceMotion(kIceUpFallHi));
    // A new motion shows every node again: the crack only on a cracked block.
    showCrack((mFlags & kFlagCracked) != 0);
    startTween(QorTween::kPositionY, 0.0f, -getParam(kFallAcceleration), -getParam(kFallTopSpeed));
    for (;;) {
        if (isTouching()) {
            spawnLandingSmoke(false);
            const math::Vector3 position = getPos();
            breakCells({position.x, position.y, 96.0f, 16.0f});
            shakeCameraBy(getParam(kLandingShake));
            break;
        }
        if (hasDamagedDefender() || wasGuarded()) break;
        CO_SLEEP(0);
    }
    stopTween(QorTween::kPositionY);
    mFlags |= kFlagBreakRequested;
    hitOff();
    leaveSolid();
    CO_END;
}

void cGmkWork08::landAfterTopple() {
    spawnLandingSmoke(true);
    mFlags |= kFlagLanded;
    const math::Vector3 centre = iceSum(getPos(), getRotatedCentreOffset());
    breakCells({centre.x, centre.y - 32.0f, 144.0f, 16.0f});
    shakeCameraBy(getParam(kLandingShake));
}

CO_FUNC(cGmkWork08, co_ActionCollapse) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 pivot;
    };
    CO_BEGIN(co_ActionCollapse);
    if (isUpper()) {
        playMotion(kMainPicture, iceMotion(kIceCollapse));
        playMotion(kSecondPicture, iceMotion(kIceCollapseHi));
        playPosSound(kToppleSound);
    } else {
        playMotion(kMainPicture, iceMotion(kIceLowDown));
    }
    // A new motion shows every node again: the crack only on a cracked block.
    showCrack((mFlags & kFlagCracked) != 0);
    setTerrainCheck(0);
    setObjectCheck(0);
    leaveSolid();
    setHitRects(mCollapseDir >= 0.0f ? 5 : 6);
    setAttackEnable(true);
    {
        float acceleration = getParam(kToppleAcceleration) * kIceDegrees * mCollapseDir;
        const float top = getParam(kToppleTopSpeed) * kIceDegrees * mCollapseDir;
        if (isUpper()) acceleration *= randRangeFloat(1.05f, 1.15f);
        startTween(QorTween::kRotationZ, 0.0f, -acceleration, -top);
        const math::Vector3 position = getPos();
        coLocal.pivot = {position.x + 32.0f * mCollapseDir, position.y - (isUpper() ? 112.0f : 0.0f),
                         position.z};
    }
    for (;;) {
        {
            const float theta = getAngle();
            const float d = 32.0f * mCollapseDir;
            float x = coLocal.pivot.x + d * std::cos(kIcePi + theta);
            float y = coLocal.pivot.y + d * std::sin(kIcePi + theta);
            if (isUpper()) {
                x += 112.0f * std::cos(kIcePi / 2.0f + theta);
                y += 112.0f * std::sin(kIcePi / 2.0f + theta);
            }
            mTween.setChannel(QorTween::kPositionX, std::floor(x));
            mTween.setChannel(QorTween::kPositionY, std::floor(y));
            mTween.setChannel(QorTween::kPositionZ, coLocal.pivot.z);
            mTween.commitPosition();
            bool landed = false;
            if (std::fabs(theta) >= 45.0f * kIceDegrees) {
                const math::Vector3 position = getPos();
                const float bx = position.x - 1.25f * d * std::cos(kIcePi + theta);
                const float by = position.y - 1.25f * d * std::sin(kIcePi + theta);
                const float ux = std::cos(kIcePi / 2.0f + theta);
                const float uy = std::sin(kIcePi / 2.0f + theta);
                landed =
                    OzrcCollEx::testCellCodeFree(QorVector3(bx + 56.0f * ux, by + 56.0f * uy, 0.0f), 0) ||
                    OzrcCollEx::testCellCodeFree(QorVector3(bx + 112.0f * ux, by + 112.0f * uy, 0.0f), 0);
            }
            if (landed) {
                landAfterTopple();
                break;
            }
            if (hasDamagedDefender() || wasGuarded()) {
                mFlags |= kFlagBreakRequested;
                break;
            }
        }
        CO_SLEEP(0);
    }
    hitOff();
    leaveSolid();
    CO_END;
}

CO_FUNC(cGmkWork08, co_ActionBreak) {
    CO_BEGIN(co_ActionBreak);
    stopPosTween();
    stopTween(QorTween::kRotationZ);
    setAddColor(1.0f);
    CO_CALL(waitProc, {2.0f});
    setAddColor(0.0f);
    CO_CALL(waitProc, {2.0f});
    for (cObjSeq& picture : mPictures)
        if (picture.mSeq) picture.mSeq->mVisible = 0;
    if (QorObjSeq* main = mPictures[kMainPicture].mSeq) {
        const math::Vector3 position = getPos();
        const float angle = getAngle();
        for (int32_t i = 0; i < 6; ++i) {
            QorObjSeq::QorNode* node = main->findNode(calcNameHash(kIceShardNodes[i]));
            if (!node) continue;
            const math::Vector3 local = node->mLocalMatrix.getPosition();
            spawnPiece(iceSum(position, iceTurned(local.x, local.y, angle)), getPieceKind(), i,
                       getResourceHash(isBBlock()), angle);
        }
    }
    if (mFlags & kFlagToppleRequested) {
        scatterDebris(getCenterPos(), 1.0f, 3);
    } else {
        scatterDebris(getCenterPos(), 1.0f, 2);
        if (isLower())
            if (cGmkWork08* upper = findPartner(false)) upper->startFallIfWaiting();
    }
    if (variant() == kUpEnemy) freeEnemy();
    playPosSound(kShatterSound);
    mEnd = 1;
    CO_END;
}

CO_FUNC(cGmkWork08, co_ActionDissolve) {
    struct QorCoLocalImpl : QorCoLocal {
        float alpha = 1.0f;
        float tintTime = 3.0f;
        float endTime = 20.0f;
        float sparkleTimer = 0.0f;
        uint32_t sparkleCount = 0;
        bool leaveSolid = true;
        bool freeEnemy = false;
        bool tintCleared = false;
        bool partnerDropped = false;
    };
    CO_BEGIN(co_ActionDissolve);
    coLocal.freeEnemy = variant() == kUpEnemy;
    stopPosTween();
    stopTween(QorTween::kRotationZ);
    setAddColor(1.0f);
    coLocal.sparkleCount = uint32_t(randRangeS32(1, 3));
    for (;;) {
        {
            const float dt = getTimeScale();
            coLocal.sparkleTimer -= dt;
            if (coLocal.sparkleTimer < 0.0f) {
                coLocal.sparkleTimer = randRangeFloat(2.0f, 3.0f);
                coLocal.sparkleCount = uint32_t(randRangeS32(1, 3));
                if (isInViewWindow()) {
                    const math::Vector3 centre = iceSum(getPos(), getRotatedCentreOffset());
                    const bool lying = isLying();
                    for (uint32_t k = 0; k < coLocal.sparkleCount; ++k) {
                        const float ox =
                            lying ? randRangeFloat(-56.0f, 56.0f) : randRangeFloat(-32.0f, 32.0f);
                        const float oy =
                            lying ? randRangeFloat(-48.0f, 24.0f) : randRangeFloat(-56.0f, 48.0f);
                        spawnMeltSparkle(iceSum(centre, iceTurned(ox, oy, getAngle())));
                    }
                }
            }
            if (coLocal.alpha <= 0.5f) {
                if (coLocal.leaveSolid) {
                    coLocal.leaveSolid = false;
                    leaveSolid();
                }
                if (coLocal.freeEnemy) {
                    coLocal.freeEnemy = false;
                    if (mPictures[kEnemyPicture].mSeq) mPictures[kEnemyPicture].mSeq->mVisible = 0;
                    freeEnemy();
                }
            }
            if (!coLocal.tintCleared) {
                if (coLocal.tintTime < 0.0f) {
                    setAddColor(0.0f);
                    playPosSound(kMeltSound);
                    coLocal.tintCleared = true;
                } else {
                    coLocal.tintTime -= dt;
                }
            }
            if (coLocal.alpha > 0.0f) {
                coLocal.alpha -= dt / 30.0f;
                for (int32_t k : {int32_t(kMainPicture), int32_t(kSecondPicture)})
                    if (mPictures[k].mSeq) mPictures[k].mSeq->mModColor.a = coLocal.alpha;
            } else {
                if (!coLocal.partnerDropped) {
                    coLocal.partnerDropped = true;
                    if (isLower())
                        if (cGmkWork08* upper = findPartner(false)) upper->startFallIfWaiting();
                }
                if (coLocal.endTime < 0.0f) {
                    mVisible = 0;
                    mEnd = 1;
                    CO_RETURN();
                }
                coLocal.endTime -= dt;
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}
