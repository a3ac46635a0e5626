#include "game/work/effect/cEffShaderWater.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/work/cObjSeq.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

const uint32_t kWaterFilter = calcNameHash("WaterFilter");
const uint32_t kPasteFilter = calcNameHash("PasteFilter");
const uint32_t kWaterTexture = calcNameHash("WATER");
const uint32_t kWaterParam = calcNameHash("PARAM");
const uint32_t kWaterRootNode = calcNameHash("Root");
constexpr float kWaterTwoPi = 2.0f * std::numbers::pi_v<float>;

int8_t clampWave(float value) {
    return int8_t(std::clamp(int32_t(value), -128, 127));
}

} // namespace

EFF_SHADER_DEFINE_DTI(cEffShaderWater, cEffShaderBase)
QOR_DEFINE_DTI(cEffShaderWater::cImpactBase, QorObject)
QOR_DEFINE_DTI(cEffShaderWater::cImpactTest, cEffShaderWater::cImpactBase)
QOR_DEFINE_DTI(cEffShaderWater::cImpactRasterW, cEffShaderWater::cImpactBase)
QOR_DEFINE_DTI(cEffShaderWater::cImpactBoxRefraction, cEffShaderWater::cImpactBase)
QOR_DEFINE_DTI(cEffShaderWater::cImpactSoapBubble, cEffShaderWater::cImpactBase)

cEffShaderWater::cEffShaderWater() = default;

cEffShaderWater::~cEffShaderWater() {
    QorSharedInstanceLock lock;
    mPixelBuffer.reset();
}

void cEffShaderWater::makeMap() {
    if (!mTexture) mTexture = new QorSGraEng::QorResTexture();
    if (!mPixelBuffer) {
        QorSharedInstanceLock lock;
        mPixelBuffer = new QorSharedBuffer(kByteSize);
    }
    mPixels = reinterpret_cast<uint32_t*>(mPixelBuffer->getData());
}

void cEffShaderWater::giveTexture(QorObjSeq* seq) {
    QorSGraEng::QorTextureSet* textures = seq->getTextureSet();
    // A filter resource without pictures has no texture set to share: the
    // sequence gets one of its own, and its node "Root" draws with it.
    if (!textures) {
        const QorTSharedPointer<QorSGraEng::QorTextureSet> own(new QorSGraEng::QorTextureSet());
        seq->setTextureSet(own.get());
        if (QorObjSeq::QorNode* root = seq->findNode(kWaterRootNode)) root->refreshTexture();
        textures = own.get();
    }
    textures->setTexture(kWaterTexture, mTexture.get());
}

CO_FUNC(cEffShaderWater, coMain) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq water;
        cObjSeq paste;
    };
    CO_BEGIN(coMain);
    makeMap();
    startFilterSequence(coLocal.water, 255, kWaterFilter);
    startFilterSequence(coLocal.paste, 255, kPasteFilter);
    giveTexture(coLocal.water.mSeq);
    QorSGraEng::pushToInstance(QorSGraEng::CmdCreateTex(*mTexture, 0, 0, kWidth, kHeight, 0, 0));
    for (;;) {
        std::memset(mPixels, 0, mPixelBuffer->getSize());
        for (auto it = mImpacts.begin(); it != mImpacts.end();) {
            if (it->isNull() || (*it)->mFinished) {
                it = mImpacts.erase(it);
                continue;
            }
            (*it)->update();
            ++it;
        }
        {
            QorSharedBuffer::SPtr pixels;
            {
                QorSharedInstanceLock lock;
                pixels = mPixelBuffer;
            }
            QorSGraEng::pushToInstance(
                QorSGraEng::CmdWriteTex(*mTexture, {pixels, 0, pixels->getSize()}, 0, 0, 0, kWidth, kHeight));
            QorSharedInstanceLock lock;
            pixels.reset();
        }
        storeFilterUniform(coLocal.water, kWaterParam, {1.0f / 480.0f, 1.0f / 270.0f, 0.0f, 0.0f});
        CO_SLEEP(0);
    }
    CO_END;
}

