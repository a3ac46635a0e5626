#include "game/work/effect/cEffMapDebri.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScrollCellControl.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/effect/cEffWork04.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kLife = 120.0f;
constexpr float kFadeStart = 90.0f;
constexpr float kFadeFrames = 30.0f;

// The cell control sits below the works: it reaches the debris through hooks.
// The break's piece kind, first and second debris values are the motion
// preset, smoke preset and spin.
[[maybe_unused]] const bool kHooksInstalled = [] {
    cScrollCellControl::sCreateDebris = [](const cScrollCellControl::Debris& debris) -> QorTask* {
        const cEffMapDebri::Config config{debris.pieceKind, debris.debrisA, debris.debrisB};
        return cEffMapDebri::create(debris.position, debris.resource, debris.effect, debris.direction,
                                    debris.extraPieces ? 1 : 0, config);
    };
    cScrollCellControl::sPlayDebrisSe = [](QorTask* debris, uint64_t soundId,
                                           cScrollCellControl::PlayerHandle& out) {
        if (auto* work = dynamic_cast<cWork*>(debris)) work->playSe(out, soundId, 0.0f, 128, true);
    };
    return true;
}();

float mapGravityFactor() {
    return OzrcCollEx::getMapVariant() == 1 ? 0.5f : 1.0f;
}

float velocityOf(const QorTween& tween, int32_t channel) {
    return tween.hasMotion(channel) ? tween.getVelocity(channel) : 0.0f;
}

float frameStep() {
    const QorSApplication* application = QorSApplication::getInstance();
    return application ? application->getFrameStep() : 1.0f;
}

} // namespace

const cEffMapDebri::MotionPreset cEffMapDebri::kMotionPresets[kMotionPresetCount] = {
    {0.5f, 2.0f, 4.0f, 2, 0.5f},
    {0.25f, 1.0f, 3.0f, 0, 0.0f},
    {0.5f, 1.0f, 4.0f, 1, 0.35f},
};

const cEffMapDebri::SmokePreset cEffMapDebri::kSmokePresets[kSmokePresetCount] = {
    {3, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.5f}},
    {3, {0.2f, 0.1f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.6f, 0.5f}},
    {3, {0.1f, 0.2f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.5f}},
    {3, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.9f, 0.7f, 0.5f}},
    {3, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.7f, 0.5f}},
};

const math::Vector3& cEffMapDebri::getDirection(int32_t index) {
    static const math::Vector3 directions[kDirectionCount] = {
        {1.0f, 0.0f, 0.0f},  {1.0f, 1.0f, 0.0f},   {0.0f, 1.0f, 0.0f},  {-1.0f, 1.0f, 0.0f},
        {-1.0f, 0.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f},
    };
    return directions[index];
}

cEffMapDebri::cEffMapDebri(uint32_t resource, uint32_t debrisNumber, uint8_t direction, uint8_t doubled,
                           const Config& config)
    : cEffWork(0, 0, 0, 0), mResource(resource), mDebrisNumber(debrisNumber),
      mMotionPreset(uint8_t(config.motionPreset)), mDirection(direction),
      mSmokePreset(uint8_t(config.smokePreset)), mSpin(uint8_t(config.spin)), mDouble(doubled) {}

cEffMapDebri::~cEffMapDebri() = default;

cEffMapDebri* cEffMapDebri::create(const math::Vector3& position, uint32_t resource, uint32_t debrisNumber,
                                   uint8_t direction, uint8_t doubled, const Config& config) {
    if (resource == 0 || debrisNumber == 0) return nullptr;
    // The tables have no rows beyond these; such a break makes no debris.
    if (uint8_t(config.motionPreset) >= kMotionPresetCount ||
        uint8_t(config.smokePreset) >= kSmokePresetCount || direction >= kDirectionCount)
        return nullptr;
    auto* effect = new cEffMapDebri(resource, debrisNumber, direction, doubled, config);
    effect->placeAt(position);
    effect->placeOnLayer(kLayer);
    return effect;
}

CO_FUNC(cEffMapDebri, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    {
        const int32_t count = mDouble ? 2 : 1;
        spawnPieces(count, count);
    }
    end();
    CO_END;
}

