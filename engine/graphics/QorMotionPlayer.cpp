#include "engine/graphics/QorMotionPlayer.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/runtime/QorSApplication.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Channel records

void QorMotionPlayer::QorChannelValues::setChannel(uint32_t channel, float value) {
    if (channel >= kChannelCount) return;
    mValues[channel] = value;
    mMask |= 1u << channel;
}

void QorMotionPlayer::QorChannelValues::addWeightedChannel(uint32_t channel, float value, float weight) {
    if (channel >= kChannelCount) return;
    const uint32_t bit = 1u << channel;
    if (mMask & bit) {
        mValues[channel] += value * weight;
    } else {
        mValues[channel] = value * weight;
        mMask |= bit;
    }
}

void QorMotionPlayer::QorChannelValues::accumulateRotationLog(float weight) {
    const float hx = mValues[3] * 0.5f, hy = mValues[4] * 0.5f, hz = mValues[5] * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    float q[3] = {cy * sx * cz - sy * cx * sz, sy * cx * cz + cy * sx * sz, cy * cx * sz - sy * sx * cz};
    const float qw = sy * sx * sz + cy * cx * cz;
    const float s = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    if (s != 0.0f) {
        const float f = std::atan2(s, qw) / s;
        for (float& v : q) v *= f;
    }
    for (int a = 0; a < 3; ++a) mRotationLog[a] += weight * q[a];
}

void QorMotionPlayer::QorChannelValues::resolveRotation() {
    const float* l = mRotationLog;
    const float e = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    if (e == 0.0f) return;
    const float qw = std::cos(e), f = std::sin(e) / e;
    const float qx = l[0] * f, qy = l[1] * f, qz = l[2] * f;
    mValues[3] = std::atan2(2.0f * (qw * qx + qz * qy), qw * qw - qx * qx - qy * qy + qz * qz);
    mValues[4] = std::asin(std::clamp(2.0f * (qw * qy - qz * qx), -1.0f, 1.0f));
    mValues[5] = std::atan2(2.0f * (qx * qy + qw * qz), qw * qw + qx * qx - qy * qy - qz * qz);
}

// ---------------------------------------------------------------------------
// Key players

QorMotionPlayer::QorKeyPlayer::QorKeyPlayer(const uint8_t* curve, const uint8_t* keys,
                                            QorChannelValues* target)
    : mCurve(curve), mKeys(keys), mTarget(target), mLastTime(std::numeric_limits<float>::quiet_NaN()),
      mFrameStamp(QorSApplication::getFrameCounter()) {
    findSegment();
}

QorMotionPlayer::QorKeyPlayer::~QorKeyPlayer() = default;

uint32_t QorMotionPlayer::QorKeyPlayer::getChannel() const {
    return loadLE32(mCurve + 12);
}

uint32_t QorMotionPlayer::QorKeyPlayer::getKeyCount() const {
    return loadLE32(mCurve + 8);
}

float QorMotionPlayer::QorKeyPlayer::keyTime(uint32_t index) const {
    return loadLEF32(mKeys + size_t(index) * QorResMotion::kKeySize);
}

void QorMotionPlayer::QorKeyPlayer::update(float delta) {
    const uint32_t counter = QorSApplication::getFrameCounter();
    if (counter != mFrameStamp) {
        mTime += mPendingDelta;
        mPendingDelta = 0.0f;
        mFrameStamp = counter;
    }
    if (mTime != mLastTime) {
        const bool ended = mapTime();
        if (!mEnded) mValue = evaluate();
        mLastTime = mTime;
        mEnded = ended;
    }
    mPendingDelta += delta;
}

void QorMotionPlayer::QorKeyPlayer::setTime(float time) {
    mTime = time;
    mMappedTime = time;
    findSegment();
}

bool QorMotionPlayer::QorKeyPlayer::mapTime() {
    const uint32_t n = getKeyCount();
    const float first = keyTime(0), last = keyTime(n - 1), span = last - first;
    mMappedTime = mTime;
    // Whole spans back into the keys' range, when the repeat count allows
    // them; keys at one time have no span to repeat and hold instead.
    auto spans = [&](float distance, int32_t repeat, int32_t& k) {
        if (repeat <= 0 || !(span > 0.0f)) return false;
        const float whole = std::trunc(distance / span);
        if (!(whole <= float(repeat))) return false;
        k = int32_t(whole);
        return true;
    };
    const uint8_t* c = mCurve;
    if (mTime < first) {
        const uint32_t mode = loadLE32(c + 16);
        int32_t k = 0;
        if (mode == 0) {
            mMappedTime = first;
        } else if (mode == 1 || mode == 2) {
            if (spans(last - mTime, int32_t(loadLE32(c + 20)), k)) {
                mMappedTime = mTime + float(k) * span;
                if (mode == 2 && (k & 1)) mMappedTime = last - (mMappedTime - first);
            } else {
                mMappedTime = first;
            }
        }
        findSegment();
        return false;
    }
    if (mTime > last) {
        const uint32_t mode = loadLE32(c + 24);
        int32_t k = 0;
        if (mode == 0) {
            mMappedTime = last;
        } else if (mode == 1 || mode == 2) {
            if (spans(mTime - first, int32_t(loadLE32(c + 28)), k)) {
                mMappedTime = mTime - float(k) * span;
                if (mode == 2 && (k & 1)) mMappedTime = last - (mMappedTime - first);
            } else {
                mMappedTime = mode == 1 ? last : first;
            }
        }
        findSegment();
        return false;
    }
    if (mTime < last) {
        findSegment();
        mEnded = 0;
        return false;
    }
    return true;
}

