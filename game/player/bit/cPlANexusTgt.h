#pragma once
// The Nexus target chooser the player holds: a current target and a freshly
// found candidate, the mode bits and a search work that senses the works
// around the player. The player starts it once, renews it every frame and
// reads the current record:
//
//     nexus.start();                                   // a fresh search work
//     nexus.renew({step, {x, y + 14.0f, z}, lockOn});  // once a frame
//     nexus.mTgtInfo[0];                               // the current target
//
// First form: the records, the search work's life and the search centre;
// the choosing comes with the Nexus weapon.

#include "engine/math/Vector.h"
#include "game/work/cHitWork.h"

#include <cstdint>

class cPlANexusTgt {
public:
    static constexpr uint32_t kModeDashHold = 1u << 0;
    static constexpr uint32_t kModeSuspended = 1u << 1;

    class TgtInfo {
    public:
        // Bit 0 of mFlags: a target is locked.
        static constexpr uint32_t kValid = 1u << 0;

        TgtInfo() = default;
        // Re-links the copy's target and copies the other fields.
        TgtInfo(const TgtInfo& other) = default;
        TgtInfo& operator=(const TgtInfo& other) = default;
        virtual ~TgtInfo();

        void clear() { *this = TgtInfo(); }

        QorTWeakPointer<cHitWork> mTarget;
        math::Vector3 mPos;
        float mAngle = 0.0f;
        uint32_t mFlags = 0;
    };

    struct RenewParams {
        RenewParams(float step, const math::Vector3& center, cHitWork* preferred)
            : mStep(step), mCenter(center), mPreferred(preferred) {}
        virtual ~RenewParams() = default;

        float mStep;
        math::Vector3 mCenter;
        // The player's lock-on target, or null.
        cHitWork* mPreferred;
    };

    // A hit work without a body of its own on task root 11.
    class TargetSearchWork : public cHitWork {
        WORK_DECLARE_DTI(TargetSearchWork)
        using SPtr = QorTSharedPointer<TargetSearchWork>;

        TargetSearchWork() : TargetSearchWork(0, 0, 0, 0) {}
        TargetSearchWork(int32_t a, int32_t b, int32_t c, int32_t d) : cHitWork(a, b, c, d) {}
        ~TargetSearchWork() override;

        static SPtr create();

        math::Vector3 mCenter;
    };

    cPlANexusTgt() = default;
    cPlANexusTgt(const cPlANexusTgt&) = delete;
    cPlANexusTgt& operator=(const cPlANexusTgt&) = delete;
    // The search work ends through its end flag.
    virtual ~cPlANexusTgt();

    // Both records and the mode cleared; the old search work ends and a new
    // one starts.
    void start();
    void renew(const RenewParams& params);

    // 0: the current target; 1: the candidate.
    TgtInfo mTgtInfo[2];
    uint32_t mMode = 0;
    float mHoldTime = 0.0f;
    TargetSearchWork::SPtr mSearchWork;

private:
    void endSearchWork();
};
