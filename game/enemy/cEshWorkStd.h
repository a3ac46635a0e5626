#pragma once
// The data-driven enemy shot: a firing work fills one Params record and makes
// the shot from it, instead of writing a shot class:
//
//     cEshWorkStd::Params p;              // flies left at 8 for 300 frames
//     p.position = getCenterPos();
//     p.owner = this;
//     p.attacks = kShotAttack;
//     p.attackCount = 1;
//     cEshWorkStd::create(p);
//
// The record picks the picture, the hit, one of four movement laws (straight,
// staged acceleration, ballistic arc, homing), the terrain contact, the life
// and what ends the shot, and the exit. Each frame the shot checks its life
// (order 1), moves by its law (128), checks terrain and view (385); once the
// exit has started (once only) the law ends and co_exit (512) stops the
// shot, plays the exit and removes it.

#include "game/enemy/cEshWork.h"
#include "game/hit/HitRect.h"
#include "game/work/cObjSeq.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

class cEshWorkStd : public cEshWork {
    WORK_DECLARE_DTI(cEshWorkStd)

    // Sequence-holder flags.
    enum : uint32_t { kStopped = 0x1, kExitStarted = 0x2, kExitVariant1 = 0x4, kExitVariant2 = 0x8 };
    // What the shot tells its owner through spareHook.
    enum EventCode : int32_t { kEventTerrain = 0, kEventHitOrExit1 = 1, kEventExit2 = 2, kEventLifeOver = 3 };
    struct ShotEvent {
        cEshWorkStd* shot = nullptr;
        int32_t code = 0;
        uint8_t reserved[28] = {};
    };

    // The movement laws' parameters, one layout per move mode over the same
    // block of the record.
    struct MoveLinear {
        float direction[3];
        float speed;
    };
    struct MoveAccelerator {
        float direction[3];
        float speed0, speed1, speed2;
        float wait0, ramp1, wait2, ramp3;
    };
    struct MoveGravity {
        float distance;
        float height;
        float duration;
    };
    struct MoveHoming {
        int32_t targetMode;
        float direction[3];
        float speed;
        float turnRate; // degrees per frame
        float wait;
        cWork* target;
        float activeTime;
        float startDistance;
        float minDistance;
        int32_t count;
        float cooldown;
        uint8_t keepActive;
        uint8_t speedControl;
        float turnAtMinSpeed;
        float turnAtMaxSpeed;
        float minSpeed;
        float maxSpeed;
        float accelFrames;
        float decelFrames;
        float accelAngle; // degrees
        float switchCooldown;
    };
    class MoveBlock {
    public:
        static constexpr size_t kSize = 104;
        // Direction (-1, 0, 0) and speed 8; the rest 0.
        MoveBlock();
        template <class T> T get() const {
            static_assert(sizeof(T) <= kSize && std::is_trivially_copyable_v<T>);
            T value;
            std::memcpy(&value, mBytes, sizeof(T));
            return value;
        }
        template <class T> void set(const T& value) {
            static_assert(sizeof(T) <= kSize && std::is_trivially_copyable_v<T>);
            std::memcpy(mBytes, &value, sizeof(T));
        }

    private:
        alignas(8) uint8_t mBytes[kSize];
    };

    struct Params {
        int32_t drawPriority = 160;
        int32_t taskRoot = 7;
        // 0 exit with variant 1, 1 tell the owner and fly on.
        int32_t hitEndMode = 0;
        // 0 no terrain; after a contact 2 exit, 3 variant 1, 4 variant 2, others fly on.
        int32_t mapMode = 3;
        float position[3] = {0.0f, 0.0f, 0.0f};
        // A negative x or y mirrors the shot.
        float scale[3] = {1.0f, 1.0f, 1.0f};
        // 1 variant 1, 2 variant 2, others plain.
        int32_t lifeEndMode = 0;
        // 0 or less: unlimited.
        float life = 300.0f;
        cWork* owner = nullptr;
        float centerOffset[3] = {0.0f, 0.0f, 0.0f};
        float viewBoxSize = 8.0f;
        uint8_t viewCheck = 1;
        float gravity = 0.375f;
        MoveBlock move;
        float maxSpeed = 16.0f;
        uint8_t faceMotion = 0;
        uint8_t keepMovingOnExit2 = 0;
        // 0 straight, 1 staged, 2 ballistic, 3 homing, others none.
        int32_t moveMode = 0;
        uint32_t seqResource = 0;
        int32_t seqA = 0;
        int32_t seqB = 0;
        int32_t exitSeq1 = 0;
        int32_t exitSeq2 = 0;
        // 0 sequence A only; 1 A, B and the exit sequences; others nothing.
        int32_t playMode = 2;
        cAdjWork::AdjustInitializeParams::Box adjustBox{0, 0, 16, 16};
        // Above 0: an emptied vital ends the shot.
        float vitalSwitch = 0.0f;
        int32_t vitalEndMode = 2;
        // 0: the object sequence supplies the rectangles.
        uint8_t ownRects = 1;
        // 0: the exit switches the hit off at its start, else at its end.
        uint8_t hitDuringExit = 1;
        HitRect hitRect{0, 0, 16, 16, 0};
        const HitRect* rects = nullptr;
        int32_t rectCount = 0;
        const Hit::AttackParams* attacks = nullptr;
        int32_t attackCount = 0;
        const Hit::DefenseParams* defenses = nullptr;
        int32_t defenseCount = 0;
        int32_t attackGroup = 1;
        int32_t defenseGroup = 1;
        int32_t hitAngleKind = 0;
        // Offset x, offset y, width, height: cells broken on a terrain contact.
        float mapBreakRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        uint64_t exitSound1 = 0;
        uint64_t exitSound2 = 0;
    };

    // No holder: such a shot cannot be set up.
    cEshWorkStd();
    cEshWorkStd(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEshWorkStd() override;

    // A shot on the record's task root of the current scene context, set up.
    static cEshWorkStd* create(const Params& params);
    void setup(const Params& params);
    // Once: stops the law and starts co_exit.
    void startExit();

    math::Vector3 getCenterPos() override;
    bool calcHitAngle(cHitJudgeBlock& block, float& angle) override;
    float getGravity() override;

    const Params& getParams() const { return mParams; }
    uint32_t getHolderFlags() const { return mHolder ? mHolder->flags : 0; }
    QorObjSeq* getObjSeq() const { return mHolder ? mHolder->handle.mSeq : nullptr; }
    float getElapsed() const { return mElapsed; }
    cWork* getHomingTarget() const { return mHomingTarget.get(); }

    CO_FUNC_PROTO(co_preCheckLife, );
    CO_FUNC_PROTO(co_postCheckLife, );
    CO_FUNC_PROTO(co_exit, );
    CO_FUNC_PROTO(co_moveUpdateLinear, );
    CO_FUNC_PROTO(co_moveUpdateAccelerator, );
    CO_FUNC_PROTO(co_moveUpdateGravity, );
    CO_FUNC_PROTO(co_moveUpdateHoming, );

private:
    struct Holder {
        uint32_t flags = 0;
        cObjSeq handle;
    };

    void notifyOwner(int32_t code);
    // Velocity v on the channel, kept without end.
    void setVelocity(int32_t channel, float velocity);
    void setMotion(int32_t channel, float velocity, float acceleration, float duration);
    bool isSequencePlaying() const;

    std::unique_ptr<Holder> mHolder;
    Params mParams;
    float mElapsed = 0.0f;
    QorTWeakPointer<cWork> mHomingTarget;
    QorTWeakPointer<cWork> mOwner;
};
