#include "game/enemy/zako/ZkSetC.h"

#include "engine/core/QorNameHash.h"
#include "game/enemy/cEmWork.h"
#include "game/enemy/zako/ZkBurst.h"
#include "game/enemy/zako/ZkSound.h"
#include "game/hit/HitFlagSets.h"
#include "game/work/cHitParams.h"
#include "game/work/effect/cEffWork00.h"
#include "game/work/effect/cEffWork05.h"

#include <array>

namespace ZkSetC {

namespace {

constexpr uint32_t kSlashFinisher = 0x100;
constexpr float kSparkSize = 1.5f;
constexpr float kCommonPieceSize = 8.0f;
constexpr int32_t kCommonPieceBox = 2;
constexpr float kCommonPieceWobble = 32.0f;

} // namespace

float getFacingSign(const cWork& work) {
    return work.mFlips[0] == 1 ? -1.0f : 1.0f;
}

void faceByCreationValue(cActWork& work, int32_t b) {
    work.setFlip(0, b == 0 ? 1 : 0);
}

void initHit(cEmWork& work, const Hit::AttackParams* attacks, int32_t attackCount,
             const Hit::DefenseParams* defenses, int32_t defenseCount, const HitRect* attackRects,
             uint32_t attackRectCount, const HitRect* defenseRects, uint32_t defenseRectCount) {
    work.hitInitialize(
        work.makeHitInitializeParams(attacks, attackCount, defenses, defenseCount, nullptr, 0));
    work.setAttackRects(attackRects, attackRectCount);
    work.setDefenseRects(defenseRects, defenseRectCount);
}

bool isDead(const cHitWork& work) {
    return !work.mHitParams || work.getVitalTotal() == 0.0f;
}

bool wasFrozen(const cHitWork& work) {
    static const Hit::AttackKindFlags freezing = getAttackKindFlags_16();
    return work.wasDamagedByAttackKinds(freezing);
}

bool wasSlashed(const cHitWork& work) {
    return work.testDefenseResult(kSlashFinisher);
}

bool canBeHeld(const cHitWork& work) {
    return work.mHitParams && work.isHoldable();
}

void createSlash(cWork& work, float targetX) {
    const math::Vector3 centre = work.getCenterPos();
    cEffWork05::CreateParams params(centre);
    params.cut.scale = {work.getPos().x >= targetX ? -1.0f : 1.0f, 1.0f, 1.0f};
    params.spark.scale = {kSparkSize * getFacingSign(work), kSparkSize, 1.0f};
    Eff::createEffWork05(params);
}

cEffWork02::PieceKind makePieceKind(uint32_t motion, float size, int32_t boxWidth, uint32_t count,
                                    uint32_t extraCount, float wobble) {
    cEffWork02::PieceKind kind =
        ZkBurst::makePieceKind(motion, size, boxWidth, boxWidth + 8, count, extraCount);
    kind.wobbleX = wobble;
    kind.wobbleY = wobble;
    return kind;
}

const cEffWork02::PieceKind* getCommonPieceKinds() {
    static const auto kinds = [] {
        constexpr uint32_t kExtra[kCommonPieceKindCount] = {1, 2, 1, 2};
        const uint32_t* motions = ZkBurst::getCommonDebrisMotions();
        std::array<cEffWork02::PieceKind, kCommonPieceKindCount> built;
        for (uint32_t i = 0; i < kCommonPieceKindCount; ++i)
            built[i] = makePieceKind(motions[i], kCommonPieceSize, kCommonPieceBox, 1, kExtra[i],
                                     kCommonPieceWobble);
        return built;
    }();
    return kinds.data();
}

void spawnDebris(cWork& work, uint32_t ownResource, const cEffWork02::PieceKind* ownKinds,
                 uint32_t ownKindCount, const math::Vector3& ownOrigin, const math::Vector3& commonOrigin) {
    ZkBurst::spawnDebris(work, ownResource, ownKinds, ownKindCount, ownOrigin, getCommonPieceKinds(),
                         kCommonPieceKindCount, commonOrigin);
}

void explode(cActWork& work, const math::Vector3& point, bool reward) {
    Eff::createPresetEffWork00(0, point);
    ZkSound::play(work, ZkBurst::kBurstSound);
    if (reward) work.giveDefeatReward(point);
}

} // namespace ZkSetC
