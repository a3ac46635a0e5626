#pragma once
// The actor of the first boss's entry and exit scenes. An event boots it
// (kind 0x6004D), starts a scene by request and waits on its status:
//
//     "デモ01_1開始"        cells gather over the body 240 frames, white flash;
//                           status "デモ01_1終了" 40 frames after the flash
//     "デモ01_1クリア"      straight to the state after the entry scene
//     "デモ01_2開始"        two companions run in from the left 80 frames and
//                           settle; status "デモ01_2移動終了"
//     "デモ01_2バリア解除"  the map's "Gate_Open" plays; 120 frames later
//                           status "デモ01_2終了"
//
// The skip flag makes both exit-scene requests end the running scene and
// nothing else. It never reports itself busy: events wait on the status.

#include "engine/core/QorSharedPointer.h"
#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class QorScroll;

class cEventCharaDemo01 : public cGmkWork {
    GMK_DECLARE_DTI(cEventCharaDemo01)
    static constexpr int32_t kWorkType = 77;
    static constexpr uint64_t kGatherSound = 0x80007E6F72D9ull;
    static constexpr uint64_t kPulseSound = 0x8000F59B88F4ull;
    static constexpr uint64_t kFlashSound = 0x8000E5245D1Cull;
    static constexpr uint64_t kGateSound = 0x8000EE627889ull;
    static constexpr uint64_t kLeadStepSound = 0x8000BB777C7Bull;
    static constexpr uint64_t kFollowStepSound = 0x8000BC0D1F63ull;
    static constexpr uint64_t kEnterMusic = 0x80000886B994ull;
    static constexpr uint64_t kExitMusic = 0x800084427483ull;
    // The entry scene's gathering, in frames, and its pulse period.
    static constexpr float kGatherFrames = 240.0f;
    static constexpr float kPulseFrames = 24.0f;
    // The exit scene's walk: frames and units per frame.
    static constexpr float kWalkFrames = 80.0f;
    static constexpr float kWalkSpeed = 3.0f;

    enum : int32_t {
        kStateIdle = 0,
        kStateEntering = 1,
        kStateEntered = 2,
        kStateWalking = 3,
        kStateWaitingBarrier = 4,
        kStateBarrierReleased = 5,
        kStateExited = 6,
    };

    cEventCharaDemo01() : cEventCharaDemo01(0, 0, 0, 0, 0) {}
    cEventCharaDemo01(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cEventCharaDemo01() override;

    math::Vector3 getCenterPos() override;
    void requestEventAction(const EventActionParams& params) override;
    uint32_t getEventStatus() override;
    // A forced end still runs the scene's clean-up: its sounds stop.
    void onEnd() override;

    void onLeadStep();
    void onFollowStep();

    CO_FUNC_PROTO(co_EnterBattleDemo, );
    CO_FUNC_PROTO(co_ExitBattleDemo, );

    int32_t mDemoState = kStateIdle;
    cObjSeq mBodySeq;
    cObjSeq mLeadSeq;
    cObjSeq mFollowSeq;

private:
    // Ends the running scene, with its clean-up.
    void stopScene();
    void playHeld(PlayerHandle& out, uint64_t cue);
    static void stopHeld(PlayerHandle& sound, float fadeTime);
};