void cEffShaderWater::writeTexel(int32_t x, int32_t y, int8_t h, int8_t v, float strength) {
    const uint32_t r = uint32_t(int32_t(float(h) * strength + 128.0f)) & 0xFFu;
    const uint32_t g = uint32_t(int32_t(float(v) * strength + 128.0f)) & 0xFFu;
    uint32_t& texel = mPixels[y * kWidth + x];
    if ((texel >> 24) == 0) {
        texel = 0xFF000000u | r << 16 | g << 8;
        return;
    }
    const uint32_t red = (r + (texel >> 16 & 0xFFu)) / 2;
    const uint32_t green = (g + (texel >> 8 & 0xFFu)) / 2;
    texel = (texel & 0xFF0000FFu) | red << 16 | green << 8;
}

cEffShaderWater::cImpactBase::~cImpactBase() = default;

void cEffShaderWater::cImpactBase::update() {}

void cEffShaderWater::cImpactBase::cameraOffset(float& dx, float& dy) const {
    const math::Vector3 camera = mOwner.get()->getCameraPos();
    dx = mX - camera.x;
    dy = mY - camera.y;
}

float cEffShaderWater::cImpactBase::advance(float& elapsed, float period) const {
    elapsed += mOwner.get()->getFrameStep();
    if (elapsed >= period) elapsed -= period;
    return elapsed / period;
}

void cEffShaderWater::cImpactTest::update() {
    cEffShaderWater* owner = mOwner.get();
    if (!owner) return;
    const float phase = advance(mElapsed, mPeriod);
    for (int32_t y = 0; y < kHeight; ++y) {
        const int8_t h =
            clampWave(std::sin((float(y) / mRowWavelength + phase) * kWaterTwoPi) * float(mRowAmplitude));
        for (int32_t x = 200; x < 232; ++x) {
            const float s =
                std::min(1.0f, 2.0f * std::sin(float(x - 200) / 32.0f * std::numbers::pi_v<float>));
            const int8_t v = clampWave(std::sin((float(x) / mColumnWavelength + phase) * kWaterTwoPi) *
                                       float(mColumnAmplitude));
            owner->writeTexel(x, y, h, v, s);
        }
    }
}

void cEffShaderWater::cImpactRasterW::update() {
    cEffShaderWater* owner = mOwner.get();
    if (!owner) return;
    const float phase = advance(mElapsed, mPeriod);
    for (int32_t y = 0; y < kHeight; ++y) {
        const int8_t h =
            clampWave(std::sin((float(y) / mWavelength + phase) * kWaterTwoPi) * float(mAmplitude));
        for (int32_t x = 0; x < kWidth; ++x) owner->writeTexel(x, y, h, 0, 1.0f);
    }
}

void cEffShaderWater::cImpactBoxRefraction::update() {
    cEffShaderWater* owner = mOwner.get();
    if (!owner) return;
    float dx, dy;
    cameraOffset(dx, dy);
    const float halfW = float(mWidth) / 2.0f, halfH = float(mHeight) / 2.0f;
    const int32_t left = std::clamp(int32_t(dx - halfW) + 240, 0, kWidth);
    const int32_t right = std::clamp(int32_t(dx + halfW) + 240, 0, kWidth);
    const int32_t top = std::clamp(int32_t(-dy - halfH) + 135, 0, kHeight);
    const int32_t bottom = std::clamp(int32_t(halfH - dy) + 135, 0, kHeight);
    const auto h = int8_t(int32_t(float(mShift) * mStrength));
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) owner->writeTexel(x, y, h, 0, 1.0f);
}

void cEffShaderWater::cImpactSoapBubble::update() {
    cEffShaderWater* owner = mOwner.get();
    if (!owner) return;
    float dx, dy;
    cameraOffset(dx, dy);
    const float r = float(mDiameter) / 2.0f;
    const int32_t left = std::clamp(int32_t(dx - r) + 240, 0, kWidth);
    const int32_t right = std::clamp(int32_t(dx + r) + 240, 0, kWidth);
    const int32_t top = std::clamp(int32_t(-dy - r) + 135, 0, kHeight);
    const int32_t bottom = std::clamp(int32_t(r - dy) + 135, 0, kHeight);
    const int32_t w = right - left;
    // Measured from the clamped corner, so a bubble cut by an edge moves its centre.
    const float cx = float(left + int32_t(r)), cy = float(top + int32_t(r));
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) {
            const float ex = float(x) - cx, ey = float(y) - cy;
            if (ex * ex + ey * ey > r * r) continue;
            owner->writeTexel(x, y, int8_t(w - 2 * (x - left)), int8_t(w - 2 * (y - top)), 1.0f);
        }
}
