#include "game/work/effect/cEffShaderGlitchTests.h"

#include "engine/core/QorNameHash.h"
#include "game/work/effect/EffShaderTestSkeleton.h"

#include <cmath>

EFF_SHADER_DEFINE_DTI(cEffShaderRGBShiftTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderBlockGlitchTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderNoiseAndScanlineTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderJitterGlitchTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderLensDistortionNoiseTest, cEffShaderBase)

cEffShaderRGBShiftTest::~cEffShaderRGBShiftTest() = default;
cEffShaderBlockGlitchTest::~cEffShaderBlockGlitchTest() = default;
cEffShaderNoiseAndScanlineTest::~cEffShaderNoiseAndScanlineTest() = default;
cEffShaderJitterGlitchTest::~cEffShaderJitterGlitchTest() = default;
cEffShaderLensDistortionNoiseTest::~cEffShaderLensDistortionNoiseTest() = default;

namespace {

enum class GlitchEdge { kNone, kEnded, kStarted };

// The burst cycle over the four fields every glitch filter starts with.
struct GlitchBurstLocal : EffShaderTestLocal {
    template <class Filter> static void startBurstFields(Filter& f) {
        f.mGlitchLength = 60.0f;
        f.mRestLength = 240.0f;
        f.mGlitchTime = 0.0f;
        f.mSecondWord = 2.0f;
    }
    // One step of the cycle; which phase ended at it, if one did.
    template <class Filter> GlitchEdge cycle(Filter& f, bool timeRunsAtRest) {
        if (glitch) {
            if (elapsed < f.mGlitchLength) {
                elapsed += f.getFrameStep();
                f.mGlitchTime += f.getFrameStep();
                return GlitchEdge::kNone;
            }
            elapsed = 0.0f;
            f.mGlitchTime = 0.0f;
            glitch = false;
            return GlitchEdge::kEnded;
        }
        if (f.mRestLength > elapsed) {
            elapsed += f.getFrameStep();
            if (timeRunsAtRest) f.mGlitchTime += f.getFrameStep();
            return GlitchEdge::kNone;
        }
        elapsed = 0.0f;
        f.mGlitchTime = std::floor(f.randRangeFloat(0.0f, f.mRestLength) + 0.5f);
        glitch = true;
        return GlitchEdge::kStarted;
    }
    float elapsed = 0.0f;
    bool glitch = true;
};

struct RGBShiftTestLocal : GlitchBurstLocal {
    void start(cEffShaderRGBShiftTest& f) {
        startBurstFields(f);
        f.mIntensity = 0.025f;
    }
    void step(cEffShaderRGBShiftTest& f) {
        static const uint32_t param = calcNameHash("RGBSHIFT_PARAM");
        const GlitchEdge edge = cycle(f, false);
        if (edge == GlitchEdge::kEnded) intensity = 0.0f;
        if (edge == GlitchEdge::kStarted) intensity = f.mIntensity;
        store(param, {f.mGlitchTime, f.mSecondWord, intensity, 0.0f});
    }
    float intensity = 0.0f;
};

struct BlockGlitchTestLocal : GlitchBurstLocal {
    void start(cEffShaderBlockGlitchTest& f) {
        startBurstFields(f);
        f.mThirdWord = 256.0f;
        f.mFourthWord = 128.0f;
    }
    void step(cEffShaderBlockGlitchTest& f) {
        static const uint32_t param = calcNameHash("BLOCKGLITCH_PARAM");
        cycle(f, false);
        store(param, {f.mGlitchTime, f.mSecondWord, f.mThirdWord, f.mFourthWord});
    }
};

struct NoiseAndScanlineTestLocal : GlitchBurstLocal {
    void start(cEffShaderNoiseAndScanlineTest& f) {
        startBurstFields(f);
        f.mIntensity = 0.2f;
        f.mFourthWord = 6.0f;
    }
    void step(cEffShaderNoiseAndScanlineTest& f) {
        static const uint32_t param = calcNameHash("NOISEANDSCANLINE_PARAM");
        const GlitchEdge edge = cycle(f, true);
        if (edge == GlitchEdge::kEnded) f.mIntensity = 0.0f;
        if (edge == GlitchEdge::kStarted) f.mIntensity = 0.2f;
        store(param, {f.mGlitchTime, f.mSecondWord, f.mIntensity, f.mFourthWord});
    }
};

struct JitterGlitchTestLocal : GlitchBurstLocal {
    void start(cEffShaderJitterGlitchTest& f) {
        startBurstFields(f);
        f.mThirdWord = 480.0f;
        f.mFourthWord = 270.0f;
    }
    void step(cEffShaderJitterGlitchTest& f) {
        static const uint32_t param = calcNameHash("JITTERGLITCH_PARAM");
        cycle(f, false);
        store(param, {f.mGlitchTime, f.mSecondWord, f.mThirdWord, f.mFourthWord});
    }
};

struct LensDistortionNoiseTestLocal : GlitchBurstLocal {
    void start(cEffShaderLensDistortionNoiseTest& f) {
        startBurstFields(f);
        f.mNoiseA = 0.3f;
        f.mNoiseB = 0.6f;
    }
    void step(cEffShaderLensDistortionNoiseTest& f) {
        static const uint32_t param = calcNameHash("NOISE_PARAM");
        const GlitchEdge edge = cycle(f, false);
        if (edge == GlitchEdge::kEnded) a = b = 0.0f;
        if (edge == GlitchEdge::kStarted) {
            a = f.mNoiseA;
            b = f.mNoiseB;
        }
        store(param, {f.mGlitchTime, f.mSecondWord, a, b});
    }
    float a = 0.0f, b = 0.0f;
};

} // namespace

CO_FUNC(cEffShaderRGBShiftTest, coMain) {
    static const uint32_t sequence = calcNameHash("RGBShiftFilter");
    return runEffShaderTest<RGBShiftTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderBlockGlitchTest, coMain) {
    static const uint32_t sequence = calcNameHash("BlockGlitchFilter");
    return runEffShaderTest<BlockGlitchTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderNoiseAndScanlineTest, coMain) {
    static const uint32_t sequence = calcNameHash("NoiseAndScanlineFilter");
    return runEffShaderTest<NoiseAndScanlineTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderJitterGlitchTest, coMain) {
    static const uint32_t sequence = calcNameHash("JitterGlitchFilter");
    return runEffShaderTest<JitterGlitchTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderLensDistortionNoiseTest, coMain) {
    static const uint32_t sequence = calcNameHash("LensDistortionNoiseFilter");
    return runEffShaderTest<LensDistortionNoiseTestLocal>(*this, coContext, coStack, 168, sequence);
}
