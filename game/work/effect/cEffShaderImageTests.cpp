#include "game/work/effect/cEffShaderImageTests.h"

#include "engine/core/QorNameHash.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cTaskCamera.h"
#include "game/work/effect/EffShaderTestSkeleton.h"

#include <cmath>

EFF_SHADER_DEFINE_DTI(cEffShaderCircleTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderWaveTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderGaussianBlurTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderGaussianBlurLiteTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderSepiaTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderMosaicTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderCRTTest, cEffShaderBase)
EFF_SHADER_DEFINE_DTI(cEffShaderCheckerTest, cEffShaderBase)

cEffShaderCircleTest::~cEffShaderCircleTest() = default;
cEffShaderWaveTest::~cEffShaderWaveTest() = default;
cEffShaderGaussianBlurTest::~cEffShaderGaussianBlurTest() = default;
cEffShaderGaussianBlurLiteTest::~cEffShaderGaussianBlurLiteTest() = default;
cEffShaderSepiaTest::~cEffShaderSepiaTest() = default;
cEffShaderMosaicTest::~cEffShaderMosaicTest() = default;
cEffShaderCRTTest::~cEffShaderCRTTest() = default;
cEffShaderCheckerTest::~cEffShaderCheckerTest() = default;

namespace {

const uint32_t kImageCircleCenter = calcNameHash("CIRCLE_CENTER");
const uint32_t kImageWeight = calcNameHash("WEIGHT");

struct CircleTestLocal : EffShaderTestLocal {
    void step(const cEffShaderCircleTest& f) const {
        store(kImageCircleCenter, {f.mCenterX, f.mCenterY, f.mRadius * f.mRadiusScale, 0.0f});
    }
};

struct WaveTestLocal : EffShaderTestLocal {
    void step(const cEffShaderWaveTest& f) {
        static const uint32_t center = calcNameHash("WAVE_CENTER"), info = calcNameHash("WAVE_INFO");
        elapsed += QorSApplication::currentSpeed();
        const float phase = std::fmod(std::trunc(elapsed), 60.0f) / 60.0f;
        store(center, {f.mCenterX, f.mCenterY, f.mWave2, 0.0f});
        store(info, {f.mWave1, f.mAmplitude, phase, 0.0f});
    }
    float elapsed = 0.0f;
};

struct GaussianBlurTestLocal : EffShaderTestLocal {
    void start(const cEffShaderGaussianBlurTest&) {
        float w[12], sum = 0.0f;
        for (int32_t i = 0; i < 12; ++i) sum += w[i] = std::exp(-0.92f * float(4 * i * i));
        for (int32_t i = 0; i < 12; ++i) weights[i] = 0.5f * w[i] / sum;
    }
    void step(const cEffShaderGaussianBlurTest& f) const {
        static const uint32_t various = calcNameHash("VARIOUS_PARAM");
        store(various, {0.0f, f.mBlur, 0.0f, 0.0f});
        store(kImageWeight, weights, 16);
    }
    float weights[16] = {};
};

struct GaussianBlurLiteTestLocal : EffShaderTestLocal {
    void step(const cEffShaderGaussianBlurLiteTest& f) {
        static const uint32_t uvOffset = calcNameHash("UV_OFFSET"), kernel = calcNameHash("KERNEL");
        const float s = f.mSpread;
        // The first step makes them even for a spread equal to the "none yet" mark.
        if (!made || s != madeFor) {
            const float h = s > 0.0f ? s : 1.0f;
            float w[8], sum = 0.0f;
            for (int32_t i = 0; i < 8; ++i)
                sum += w[i] = std::exp(-0.5f * float((2 * i + 1) * (2 * i + 1)) / h);
            sum *= 2.0f;
            for (int32_t i = 0; i < 8; ++i) weights[i] = w[i] / sum;
            madeFor = s;
            made = true;
        }
        const float u = f.mOffset - 7.0f * f.mKernelStep;
        store(kImageCircleCenter, {f.mCenterX, f.mCenterY, f.mRadius, 0.0f});
        store(kImageWeight, weights, 16);
        store(uvOffset, {u / 640.0f, u / 360.0f, 640.0f, 360.0f});
        store(kernel, {f.mKernelStart, f.mKernelStep, 0.0f, 0.0f});
    }
    float weights[16] = {};
    float madeFor = -1.0f;
    bool made = false;
};

struct SepiaTestLocal : EffShaderTestLocal {
    void step(cEffShaderSepiaTest& f) const {
        static const uint32_t intensity = calcNameHash("SEPIA_INTENSITY");
        f.mIntensity = 1.0f;
        store(intensity, {f.mIntensity});
    }
};

struct MosaicTestLocal : EffShaderTestLocal {
    void start(cEffShaderMosaicTest& f) {
        f.mMosaic[0] = 480.0f;
        f.mMosaic[1] = 270.0f;
        f.mMosaic[2] = 4.0f;
        f.mMosaic[3] = 4.0f;
    }
    void step(const cEffShaderMosaicTest& f) const {
        static const uint32_t mosaic = calcNameHash("MOSAIC_PARAM");
        store(mosaic, f.mMosaic, 4);
    }
};

struct CRTTestLocal : EffShaderTestLocal {
    void step(cEffShaderCRTTest& f) {
        static const uint32_t crt = calcNameHash("CRT_PARAM");
        f.mCrt[0] = 0.6f;
        f.mCrt[1] = 4.0f;
        f.mCrt[2] = 75.0f;
        t = t < 720.0f ? t + f.getFrameStep() : 0.0f;
        store(crt, {f.mCrt[0], f.mCrt[1], f.mCrt[2], t});
    }
    float t = 0.0f;
};

struct CheckerTestLocal : EffShaderTestLocal {
    void start(cEffShaderCheckerTest& f) {
        f.mDivisionX = f.mDivisionY = 2.0f;
        f.mOffsetX = f.mOffsetY = f.mSwing = 0.0f;
        readCamera(f);
        startPos = camera;
    }
    void step(cEffShaderCheckerTest& f) {
        static const uint32_t division = calcNameHash("CHECKER_DIVISION"),
                              offset = calcNameHash("DISP_OFFSET");
        readCamera(f);
        store(division, {f.mDivisionX, f.mDivisionY, 0.0f, 0.0f});
        if (camera.x != startPos.x) {
            float o = (camera.x - startPos.x) / 1280.0f;
            if (o > 1.0f / f.mDivisionX) o -= 1.0f / f.mDivisionX;
            f.mOffsetX = o;
        }
        f.mSwing += f.getFrameStep();
        if (f.mSwing > 100.0f) {
            f.mSwing = 0.0f;
            rising = !rising;
        }
        f.mOffsetY += rising ? 0.005f : -0.005f;
        store(offset, {f.mOffsetX, f.mOffsetY, 0.0f, 0.0f});
    }
    void readCamera(cEffShaderCheckerTest& f) {
        if (const cTaskCamera* cam = f.getCamera()) camera = cam->mPos;
    }
    math::Vector3 camera{};
    math::Vector3 startPos{};
    bool rising = false;
};

} // namespace

