#pragma once
// Test effects that lay a full-screen water look over the picture. Each
// plays its water sequence of the screen-filter resource at 168 and stores
// two four-word uniforms every frame: the water time t (running to 1440 and
// back to 0 by the effect's frame step), the look values and a constant of
// the class, then the remaining values. The values f1, f2, ... are set at
// coMain's first step; t lives in coMain and starts at 0 with it.

#include "game/work/effect/cEffShaderBase.h"

// "ScreenWaterFilter01": "WATER_PARAM1" {t, f1, 1 - f2, 0.5}, "WATER_PARAM2" {f3, f4, f5, f6}.
class cEffShaderWater01Test : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderWater01Test)
    cEffShaderWater01Test() = default;
    ~cEffShaderWater01Test() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mValues[6] = {};
};

// "ScreenWaterFilter02": "WATER_PARAM1" {t, f1, 1 - f2, 0.2}, "WATER_PARAM2" {f3, f4, f5, 0}.
class cEffShaderWater02Test : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderWater02Test)
    cEffShaderWater02Test() = default;
    ~cEffShaderWater02Test() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mValues[5] = {};
};

// "ScreenToonWaterFilter01": "WATER_PARAM1" {t, f1, 1 - f2, 16}, "WATER_PARAM2" {f3, f4, f5, 0}.
class cEffShaderToonWater01Test : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderToonWater01Test)
    cEffShaderToonWater01Test() = default;
    ~cEffShaderToonWater01Test() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mValues[5] = {};
};

// "ScreenToonWaterFilter02": "WATER_PARAM1" {t, f1, 1 - f2, 1}, "WATER_PARAM2" {f3, f4, f5, f6}.
class cEffShaderToonWater02Test : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderToonWater02Test)
    cEffShaderToonWater02Test() = default;
    ~cEffShaderToonWater02Test() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mValues[6] = {};
};

// "ScreenNWaterFilter01": "WATER_PARAM" {t, f1, 1 - f2, 1 - f3}, "WAVE_PARAM" {f4, f5, f6, f7}.
class cEffShaderNWater01Test : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderNWater01Test)
    cEffShaderNWater01Test() = default;
    ~cEffShaderNWater01Test() override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    float mValues[7] = {};
};
