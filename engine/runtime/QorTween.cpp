#include "engine/runtime/QorTween.h"

#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorSApplication.h"

#include <cmath>

namespace {

bool isChannel(int32_t channel) {
    return channel >= 0 && channel < QorTween::kChannelCount;
}

} // namespace

QorTween::QorTween(QorObjParams* owner) : mOwner(owner) {
    for (int32_t i = 0; i < kChannelCount; ++i) {
        const bool one = (i >= kScaleX && i <= kScaleZ) || (i >= kModColorR && i <= kModColorA);
        mChannels[i] = one ? 1.0f : 0.0f;
        mChannelPointers[i] = &mChannels[i];
        mTimeFactors[i] = 1.0f;
        mVelocityFactors[i] = 1.0f;
    }
}

float* QorTween::channelValue(int32_t channel) const {
    return isChannel(channel) ? mChannelPointers[channel] : nullptr;
}

float QorTween::getChannel(int32_t channel) const {
    return isChannel(channel) ? mChannels[channel] : 0.0f;
}

void QorTween::setChannel(int32_t channel, float value) {
    if (isChannel(channel)) mChannels[channel] = value;
}

void QorTween::setChannelPointer(int32_t channel, float* target) {
    if (isChannel(channel)) mChannelPointers[channel] = target ? target : &mChannels[channel];
}

void QorTween::setTimeFactor(int32_t channel, float factor) {
    if (isChannel(channel)) mTimeFactors[channel] = factor;
}

void QorTween::setVelocityFactor(int32_t channel, float factor) {
    if (isChannel(channel)) mVelocityFactors[channel] = factor;
}

QorTween::Motion& QorTween::moveTo(int32_t channel, float value, float frames, int32_t curve, bool absolute) {
    float* target = channelValue(channel);
    const float current = target ? *target : 0.0f;
    const float distance = absolute ? value - current : value;
    const bool endless = curve >= 4 && curve <= 7;
    Motion& motion = mMotions[channel];
    if (frames == 0.0f) {
        motion = Motion{0.0f, 0.0f, 0.0f, endless ? kEndless : 0.0f};
        // At once to where the motion would have ended.
        if (target) *target = current + distance;
        return motion;
    }
    const float n = frames;
    float velocity = 0.0f;
    float acceleration = 0.0f;
    switch (endless ? curve - 4 : curve) {
    case 1:
        acceleration = (2.0f * distance / n) / n;
        break;
    case 2:
        velocity = 2.0f * distance / n;
        acceleration = -(2.0f * distance / n) / n;
        break;
    case 3:
        velocity = 2.0f * distance / (n / 2.0f);
        acceleration = -velocity / (n / 2.0f);
        break;
    default:
        velocity = distance / n;
        break;
    }
    motion = Motion{velocity, acceleration, 0.0f, endless ? kEndless : n};
    return motion;
}

void QorTween::setMotion(int32_t channel, float velocity, float duration) {
    setMotion(channel, velocity, 0.0f, duration);
}

void QorTween::setMotion(int32_t channel, float velocity, float acceleration, float duration) {
    mMotions[channel] = Motion{velocity, acceleration, 0.0f, duration};
}

QorTween::Motion& QorTween::getMotion(int32_t channel) {
    return mMotions[channel];
}

float QorTween::getVelocity(int32_t channel) const {
    const auto it = mMotions.find(channel);
    return it != mMotions.end() ? it->second.velocity : 0.0f;
}

float QorTween::getAcceleration(int32_t channel) const {
    const auto it = mMotions.find(channel);
    return it != mMotions.end() ? it->second.acceleration : 0.0f;
}

bool QorTween::hasMotion(int32_t channel) const {
    return mMotions.count(channel) != 0;
}

void QorTween::stop(int32_t channel) {
    mMotions.erase(channel);
}

void QorTween::stopPosition() {
    for (int32_t channel : {kPositionX, kPositionY, kPositionZ}) stop(channel);
}

void QorTween::stopRotation() {
    for (int32_t channel : {kRotationX, kRotationY, kRotationZ}) stop(channel);
}

void QorTween::update() {
    const QorSApplication* app = QorSApplication::getInstance();
    const float dt = (mOwner ? mOwner->getWorldTimeScale() : 1.0f) * (app ? app->speed : 1.0f);
    for (auto it = mMotions.begin(); it != mMotions.end();) {
        const int32_t channel = it->first;
        float* value = channelValue(channel);
        if (!value) {
            // A motion made for a number that names no channel moves nothing.
            ++it;
            continue;
        }
        Motion& motion = it->second;
        const float timeFactor = mTimeFactors[channel];
        *value += mVelocityFactors[channel] * motion.velocity * dt;
        const float acceleration = timeFactor * motion.acceleration;
        if (acceleration != 0.0f) {
            *value += acceleration * dt * dt / 2.0f;
            motion.velocity += acceleration * dt;
        }
        motion.elapsed += timeFactor * dt;
        if (motion.elapsed >= motion.duration)
            it = mMotions.erase(it);
        else
            ++it;
    }
    for (int axis = 0; axis < 3; ++axis) {
        mPositionDelta[axis] = mChannels[kPositionX + axis] - mBasePosition[axis];
        mChannels[kPositionX + axis] = mBasePosition[axis];
    }
}

void QorTween::commitPosition() {
    for (int axis = 0; axis < 3; ++axis) mBasePosition[axis] = mChannels[kPositionX + axis];
}

void QorTween::apply() {
    commitPosition();
    if (!mOwner) return;
    QorMatrix& local = mOwner->mLocalMatrix;
    local.setScaling(mChannels[kScaleX], mChannels[kScaleY], mChannels[kScaleZ]);
    // Each rotation only when not 0; a still identity matrix takes it directly.
    local.rotateX(mChannels[kRotationX]);
    local.rotateY(mChannels[kRotationY]);
    local.rotateZ(mChannels[kRotationZ]);
    local.translate(std::trunc(mChannels[kPositionX]), std::trunc(mChannels[kPositionY]),
                    std::trunc(mChannels[kPositionZ]));
    mOwner->mModColor =
        QorColor{mChannels[kModColorR], mChannels[kModColorG], mChannels[kModColorB], mChannels[kModColorA]};
    mOwner->mAddColor =
        QorColor{mChannels[kAddColorR], mChannels[kAddColorG], mChannels[kAddColorB], mChannels[kAddColorA]};
}
