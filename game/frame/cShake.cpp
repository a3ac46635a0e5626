#include "game/frame/cShake.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kMargin = 240.0f;
constexpr float kMaxAutoDuration = 128.0f;

} // namespace

cShake::Request::Request(int32_t axisMode, float nearValue, float farValue, const float (&sourceBox)[4],
                         const float (&outerBox)[4], float scale, bool attenuate)
    : mAttenuate(attenuate) {
    std::copy(std::begin(sourceBox), std::end(sourceBox), mSourceBox);
    std::copy(std::begin(outerBox), std::end(outerBox), mOuterBox);
    if (axisMode == 0) {
        mNearX = nearValue;
        mNearY = nearValue * scale;
        mFarX = farValue;
        mFarY = farValue * scale;
    } else if (axisMode == 1) {
        mNearX = nearValue * scale;
        mNearY = nearValue;
        mFarX = farValue * scale;
        mFarY = farValue;
    }
    mNearXRange = mNearX * 0.125f;
    mNearYRange = mNearY * 0.125f;
    mDuration = -1.0f;
}

cShake::cShake() {
    mRand.seed(123456789u, 362436069u, 521288629u, 88675123u);
}

float cShake::uniform() {
    return float(mRand.next()) * 2.3283064e-10f;
}

void cShake::begin(const math::Vector3& amplitudes, float duration, uint32_t priority) {
    if (isRunning()) {
        if (priority < mPriority) return;
        if (priority == mPriority && std::max(mCurAmp.y, mCurAmp.x) > std::max(amplitudes.y, amplitudes.x))
            return;
        // A replacement carries on the running wobble: signs and phase stay.
    } else {
        mSignX = (mRand.next() & 1u) ? 1.0f : -1.0f;
        mSignY = 1.0f;
        mPhase = 0.0f;
    }
    mStartAmp = amplitudes;
    mCurAmp = amplitudes;
    mElapsed = 0.0f;
    mDuration = duration;
    mPriority = priority;
}

void cShake::start(const math::Vector3& amplitudes, float duration, uint32_t priority) {
    begin(amplitudes, duration, priority);
}

void cShake::request(const Request& request) {
    const float farX = request.mFarX + uniform() * request.mFarXRange;
    const float farY = request.mFarY + uniform() * request.mFarYRange;
    const float nearX = request.mNearX + uniform() * request.mNearXRange;
    const float nearY = request.mNearY + uniform() * request.mNearYRange;
    float ax = nearX;
    float ay = nearY;
    if (request.mAttenuate) {
        const float a = calcFalloff(request.mCameraPos, request.mSourceBox, request.mOuterBox);
        if (request.mFarX <= 0.0f && request.mFarY <= 0.0f) {
            // Even the strongest draw would fade to nothing out here.
            const float farXMax = request.mFarX + request.mFarXRange;
            const float farYMax = request.mFarY + request.mFarYRange;
            const float bx = (request.mNearX + request.mNearXRange - farXMax) * a + farXMax;
            const float by = (request.mNearY + request.mNearYRange - farYMax) * a + farYMax;
            if (std::max(bx, by) < kEpsilon) return;
        }
        ax = (nearX - farX) * a + farX;
        ay = (nearY - farY) * a + farY;
    }
    float duration = request.mDuration;
    if (duration < 0.0f) duration = std::min(kMaxAutoDuration, std::max(ax, ay) * 4.0f + 6.0f);
    duration += uniform() * request.mDurationRange;
    if (duration <= 0.0f) return;
    begin(math::Vector3{ax, ay, 0.0f}, duration, request.mPriority);
}

void cShake::update(float step) {
    if (!isRunning()) {
        mOutput = {};
        return;
    }
    const float phase = mPhase + step * ((mRand.next() & 1u) ? 1.25f : 1.0f);
    mRand.next();
    mRand.next();
    mOutput.x = std::sin(phase * kTwoPi / 6.0f) * mCurAmp.x * mSignX;
    mOutput.y = std::sin((phase + 3.0f) * kTwoPi / 6.0f) * mCurAmp.y * mSignY;
    mOutput.z = 0.0f;
    mElapsed += step;
    const float left = 1.0f - mElapsed / mDuration;
    mCurAmp = {left * mStartAmp.x, left * mStartAmp.y, left * mStartAmp.z};
    if (std::floor(phase / 3.0f) != std::floor(mPhase / 3.0f)) {
        if (mRand.next() & 1u) mSignX = -mSignX;
        if (mRand.next() & 1u) mSignY = -mSignY;
    }
    mPhase = phase;
}

float cShake::calcFalloff(float view, float source, float sourceHalf, float outer, float outerHalf,
                          float margin) {
    if (std::fabs(source - view) <= sourceHalf + margin) return 1.0f;
    float rising = 0.0f;
    const float over = (source + sourceHalf) - (view + margin);
    const float roomAbove = (outer + outerHalf) - (source + sourceHalf);
    if (over > kEpsilon && roomAbove > kEpsilon) rising = std::max(0.0f, 1.0f - over / roomAbove);
    float falling = 0.0f;
    const float under = (source - sourceHalf) - (view - margin);
    const float roomBelow = (outer - outerHalf) - (source - sourceHalf);
    if (under < -kEpsilon && roomBelow < -kEpsilon) falling = std::max(0.0f, 1.0f - under / roomBelow);
    return std::max(rising, falling);
}

float cShake::calcFalloff(const float (&viewCentre)[2], const float (&sourceBox)[4],
                          const float (&outerBox)[4]) {
    const float fx = calcFalloff(viewCentre[0], sourceBox[0], sourceBox[2] * 0.5f, outerBox[0],
                                 outerBox[2] * 0.5f, kMargin);
    const float fy = calcFalloff(viewCentre[1], sourceBox[1], sourceBox[3] * 0.5f, outerBox[1],
                                 outerBox[3] * 0.5f, kMargin);
    return 1.0f - std::sin((1.0f - std::min(fx, fy)) * kHalfPi);
}
