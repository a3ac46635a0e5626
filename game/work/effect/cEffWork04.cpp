#include "game/work/effect/cEffWork04.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/hit/CollMaterial.h"
#include "game/work/cTweenedObjSeq.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kSmokeTwoPi = 6.2831855f;
// A sinking puff accelerates from rest by this much over its first frame.
constexpr float kSinkDistance = -0.01171875f;
constexpr int32_t kSinkCurve = 5;
// Additive colours up to this sum draw with the effect shader set.
constexpr float kAddColorThreshold = 1.0f / 256.0f;

struct SmokeSprites {
    cEffWork04::SpriteEntry sets[2][4];
};

const SmokeSprites& smokeSprites() {
    static const SmokeSprites sprites = {{
        {{calcNameHash("煙A"), 0, 24, 16},
         {calcNameHash("煙B"), 0, 56, 32},
         {calcNameHash("煙C"), 0, 56, 16},
         {calcNameHash("煙D"), 0, 32, 32}},
        {{calcNameHash("煙A_砂"), 0, 24, 16},
         {calcNameHash("煙B_砂"), 0, 56, 32},
         {calcNameHash("煙C_砂"), 0, 56, 16},
         {calcNameHash("煙D_砂"), 0, 32, 32}},
    }};
    return sprites;
}

float ratio(const cEffWork04::SmokeRandom& random, int32_t index, float range) {
    return std::clamp(float(random.values[index]) / range, 0.0f, 1.0f);
}

float randomSign(QorRand& rand) {
    return float(int32_t(rand.next() & 1) * 2 - 1);
}

// The integer part of count x size; below 2 (NaN too) one puff, saturated above.
int32_t puffCount(int32_t count, float sizeFactor) {
    const float puffs = float(count) * sizeFactor;
    if (!(puffs >= 2.0f)) return 1;
    return puffs >= 2147483648.0f ? INT32_MAX : int32_t(puffs);
}

} // namespace

WORK_DEFINE_DTI(cEffWork04, cEffWork)

cEffWork04::cEffWork04(int32_t a, int32_t b, int32_t c, int32_t d) : cEffWork(a, b, c, d) {
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor));
}

cEffWork04::~cEffWork04() = default;

const cEffWork04::SpriteEntry& cEffWork04::getSmokeSprite(int32_t variant, int32_t set) {
    return smokeSprites().sets[set != 0][uint32_t(variant) % 4];
}

cEffWork04::AdjustInitializeParams cEffWork04::makeTerrainBody(int32_t variant) {
    const SpriteEntry& body = getSmokeSprite(variant, 0);
    AdjustInitializeParams adjust;
    adjust.gravityMode = 0;
    adjust.box = {0, body.height / 2, body.width, body.height};
    adjust.mask = 0;
    adjust.terrainOn = 1;
    adjust.objectsOn = 1;
    adjust.areasOn = 0;
    adjust.wallFollow = 0;
    adjust.reach = 0;
    adjust.conveyorOn = 1;
    adjust.conveyorScale = 1.0f;
    adjust.sinkSpeedOn = 0;
    adjust.sinkSpeedScale = 1.0f;
    adjust.initialSnap = 1;
    adjust.slopeWalls = 1;
    adjust.squeezeCheck = 1;
    adjust.pushOut = 0;
    adjust.keepLastOpen = 0;
    return adjust;
}

void (*cEffWork04::sClusterObserver)(const SmokeParams&) = nullptr;

void cEffWork04::spawnCluster(const SmokeParams& params) {
    if (sClusterObserver) sClusterObserver(params);
    cScene* scene = getCurrentScene();
    const std::shared_ptr<cApplication> application = scene ? scene->getApplication() : nullptr;
    // R / 2 divides below: a smaller range has no walk to take.
    if (!application || params.randomRange < 2) return;
    QorRand& rand = application->mRand;
    const uint32_t range = params.randomRange;

    SmokeRandom random;
    random.variant = int32_t(rand.next() & 3);
    for (uint32_t& value : random.values) value = rand.next() % range;
    random.sign = randomSign(rand);

    const int32_t count = puffCount(params.count, params.sizeFactor);
    for (int32_t i = 0; i < count; ++i) {
        QorTSharedPointer<cEffWork04> puff(new cEffWork04(0, 0, 0, 0));
        puff->placeOnLayer(int32_t(params.layer));
        puff->setup(params, random);
        // The next sprite is one or two steps on; each value moves on by a
        // quarter to three quarters of the range.
        random.variant = (random.variant + 1 + int32_t(rand.next() & 1)) & 3;
        for (uint32_t& value : random.values) value = (range / 4 + rand.next() % (range / 2) + value) % range;
        random.sign = randomSign(rand);
    }
}

