#pragma once
// The uniform parameters of the screen filters: small shared objects that keep
// a filter's timing and values and, once a frame, store its shader uniforms on
// the node "Root" of the filter's object sequence. The uniform names, the
// word counts and the word order are the contract with the shaders of the
// screen-filter resource. A slot of the scene's shader-effect task holds one:
//
//     QorTSharedPointer<cUniformParam> param(ShaderEffect::createUniformParam(1));
//     param->start(0.0f);                  // 0: until stopped
//     param->update(sequence, dt);         // every frame
//
// Each update first advances the base timing (elapsed against the duration);
// the step on which the duration runs out clears active and stores nothing,
// so the last values stored stay in the uniform map. Without a sequence a
// parameter animates and stores nothing.

#include "engine/core/QorObject.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorObjSeq;
class QorScroll;

namespace ShaderEffect {
namespace UniformParam {

struct StartRecord {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float t1 = 0.0f;
    float t2 = 0.0f;
    float t3 = 0.0f;
};

class cUniformParam : public QorObject {
public:
    using SPtr = QorTSharedPointer<cUniformParam>;

    cUniformParam() = default;
    ~cUniformParam() override;

    // Active, with the three phases' sum as the duration.
    virtual void startPhases(const StartRecord& record);
    // Active with the duration; 0 runs until stopped.
    virtual void start(float duration);
    // The sequence may be null.
    virtual void update(QorObjSeq* sequence, float dt);
    // As update; only the stage-03 water reads the map.
    virtual void updateWithMap(QorObjSeq* sequence, QorScroll* map, float dt);
    virtual void setScale(float scale);
    virtual void setActive(bool active);
    virtual bool isActive() const;

    bool mActive = false;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
};

// The four glitch pulses: an on phase and an off phase in turn. The uniform
// holds the phase timer (0 while off, except for the RGB shift), then a, b, c;
// where a pulse has a strength rule, b is the strength, set when an on phase
// begins and cleared when it ends.
class cPulseParam : public cUniformParam {
public:
    struct Shape {
        const char* uniform;
        float onTime;
        float offTime;
        float a;
        float b;
        float c;
        // Negative: b stays as constructed.
        float strengthOn;
        bool timerWhileOff;
    };

    explicit cPulseParam(const Shape& shape);
    void update(QorObjSeq* sequence, float dt) override;

    uint32_t mNodeHash;
    uint32_t mUniformHash;
    bool mOn = true;
    float mOnTime;
    float mOffTime;
    float mPhaseTimer = 0.0f;
    float mA;
    float mB;
    float mC;

private:
    float mStrengthOn;
    bool mTimerWhileOff;
};

class cRGBShiftParam : public cPulseParam {
public:
    cRGBShiftParam();
};

class cBlockGlitchParam : public cPulseParam {
public:
    cBlockGlitchParam();
};

class cNoiseAndScanlineParam : public cPulseParam {
public:
    cNoiseAndScanlineParam();
};

class cJitterGlitchParam : public cPulseParam {
public:
    cJitterGlitchParam();
};

// Blocks fading in: the level climbs by speed a unit and may pass 1 for one
// step before it is held at 1; the uniform carries its cube.
class cBlockFadeFilterParam : public cUniformParam {
public:
    cBlockFadeFilterParam();
    void update(QorObjSeq* sequence, float dt) override;

    uint32_t mNodeHash;
    uint32_t mUniformHash;
    float mTimer = 0.0f;
    float mSpeed = 0.0045f;
    float mA = 1.0f;
    float mB = 0.0125f;
    float mLevel = 0.0f;
};

// A circle that grows round a centre (phase 1), holds (phase 2) and fades
// (phase 3).
class cTimeLeapFilterParam : public cUniformParam {
public:
    cTimeLeapFilterParam();
    // Also takes the centre and the three phase lengths.
    void startPhases(const StartRecord& record) override;
    void update(QorObjSeq* sequence, float dt) override;

    uint32_t mNodeHash;
    uint32_t mCircleHash;
    uint32_t mCircle2Hash;
    float mT1 = 30.0f;
    float mT2 = 60.0f;
    float mT3 = 30.0f;
    float mA = 1.0f;
    float mCentreX = 0.0f;
    float mCentreY = 0.0f;
    float mRadius = 0.35f;
    float mFade = 1.0f;
    float mB = 0.001f;
    float mLevel = 0.0f;
};

// 0.25 ± 0.125, one cycle every 360 units.
class cLensDistortionNoiseParam : public cUniformParam {
public:
    cLensDistortionNoiseParam();
    void update(QorObjSeq* sequence, float dt) override;

    uint32_t mNodeHash;
    uint32_t mUniformHash;
    float mTimer = 0.0f;
    float mPeriod = 1.0f;
    float mA = 0.3f;
    float mAmplitude = 0.25f;
};

// The stage-03 water of slot 0: follows one layer of the scroll map, whose own
// scene object receives "MAP_OFFSET". Its builder names the node, the two
// uniforms, the layer and the value w.
class cSt03WaterParam : public cUniformParam {
public:
    cSt03WaterParam(uint32_t nodeHash, uint32_t uniformA, uint32_t uniformB, uint32_t layerIndex, float w);
    // Inverse scale 1 / s, both offsets (1 - s) / 2.
    void setScale(float scale) override;
    // Nothing beyond the timing without a map, for a layer index not below the
    // map's layer count or a layer without a scene object.
    void updateWithMap(QorObjSeq* sequence, QorScroll* map, float dt) override;

    uint32_t mNodeHash;
    uint32_t mUniformA;
    uint32_t mUniformB;
    uint32_t mLayerIndex;
    float mInverseScale = 1.0f;
    float mOffset[2] = {};
    float mTimer = 0.0f;
    float mW;
    float mMapValues[3] = {};
};

} // namespace UniformParam

// A new parameter with its default values: 0 RGB shift, 1 block glitch, 2
// noise and scanline, 3 jitter glitch, 4 block fade, 5 time leap, 6 lens
// distortion noise; null for any other type. The caller takes the reference.
UniformParam::cUniformParam* createUniformParam(uint32_t type);

// Stores the words as element 0 of the uniform on the scene object of the
// sequence's node (its animation brought up to date first); nothing without a
// sequence or such a node.
void storeNodeUniform(QorObjSeq* sequence, uint32_t nodeHash, uint32_t uniformHash, const float* words,
                      uint32_t count);

} // namespace ShaderEffect
