// The dash's trail: a ground-smoke trail opens with a large cluster unless a
// trail was opened less than 32 frames before, then puffs every few frames;
// on sand or water each puff is a splash. Once the dash ends, only the row's
// tail of puffs follows.

#include "game/player/cPlWork00.h"

#include "game/frame/cApplication.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/work/effect/cEffWork04.h"
#include "game/work/effect/cEffWork06.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct DashSmokeRow {
    math::Vector3 offset;
    float delay;
    int16_t firstCount;
    int16_t tail;
    int16_t totalMin, totalMax;
    float intervalMin, intervalMax;
    uint8_t splashKind;
};

const DashSmokeRow kDashSmokeRows[4] = {
    {{-16.0f, 4.0f, 0.0f}, 32.0f, 3, 5, 5, 6, 3.0f, 3.0f, cEffWork06::kSand},
    {{0.0f, 0.0f, 0.0f}, 32.0f, 1, 0, 2, 3, 3.0f, 3.0f, cEffWork06::kSand},
    {{0.0f, 0.0f, 0.0f}, 32.0f, 1, 0, 2, 2, 7.0f, 7.0f, cEffWork06::kSand},
    {{0.0f, 0.0f, 0.0f}, 16.0f, 1, 0, 3, 4, 3.0f, 4.0f, cEffWork06::kWater},
};

// The members the trail writes over a cluster record, in its order.
struct DashSmokeCluster {
    float dy;
    int32_t count;
    uint32_t randomRange;
    float distance[2], angleSpread, speedBase, speedSpread;
    float hold[2], fade[2];
    float scaleX[2], scaleY[2];
    float alpha;
};
const DashSmokeCluster kDashSmokeOpening = {-4.0f,
                                            7,
                                            14,
                                            {6.0f, 32.0f},
                                            0.4363323f,
                                            14.0f,
                                            22.0f,
                                            {16.0f, 9.0f},
                                            {16.0f, 9.0f},
                                            {0.875f, 0.4375f},
                                            {0.875f, 0.4375f},
                                            0.4375f};
const DashSmokeCluster kDashSmokeBig = {-4.0f,
                                        5,
                                        10,
                                        {2.0f, 22.0f},
                                        0.30543265f,
                                        10.0f,
                                        18.0f,
                                        {10.0f, 6.0f},
                                        {10.0f, 6.0f},
                                        {0.625f, 0.3125f},
                                        {0.625f, 0.3125f},
                                        0.3125f};
const DashSmokeCluster kDashSmokeSmall = {0.0f,
                                          3,
                                          8,
                                          {0.0f, 6.0f},
                                          0.21816616f,
                                          6.0f,
                                          12.0f,
                                          {10.0f, 2.0f},
                                          {10.0f, 2.0f},
                                          {0.375f, 0.125f},
                                          {0.375f, 0.125f},
                                          0.25f};

void dashSmokeCluster(cEffWork04::SmokeParams params, const DashSmokeCluster& c, const math::Vector3& p,
                      float s, uint8_t material) {
    // The drift leans back at 120 degrees.
    params.position = {p.x, p.y + c.dy, p.z};
    params.direction = {-0.5f * s, 0.8660254f, 0.0f};
    params.count = c.count;
    params.randomRange = c.randomRange;
    params.layer = 8;
    params.distanceBase = c.distance[0];
    params.distanceSpread = c.distance[1];
    params.angleSpread = c.angleSpread;
    params.speedBase = c.speedBase;
    params.speedSpread = c.speedSpread;
    params.holdBase = c.hold[0];
    params.holdSpread = c.hold[1];
    params.fadeBase = c.fade[0];
    params.fadeSpread = c.fade[1];
    params.scaleXBase = c.scaleX[0];
    params.scaleXSpread = c.scaleX[1];
    params.scaleYBase = c.scaleY[0];
    params.scaleYSpread = c.scaleY[1];
    params.modColor[3] = c.alpha;
    params.colorPreset = material;
    cEffWork04::spawnCluster(params);
}