void QorMotionPlayer::QorKeyPlayer::findSegment() {
    const uint32_t n = getKeyCount();
    if (n < 2) {
        mLower = mUpper = 0;
        return;
    }
    const float x = mMappedTime;
    uint32_t i = std::min(mLower, n - 2);
    if (x < keyTime(i) && i > 0) {
        while (i > 0 && x < keyTime(i)) --i;
    } else {
        while (i < n - 2 && x >= keyTime(i + 1)) ++i;
    }
    mLower = std::min(i, n - 2);
    mUpper = std::min(mLower + 1, n - 1);
}

float QorMotionPlayer::QorKeyPlayer::evaluate() const {
    const uint8_t* k0 = mKeys + size_t(mLower) * QorResMotion::kKeySize;
    const uint8_t* k1 = mKeys + size_t(mUpper) * QorResMotion::kKeySize;
    const float v0 = loadLEF32(k0 + 8), v1 = loadLEF32(k1 + 8);
    const uint32_t interpolation = loadLE32(k0 + 4);
    const float span = loadLEF32(k1) - loadLEF32(k0);
    // A segment without length has nothing to interpolate over.
    if (interpolation == 0 || interpolation > 2 || !(span != 0.0f)) return v0;
    const float t = (mMappedTime - loadLEF32(k0)) / span;
    if (interpolation == 1) return v0 + (v1 - v0) * t;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * v0 + (3 * t2 - 2 * t3) * v1 +
           (t3 - 2 * t2 + t) * loadLEF32(k0 + 16) * span + (t3 - t2) * loadLEF32(k1 + 12) * span;
}

// ---------------------------------------------------------------------------
// Players

QorMotionPlayer::QorPlayer::QorPlayer(QorResMotion* motion, float endTime, float loopStart)
    : mLoopStart(loopStart), mEndTime(endTime) {
    QorSharedInstanceLock lock;
    mMotion = motion;
    mData = motion ? motion->getData() : nullptr;
}

QorMotionPlayer::QorPlayer::~QorPlayer() {
    QorSharedInstanceLock lock;
    mData.reset();
    mMotion.reset();
}

void QorMotionPlayer::QorPlayer::write(const QorKeyPlayer& key) {
    QorChannelValues& target = *key.getTarget();
    const uint32_t j = key.getChannel();
    if (j >= 3 && j <= 5) {
        if (!target.mRotationWritten) {
            target.mValues[3] = target.mValues[4] = target.mValues[5] = 0.0f;
            target.mRotationWritten = 1;
        }
        target.setChannel(j, key.getValue());
    } else {
        target.addWeightedChannel(j, key.getValue(), mWeight);
    }
}

void QorMotionPlayer::QorPlayer::fade(float delta) {
    if (mFadeState == kFadingIn) {
        mFadeElapsed += delta;
        mWeight =
            mFadeDuration > 0.0f ? mFadeStart + (1.0f - mFadeStart) * mFadeElapsed / mFadeDuration : 1.0f;
        if (!(mWeight < 1.0f)) {
            mWeight = 1.0f;
            mFadeState = kSteady;
        }
    } else if (mFadeState == kFadingOut) {
        mFadeElapsed += delta;
        mWeight = mFadeDuration > 0.0f ? mFadeStart - mFadeStart * mFadeElapsed / mFadeDuration : 0.0f;
        if (!(mWeight > 0.0f)) {
            mWeight = 0.0f;
            mFadeState = kSteady;
        }
    }
}

void QorMotionPlayer::QorPlayer::fadeIn(float duration) {
    mFadeStart = mFadeState == kFadingIn || mFadeState == kFadingOut || mWeight < 1.0f ? mWeight : 0.0f;
    mWeight = mFadeStart;
    mFadeElapsed = 0.0f;
    mFadeDuration = duration;
    mFadeState = kFadingIn;
    if (!(duration > 0.0f)) fade(0.0f);
}

void QorMotionPlayer::QorPlayer::fadeOut(float duration) {
    mFadeStart = mWeight;
    mFadeElapsed = 0.0f;
    mFadeDuration = duration;
    mFadeState = kFadingOut;
    if (!(duration > 0.0f)) fade(0.0f);
}

