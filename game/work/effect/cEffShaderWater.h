#pragma once
// The water refraction filter: a 480 x 270 displacement map, cleared every
// frame, painted by the impacts in its list and uploaded as the texture
// "WATER" of the sequence "WaterFilter"; "PasteFilter" is drawn beside it.
// Texel (240, 135) lies under the camera, one texel a world unit, map y
// downward. A texel is 0xFF, horizontal + 128, vertical + 128, 0 once
// written this frame, else 0.
//
// Impacts are added as shared references with their owner and position set;
// one marked finished is dropped at the filter's next step unpainted.

#include "engine/core/QorObject.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "game/work/effect/cEffShaderBase.h"

#include <cstdint>
#include <list>

class QorObjSeq;
class QorSharedBuffer;

class cEffShaderWater : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderWater)

    class cImpactBase;
    class cImpactTest;
    class cImpactRasterW;
    class cImpactBoxRefraction;
    class cImpactSoapBubble;

    static constexpr int32_t kWidth = 480;
    static constexpr int32_t kHeight = 270;
    static constexpr uint32_t kByteSize = uint32_t(kWidth * kHeight * 4);

    cEffShaderWater();
    ~cEffShaderWater() override;

    bool coMain(QorContext& coContext, Stack& coStack) override;

    // Writes h and v scaled by the strength (values + 128, low 8 bits); a
    // texel already written this frame averages its red and green with them.
    void writeTexel(int32_t x, int32_t y, int8_t h, int8_t v, float strength);

    std::list<QorTSharedPointer<cImpactBase>> mImpacts;
    QorTSharedPointer<QorSGraEng::QorResTexture> mTexture;
    QorTSharedPointer<QorSharedBuffer> mPixelBuffer;
    uint32_t* mPixels = nullptr;

private:
    // What nothing else makes before the first step: the texture and the buffer.
    void makeMap();
    // The map texture under "WATER" in the sequence's texture set.
    void giveTexture(QorObjSeq* seq);
};

class cEffShaderWater::cImpactBase : public QorObject {
    QOR_DECLARE_DTI(cEffShaderWater::cImpactBase)

public:
    cImpactBase() = default;
    ~cImpactBase() override;
    // Paints into the owner's map; empty here.
    virtual void update();

protected:
    // dx = x - camera x, dy = y - camera y of the owner's scene.
    void cameraOffset(float& dx, float& dy) const;
    // Advances elapsed by the owner's time step, wrapping at the period; the phase.
    float advance(float& elapsed, float period) const;

public:
    QorTWeakPointer<cEffShaderWater> mOwner;
    float mX = 0.0f, mY = 0.0f, mZ = 0.0f;
    bool mFinished = false;
};

// A vertical band (columns 200-231) of crossed waves.
class cEffShaderWater::cImpactTest : public cImpactBase {
    QOR_DECLARE_DTI(cEffShaderWater::cImpactTest)

public:
    void update() override;
    float mElapsed = 0.0f;
    float mPeriod = 60.0f;
    float mRowWavelength = 200.0f;
    float mColumnWavelength = 200.0f;
    int32_t mRowAmplitude = 2;
    int32_t mColumnAmplitude = 2;
};

// The whole map wobbles sideways row by row.
class cEffShaderWater::cImpactRasterW : public cImpactBase {
    QOR_DECLARE_DTI(cEffShaderWater::cImpactRasterW)

public:
    void update() override;
    float mElapsed = 0.0f;
    float mPeriod = 120.0f;
    float mWavelength = 64.0f;
    int32_t mAmplitude = 32;
};

// A rectangle around the position shifted sideways.
class cEffShaderWater::cImpactBoxRefraction : public cImpactBase {
    QOR_DECLARE_DTI(cEffShaderWater::cImpactBoxRefraction)

public:
    void update() override;
    float mStrength = 1.0f;
    int32_t mShift = 32;
    int32_t mWidth = 128;
    int32_t mHeight = 64;
};

// A round lens around the position.
class cEffShaderWater::cImpactSoapBubble : public cImpactBase {
    QOR_DECLARE_DTI(cEffShaderWater::cImpactSoapBubble)

public:
    void update() override;
    int32_t mDiameter = 100;
};
