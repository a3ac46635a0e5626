// The character's contact with water and ground: splashes into and out of
// water, the ripple on the surface around it, splashes while it runs in
// water, and the wind its blitz dash and hover blow onto the ground below
// (dust smoke on ground, splashes on sand and water). Every splash of the
// player shares one sound wait: at most one splash sound per 8 frames.

#include "game/player/cPlWork00.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "game/frame/cApplication.h"
#include "game/hit/OzrcCollCheck.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/effect/cEffWork04.h"
#include "game/work/effect/cEffWork06.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr uint32_t kWaterEffectResource = 0xF092B739u;
constexpr int32_t kWaterRipplePriority = 88;
constexpr float kWaterRippleDepth = 48.0f;
constexpr uint64_t kWaterEntryCue = 0x80009308910Aull;
constexpr float kWaterSplashSoundWait = 8.0f;
constexpr float kWaterRunSplashStep = 20.0f;
constexpr float kWindSearchLength = 48.0f;
constexpr float kWindElapsedMax = 32.0f;
constexpr float kWindCooldown = 2.0f;
constexpr float kWindDelay = 6.0f;
constexpr float kWindDashSpeed = 11.0f;
constexpr float kHoverSearchLength = 40.0f;
constexpr float kHoverCooldown = 6.0f;
constexpr int32_t kWindEffectOrder = 514;
constexpr float kWindPi = std::numbers::pi_v<float>;
constexpr float kWindDegree = kWindPi / 180.0f;

struct WindGroundRow {
    uint8_t splashKind; // 255: smoke
    float maxOffset;
};
constexpr WindGroundRow kWindGroundRows[3] = {
    {255, 16.0f},
    {cEffWork06::kSand, 16.0f},
    {cEffWork06::kWater, 48.0f},
};

struct HoverProbe {
    float xOffset;
    float angle;
    float intensity;
};
constexpr HoverProbe kHoverProbes[2] = {
    {20.0f, 22.5f * kWindDegree, 0.25f},
    {-15.0f, 157.5f * kWindDegree, 0.5f},
};

float windBlend(float weak, float strong, float t) {
    return weak + (strong - weak) * t;
}

// A splash of the player: the sound only once the shared wait has run out.
void waterSplash(uint8_t kind, uint8_t variant, uint8_t flip, const math::Vector3& position,
                 float& splashWait, bool snap, const math::Vector3& offset) {
    cEffWork06::CreateParams splash(kind, variant, flip, position);
    splash.layer = 8;
    splash.drawPriority = 168;
    splash.snap = snap ? 1 : 0;
    splash.soundChoice = 1;
    splash.playSound = splashWait <= 0.0f ? 1 : 0;
    if (splash.playSound) splashWait = kWaterSplashSoundWait;
    splash.offset = offset;
    cEffWork06::create(splash);
}

// The centre at the height of the adjustment box's lower edge.
math::Vector3 waterFeetPoint(cPlWork00& player) {
    math::Vector3 feet = player.getCenterPos();
    feet.y = player.getAdjustEdge(1);
    return feet;
}

uint8_t waterFlip() {
    return uint8_t(getRandomU32() & 1);
}

// A signed draw of 0 to n - 1; 0 without an application.
int32_t windRandInt(uint32_t n) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? int32_t(application->randInt(n)) : 0;
}

float windSpeedFactor(const cPlWork00& player) {
    const float vx =
        player.hasTween(QorTween::kPositionX) ? player.getTweenValue(QorTween::kPositionX) : 0.0f;
    const float vy =
        player.hasTween(QorTween::kPositionY) ? player.getTweenValue(QorTween::kPositionY) : 0.0f;
    float s = vx * vx + vy * vy;
    if (s > 0.001f) s = std::sqrt(s);
    return std::sin(s / kWindDashSpeed * kWindPi / 2.0f);
}

} // namespace

bool cPlWork00::checkRunSplashFrame(const float& dt, float& timer) {
    if (!isAction("coActionRun")) {
        timer = 0.0f;
        return false;
    }
    timer += dt * 3.0f;
    if (timer < kWaterRunSplashStep) return false;
    timer = 0.0f;
    return true;
}

