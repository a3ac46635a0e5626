#pragma once
// A shard of a broken ice block, cut from the block's picture. It flies
// under gravity, turns back off walls at three quarters of its speed,
// bounces on the ground as often as its row says and then rests, or splits
// into two halves; it puffs smoke at its first landing and falls again when
// its support goes. A melted block's shards (kind 2) just drop and rest.
// Shards touch only the terrain; each lives 120 frames (kind 2: 30), fading
// over the last 30.
//
//     co_ActionMove --rest--> co_ActionWait, or co_ActionDivision (rows 0-3) --> two halves
//     co_ActionMoveMegido (kind 2) --ground--> co_ActionWait --ground gone--> falls again

#include "game/work/cActWork.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class cGmkWork08BrokenPiece : public cActWork {
    WORK_DECLARE_DTI(cGmkWork08BrokenPiece)

    static constexpr int32_t kWorkType = 41;
    static constexpr int32_t kLayer = 9;
    static constexpr int32_t kDrawPriority = 168;
    static constexpr float kTopFallSpeed = 7.0f;

    // A row of the shard table: its motion, ground bounces, flight side,
    // landing puff and its size, whether it splits, and its terrain box.
    struct Row {
        const char* motion;
        int32_t bounces;
        float xSign;
        uint8_t puff;
        float size;
        uint8_t divides;
        int32_t box[4];
    };
    static constexpr int32_t kRowCount = 14;
    static const Row kRows[kRowCount];

    cGmkWork08BrokenPiece() : cGmkWork08BrokenPiece(0, 0) {}
    cGmkWork08BrokenPiece(int32_t kind, int32_t index);
    ~cGmkWork08BrokenPiece() override;

    // A shard at the point with the z angle, on layer 9 under task root 9,
    // set up. Without a scene context no root holds it: it lives only as
    // long as the pointer returned.
    static QorTSharedPointer<cGmkWork08BrokenPiece> spawnPiece(const math::Vector3& point, int32_t kind,
                                                               int32_t index, uint32_t resource, float angle,
                                                               bool splitA, bool splitB,
                                                               const math::Vector3& velocity);
    void setupPiece(uint32_t resource, bool splitA, bool splitB, const math::Vector3& velocity);
    void spawnLandingPuff();

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(co_Main, );
    CO_FUNC_PROTO(co_ActionMove, );
    CO_FUNC_PROTO(co_ActionMoveMegido, );
    CO_FUNC_PROTO(co_ActionWait, );
    CO_FUNC_PROTO(co_ActionDivision, );

    cObjSeq mPicture;
    int32_t mKind = 0;
    int32_t mIndex = 0;
    uint32_t mResourceHash = 0;
    math::Vector3 mStartVelocity;
    uint32_t mMotionHash = 0;
    int32_t mBouncesLeft = 0;
    float mXSign = 0.0f;
    uint8_t mPuffOnLanding = 0;
    float mSize = 1.0f;
    uint8_t mDivides = 0;

private:
    // The channel moves at the velocity without end; 0 removes its motion.
    void setConstantMotion(int32_t channel, float velocity);
    // Turns back off a wall on the side it flies to; whether it met one.
    bool reflectOffWall();
};