void cEffWork04::setup(const SmokeParams& params, const SmokeRandom& random) {
    const float range = float(params.randomRange);
    const float size = params.sizeFactor;
    const auto r = [&](int32_t index) { return ratio(random, index, range); };

    releaseSequence(mSprite.seq);
    QorObjSeq* seq = createTweenedObjSeq(kCommonResource, nullptr);
    mSprite.seq.mSeq = seq;
    seq->setDrawPriority(params.drawPriority);
    mSprite.set = params.spriteSet;
    mSprite.requested = random.variant;
    mSprite.flag = 0;
    if (mSprite.requested != mSprite.current && mSprite.requested != kNoVariant) {
        mSprite.current = mSprite.requested;
        seq->playSequence(getSmokeSprite(mSprite.current, mSprite.set).sequence, mSprite.seq.mName, 0, 0.0f);
    }

    if (params.terrain) {
        adjustInitialize(makeTerrainBody(random.variant));
        getAdjuster()->setAllContactKinds(0);
    }

    mHoldTime = std::max(1.0f, r(3) * params.holdSpread * size + params.holdBase);
    mFadeTime = std::max(1.0f, r(4) * params.fadeSpread * size + params.fadeBase);

    math::Vector3 d = params.direction;
    if (d.x * d.x + d.y * d.y + d.z * d.z <= 0.0f) d = {0.0f, 1.0f, 0.0f};
    const float turn = r(1) * 2.0f - 1.0f;
    float angle = std::atan2(d.y, d.x) + turn * params.angleSpread * size;
    if (angle < 0.0f)
        angle += kSmokeTwoPi;
    else if (angle >= kSmokeTwoPi)
        angle -= kSmokeTwoPi;
    const float c = std::cos(angle), s = std::sin(angle);

    const float m = (r(3) + r(4)) * 0.25f + r(0) * 0.5f;
    const float distance = (r(2) * 0.625f + m * 0.375f) * params.speedSpread * size + params.speedBase;
    if (distance > 0.0f) {
        const float time = mFadeTime * params.fadeShare + mHoldTime;
        if (c != 0.0f) {
            mTween.moveTo(QorTween::kPositionX, c * distance, time, params.curveX, false);
            mPendingVelocities[QorTween::kPositionX] = kNoVelocity;
        }
        if (s != 0.0f) {
            mTween.moveTo(QorTween::kPositionY, s * distance, time * 0.8f, params.curveY, false);
            mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
        }
    }

    const float sx =
        (r(5) * 0.375f + m * 0.625f) * params.scaleXSpread * size * random.sign + params.scaleXBase;
    const float sy = (r(6) * 0.375f + m * 0.625f) * params.scaleYSpread * size + params.scaleYBase;
    mTween.setChannel(QorTween::kScaleX, sx * params.scaleXStart);
    mTween.setChannel(QorTween::kScaleY, sy * params.scaleYStart);
    const float scaleTime = params.scaleTimeFactor * mFadeTime + mHoldTime;
    if (params.scaleXEnd != params.scaleXStart) {
        mTween.moveTo(QorTween::kScaleX, sx * params.scaleXEnd, scaleTime, params.scaleXCurve, true);
        mPendingVelocities[QorTween::kScaleX] = kNoVelocity;
    }
    if (params.scaleYEnd != params.scaleYStart) {
        mTween.moveTo(QorTween::kScaleY, sy * params.scaleYEnd, scaleTime, params.scaleYCurve, true);
        mPendingVelocities[QorTween::kScaleY] = kNoVelocity;
    }

    const float start =
        ((1.0f - std::fabs(turn)) * 0.75f + r(0) * 0.25f) * params.distanceSpread + params.distanceBase;
    const math::Vector3& p = params.position;
    placeAt({p.x + c * start * size, p.y + s * start * size + params.yOffset, p.z + d.z * start * size});

    float mod[4], add[4];
    std::copy_n(params.modColor, 4, mod);
    std::copy_n(params.addColor, 4, add);
    if (const auto* preset = Coll::Code::Material::Smoke::getParams(params.colorPreset)) {
        std::copy_n(preset->multiply, 3, mod);
        mod[3] = params.modColor[3] * preset->multiply[3];
        std::copy_n(preset->add, 4, add);
    }
    for (int32_t i = 0; i < 4; ++i) {
        mTween.setChannel(QorTween::kModColorR + i, mod[i]);
        mTween.setChannel(QorTween::kAddColorR + i, add[i]);
    }
    if (add[0] + add[1] + add[2] + add[3] <= kAddColorThreshold) setEffectShader(seq);

    if (params.sink) mFlags |= kFlagSink;
    if (params.noSpeedInheritance) mInheritFlags &= uint16_t(~kInheritSpeed);
}

