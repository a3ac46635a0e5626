#pragma once
// Test effects that show the glitch and noise filters of the screen-filter
// resource in bursts: a glitch phase of 60 in which the glitch time runs,
// a rest of 240, then a new burst whose glitch time starts at a random whole
// number from 0 to the rest length (0 without a scene). The step that ends a
// phase advances nothing and sends the values it has just set. Fields are set
// at coMain's first step; the burst state lives in coMain and starts afresh,
// in a glitch phase, with it. Each plays its sequence at 168 and stores one
// four-word uniform: glitch time, second word, then the two words below.

#include "game/work/effect/cEffShaderBase.h"

// "RGBShiftFilter", "RGBSHIFT_PARAM": {time, 2, intensity, 0}; the intensity
// is 0 at rest and through the first burst, the field's 0.025 in later ones.
class cEffShaderRGBShiftTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderRGBShiftTest)
    cEffShaderRGBShiftTest() = default;
    ~cEffShaderRGBShiftTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mGlitchLength = 0.0f, mRestLength = 0.0f, mGlitchTime = 0.0f, mSecondWord = 0.0f;
    float mIntensity = 0.0f;
};

// "BlockGlitchFilter", "BLOCKGLITCH_PARAM": {time, 2, 256, 128}.
class cEffShaderBlockGlitchTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderBlockGlitchTest)
    cEffShaderBlockGlitchTest() = default;
    ~cEffShaderBlockGlitchTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mGlitchLength = 0.0f, mRestLength = 0.0f, mGlitchTime = 0.0f, mSecondWord = 0.0f;
    float mThirdWord = 0.0f, mFourthWord = 0.0f;
};

// "NoiseAndScanlineFilter", "NOISEANDSCANLINE_PARAM": {time, 2, intensity,
// 6}; the intensity is 0.2 in every burst and 0 at rest, where the glitch
// time keeps running.
class cEffShaderNoiseAndScanlineTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderNoiseAndScanlineTest)
    cEffShaderNoiseAndScanlineTest() = default;
    ~cEffShaderNoiseAndScanlineTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mGlitchLength = 0.0f, mRestLength = 0.0f, mGlitchTime = 0.0f, mSecondWord = 0.0f;
    float mIntensity = 0.0f, mFourthWord = 0.0f;
};

// "JitterGlitchFilter", "JITTERGLITCH_PARAM": {time, 2, 480, 270}.
class cEffShaderJitterGlitchTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderJitterGlitchTest)
    cEffShaderJitterGlitchTest() = default;
    ~cEffShaderJitterGlitchTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mGlitchLength = 0.0f, mRestLength = 0.0f, mGlitchTime = 0.0f, mSecondWord = 0.0f;
    float mThirdWord = 0.0f, mFourthWord = 0.0f;
};

// "LensDistortionNoiseFilter", "NOISE_PARAM": {time, 2, a, b}; a and b are
// 0 at rest and through the first burst, the fields' 0.3 and 0.6 in later ones.
class cEffShaderLensDistortionNoiseTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderLensDistortionNoiseTest)
    cEffShaderLensDistortionNoiseTest() = default;
    ~cEffShaderLensDistortionNoiseTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mGlitchLength = 0.0f, mRestLength = 0.0f, mGlitchTime = 0.0f, mSecondWord = 0.0f;
    float mNoiseA = 0.0f, mNoiseB = 0.0f;
};
