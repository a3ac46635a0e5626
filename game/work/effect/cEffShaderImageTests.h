#pragma once
// Test effects that put one image filter of the screen-filter resource on
// screen with fixed or self-timed uniforms, so that it can be watched on its
// own. Each is made by class name (default factory only) and placed by its
// creator; it reads no input and lives until its creator ends it. Timers
// count the effect's frame step unless said otherwise; they live in coMain
// and start afresh with it.

#include "game/work/effect/cEffShaderBase.h"

// "InvertFilter" at 168: "CIRCLE_CENTER" {x, y, radius x scale, 0}.
class cEffShaderCircleTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderCircleTest)
    cEffShaderCircleTest() = default;
    ~cEffShaderCircleTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mCenterX = 0.0f, mCenterY = 0.0f;
    // Nothing shows until the creator opens the circle.
    float mRadius = 0.0f, mRadiusScale = 1.0f;
};

// "Wave" at 168: "WAVE_CENTER" {x, y, value 2, 0}, "WAVE_INFO" {value 1,
// amplitude, phase, 0}; the phase steps by whole frames of the application's
// speed through 60 and ignores the effect's own time scale.
class cEffShaderWaveTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderWaveTest)
    cEffShaderWaveTest() = default;
    ~cEffShaderWaveTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mCenterX = 30.0f, mCenterY = 0.0f;
    float mWave1 = 2.5f, mWave2 = 0.5f;
    float mAmplitude = 0.125f;
};

// "GaussianBlur" at 255: "VARIOUS_PARAM" {0, blur, 0, 0} and twelve blur
// weights (summing to 0.5) in "WEIGHT", made once.
class cEffShaderGaussianBlurTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderGaussianBlurTest)
    cEffShaderGaussianBlurTest() = default;
    ~cEffShaderGaussianBlurTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mBlur = 8.0f;
};

// "GaussianBlurLite" at 212: "CIRCLE_CENTER", eight weights of the spread
// (summing to 0.5) in "WEIGHT", remade at the step after the spread changes,
// "UV_OFFSET" and "KERNEL". A spread of 0 or less blurs as 1.
class cEffShaderGaussianBlurLiteTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderGaussianBlurLiteTest)
    cEffShaderGaussianBlurLiteTest() = default;
    ~cEffShaderGaussianBlurLiteTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mCenterX = 0.0f, mCenterY = 0.0f, mCenterZ = 0.0f;
    float mRadius = 300.0f;
    float mSpread = 100.0f;
    float mOffset = 0.0f;
    float mKernelStart = 0.0f, mKernelStep = 1.0f;
};

// "SepiaFilter" at 168: "SEPIA_INTENSITY", one word, always 1.
class cEffShaderSepiaTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderSepiaTest)
    cEffShaderSepiaTest() = default;
    ~cEffShaderSepiaTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mIntensity = 0.0f;
};

// "MosaicFilter" at 168: "MOSAIC_PARAM" {480, 270, 4, 4}.
class cEffShaderMosaicTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderMosaicTest)
    cEffShaderMosaicTest() = default;
    ~cEffShaderMosaicTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mMosaic[4] = {};
};

// "CRTFilter" at 168: "CRT_PARAM" {0.6, 4, 75, t}, t running to 720 and
// back to 0.
class cEffShaderCRTTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderCRTTest)
    cEffShaderCRTTest() = default;
    ~cEffShaderCRTTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mCrt[3] = {};
};

// "Test" at 255: a 2 x 2 checker whose x offset follows the camera's travel
// since the first step (1280 a screen) and whose y offset swings by 0.005 a
// frame, turning every 100. Without a scene or camera the last position read
// stands ((0, 0, 0) before any).
class cEffShaderCheckerTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderCheckerTest)
    cEffShaderCheckerTest() = default;
    ~cEffShaderCheckerTest() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mDivisionX = 2.0f, mDivisionY = 2.0f;
    float mOffsetX = 0.0f, mOffsetY = 0.0f;
    float mSwing = 0.0f;
};
