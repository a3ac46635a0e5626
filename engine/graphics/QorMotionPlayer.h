#pragma once
// Blends motions (QorResMotion.h) into ten channel values per bone:
//
//   0, 1, 2 scale   3, 4, 5 rotation about x, y, z (radians)
//   6, 7, 8 translation   9 visibility (visible from |value| 0.5 up)
//
// Players sit in layers by key; each frame every player writes its curves'
// values, scaled by its weight, into the channel records of its bones.
// Rotations blend as weighted sums of rotation logarithms, resolved once all
// players have written. Time is counted in frames of 1/60 s.
//
//   QorMotionPlayer::SPtr player(new QorMotionPlayer);
//   QorMotionPlayer::QorPlayer* walk = player->play(0, motion);
//   walk->fadeIn(10.0f);
//   player->update(frameDelta);
//   player->findChannels(boneHash)->getChannel(6);

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorResMotion.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class QorMotionPlayer : public QorTSharedInstance<QorMotionPlayer> {
public:
    using SPtr = QorTSharedPointer<QorMotionPlayer>;

    static constexpr uint32_t kChannelCount = 10;

    // A new record reads as the rest pose: scale 1, no rotation or
    // translation, visible.
    struct QorChannelValues {
        uint32_t mMask = 0;
        float mValues[kChannelCount] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1};
        float mRotationLog[3] = {0, 0, 0};
        uint8_t mRotationWritten = 0;

        void setChannel(uint32_t channel, float value);
        void addWeightedChannel(uint32_t channel, float value, float weight);
        void accumulateRotationLog(float weight);
        void resolveRotation();
        float getChannel(uint32_t channel) const { return channel < kChannelCount ? mValues[channel] : 0.0f; }
    };

    class QorKeyPlayer;
    class QorPlayer;
    class QorHandler;

    QorMotionPlayer();
    ~QorMotionPlayer() override;
    QorMotionPlayer(const QorMotionPlayer&) = delete;
    QorMotionPlayer& operator=(const QorMotionPlayer&) = delete;

    // Starts the motion in the layer, steady at weight 1. Its end time is the
    // latest last key unless given; a looping motion starts over at the loop
    // start. Calls the handlers when the motion brings new bones.
    QorPlayer* play(uint32_t layerKey, QorResMotion* motion, float endTime = -1.0f, float loopStart = 0.0f);

    void update(float delta);
    QorChannelValues* findChannels(uint32_t nameHash);
    // Tells the handler about the current channel records at once.
    void addHandler(QorHandler* handler);
    void removeHandler(QorHandler* handler);

    const std::map<uint32_t, std::list<QorTSharedPointer<QorPlayer>>>& getLayers() const { return mLayers; }
    const std::map<uint32_t, QorChannelValues>& getChannelMap() const { return mChannelMap; }

private:
    std::map<uint32_t, std::list<QorTSharedPointer<QorPlayer>>> mLayers;
    std::map<uint32_t, QorChannelValues> mChannelMap;
    std::list<QorTSharedPointer<QorHandler>> mHandlers;
};

// Plays one curve: its 32-byte element and its 20-byte keys (at least one),
// both checked by whoever made it.
class QorMotionPlayer::QorKeyPlayer {
public:
    QorKeyPlayer(const uint8_t* curve, const uint8_t* keys, QorChannelValues* target);
    virtual ~QorKeyPlayer();

    void update(float delta);
    void setTime(float time);
    // Maps the time into the keys' range by the extrapolation modes and
    // searches the segment; true when the time is exactly the last key's.
    bool mapTime();
    void findSegment();

    float getValue() const { return mValue; }
    float getMappedTime() const { return mMappedTime; }
    QorChannelValues* getTarget() const { return mTarget; }
    uint32_t getChannel() const;
    uint32_t getKeyCount() const;

private:
    float keyTime(uint32_t index) const;
    float evaluate() const;

    const uint8_t* mCurve;
    const uint8_t* mKeys;
    QorChannelValues* mTarget;
    float mLastTime;
    float mTime = 0.0f;
    float mMappedTime = 0.0f;
    float mPendingDelta = 0.0f;
    float mValue = 0.0f;
    uint32_t mLower = 0;
    uint32_t mUpper = 0;
    uint32_t mFrameStamp;
    uint8_t mEnded = 0;
};

class QorMotionPlayer::QorPlayer : public QorTSharedInstance<QorPlayer> {
public:
    using SPtr = QorTSharedPointer<QorPlayer>;

    enum FadeState : int32_t { kFadingIn = 0, kFadingOut = 1, kSteady = 2 };

    QorPlayer(QorResMotion* motion, float endTime, float loopStart);
    ~QorPlayer() override;
    QorPlayer(const QorPlayer&) = delete;
    QorPlayer& operator=(const QorPlayer&) = delete;

    void update(float delta);
    void setTime(float time);
    // A duration of 0 or less reaches the end weight at once.
    void fadeIn(float duration);
    void fadeOut(float duration);

    std::vector<QorKeyPlayer>& getKeyPlayers() { return mKeyPlayers; }
    QorResMotion* getMotion() const { return mMotion.get(); }

    float mWeight = 1.0f;
    float mFadeStart = 1.0f;
    float mFadeElapsed = 0.0f;
    float mFadeDuration = 0.0f;
    float mTime = 0.0f;
    float mLoopStart = 0.0f;
    float mEndTime = 0.0f;
    int32_t mFadeState = kSteady;
    uint32_t mFinishCount = 0;
    uint8_t mPaused = 0;

private:
    friend class QorMotionPlayer;
    void write(const QorKeyPlayer& key);
    void fade(float delta);

    QorResMotion::SPtr mMotion;
    QorSharedBuffer::SPtr mData;
    std::vector<QorKeyPlayer> mKeyPlayers;
};

class QorMotionPlayer::QorHandler : public QorTSharedInstance<QorHandler> {
public:
    using SPtr = QorTSharedPointer<QorHandler>;

    QorHandler() = default;
    ~QorHandler() override;
    QorHandler(const QorHandler&) = delete;
    QorHandler& operator=(const QorHandler&) = delete;

    virtual void onChannelsChanged(QorMotionPlayer& player);
};
