#include "game/gimmick/cGmkWork04.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/frame/cTaskCamera.h"
#include "game/hit/HitParams.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cHitParams.h"
#include "game/work/cTweenedObjSeq.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cEffWork04.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr float kRecoilSmokeStep = 0.05f;
constexpr float kRecoilPuffFrames = 5.0f;

uint32_t recoilResource() {
    static const uint32_t hash = calcNameHash(cGmkWork04::kResourceName);
    return hash;
}

// The landing smoke: two side clusters thrown outward, a row of seven upward.
void recoilLandingSmoke(const math::Vector3& position, uint8_t material) {
    cEffWork04::SmokeParams base;
    base.colorPreset = material;
    base.count = 5;
    base.randomRange = 12;
    base.fadeShare = 0.6f;
    base.holdBase = 24.0f;
    base.holdSpread = 8.0f;
    base.fadeBase = 16.0f;
    base.fadeSpread = 4.0f;
    base.scaleXSpread = base.scaleYSpread = 0.25f;
    base.scaleXStart = base.scaleYStart = 0.25f;
    base.scaleXEnd = base.scaleYEnd = 1.0f;
    base.scaleXCurve = base.scaleYCurve = 2;
    base.scaleTimeFactor = 0.6f;
    base.modColor[3] = 0.15f;

    cEffWork04::SmokeParams side = base;
    side.distanceBase = 12.0f;
    side.distanceSpread = 10.0f;
    side.angleSpread = 0.10472f;
    side.speedBase = 12.0f;
    side.speedSpread = 6.0f;
    side.curveX = 0;
    side.curveY = 1;
    side.scaleXBase = side.scaleYBase = 0.8f;
    const math::Vector3 outward = math::normalize(math::Vector3{1.0f, 0.3f, 0.0f});
    for (const float sign : {1.0f, -1.0f}) {
        side.position = {position.x + 46.0f * sign, position.y, position.z};
        side.direction = {outward.x * sign, outward.y, outward.z};
        cEffWork04::spawnCluster(side);
    }

    cEffWork04::SmokeParams row = base;
    row.distanceBase = 0.0f;
    row.distanceSpread = 2.0f;
    row.angleSpread = 0.0f;
    row.speedBase = 8.0f;
    row.speedSpread = 6.0f;
    row.curveX = 1;
    row.curveY = 1;
    row.scaleXBase = row.scaleYBase = 0.7f;
    row.direction = {0.0f, 1.0f, 0.0f};
    for (int k = 0; k < 7; ++k) {
        row.position = {position.x - 60.0f + 20.0f * float(k), position.y, position.z};
        cEffWork04::spawnCluster(row);
    }
}

// The lower picture's "Mask_02" draws its "Root" into the stencil only.
void recoilMaskUnder(QorObjSeq* seq) {
    QorObjSeq::QorNode* holder = seq ? seq->findNode(calcNameHash("Mask_02")) : nullptr;
    QorObjSeq* sub = holder ? holder->mSubSequence.get() : nullptr;
    QorObjSeq::QorNode* root = sub ? sub->findNode(calcNameHash("Root")) : nullptr;
    QorSOSprite* sprite = root ? root->mSprite.get() : nullptr;
    if (!sprite) return;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = 0;
    sprite->mStencilRef = 17;
    sprite->mStencilMask = 255;
    sprite->mStencilFailOp = 2;
    sprite->mStencilDepthFailOp = 0;
    sprite->mStencilPassOp = 0;
}

} // namespace

GMK_DEFINE_DTI(cGmkWork04, cGmkWork)

cGmkWork04::cGmkWork04(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mWorkType = kWorkType;
    mFlags = 0;

    AdjustInitializeParams body;
    body.gravityMode = 0;
    body.box = {0, 48, 96, 96};
    body.mask = 0;
    body.terrainOn = 1;
    body.objectsOn = 1;
    body.conveyorOn = 1;
    body.conveyorScale = 1.0f;
    body.sinkSpeedScale = 1.0f;
    body.initialSnap = 1;
    adjustInitialize(body);

    static const Hit::DefenseParams kDefense = Hit::DefenseParams::initType5(0, 0x40);
    hitInitialize(HitInitializeParams(this, kHitKindGimmick, nullptr, 0, &kDefense, 1, nullptr, 0));

    static constexpr const char* kMotions[2] = {"Under", "Top"};
    static constexpr int32_t kPriorities[2] = {40, 8};
    for (int i = 0; i < 2; ++i) {
        QorObjSeq* seq = createTweenedObjSeq(recoilResource(), true, nullptr);
        mPictures[i].mSeq = seq;
        if (!seq) continue;
        seq->setDrawPriority(kPriorities[i]);
        seq->playSequence(calcNameHash(kMotions[i]), mPictures[i].mName, 0, 0.0f);
    }
    recoilMaskUnder(mPictures[0].mSeq);

    if (mHitParams) {
        static const HitRect kDefenseRect{0, 48, 96, 88, 0};
        setDefenseRects(&kDefenseRect, 1);
    }
    objAdjustInitialize(ObjAdjustInitializeParams(0.0f, 48.0f, 96.0f, 96.0f, 3, 0));
    CHANGE_ACTION(coActStay);
}