float dashSmokeRandFloat(float a, float b) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->randFloat(a, b) : a;
}

void dashSmokeSplash(uint8_t kind, uint8_t variant, uint8_t flip, const math::Vector3& p, float& splashWait) {
    cEffWork06::CreateParams splash(kind, variant, flip, p);
    splash.layer = 8;
    splash.drawPriority = 168;
    splash.snap = 1;
    splash.soundChoice = 1;
    splash.playSound = splashWait <= 0.0f ? 1 : 0;
    if (splash.playSound) splashWait = 8.0f;
    cEffWork06::create(splash);
}

} // namespace

void cPlWork00::DashSmokeEffectCtrl::request(cPlWork00& player) {
    const math::Vector3 pos = player.getPos();
    float surface = 0.0f;
    const OzrcAdjBase* adjuster = player.getAdjuster();
    if (findWaterSurface(pos, surface)) {
        if (surface - pos.y > 48.0f) return;
        kind = 3;
        material = 0;
    } else if (!adjuster) {
        kind = 0;
        material = player.getContactMaterial(1);
    } else if (adjuster->isSqueezeCheck()) {
        kind = 2;
        material = 0;
    } else if (!adjuster->getContacts().contacts[OzrcCollEx::Up].isAllSinking()) {
        kind = 0;
        material = player.getContactMaterial(1);
    } else {
        kind = 1;
        material = 0;
    }
    started = true;
    startPos = pos;
    facing = player.mFlips[0];
}

void cPlWork00::DashSmokeEffectCtrl::update(cPlWork00& player, bool dashing, float dt, float& splashWait) {
    if (kind > 3) return;
    const DashSmokeRow& row = kDashSmokeRows[kind];
    const uint8_t facingUsed = dashing ? player.mFlips[0] : facing;
    const float s = facingUsed ? -1.0f : 1.0f;
    const auto at = [&](const math::Vector3& base) {
        return math::Vector3{base.x + row.offset.x * s, base.y + row.offset.y, base.z + row.offset.z};
    };
    float surface = 0.0f;
    if (started) {
        const math::Vector3 p = at(startPos);
        if (kind == 3 && !findWaterSurface(p, surface)) return reset();
        if (kind == 0) {
            if (delay <= 0.0f) dashSmokeCluster(cEffWork04::SmokeParams(), kDashSmokeOpening, p, s, material);
            interval = 0.0f;
        } else {
            dashSmokeSplash(row.splashKind, 3, facingUsed, p, splashWait);
            interval = dashSmokeRandFloat(row.intervalMin, row.intervalMax);
        }
        started = false;
        delay = row.delay;
        count = 0;
        if (row.totalMax > row.totalMin) {
            const std::shared_ptr<cApplication> application = getCurrentApplication();
            total = application
                        ? int16_t(row.totalMin +
                                  int16_t(application->randInt(uint32_t(row.totalMax - row.totalMin + 1))))
                        : int16_t(0);
        } else {
            total = row.totalMax;
        }
    }
    if (!dashing) count = std::max<int16_t>(count, int16_t(total - row.tail));
    if (count >= total) return reset();
    if (interval <= 0.0f) {
        const math::Vector3 p = at(player.getPos());
        if (kind == 3 && !findWaterSurface(p, surface)) return reset();
        if (player.getAdjuster()) material = player.getContactMaterial(1);
        const bool big = count < row.firstCount;
        if (kind == 0) {
            cEffWork04::SmokeParams params;
            Eff::initSandSmokeParams(params, big ? 1 : 0);
            dashSmokeCluster(params, big ? kDashSmokeBig : kDashSmokeSmall, p, s, material);
        } else {
            dashSmokeSplash(row.splashKind, big ? 1 : 0, uint8_t(getRandomU32() & 1), p, splashWait);
        }
        ++count;
        if (dashing) {
            interval = dashSmokeRandFloat(row.intervalMin, row.intervalMax);
            facing = facingUsed;
        } else {
            interval = 1.0f;
        }
    }
    interval -= dt;
    delay -= dt;
}
