#include "game/work/effect/cEffShaderWaterTests.h"

#include "engine/core/QorNameHash.h"
#include "game/work/effect/EffShaderTestSkeleton.h"

#include <algorithm>
#include <array>
#include <iterator>

EFF_SHADER_DEFINE_DTI(cEffShaderWater01Test, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderWater02Test, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderToonWater01Test, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderToonWater02Test, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderNWater01Test, cEffShaderBase)

cEffShaderWater01Test::~cEffShaderWater01Test() = default;
cEffShaderWater02Test::~cEffShaderWater02Test() = default;
cEffShaderToonWater01Test::~cEffShaderToonWater01Test() = default;
cEffShaderToonWater02Test::~cEffShaderToonWater02Test() = default;
cEffShaderNWater01Test::~cEffShaderNWater01Test() = default;

namespace {

// What sets one water filter apart: its values, the first uniform's fourth
// word, and whether the second uniform ends with f6 (else 0).
template <size_t N> struct WaterLook {
    std::array<float, N> values;
    float fourthWord;
    bool sixthValue;
};

// The water and toon-water filters: "WATER_PARAM1" {t, f1, 1 - f2, fourth
// word}, "WATER_PARAM2" {f3, f4, f5, f6 or 0}.
template <size_t N> struct WaterTestLocal : EffShaderTestLocal {
    explicit WaterTestLocal(const WaterLook<N>& l) : look(l) {}
    template <class Filter> void start(Filter& f) {
        std::copy(look.values.begin(), look.values.end(), f.mValues);
    }
    template <class Filter> void step(Filter& f) {
        static const uint32_t param1 = calcNameHash("WATER_PARAM1"), param2 = calcNameHash("WATER_PARAM2");
        t = t < 1440.0f ? t + f.getFrameStep() : 0.0f;
        const float* v = f.mValues;
        store(param1, {t, v[0], 1.0f - v[1], look.fourthWord});
        store(param2, {v[2], v[3], v[4], look.sixthValue ? v[5] : 0.0f});
    }
    const WaterLook<N>& look;
    float t = 0.0f;
};

const WaterLook<6> kWater01Look{{12.0f, 0.2f, 0.0125f, 40.0f, 1.0f, 0.02f}, 0.5f, true};
const WaterLook<5> kWater02Look{{12.0f, 0.2f, 0.0025f, 0.0f, 0.5f}, 0.2f, false};
const WaterLook<5> kToonWater01Look{{12.0f, 0.2f, 0.0125f, 0.0f, 0.5f}, 16.0f, false};
const WaterLook<6> kToonWater02Look{{12.0f, 0.2f, 0.0125f, 0.0f, 0.5f, 0.0125f}, 1.0f, true};

struct Water01TestLocal : WaterTestLocal<6> {
    Water01TestLocal() : WaterTestLocal(kWater01Look) {}
};
struct Water02TestLocal : WaterTestLocal<5> {
    Water02TestLocal() : WaterTestLocal(kWater02Look) {}
};
struct ToonWater01TestLocal : WaterTestLocal<5> {
    ToonWater01TestLocal() : WaterTestLocal(kToonWater01Look) {}
};
struct ToonWater02TestLocal : WaterTestLocal<6> {
    ToonWater02TestLocal() : WaterTestLocal(kToonWater02Look) {}
};

// The normal-water filter: "WATER_PARAM" {t, f1, 1 - f2, 1 - f3}, "WAVE_PARAM" {f4, f5, f6, f7}.
struct NWater01TestLocal : EffShaderTestLocal {
    void start(cEffShaderNWater01Test& f) {
        const float values[7] = {8.0f, 0.28f, 0.24f, 320.0f, 160.0f, 64.0f, 6.0f};
        std::copy(std::begin(values), std::end(values), f.mValues);
    }
    void step(cEffShaderNWater01Test& f) {
        static const uint32_t water = calcNameHash("WATER_PARAM"), wave = calcNameHash("WAVE_PARAM");
        t = t < 1440.0f ? t + f.getFrameStep() : 0.0f;
        const float* v = f.mValues;
        store(water, {t, v[0], 1.0f - v[1], 1.0f - v[2]});
        store(wave, {v[3], v[4], v[5], v[6]});
    }
    float t = 0.0f;
};

} // namespace

CO_FUNC(cEffShaderWater01Test, coMain) {
    static const uint32_t sequence = calcNameHash("ScreenWaterFilter01");
    return runEffShaderTest<Water01TestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderWater02Test, coMain) {
    static const uint32_t sequence = calcNameHash("ScreenWaterFilter02");
    return runEffShaderTest<Water02TestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderToonWater01Test, coMain) {
    static const uint32_t sequence = calcNameHash("ScreenToonWaterFilter01");
    return runEffShaderTest<ToonWater01TestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderToonWater02Test, coMain) {
    static const uint32_t sequence = calcNameHash("ScreenToonWaterFilter02");
    return runEffShaderTest<ToonWater02TestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderNWater01Test, coMain) {
    static const uint32_t sequence = calcNameHash("ScreenNWaterFilter01");
    return runEffShaderTest<NWater01TestLocal>(*this, coContext, coStack, 168, sequence);
}