CO_FUNC(cEffWork04, main) {
    struct QorCoLocalImpl : QorCoLocal {
        float life = 0.0f;
        bool fading = false;
    };
    CO_BEGIN(main);
    coLocal.life = mHoldTime + mFadeTime;
    while (coLocal.life > 0.0f) {
        coLocal.life -= getTimeScale();
        if (!coLocal.fading && coLocal.life <= mFadeTime) {
            coLocal.fading = true;
            mTween.moveTo(QorTween::kModColorA, 0.0f, mFadeTime, 0, true);
            mPendingVelocities[QorTween::kModColorA] = kNoVelocity;
        }
        // The sink's motion is endless, so it starts once.
        if ((mFlags & kFlagSink) && !mTween.hasMotion(QorTween::kPositionY)) {
            mTween.moveTo(QorTween::kPositionY, kSinkDistance, 1.0f, kSinkCurve, false);
            mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
        }
        CO_SLEEP(0);
    }
    mVisible = 0;
    end();
    CO_END;
}

namespace Eff {

void initSandSmokeParams(cEffWork04::SmokeParams& params, int32_t size) {
    params = cEffWork04::SmokeParams();
    if (size != 1 && size != 2) return;
    const bool large = size == 2;
    params.count = large ? 8 : 6;
    params.randomRange = large ? 16 : 12;
    params.distanceBase = large ? 8.0f : 4.0f;
    params.distanceSpread = 32.0f;
    params.angleSpread = large ? 0.5235988f : 0.3490659f;
    params.speedBase = large ? 16.0f : 12.0f;
    params.speedSpread = large ? 24.0f : 20.0f;
    params.holdBase = large ? 20.0f : 12.0f;
    params.holdSpread = large ? 10.0f : 8.0f;
    params.fadeBase = large ? 20.0f : 12.0f;
    params.fadeSpread = large ? 10.0f : 8.0f;
    params.scaleXBase = params.scaleYBase = large ? 1.0f : 0.75f;
    params.scaleXSpread = params.scaleYSpread = large ? 0.5f : 0.375f;
    params.modColor[3] = large ? 0.5f : 0.375f;
}

void createSandSmokeSpan(int32_t size, const math::Vector3& centre, float width, uint8_t colorPreset) {
    cEffWork04::SmokeParams params;
    initSandSmokeParams(params, size);
    params.colorPreset = colorPreset;
    params.position = {centre.x + width / 2.0f, centre.y, centre.z};
    params.direction = math::normalize(math::Vector3{1.0f, 0.5f, 0.0f});
    cEffWork04::spawnCluster(params);
    params.position.x = centre.x - width / 2.0f;
    params.direction.x = -params.direction.x;
    cEffWork04::spawnCluster(params);
    params.position.x = centre.x;
    params.direction = {0.0f, 1.0f, 0.0f};
    params.sizeFactor = 0.5f;
    cEffWork04::spawnCluster(params);
}

void spawnSandSmoke(const cEffWork04::SmokeParams& params) {
    cEffWork04::spawnCluster(params);
}

void spawnSandSmokeAt(const math::Vector3& position, const math::Vector3& direction, uint8_t colorPreset) {
    cEffWork04::SmokeParams params;
    params.position = position;
    params.direction = direction;
    params.colorPreset = colorPreset;
    cEffWork04::spawnCluster(params);
}

} // namespace Eff