void QorMotionPlayer::QorPlayer::update(float delta) {
    const float keyDelta = mPaused ? 0.0f : delta;
    for (QorKeyPlayer& key : mKeyPlayers) {
        key.update(keyDelta);
        write(key);
    }
    fade(delta);
    if (mPaused) return;
    const float range = mEndTime - mLoopStart;
    // Without a loop range the motion plays once and holds its end.
    if (mMotion && mMotion->isLooping() && range > 0.0f) {
        mTime += delta;
        if (mTime >= mEndTime) {
            mTime = mLoopStart + std::fmod(mTime - mLoopStart, range);
            if (!(mTime < mEndTime)) mTime = mLoopStart;
            setTime(mTime);
            ++mFinishCount;
        }
    } else if (mTime < mEndTime) {
        mTime += delta;
        if (mTime >= mEndTime) {
            mTime = mEndTime;
            ++mFinishCount;
        }
    }
}

void QorMotionPlayer::QorPlayer::setTime(float time) {
    for (QorKeyPlayer& key : mKeyPlayers) key.setTime(time);
    mTime = time;
}

// ---------------------------------------------------------------------------
// Handlers and the motion player

QorMotionPlayer::QorHandler::~QorHandler() = default;

void QorMotionPlayer::QorHandler::onChannelsChanged(QorMotionPlayer&) {}

QorMotionPlayer::QorMotionPlayer() = default;

QorMotionPlayer::~QorMotionPlayer() {
    QorSharedInstanceLock lock;
    mLayers.clear();
    mHandlers.clear();
}

QorMotionPlayer::QorPlayer* QorMotionPlayer::play(uint32_t layerKey, QorResMotion* motion, float endTime,
                                                  float loopStart) {
    QorPlayer::SPtr player(new QorPlayer(motion, 0.0f, loopStart));
    const size_t bones = mChannelMap.size();
    float lastKey = 0.0f;
    const uint32_t tracks = motion ? motion->getTrackCount() : 0;
    for (uint32_t t = 0; t < tracks; ++t) {
        const uint8_t* track = motion->getTrack(t);
        if (!track) break;
        const QorSectionTable curves = motion->getCurveTable(t);
        const uint32_t curveCount = curves.getCountWithin(QorResMotion::kCurveSize);
        for (uint32_t c = 0; c < curveCount; ++c) {
            const uint8_t* curve = curves.getElement(c, QorResMotion::kCurveSize);
            if (!curve) break;
            const uint8_t* keys = motion->getKeys(curves, c);
            // A curve without keys or for no channel plays nothing.
            if (!keys || loadLE32(curve + 8) == 0 || loadLE32(curve + 12) >= kChannelCount) continue;
            QorChannelValues* target = &mChannelMap[loadLE32(track + 8)];
            player->mKeyPlayers.emplace_back(curve, keys, target);
            lastKey =
                std::max(lastKey, loadLEF32(keys + size_t(loadLE32(curve + 8) - 1) * QorResMotion::kKeySize));
        }
    }
    player->mEndTime = endTime >= 0.0f ? endTime : lastKey;
    QorPlayer* result = player.get();
    {
        QorSharedInstanceLock lock;
        mLayers[layerKey].push_back(player);
    }
    if (mChannelMap.size() != bones)
        for (const QorHandler::SPtr& handler : mHandlers) handler->onChannelsChanged(*this);
    return result;
}

void QorMotionPlayer::update(float delta) {
    for (auto& [hash, channels] : mChannelMap) {
        channels.mMask = 0;
        channels.mRotationLog[0] = channels.mRotationLog[1] = channels.mRotationLog[2] = 0.0f;
    }
    for (auto& [key, players] : mLayers) {
        for (auto it = players.begin(); it != players.end();) {
            QorPlayer& player = **it;
            if (player.mFadeState == QorPlayer::kSteady && player.mWeight == 0.0f) {
                QorSharedInstanceLock lock;
                it = players.erase(it);
                continue;
            }
            for (auto& [hash, channels] : mChannelMap) channels.mRotationWritten = 0;
            player.update(delta);
            for (auto& [hash, channels] : mChannelMap)
                if (channels.mRotationWritten) channels.accumulateRotationLog(player.mWeight);
            ++it;
        }
    }
    for (auto& [hash, channels] : mChannelMap)
        if (channels.mMask & 0x38u) channels.resolveRotation();
}

QorMotionPlayer::QorChannelValues* QorMotionPlayer::findChannels(uint32_t nameHash) {
    auto it = mChannelMap.find(nameHash);
    return it == mChannelMap.end() ? nullptr : &it->second;
}

void QorMotionPlayer::addHandler(QorHandler* handler) {
    if (!handler) return;
    {
        QorSharedInstanceLock lock;
        mHandlers.emplace_back(handler);
    }
    handler->onChannelsChanged(*this);
}

void QorMotionPlayer::removeHandler(QorHandler* handler) {
    QorSharedInstanceLock lock;
    mHandlers.remove_if([&](const QorHandler::SPtr& h) { return h.get() == handler; });
}
