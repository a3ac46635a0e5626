#include "game/effect/ShaderEffectUniformParam.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorScroll.h"
#include "engine/objseq/QorObjSeq.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace ShaderEffect {

namespace {

const uint32_t kRootNode = calcNameHash("Root");

void storeUniform(QorSceneGraph::QorSO& object, uint32_t uniformHash, const float* words, uint32_t count) {
    uint32_t bits[16];
    for (uint32_t i = 0; i < count; ++i) bits[i] = std::bit_cast<uint32_t>(words[i]);
    object.setUniform(uniformHash, bits, count, 0);
}

} // namespace

void storeNodeUniform(QorObjSeq* sequence, uint32_t nodeHash, uint32_t uniformHash, const float* words,
                      uint32_t count) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(nodeHash) : nullptr;
    if (node && node->mSprite && count <= 16) storeUniform(*node->mSprite, uniformHash, words, count);
}

namespace UniformParam {

cUniformParam::~cUniformParam() = default;

void cUniformParam::startPhases(const StartRecord& record) {
    mActive = true;
    mDuration = record.t1 + record.t2 + record.t3;
}

void cUniformParam::start(float duration) {
    mDuration = duration;
    mActive = true;
}

void cUniformParam::update(QorObjSeq*, float dt) {
    if (!mActive || mDuration == 0.0f) return;
    mElapsed += dt;
    if (mElapsed >= mDuration) {
        mElapsed = 0.0f;
        mActive = false;
    }
}

void cUniformParam::updateWithMap(QorObjSeq* sequence, QorScroll*, float dt) {
    update(sequence, dt);
}

void cUniformParam::setScale(float) {}

void cUniformParam::setActive(bool active) {
    mActive = active;
}

bool cUniformParam::isActive() const {
    return mActive;
}

cPulseParam::cPulseParam(const Shape& shape)
    : mNodeHash(kRootNode), mUniformHash(calcNameHash(shape.uniform)), mOnTime(shape.onTime),
      mOffTime(shape.offTime), mA(shape.a), mB(shape.b), mC(shape.c), mStrengthOn(shape.strengthOn),
      mTimerWhileOff(shape.timerWhileOff) {}

void cPulseParam::update(QorObjSeq* sequence, float dt) {
    cUniformParam::update(sequence, dt);
    if (!isActive()) return;
    mPhaseTimer += dt;
    if (mOn && mPhaseTimer >= mOnTime) {
        mOn = false;
        mPhaseTimer = 0.0f;
        if (mStrengthOn >= 0.0f) mB = 0.0f;
    } else if (!mOn && mPhaseTimer >= mOffTime) {
        mOn = true;
        mPhaseTimer = 0.0f;
        if (mStrengthOn >= 0.0f) mB = mStrengthOn;
    }
    const float words[4] = {mOn || mTimerWhileOff ? mPhaseTimer : 0.0f, mA, mB, mC};
    storeNodeUniform(sequence, mNodeHash, mUniformHash, words, 4);
}

cRGBShiftParam::cRGBShiftParam()
    : cPulseParam({"RGBSHIFT_PARAM", 45.0f, 60.0f, 2.0f, 0.0125f, 0.0f, 0.025f, true}) {}

cBlockGlitchParam::cBlockGlitchParam()
    : cPulseParam({"BLOCKGLITCH_PARAM", 60.0f, 230.0f, 1.0f, 800.0f, 400.0f, -1.0f, false}) {}

cNoiseAndScanlineParam::cNoiseAndScanlineParam()
    : cPulseParam({"NOISEANDSCANLINE_PARAM", 60.0f, 240.0f, 2.0f, 0.025f, 6.0f, 0.2f, false}) {}

cJitterGlitchParam::cJitterGlitchParam()
    : cPulseParam({"JITTERGLITCH_PARAM", 60.0f, 240.0f, 2.0f, 480.0f, 270.0f, -1.0f, false}) {}

cBlockFadeFilterParam::cBlockFadeFilterParam()
    : mNodeHash(kRootNode), mUniformHash(calcNameHash("BLOCK_PARAM")) {}

void cBlockFadeFilterParam::update(QorObjSeq* sequence, float dt) {
    cUniformParam::update(sequence, dt);
    if (!isActive()) return;
    mTimer += dt;
    // Kept: the level may pass 1 for one step before it is held there.
    if (mLevel < 1.0f)
        mLevel += dt * mSpeed;
    else
        mLevel = 1.0f;
    const float words[4] = {mTimer, mA, mB, mLevel * mLevel * mLevel};
    storeNodeUniform(sequence, mNodeHash, mUniformHash, words, 4);
}

cTimeLeapFilterParam::cTimeLeapFilterParam()
    : mNodeHash(kRootNode), mCircleHash(calcNameHash("CIRCLE_PARAM")),
      mCircle2Hash(calcNameHash("CIRCLE_PARAM2")) {}

void cTimeLeapFilterParam::startPhases(const StartRecord& record) {
    mActive = true;
    mDuration = record.t1 + record.t2 + record.t3;
    mCentreX = record.x;
    mCentreY = record.y;
    mT1 = record.t1;
    mT2 = record.t2;
    mT3 = record.t3;
}

void cTimeLeapFilterParam::update(QorObjSeq* sequence, float dt) {
    cUniformParam::update(sequence, dt);
    if (!isActive()) return;
    const float t = mElapsed;
    if (t <= mT1) {
        mLevel = 0.85f;
        // Kept: the growth accumulates step by step rather than ramping from 0.35.
        mRadius += 0.65f * t / mT1;
    } else if (t <= mT1 + mT2) {
        mLevel = 0.75f;
    } else if (t <= mT1 + mT2 + mT3) {
        const float u = (t - mT1 - mT2) / mT3;
        mLevel = 0.75f + 0.25f * u;
        mFade = 1.0f - u;
    }
    const float circle[4] = {mCentreX, mCentreY, mRadius, mFade};
    const float circle2[4] = {t, mA, mB, mLevel};
    storeNodeUniform(sequence, mNodeHash, mCircleHash, circle, 4);
    storeNodeUniform(sequence, mNodeHash, mCircle2Hash, circle2, 4);
}

cLensDistortionNoiseParam::cLensDistortionNoiseParam()
    : mNodeHash(kRootNode), mUniformHash(calcNameHash("NOISE_PARAM")) {}

void cLensDistortionNoiseParam::update(QorObjSeq* sequence, float dt) {
    cUniformParam::update(sequence, dt);
    if (!isActive()) return;
    mTimer += dt;
    const float angle = mTimer / mPeriod * std::numbers::pi_v<float> / 180.0f;
    const float words[4] = {mTimer, mPeriod, mA, mAmplitude + 0.5f * mAmplitude * std::sin(angle)};
    storeNodeUniform(sequence, mNodeHash, mUniformHash, words, 4);
}

cSt03WaterParam::cSt03WaterParam(uint32_t nodeHash, uint32_t uniformA, uint32_t uniformB, uint32_t layerIndex,
                                 float w)
    : mNodeHash(nodeHash), mUniformA(uniformA), mUniformB(uniformB), mLayerIndex(layerIndex), mW(w) {}

void cSt03WaterParam::setScale(float scale) {
    mInverseScale = 1.0f / scale;
    mOffset[0] = mOffset[1] = (1.0f - scale) / 2.0f;
}

void cSt03WaterParam::updateWithMap(QorObjSeq* sequence, QorScroll* map, float dt) {
    cUniformParam::update(sequence, dt);
    if (!isActive() || !map || mLayerIndex >= uint32_t(map->getLayerCount())) return;
    const QorScroll::QorLayer* layer = map->getLayer(int32_t(mLayerIndex));
    QorSOMapChip* object = layer ? layer->getMapChip() : nullptr;
    if (!object) return;
    mTimer += dt;
    for (int32_t i = 0; i < 3; ++i) mMapValues[i] = layer->mOffset[i];
    static const uint32_t kMapOffset = calcNameHash("MAP_OFFSET");
    const float mapOffset[4] = {mMapValues[0], mMapValues[1], 0.0f, 0.0f};
    storeUniform(*object, kMapOffset, mapOffset, 4);
    const float a[4] = {mOffset[0], mOffset[1], mInverseScale, 0.0f};
    const float b[4] = {mTimer, mW, 0.0f, 0.0f};
    storeNodeUniform(sequence, mNodeHash, mUniformA, a, 4);
    storeNodeUniform(sequence, mNodeHash, mUniformB, b, 4);
}

} // namespace UniformParam

UniformParam::cUniformParam* createUniformParam(uint32_t type) {
    using namespace UniformParam;
    switch (type) {
    case 0:
        return new cRGBShiftParam;
    case 1:
        return new cBlockGlitchParam;
    case 2:
        return new cNoiseAndScanlineParam;
    case 3:
        return new cJitterGlitchParam;
    case 4:
        return new cBlockFadeFilterParam;
    case 5:
        return new cTimeLeapFilterParam;
    case 6:
        return new cLensDistortionNoiseParam;
    default:
        return nullptr;
    }
}

} // namespace ShaderEffect