cGmkWork04::~cGmkWork04() {
    if (cSetLayerControlData* record = getLayerControlData()) writePosition(*record);
}

float cGmkWork04::readParam(const char* name) {
    static const uint32_t title = calcNameHash(kParamTitle);
    return getParamFloat(title, calcNameHash(name));
}

void cGmkWork04::writePosition(cSetLayerControlData& record) {
    const math::Vector3 position = getPos();
    record.mSlots[0] = std::bit_cast<uint32_t>(position.x);
    record.mSlots[1] = std::bit_cast<uint32_t>(position.y);
}

bool cGmkWork04::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    if (cSetLayerControlData* record = getLayerControlData()) {
        const float x = std::bit_cast<float>(record->mSlots[0]);
        const float y = std::bit_cast<float>(record->mSlots[1]);
        mTween.setChannel(QorTween::kPositionX, x);
        mTween.setChannel(QorTween::kPositionY, y);
        mTween.setChannel(QorTween::kPositionZ, 0.0f);
        mTween.commitPosition();
        mLocalMatrix.setTranslation(x, y, 0.0f);
    }
    if (::getCurrentScene()) startCoroutine(&cGmkWork04::coActFall, new QorCoArgscoActFall(), kOrderAdjust);
    for (;;) CO_SLEEP(0);
    CO_END;
}

math::Vector3 cGmkWork04::getCenterPos() {
    math::Vector3 centre = getPos();
    centre.y += 48.0f;
    return centre;
}

void cGmkWork04::setDamageColor() {}

bool cGmkWork04::judgeDefense(cHitJudgeBlock& block) {
    const int32_t kind = block.getAttack().mBase.mAttackKind;
    return kind != 1 && kind != 7;
}

bool cGmkWork04::acceptDefenseKind6(cHitJudgeBlock& block) {
    return block.getAttack().mBase.mAttackKind != 15;
}

bool cGmkWork04::isHitAlive() {
    return false;
}

QorTSharedPointer<cSetLayerControlData> cGmkWork04::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
    record->mFlag = 0;
    writePosition(*record);
    return record;
}

void cGmkWork04::playLandingVibration() {
    if (!mVibration) return;
    QorTSharedPointer<OzrcTaskVibration::QorPlayer> released;
    OzrcTaskVibration::play(mVibration.get(), released, {0.5f, 0.0f, 20.0f, 3, 260, 1, 0, -1});
}

void cGmkWork04::breakCellAt(const math::Vector3& point) {
    breakMapCellAt(point, 0);
}

void cGmkWork04::land() {
    stopTween(QorTween::kPositionY);
    const math::Vector3 position = getPos();
    recoilLandingSmoke(position, getContactMaterial(1));
    {
        PlayerHandle released;
        playSePos(released, kLandSound, 0.0f, kOrderAction, true);
    }
    const math::Vector3 centre = getCenterPos();
    const cTaskCamera* camera = getCamera();
    const math::Vector3 view = camera ? camera->mPos : position;
    if (std::fabs(centre.x - view.x) < kNearX && std::fabs(centre.y - view.y) < kNearY) {
        static const float kNoExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        shakeCamera(6.0f, 0, 0, kNoExtents);
        playLandingVibration();
    }
    for (int k = 0; k < 8; ++k) breakCellAt({position.x - 56.0f + 16.0f * float(k), position.y - 8.0f, position.z});
}

