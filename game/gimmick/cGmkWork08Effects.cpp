// The ice block's debris scatters and smoke.

#include "engine/core/QorNameHash.h"
#include "game/gimmick/cGmkWork08.h"
#include "game/work/effect/cEffWork02.h"
#include "game/work/effect/cEffWork04.h"

namespace {

constexpr float kIceEffectDegrees = 3.14159265f / 180.0f;

// The scatter of each debris type: kinds, count, wobble box (upright and
// lying), launch angle, radial weight, spread, speed and the value after the spread.
struct IceScatterRow {
    uint32_t kindCount;
    uint32_t count;
    float wobble[2][2];
    float radialWeight;
    float spread;
    float speedBase;
    float speedRange;
    float life;
};

constexpr IceScatterRow kIceScatterRows[4] = {
    {3, 1, {{8, 8}, {8, 8}}, 0.0f, 20.0f, 2.5f, 1.0f, 45.0f},
    {4, 4, {{60, 100}, {100, 60}}, 0.5f, 15.0f, 1.0f, 0.5f, 50.0f},
    {4, 4, {{60, 100}, {100, 60}}, 0.5f, 15.0f, 1.0f, 0.5f, 50.0f},
    {4, 4, {{60, 60}, {60, 60}}, 0.5f, 15.0f, 1.1f, 0.55f, 55.0f},
};

} // namespace

void cGmkWork08::scatterDebris(const math::Vector3& point, float side, int32_t type) {
    if (type < 0 || type > 3) return;
    static const uint32_t smalls[4] = {calcNameHash("Debri_Small_01"), calcNameHash("Debri_Small_02"),
                                       calcNameHash("Debri_Small_03"), calcNameHash("Debri_Small_04")};
    const IceScatterRow& row = kIceScatterRows[type];
    const bool lying = isLying();
    cEffWork02::PieceKind kinds[4];
    for (uint32_t k = 0; k < row.kindCount; ++k) {
        cEffWork02::PieceKind& kind = kinds[k];
        kind.sequence = smalls[k];
        kind.count = row.count;
        kind.extraCount = 0;
        kind.radius = 4.0f;
        kind.body = {0, -4, 3, 11};
        kind.wobbleX = row.wobble[lying ? 1 : 0][0];
        kind.wobbleY = row.wobble[lying ? 1 : 0][1];
        kind.flags = 321;
        kind.scaleX = kind.scaleY = 1.0f;
    }
    const math::Vector3 origin = type == 3 ? [&] {
        const math::Vector3 position = getPos();
        const math::Vector3 offset = getRotatedCentreOffset();
        return math::Vector3{position.x + offset.x, position.y + offset.y, position.z + offset.z};
    }()
                                           : point;
    const math::Vector3 scale{mTween.getChannel(QorTween::kScaleX), mTween.getChannel(QorTween::kScaleY),
                              mTween.getChannel(QorTween::kScaleZ)};
    cEffWork02::ScatterParams params(0, getResourceHash(isBBlock()), kinds, row.kindCount, origin, scale);
    params.layer = 9;
    params.drawPriority = 168;
    params.speedMin = row.speedBase;
    params.speedRange = row.speedRange;
    params.direction = (type == 0 ? (side < 0.0f ? 30.0f : 150.0f) : 90.0f) * kIceEffectDegrees;
    params.outwardSpread = row.radialWeight;
    params.randomSpread = row.spread * kIceEffectDegrees;
    params.life = row.life;
    cEffWork02::spawnScatter(params);
}

void cGmkWork08::spawnLandingSmoke(bool afterTopple) {
    cEffWork04::SmokeParams smoke;
    smoke.speedBase = 24.0f;
    smoke.speedSpread = 6.0f;
    smoke.holdBase = 20.0f;
    smoke.scaleXBase = smoke.scaleYBase = 0.8f;
    smoke.colorPreset = 3;
    const math::Vector3 position = getPos();
    if (!afterTopple) {
        for (const float dx : {-20.0f, 20.0f}) {
            smoke.position = {position.x + dx, position.y, position.z};
            cEffWork04::spawnCluster(smoke);
        }
        return;
    }
    const math::Vector3 offset = getRotatedCentreOffset();
    const math::Vector3 c{position.x + offset.x, position.y + offset.y - 32.0f, position.z + offset.z};
    const float xs[4] = {c.x - 50.0f, c.x + 50.0f, c.x, c.x + randRangeFloat(10.0f, 30.0f)};
    for (const float x : xs) {
        smoke.position = {x, c.y, c.z};
        cEffWork04::spawnCluster(smoke);
    }
}

void cGmkWork08::spawnMeltSparkle(const math::Vector3& point) {
    cEffWork04::SmokeParams sparkle;
    sparkle.position = point;
    sparkle.count = randRangeS32(2, 4);
    sparkle.speedBase = randRangeFloat(16.0f, 24.0f);
    sparkle.speedSpread = randRangeFloat(4.0f, 6.0f);
    sparkle.fadeShare = 0.8f;
    sparkle.holdBase = 30.0f;
    sparkle.scaleXBase = randRangeFloat(1.0f, 2.0f);
    sparkle.scaleYBase = randRangeFloat(0.9f, 1.0f);
    sparkle.colorPreset = 3;
    cEffWork04::spawnCluster(sparkle);
}