void cEffMapDebri::spawnPieces(int32_t base, int32_t extra) {
    const MotionPreset& preset = kMotionPresets[mMotionPreset];
    const math::Vector3& d = getDirection(mDirection);
    const float baseAngle = float(mDirection) * kTwoPi * 0.125f;
    const float gravity = mapGravityFactor() * preset.gravity;
    const math::Vector3 position = getPos();
    const math::Vector3 start{position.x + 16.0f * d.x, position.y + 16.0f * d.y, 0.0f};

    const int32_t n = base + int32_t(getRandomU32() % uint32_t(extra + 1));
    for (int32_t i = 0; i < n; ++i) {
        QorTSharedPointer<cPiece> piece(new cPiece(mResource, mDebrisNumber, mMotionPreset));
        piece->placeAt(start);
        piece->placeOnLayer(kLayer);
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float angle = baseAngle + getRandomFloat() * kPi * 0.25f * side;
        const float range = preset.speedMax - preset.speedMin;
        const float vx = (getRandomFloat() * range + preset.speedMin) * std::cos(angle);
        const float vy = (getRandomFloat() * range + preset.speedMin) * std::sin(angle);
        piece->setChannelMotion(QorTween::kPositionX, vx, 0.0f);
        piece->setChannelMotion(QorTween::kPositionY, vy, -gravity);
        if (mSpin && vx != 0.0f) {
            float spin = std::min(getRandomFloat() * kTwoPi, kPi * 0.5f) * 0.25f;
            if (vx > 0.0f) spin = -spin;
            piece->setChannelMotion(QorTween::kRotationZ, spin, 0.0f);
        }
    }

    const SmokePreset& smoke = kSmokePresets[mSmokePreset];
    if (smoke.count == 0) return;
    cEffWork04::SmokeParams params;
    params.position = {position.x - 4.0f * d.x, position.y - 4.0f * d.y, position.z};
    params.direction = {d.x, d.y, 0.0f};
    params.count = smoke.count;
    params.angleSpread = 0.7853982f;
    params.speedBase = 4.0f;
    params.speedSpread = 8.0f;
    params.scaleXBase = params.scaleYBase = 0.25f;
    params.scaleXSpread = params.scaleYSpread = 0.125f;
    std::copy(std::begin(smoke.modColor), std::end(smoke.modColor), params.modColor);
    std::copy(std::begin(smoke.addColor), std::end(smoke.addColor), params.addColor);
    cEffWork04::spawnCluster(params);
}

cEffMapDebri::cPiece::cPiece(uint32_t resource, uint32_t debrisNumber, int32_t motionPreset)
    : cEffWork(0, 0, 0, 0), mMotionPreset(motionPreset) {
    const int32_t priority = (getRandomU32() & 1) ? 167 : 44;
    QorObjSeq* seq = createObjSeq(resource, this, 0);
    mPicture.mSeq = seq;
    seq->setDrawPriority(priority);
    char name[32];
    std::snprintf(name, sizeof name, "MapDebri_%02u_%02u", debrisNumber, 1u + getRandomU32() % 3u);
    seq->playSequence(calcNameHash(name), mPicture.mName, 0, 0.0f);
    setEffectShader(seq);
    seq->mAddColor = QorColor{1.0f, 1.0f, 1.0f, 1.0f};
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor));
}

cEffMapDebri::cPiece::~cPiece() = default;

CO_FUNC(cEffMapDebri::cPiece, main) {
    struct QorCoLocalImpl : QorCoLocal {
        float life = kLife;
        float fade = kFadeStart;
        uint32_t contacts = 0;
    };
    CO_BEGIN(main);
    {
        AdjustInitializeParams adjust;
        adjust.box = {0, 0, 8, 8};
        adjust.terrainOn = 1;
        adjust.objectsOn = 1;
        adjust.conveyorOn = 1;
        adjust.conveyorScale = 1.0f;
        adjust.sinkSpeedScale = 1.0f;
        adjust.initialSnap = 1;
        adjust.slopeWalls = 1;
        adjust.squeezeCheck = 1;
        adjustInitialize(adjust);
    }
    for (;;) {
        {
            const MotionPreset& preset = kMotionPresets[mMotionPreset];
            const float dt = getWorldTimeScale() * frameStep();
            coLocal.life -= dt;
            coLocal.fade -= dt;
            if (coLocal.life <= 0.0f) {
                end();
                CO_RETURN();
            }
            if (coLocal.fade <= 0.0f) {
                mTween.moveTo(QorTween::kModColorA, 0.0f, kFadeFrames, 0, true);
                mPendingVelocities[QorTween::kModColorA] = kNoVelocity;
                coLocal.fade = kLife;
            }
            const float vx = velocityOf(mTween, QorTween::kPositionX);
            const float w = velocityOf(mTween, QorTween::kRotationZ);
            if ((vx > 0.0f && isTouchingRight()) || (vx < 0.0f && isTouchingLeft())) {
                setChannelMotion(QorTween::kPositionX, -vx, 0.0f);
                setChannelMotion(QorTween::kRotationZ, 0.75f * w, 0.0f);
            }
            if (coLocal.contacts <= preset.bounceLimit) {
                const float vy = velocityOf(mTween, QorTween::kPositionY);
                const float ay = mTween.hasMotion(QorTween::kPositionY)
                                     ? mTween.getAcceleration(QorTween::kPositionY)
                                     : 0.0f;
                if ((vy > 0.0f && isTouchingCeiling()) || (vy < 0.0f && isTouching())) {
                    if (coLocal.contacts < preset.bounceLimit) {
                        setChannelMotion(QorTween::kPositionY, -preset.bounceFactor * vy, ay);
                        setChannelMotion(QorTween::kRotationZ, 0.75f * w, 0.0f);
                    } else {
                        stopPosTween();
                        stopTween(QorTween::kRotationZ);
                    }
                    ++coLocal.contacts;
                }
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}