CO_FUNC(cGmkWork04, coActStay) {
    CO_BEGIN(coActStay);
    mPlayer = getPlWorkGroup().findNearestPlWorkX(getPos(), std::numeric_limits<float>::max());
    for (;;) {
        {
            const Hit::AttackKindFlags pushes(Hit::AttackKind::eId(0), Hit::AttackKind::eId(6));
            if (hasGuardedAttackKinds(pushes) && isTouching()) {
                CHANGE_ACTION(coActMove);
                CO_RETURN();
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork04, coActMove) {
    struct QorCoLocalImpl : QorCoLocal {
        float direction = 0.0f;
        float target = 0.0f;
    };
    CO_BEGIN(coActMove);
    if (!mPlayer.get()) goto pause;
    {
        {
            PlayerHandle released;
            playSePos(released, kMoveSound, 0.0f, kOrderAction, true);
        }
        const float x = getPos().x;
        coLocal.direction = mPlayer.get()->getPos().x <= x ? 1.0f : -1.0f;
        startCoroutine(&cGmkWork04::coSubMoveSmoke, new QorCoArgscoSubMoveSmoke({coLocal.direction}),
                       kOrderAction);
        coLocal.target = x + kBlockSize * coLocal.direction;
        mTween.moveTo(QorTween::kPositionX, kBlockSize * coLocal.direction, readParam("移動要フレーム"), 2, false);
        mPendingVelocities[QorTween::kPositionX] = kNoVelocity;
    }
    while (hasTween(QorTween::kPositionX)) {
        {
            const bool wall = coLocal.direction > 0.0f ? isTouchingRight() : isTouchingLeft();
            if (wall || isFalling()) {
                coLocal.target = getPos().x;
                break;
            }
        }
        CO_SLEEP(0);
    }
    stopTween(QorTween::kPositionX);
    mTween.setChannel(QorTween::kPositionX, coLocal.target);
pause:
    CO_CALL(waitProc, {kPushPause});
    CHANGE_ACTION(coActStay);
    CO_END;
}

CO_FUNC(cGmkWork04, coSubMoveSmoke) {
    struct QorCoLocalImpl : QorCoLocal {
        cEffWork04::SmokeParams smoke;
        float timer = kRecoilPuffFrames;
        float lastX = 0.0f;
    };
    CO_BEGIN(coSubMoveSmoke);
    {
        const float d = coArgs.direction;
        const math::Vector3 position = getPos();
        cEffWork04::SmokeParams& smoke = coLocal.smoke;
        smoke.colorPreset = getContactMaterial(1);
        smoke.position = {position.x - 44.0f * d, position.y + 5.0f, position.z};
        smoke.count = 3;
        smoke.distanceBase = 0.0f;
        smoke.distanceSpread = 8.0f;
        smoke.angleSpread = 0.0873f;
        smoke.speedBase = 32.0f;
        smoke.speedSpread = 16.0f;
        smoke.fadeShare = 1.0f;
        smoke.curveX = 0;
        smoke.curveY = 1;
        smoke.holdBase = 12.0f;
        smoke.holdSpread = 4.0f;
        smoke.fadeBase = 16.0f;
        smoke.fadeSpread = 6.0f;
        smoke.scaleXBase = smoke.scaleYBase = 0.7f;
        smoke.scaleXSpread = smoke.scaleYSpread = 0.0f;
        smoke.scaleXStart = smoke.scaleYStart = 0.2f;
        smoke.scaleXEnd = smoke.scaleYEnd = 1.0f;
        smoke.scaleXCurve = smoke.scaleYCurve = 2;
        smoke.scaleTimeFactor = 1.0f;
        smoke.direction = math::normalize(math::Vector3{-d, 0.5f, 0.0f});
        coLocal.lastX = position.x;
    }
    while (coLocal.smoke.scaleXBase > 0.0f) {
        {
            const math::Vector3 position = getPos();
            if (position.x != coLocal.lastX) {
                coLocal.timer -= getTimeScale();
                if (coLocal.timer <= 0.0f) {
                    const float d = coArgs.direction;
                    coLocal.smoke.position = {position.x - 44.0f * d, position.y + 5.0f, position.z};
                    coLocal.smoke.scaleXBase -= kRecoilSmokeStep;
                    coLocal.smoke.scaleYBase -= kRecoilSmokeStep;
                    coLocal.timer = kRecoilPuffFrames;
                    cEffWork04::spawnCluster(coLocal.smoke);
                }
            }
            coLocal.lastX = position.x;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork04, coActFall) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActFall);
    mVibration = new OzrcTaskVibration();
    addChild(mVibration.get());
    for (;;) {
        while (isTouching()) CO_SLEEP(0);
        mFlags |= kFlagFalling;
        CO_CALL(waitProc, {kFallDelay});
        mTween.moveTo(QorTween::kPositionY, -readParam("落下速度"), 1.0f, 5, false);
        mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
        do {
            CO_SLEEP(0);
        } while (!isTouching());
        land();
        mFlags &= ~kFlagFalling;
        if (mEnd) CO_RETURN();
    }
    CO_CLEANUP;
    mFlags &= ~kFlagFalling;
    stopTween(QorTween::kPositionY);
    CO_END;
}
