#pragma once
// Moves the seventeen transform and colour values of one object along
// constant-acceleration curves, frame by frame in the owner's time, and writes
// them into the owner's parameter block. Position motions are reported as a
// delta each frame: the position channels themselves are put back, and the
// owner decides where the movement goes.

#include <cstdint>
#include <map>

class QorObjParams;

class QorTween {
public:
    enum Channel : int32_t {
        kPositionX = 0,
        kPositionY,
        kPositionZ,
        kScaleX,
        kScaleY,
        kScaleZ,
        kRotationX,
        kRotationY,
        kRotationZ,
        kModColorR,
        kModColorG,
        kModColorB,
        kModColorA,
        kAddColorR,
        kAddColorG,
        kAddColorB,
        kAddColorA,
        kChannelCount
    };
    // Duration of endless motions.
    static constexpr float kEndless = 3.4028235e38f;

    struct Motion {
        float velocity = 0.0f;     // units per frame of 1/60 s
        float acceleration = 0.0f; // units per frame squared
        float elapsed = 0.0f;      // frames
        float duration = 0.0f;     // frames
    };

    explicit QorTween(QorObjParams* owner);
    QorTween(const QorTween&) = delete;
    QorTween& operator=(const QorTween&) = delete;

    // Starts a motion covering `value` (the distance, or the target when
    // `absolute`) in `frames`. Curves 0 to 3: constant speed, accelerating from
    // rest, decelerating to rest, out and back; 4 to 7 the same, endless.
    // Unknown curves move at constant speed.
    Motion& moveTo(int32_t channel, float value, float frames, int32_t curve, bool absolute);
    void setMotion(int32_t channel, float velocity, float duration);
    void setMotion(int32_t channel, float velocity, float acceleration, float duration);
    // Created zero-filled when missing.
    Motion& getMotion(int32_t channel);
    float getVelocity(int32_t channel) const;
    float getAcceleration(int32_t channel) const;
    bool hasMotion(int32_t channel) const;
    // Stopping leaves the values where they are.
    void stop(int32_t channel);
    void stopPosition();
    void stopRotation();

    // Advances every motion by the owner's time step and records the position delta.
    void update();
    // Writes the channels into the owner's local matrix and colours.
    void apply();
    // The position channels become the committed position that the next
    // update measures its displacement from and puts the channels back to.
    void commitPosition();

    // Numbers that name no channel read 0 and change nothing.
    float getChannel(int32_t channel) const;
    void setChannel(int32_t channel, float value);
    // Where a channel's motion writes; by default its own slot.
    void setChannelPointer(int32_t channel, float* target);
    void setTimeFactor(int32_t channel, float factor);
    void setVelocityFactor(int32_t channel, float factor);
    // The position change of the last update, axis 0 to 2.
    float getPositionDelta(int axis) const { return mPositionDelta[axis]; }

private:
    // The value a channel's motion moves, or null for a number that names no channel.
    float* channelValue(int32_t channel) const;

    QorObjParams* mOwner;
    float mPositionDelta[3] = {};
    float mBasePosition[3] = {};
    float mChannels[kChannelCount];
    float* mChannelPointers[kChannelCount];
    float mTimeFactors[kChannelCount];
    float mVelocityFactors[kChannelCount];
    std::map<int32_t, Motion> mMotions;
};
