#pragma once
// Pad vibration for game events. A work keeps one of these tasks as a child
// and plays requests on it; each request becomes a player whose coroutine
// waits out the delay and then, every frame until the duration has passed or
// the owner stops it, writes a short pulse into the input engine's vibration
// channels of up to two devices:
//
//     QorTSharedPointer<OzrcTaskVibration::QorPlayer> player;
//     OzrcTaskVibration::play(task, player, {.mAmplitude = 1.0f, .mDuration = 10.0f,
//                                            .mDeviceMask = 3, .mMotorParam = 160,
//                                            .mPositional = 1, .mStart = -1});
//     player->mPaused = 1; // later: holds the delay and writes nothing
//
// A pulse lasts 6 frames and never weakens a stronger one that is still
// fading. A positional pulse is weaker on the side of the screen far from
// the task. The player links to its coroutine's record only weakly, so the
// record goes when the coroutine ends and the player when its owner lets go.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>

class OzrcTaskVibration : public QorTask, public QorObjParams {
public:
    // What a work asks for; a negative start plays it at once.
    struct Request {
        float mAmplitude = 0.0f; // -1..1
        float mDelay = 0.0f;
        float mDuration = 0.0f; // negative: until stopped
        int32_t mDeviceMask = 0;
        int32_t mMotorParam = 0;
        uint8_t mPositional = 0;
        uint8_t mSecondFlag = 0;
        int32_t mStart = 0;
    };

    class QorPlayer : public QorTSharedInstance<QorPlayer> {
    public:
        virtual ~QorPlayer();

        QorTWeakPointer<QorCoArgs> mRunning; // the playing coroutine's record
        float mAmplitude = 0.0f;
        float mDelay = 0.0f;
        float mDuration = 0.0f;
        float mElapsed = 0.0f;
        int32_t mDeviceMask = 3;   // bit i: device slot i
        int32_t mMotorParam = 260; // written as a float into the channel's first two fields
        uint8_t mPositional = 1;
        uint8_t mSecondFlag = 0;
        uint8_t mPaused = 0; // set by the owner: time stands still
        uint8_t mStop = 0;   // set by the owner: ends at the next step
    };

    // The channels a pulse writes: the left motor's, then the right one's.
    static constexpr int kChannels[2] = {1, 3};
    static constexpr float kPulseLength = 6.0f;

    ~OzrcTaskVibration() override;

    static void play(OzrcTaskVibration* task, QorTSharedPointer<QorPlayer>& out, const Request& request);
    // Applies to every pulse; 1.0 at start-up.
    static void setMasterStrength(float strength);
    // The input device of slot 0 or 1 (16 and 17 at start-up).
    static void setDeviceId(int32_t slot, uint32_t id);

    // This task's time per frame: its world time scale times the application's speed.
    virtual float getTimeStep();

    CO_FUNC_PROTO(coVibration, QorTSharedPointer<QorPlayer> player;);
    // One pulse of the player into the devices its mask selects.
    void applyToDevices(QorTSharedPointer<QorPlayer> player);

private:
    static inline float sMasterStrength = 1.0f;
    static inline uint32_t sDeviceIds[2] = {16, 17};
};
