#pragma once
// Common enemy 06, the wheel: it waits turned toward the player until the
// player comes within its search range, then rolls at the player, speeding
// up to its top speed. It looks ahead for walls; at a wall, or once the
// player has got far enough behind it, it brakes, turns and rolls the other
// way. It falls off ledges, raises dust, can be frozen, and bursts into
// debris when defeated (first cut in two halves by a slash).
//
//     main (0): search -> coActionMove (128) with coActionFall (384)
//                      -> coSubFrozen (64) on each freezing hit
//                      -> coActionDead (128) [coActionSlashed]
//
// Its parameters are read where they are used, so an edit reaches the next
// read; the search range alone is read once.

#include "engine/core/QorSharedPointer.h"
#include "game/enemy/cZkWork.h"
#include "game/hit/HitRect.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class cZkWork06 : public cZkWork {
    WORK_DECLARE_DTI(cZkWork06)

    static constexpr int32_t kWorkType = 55;
    // "#CgAssets_OBJ_Zk_Zk06_Zk06_osb" without its "#".
    static constexpr uint32_t kResource = 0x3D48CC4Fu;

    enum Param : uint32_t {
        kSearchRange,
        kStartSpeed,
        kMaxSpeed,
        kMinSpeed,
        kAcceleration,
        kBrake,
        kTurnDistance,
        kRollAfterWall,
        kParamCount
    };
    static constexpr const char* kParamTitle = "[ZkzQ06]ホイール";
    static const char* const kParamNames[kParamCount];

    enum Motion : uint32_t {
        kMotionRoll,
        kMotionTurnA,
        kMotionTurnB,
        kMotionCutNear,
        kMotionCutFar,
        kMotionCount
    };
    static const char* const kMotionNames[kMotionCount];
    static constexpr uint32_t kPieceCount = 5;
    static const char* const kPieceNames[kPieceCount];

    static const HitRect kAttackRects[2];
    static const HitRect kDefenseRects[2];

    static constexpr uint64_t kRollSound = 0x8000D2CD64C0ull;
    static constexpr uint64_t kTurnSound = 0x8000F3D63809ull;
    static constexpr uint64_t kLandingSound = 0x8000FBFD00C7ull;

    // The descriptor's plain creation: the members only, no sequence.
    cZkWork06();
    cZkWork06(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra);
    ~cZkWork06() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    math::Vector3 getCenterPos() override;
    void getVitalGaugePos(math::Vector3& out) override;
    const char* getParamName() override;
    bool canBeHeld(uint32_t holdKinds) override;

    float getFacingSign() const;
    void faceDirection(float dx);
    void turnAround();
    static float getParam(Param slot);
    void playMotion(Motion motion);
    // Takes the player on screen as the target, faces it and tells whether
    // it is within the range on both axes (the origin stands in for none).
    bool lookAtPlayer(float range);
    // A wall cell within the look-ahead at the speed, or contact on the side
    // faced.
    bool findWallAhead(float speed);
    void initHit();
    void spawnRollDust();
    void spawnSkidDust();
    void spawnBrakeDust();
    void spawnLandingDust();
    bool isOnGround() const;

    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionFall, );
    CO_FUNC_PROTO(coSubFrozen, );
    CO_FUNC_PROTO(coActionDead, );
    CO_FUNC_PROTO(coActionSlashed, );

    cObjSeq mObjSeq;
    // Bit 0 while frozen.
    uint32_t mFrozen = 0;
    PlayerHandle mRollSound;
    QorTWeakPointer<cActWork> mTarget;
};
