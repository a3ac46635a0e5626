#pragma once
// The alert lamp of the enemy rush and the generators beside it. The rush
// makes the lamp at its map point, turns it on with reqPlay and off with
// reqStop; neither class is placed by the set layer.
//
//     off (0) --reqPlay--> turning on (1) --"Open" ends--> on (2)
//     on --reqStop--> turning off (3) --"Close" ends--> off, showing "End"
//     turning off --reqPlay--> turning on
//     any --vital empty--> broken (4), for good
//
// Only an on lamp can be shot: its defence is off in every other state. A
// broken lamp bursts into debris with a flash and refuses both requests.
// The generator shows "Generator" at its place and does nothing else.

#include "engine/core/QorSharedPointer.h"
#include "game/gimmick/cGmkWork.h"
#include "game/hit/HitRect.h"
#include "game/work/cObjSeq.h"

#include <cstdint>
#include <vector>

class cGmkWork09 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork09)

    static constexpr int32_t kWorkType = 42;
    static constexpr uint32_t kResource = 0x04D84AD4u;
    static constexpr int32_t kDrawPriority = 40;
    enum State : int32_t { kStateOff, kStateTurningOn, kStateOn, kStateTurningOff, kStateBroken };

    static constexpr uint64_t kOpenSound = 0x80001A45627Eull;
    static constexpr uint64_t kCloseSound = 0x80009FB769C8ull;
    static constexpr uint64_t kBreakSound = 0x800010DCE603ull;
    static constexpr float kCloseFade = 60.0f;
    static constexpr float kCenterOffsetY = -16.0f;
    static const HitRect kDefenseRect;
    // Frames of the fade of the nodes "Light" and "Rotate" at speed 1.
    static constexpr float kFadeFrames = 4.0f;

    // No picture, no hit, outside the gimmick group.
    cGmkWork09() = default;
    cGmkWork09(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork09() override;

    math::Vector3 getCenterPos() override;
    const char* getParamName() override;
    bool isTargetable() override;
    bool isVitalEmpty() override;

    // Refused when on or broken; turns a lamp that is turning off on again.
    void reqPlay();
    // Only when on.
    void reqStop();
    int32_t getState() const { return mState; }

    CO_FUNC_PROTO(co_OnCreate, );
    CO_FUNC_PROTO(co_UpdateState, );
    CO_FUNC_PROTO(co_reqPlay, );
    CO_FUNC_PROTO(co_reqStop, );

    int32_t mState = kStateOff;
    cObjSeq mObjSeq;
    // Entry 0 holds the sound of turning on while it runs.
    std::vector<PlayerHandle> mSounds;

private:
    void playMotion(const char* name);
    bool isMotionOver() const;
    // Both fade nodes at the value, when the picture has them.
    void setFade(float value);
    void stopSoundNow();
    void burst();
};

class cGmkWork09Generator : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork09Generator)

    static constexpr int32_t kDrawPriority = 68;

    cGmkWork09Generator() = default;
    cGmkWork09Generator(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork09Generator() override;

    math::Vector3 getCenterPos() override;

    cObjSeq mObjSeq;
};
