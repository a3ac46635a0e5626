#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"
#include "game/work/cActWork.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kOrderShake = 544;
// How much the fade area outgrows the full area per unit of power.
constexpr float kFadeGrowth = 120.0f;
// Each base amplitude's random span is this part of it.
constexpr float kSpanPart = 0.125f;

cTaskCamera* currentCamera() {
    cScene* scene = ::getCurrentScene();
    return scene ? scene->mCamera : nullptr;
}

} // namespace

cWork::ShakeParams cWork::makeShakeParams(float power, int32_t directionIndex, int32_t anchorMode,
                                          const float (&area)[4]) {
    const int32_t index = directionIndex >= 0 && directionIndex < 3 ? directionIndex : 0;
    ShakeParams params;
    params.power = power;
    params.directionIndex = directionIndex;
    params.anchorMode = anchorMode;
    std::copy(area, area + 4, params.area);
    std::copy(area, area + 4, params.fadeArea);
    params.fadeArea[2] += kFadeGrowth * power;
    params.fadeArea[3] += kFadeGrowth * power;
    params.secondPower = 0.0f;
    params.amplitudeFactor = kShakeAmplitudes[index];
    return params;
}

void cActWork::shakeCamera(float power, int32_t directionIndex, int32_t anchorMode, const float (&area)[4]) {
    requestCameraShake(makeShakeParams(power, directionIndex, anchorMode, area));
}

void cWork::shake(float power, int32_t directionIndex, int32_t anchorMode, const float (&area)[4],
                  const ShakeRepeatParams& repeat) {
    startShake(makeShakeParams(power, directionIndex, anchorMode, area), repeat);
}

void cWork::startShake(const ShakeParams& params, const ShakeRepeatParams& repeat) {
    stopShake();
    startCoroutine(&cWork::coShake, new QorCoArgscoShake({params, repeat}), kOrderShake);
}

void cWork::stopShake() {
    stopCoroutines(kOrderShake);
}

void cWork::requestCameraShake(const ShakeParams& params) {
    float anchor[2] = {0.0f, 0.0f};
    float scale[2] = {1.0f, 1.0f};
    if (params.anchorMode == 0 || params.anchorMode == 1) {
        const math::Vector3 point = params.anchorMode == 0 ? getCenterPos() : getPos();
        anchor[0] = point.x;
        anchor[1] = point.y;
        scale[0] = mTween.getChannel(QorTween::kScaleX);
        scale[1] = mTween.getChannel(QorTween::kScaleY);
    }
    cShake::Request request;
    request.mAttenuate = params.anchorMode != 3;
    for (int axis = 0; axis < 2; ++axis) {
        const float size = std::fabs(scale[axis]);
        request.mSourceBox[axis] = params.area[axis] * scale[axis] + anchor[axis];
        request.mSourceBox[2 + axis] = params.area[2 + axis] * size;
        request.mOuterBox[axis] = params.fadeArea[axis] * scale[axis] + anchor[axis];
        // The fade area grows by exactly what the full area grew.
        const float growth = params.area[2 + axis] * size - params.area[2 + axis];
        request.mOuterBox[2 + axis] = std::max(0.0f, params.fadeArea[2 + axis] + growth);
    }
    const int32_t index = params.directionIndex >= 0 && params.directionIndex < 3 ? params.directionIndex : 0;
    const float p = params.power, q = params.secondPower, f = params.amplitudeFactor;
    const bool scalesX = kShakeAxes[index] == 1;
    request.mNearX = scalesX ? p * f : p;
    request.mNearY = scalesX ? p : p * f;
    request.mFarX = scalesX ? q * f : q;
    request.mFarY = scalesX ? q : q * f;
    request.mNearXRange = request.mNearX * kSpanPart;
    request.mNearYRange = request.mNearY * kSpanPart;
    // The edge amplitudes are taken as they are.
    request.mFarXRange = 0.0f;
    request.mFarYRange = 0.0f;
    request.mDuration = -1.0f;
    request.mDurationRange = 0.0f;
    request.mPriority = 0;
    requestCameraShakeRaw(request);
}

void cWork::requestCameraShakeRaw(cShake::Request request) {
    cTaskCamera* camera = currentCamera();
    if (!camera) return;
    const math::Vector3 position = getCameraPos();
    request.mCameraPos[0] = position.x;
    request.mCameraPos[1] = position.y;
    camera->requestShake(request);
}

CO_FUNC(cWork, coShake) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
        float fadeRemaining = 0.0f;
    };
    CO_BEGIN(coShake);
    coLocal.remaining = coArgs.repeat.time;
    coLocal.fadeRemaining = coArgs.repeat.fadeTime;
    for (;;) {
        {
            const float dt = getTimeScale();
            if (!coArgs.repeat.endless) {
                if (coLocal.remaining <= 0.0f) break;
                coLocal.remaining -= dt;
            }
            ShakeParams params = coArgs.params;
            const float target = coArgs.repeat.targetPower;
            if (target >= 0.0f) {
                if (coLocal.fadeRemaining <= 0.0f) {
                    params.power = target;
                } else {
                    params.power =
                        (params.power - target) * (coLocal.fadeRemaining / coArgs.repeat.fadeTime) + target;
                    coLocal.fadeRemaining -= dt;
                }
            }
            requestCameraShake(params);
        }
        CO_SLEEP(0);
    }
    CO_END;
}