CO_FUNC(cEffShaderCircleTest, coMain) {
    static const uint32_t sequence = calcNameHash("InvertFilter");
    return runEffShaderTest<CircleTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderWaveTest, coMain) {
    static const uint32_t sequence = calcNameHash("Wave");
    return runEffShaderTest<WaveTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderGaussianBlurTest, coMain) {
    static const uint32_t sequence = calcNameHash("GaussianBlur");
    return runEffShaderTest<GaussianBlurTestLocal>(*this, coContext, coStack, 255, sequence);
}

CO_FUNC(cEffShaderGaussianBlurLiteTest, coMain) {
    static const uint32_t sequence = calcNameHash("GaussianBlurLite");
    return runEffShaderTest<GaussianBlurLiteTestLocal>(*this, coContext, coStack, 212, sequence);
}

CO_FUNC(cEffShaderSepiaTest, coMain) {
    static const uint32_t sequence = calcNameHash("SepiaFilter");
    return runEffShaderTest<SepiaTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderMosaicTest, coMain) {
    static const uint32_t sequence = calcNameHash("MosaicFilter");
    return runEffShaderTest<MosaicTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderCRTTest, coMain) {
    static const uint32_t sequence = calcNameHash("CRTFilter");
    return runEffShaderTest<CRTTestLocal>(*this, coContext, coStack, 168, sequence);
}

CO_FUNC(cEffShaderCheckerTest, coMain) {
    static const uint32_t sequence = calcNameHash("Test");
    return runEffShaderTest<CheckerTestLocal>(*this, coContext, coStack, 255, sequence);
}
