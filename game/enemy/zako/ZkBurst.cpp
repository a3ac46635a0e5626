#include "game/enemy/zako/ZkBurst.h"

#include "engine/core/QorNameHash.h"
#include "game/work/cWork.h"

#include <array>

namespace ZkBurst {

namespace {

constexpr uint32_t kCommonDebrisMotions[kCommonDebrisMotionCount] = {
    constNameHash("破片01"), constNameHash("破片02"), constNameHash("破片03"),     constNameHash("破片04"),
    constNameHash("破片05"), constNameHash("破片06"), constNameHash("破片06着地"),
};
constexpr uint32_t kLandingMotion = 6;

constexpr int32_t kBodyOffsetY = -4;
constexpr float kStartSpread = 16.0f;
constexpr uint32_t kPieceFlags = 0x1E7;

} // namespace

const uint32_t* getCommonDebrisMotions() {
    return kCommonDebrisMotions;
}

const cEffWork02::PieceKind* getCommonPieceKinds() {
    // Box size and radius of each kind, as the common debris builder pairs them.
    struct Size {
        int32_t box;
        float radius;
    };
    static constexpr Size kSizes[kCommonPieceKindCount] = {{2, 2.0f}, {2, 2.0f}, {4, 4.0f},
                                                           {4, 8.0f}, {4, 4.0f}, {2, 8.0f}};
    static const auto kinds = [] {
        std::array<cEffWork02::PieceKind, kCommonPieceKindCount> built;
        for (uint32_t i = 0; i < kCommonPieceKindCount; ++i)
            built[i] =
                makePieceKind(kCommonDebrisMotions[i], kSizes[i].radius, kSizes[i].box, kSizes[i].box + 8, 1,
                              1, i + 1 == kCommonPieceKindCount ? kCommonDebrisMotions[kLandingMotion] : 0);
        return built;
    }();
    return kinds.data();
}

cEffWork02::PieceKind makePieceKind(uint32_t motion, float radius, int32_t bodyWidth, int32_t bodyHeight,
                                    uint32_t count, uint32_t extraCount, uint32_t landingMotion) {
    cEffWork02::PieceKind kind;
    kind.sequence = motion;
    kind.landingSequence = landingMotion;
    kind.radius = radius;
    kind.body.offsetY = kBodyOffsetY;
    kind.body.width = bodyWidth;
    kind.body.height = bodyHeight;
    kind.count = count;
    kind.extraCount = extraCount;
    kind.wobbleX = kStartSpread;
    kind.wobbleY = kStartSpread;
    kind.flags = kPieceFlags;
    return kind;
}

cEffWork02::ScatterParams makeScatter(uint32_t resource, const cEffWork02::PieceKind* kinds,
                                      uint32_t kindCount, const math::Vector3& origin,
                                      const math::Vector3& scale) {
    // Size preset 2 throws at 6 to 10, the scatter's defaults.
    return cEffWork02::ScatterParams(2, resource, kinds, kindCount, origin, scale);
}

void spawnDebris(cWork& work, uint32_t ownResource, const cEffWork02::PieceKind* ownKinds,
                 uint32_t ownKindCount) {
    const math::Vector3 centre = work.getCenterPos();
    spawnDebris(work, ownResource, ownKinds, ownKindCount, centre, getCommonPieceKinds(),
                kCommonPieceKindCount, centre);
}

void spawnDebris(cWork& work, uint32_t ownResource, const cEffWork02::PieceKind* ownKinds,
                 uint32_t ownKindCount, const math::Vector3& ownOrigin,
                 const cEffWork02::PieceKind* commonKinds, uint32_t commonKindCount,
                 const math::Vector3& commonOrigin) {
    const QorTween& tween = work.getTween();
    const math::Vector3 scale = {tween.getChannel(QorTween::kScaleX), tween.getChannel(QorTween::kScaleY),
                                 tween.getChannel(QorTween::kScaleZ)};
    Eff::spawnDebrisScatter(makeScatter(ownResource, ownKinds, ownKindCount, ownOrigin, scale));
    Eff::spawnDebrisScatter(
        makeScatter(kCommonDebrisResource, commonKinds, commonKindCount, commonOrigin, scale));
}

cEffWork00::CreateParams makeExplosion(int32_t kind, const math::Vector3& point) {
    cEffWork00::CreateParams params;
    params.kind = kind;
    params.position = point;
    params.layer = 9;
    params.drawPriority = 167;
    params.scale = 1.0f;
    params.flag = 1;
    params.cameraShake = 0;
    params.vibration = 1;
    params.vibrationStrength = -1.0f;
    return params;
}

} // namespace ZkBurst