CO_FUNC(cPlWork00, coWaterEffectCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq ripple;
        bool inWater = false;
        bool rippleShown = false;
        float runSplashTimer = 0.0f;
        math::Vector3 prevPos;
    };
    CO_BEGIN(coWaterEffectCtrl);
    if (coArgs.withRipple) {
        coLocal.ripple.mSeq = createObjSeq(kWaterEffectResource, false, nullptr);
        if (QorObjSeq* ripple = coLocal.ripple.mSeq) {
            ripple->setDrawPriority(kWaterRipplePriority);
            ripple->playSequence(calcNameHash("水面波紋"), coLocal.ripple.mName);
            ripple->mVisible = 0;
        }
    }
    {
        float surface = 0.0f;
        coLocal.inWater = findWaterSurface(waterFeetPoint(*this), surface);
        // The adjuster's in-water flag follows the feet: it slows the walk and quiets the steps.
        if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setInWater(coLocal.inWater);
        coLocal.rippleShown = false;
        coLocal.runSplashTimer = 0.0f;
        coLocal.prevPos = getPos();
    }
    for (;;) {
        {
            const float dt = getTimeScale();
            const math::Vector3 feet = waterFeetPoint(*this);
            const math::Vector3 pos = getPos();
            float surface = 0.0f;
            const bool nowIn = findWaterSurface(feet, surface);

            // Into or out of the water; a jump across the surface (a warp) makes nothing.
            if (nowIn != coLocal.inWater) {
                float prevSurface = 0.0f;
                const bool prevIn = findWaterSurface(coLocal.prevPos, prevSurface);
                if (std::fabs(surface - prevSurface) < OzrcCollEx::getCellHeight() && (nowIn || prevIn)) {
                    waterSplash(cEffWork06::kWater, 2, waterFlip(), nowIn ? feet : coLocal.prevPos,
                                mSplashWait, true, {});
                    if (nowIn) {
                        rumble(0.25f, 10.0f, 260);
                        PlayerHandle sound;
                        playSePos(sound, kWaterEntryCue, 0.0f, kOrderAction, true);
                    }
                }
                coLocal.inWater = nowIn;
            }
            if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setInWater(nowIn);

            if (coArgs.withRipple) {
                const float depth = surface - pos.y;
                const bool show = nowIn && depth <= kWaterRippleDepth && !isAction("coActionBlitzDash");
                QorObjSeq* ripple = coLocal.ripple.mSeq;
                if (show != coLocal.rippleShown) {
                    if (show && ripple) ripple->playSequence(calcNameHash("水面波紋"), coLocal.ripple.mName);
                    if (ripple) ripple->mVisible = show ? 1 : 0;
                    coLocal.rippleShown = show;
                }
                if (coLocal.rippleShown && ripple) ripple->mLocalMatrix.setTranslation(0.0f, depth, 0.0f);
            }

            if (nowIn && pos.x != coLocal.prevPos.x) {
                if (checkRunSplashFrame(dt, coLocal.runSplashTimer))
                    waterSplash(cEffWork06::kWater, 0, waterFlip(), feet, mSplashWait, true, {});
            } else {
                coLocal.runSplashTimer = 0.0f;
            }
            coLocal.prevPos = pos;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (coLocal.ripple.mSeq) coLocal.ripple.mSeq->mEnded = 1;
    coLocal.ripple.mSeq = nullptr;
    CO_END;
}

CO_FUNC(cPlWork00, coWindGroundEffectCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
        float cooldown = 0.0f;
    };
    CO_BEGIN(coWindGroundEffectCtrl);
    for (;;) {
        if (mBlitzDashState.dir == 255) {
            coLocal.elapsed = 0.0f;
            coLocal.cooldown = 0.0f;
        } else {
            const float dt = getTimeScale();
            if (mBlitzDashState.frameMark) coLocal.elapsed = 0.0f;
            if (coLocal.cooldown <= 0.0f) {
                const math::Vector3 pos = getPos();
                const QorVector3 start(pos);
                OzrcCollEx::Check::Search::Result ground, water;
                const bool g = OzrcCollEx::searchTerrainAndObjects(OzrcCollEx::Down, this, start, 0.0f, 0,
                                                                   ground, kWindSearchLength);
                const bool w =
                    OzrcCollEx::searchTerrainOut(OzrcCollEx::Down, start, 0.0f, 0, water, kWindSearchLength);
                int kind = -1;
                const OzrcCollEx::Check::Search::Result* hit = nullptr;
                if (g) {
                    if (w && ground.point.y < water.point.y) {
                        kind = 2;
                        hit = &water;
                    } else {
                        kind = (ground.code & OzrcCollEx::getSinkMask()) ? 1 : 0;
                        hit = &ground;
                    }
                } else if (w) {
                    kind = 2;
                    hit = &water;
                }
                const float off = hit ? hit->point.y - start.y : 0.0f;
                if (hit && off < kWindGroundRows[kind].maxOffset) {
                    const float h =
                        (1.0f - std::cos(kWindPi * std::clamp((off + kWindSearchLength) / kWindSearchLength,
                                                              0.0f, 1.0f))) /
                        2.0f;
                    float intensity = std::clamp(h * windSpeedFactor(*this), 0.0f, 1.0f);
                    const math::Vector3 at{hit->point.x, hit->point.y, hit->point.z};
                    if (kind == 0) {
                        const float strength = (1.0f - coLocal.elapsed / kWindElapsedMax) * 0.625f + 0.375f;
                        intensity *= strength;
                        if (mBlitzDashState.dir == 0) {
                            const float lift = (strength * 22.5f + 27.5f) * kWindDegree;
                            const float angle = (mFlips[0] ? kWindPi - lift : lift) +
                                                OzrcCollEx::Code::getSlopeAngle(hit->code);
                            CO_CALL_ASYNC(coWindGroundEffectSmoke, kWindEffectOrder,
                                          {kWindDelay, intensity, at, angle,
                                           OzrcCollEx::Code::getSmokeKind(hit->code)});
                        }
                    } else {
                        const float strong = std::clamp(intensity * 1.5f, 0.0f, 1.0f);
                        const bool large = strong >= 0.5f;
                        CO_CALL_ASYNC(coWindGroundEffectSplash, kWindEffectOrder,
                                      {kWindDelay, at, kWindGroundRows[kind].splashKind, large,
                                       large ? (strong - 0.5f) * 2.0f : strong * 2.0f});
                    }
                    coLocal.cooldown = kWindCooldown;
                }
            }
            coLocal.elapsed = std::min(coLocal.elapsed + dt, kWindElapsedMax);
            if (coLocal.cooldown > 0.0f) coLocal.cooldown -= dt;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coWindGroundEffectHoverCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        float cooldown = 0.0f;
    };
    CO_BEGIN(coWindGroundEffectHoverCtrl);
    for (;;) {
        if (!isAction("coActionHover")) {
            coLocal.cooldown = 0.0f;
        } else {
            const float dt = getTimeScale();
            const float s = mFlips[0] ? -1.0f : 1.0f;
            if (coLocal.cooldown <= 0.0f) {
                bool made = false;
                const math::Vector3 pos = getPos();
                for (const HoverProbe& probe : kHoverProbes) {
                    const QorVector3 start(math::Vector3{pos.x + (probe.xOffset - 14.0f) * s, pos.y, pos.z});
                    OzrcCollEx::Check::Search::Result hit;
                    if (!OzrcCollEx::searchTerrainAndObjects(OzrcCollEx::Down, this, start, 0.0f, 0, hit,
                                                             kHoverSearchLength))
                        continue;
                    const float off = hit.point.y - start.y;
                    if (!(off < OzrcCollEx::getCellHeight())) continue;
                    const float w = std::clamp((off + kHoverSearchLength) / kHoverSearchLength, 0.0f, 1.0f);
                    const math::Vector3 at{pos.x + (w * probe.xOffset - 14.0f) * s, hit.point.y, hit.point.z};
                    const float angle = (mFlips[0] ? kWindPi - probe.angle : probe.angle) +
                                        OzrcCollEx::Code::getSlopeAngle(hit.code);
                    CO_CALL_ASYNC(
                        coWindGroundEffectSmoke, kWindEffectOrder,
                        {0.0f, w * probe.intensity, at, angle, OzrcCollEx::Code::getSmokeKind(hit.code)});
                    made = true;
                }
                if (made) coLocal.cooldown = kHoverCooldown;
            }
            if (coLocal.cooldown > 0.0f) coLocal.cooldown -= dt;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coWindGroundEffectSmoke) {
    CO_BEGIN(coWindGroundEffectSmoke);
    CO_CALL(waitProc, {coArgs.delay});
    {
        const float t = coArgs.intensity;
        cEffWork04::SmokeParams smoke;
        smoke.layer = 8;
        smoke.position = {coArgs.pos.x, coArgs.pos.y + 6.0f + 6.0f * t, coArgs.pos.z};
        smoke.direction = {std::cos(coArgs.angle), std::sin(coArgs.angle), 0.0f};
        smoke.colorPreset = coArgs.material;
        smoke.count = int32_t(windBlend(2.0f, 4.0f, t));
        smoke.distanceBase = 0.0f;
        smoke.distanceSpread = windBlend(12.0f, 6.0f, t);
        smoke.angleSpread = windBlend(0.0436332f, 0.0872665f, t);
        smoke.speedBase = windBlend(12.0f, 16.0f, t);
        smoke.speedSpread = windBlend(2.0f, 6.0f, t);
        smoke.holdBase = windBlend(8.0f, 10.0f, t);
        smoke.holdSpread = 2.0f;
        smoke.fadeBase = windBlend(8.0f, 10.0f, t);
        smoke.fadeSpread = 2.0f;
        smoke.scaleXBase = windBlend(0.125f, 1.0f, t);
        smoke.scaleXSpread = windBlend(0.0625f, 0.375f, t);
        smoke.scaleYBase = windBlend(0.125f, 1.0f, t);
        smoke.scaleYSpread = windBlend(0.0625f, 0.375f, t);
        smoke.modColor[3] = windBlend(0.25f, 0.375f, t);
        smoke.fadeShare = 0.75f;
        cEffWork04::spawnCluster(smoke);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coWindGroundEffectSplash) {
    CO_BEGIN(coWindGroundEffectSplash);
    CO_CALL(waitProc, {coArgs.delay});
    {
        const uint8_t flip = waterFlip();
        // Signed draws: dx from -4 to 4, dy from -8 (or -12) to 0.
        const float dx = float(windRandInt(9) - 4);
        float dy = coArgs.large ? coArgs.scale * 12.0f + float(windRandInt(13) - 12)
                                : coArgs.scale * 8.0f + float(windRandInt(9) - 8);
        const bool water = coArgs.kind == cEffWork06::kWater;
        if (water) dy = 0.0f;
        waterSplash(coArgs.kind, coArgs.large ? 1 : 0, flip, coArgs.pos, mSplashWait, !water, {dx, dy, 0.0f});
    }
    CO_END;
}
