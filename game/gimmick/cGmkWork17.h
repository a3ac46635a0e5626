#pragma once
// The rolling boulder: a 128-unit rock whose position is the middle of its
// bottom edge. It waits as a solid block until its trigger fires, then rolls
// (hurting on contact, no longer solid), speeding up to a top speed, crushing
// map cells under it and dropping rubble; it falls off ledges. A wall ahead,
// or a player attack of kind 0 or 6, bursts it into pieces.
//
//     coActWait --trigger (mode 1: start point; mode 2: passed, + delay)--> coActMove
//     coActWait / coActMove --kind 0/6 hit (coMain)--> coActBreak (navi once)
//     coActMove --wall ahead--> coActBreak --15 frames--> end, never back
//     coFall (beside them): grounded <--> falling
//
// Every tuning value is read from the parameter table at each use.

#include "engine/core/QorSharedPointer.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/hit/HitParams.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class OzrcTaskVibration;

class cGmkWork17 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork17)

    static constexpr int32_t kWorkType = 50;
    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0202_Gi_0202_osb";
    static constexpr const char* kParamTitle = "[GmkzQ17] 大岩";
    static constexpr uint64_t kRollSound = 0x800017B35819ull;
    static constexpr uint64_t kBurstSound = 0x8000531FB20Cull;
    static constexpr int32_t kDrawPriority = 40;
    enum StartMode : int32_t { kNeverStarts = 0, kStartPoint = 1, kPassed = 2 };
    enum Direction : int32_t { kRight = 0, kLeft = 1 };
    enum Flag : uint32_t {
        kFlagFalling = 0x1,
        kFlagRolling = 0x2,
        kFlagRollStarted = 0x4,
        kFlagBursting = 0x8,
        kFlagDebrisFront = 0x10,
    };
    enum Param : int32_t {
        kContactPower,
        kStartSpeed,
        kTopSpeed,
        kAcceleration,
        kStartDelay,
        kRollShake,
        kImpactShake,
        kSplitShake,
        kPieceFadeFrames,
        kPieceSmokeLife,
        kRubbleFrames,
        kLargePieceSpeed,
        kSmallPieceSpeed,
        kPlaybackFactor,
        kParamCount
    };

    cGmkWork17() = default;
    cGmkWork17(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork17() override;

    math::Vector3 getCenterPos() override;
    const char* getParamName() override;
    void setDamageColor() override;
    bool judgeDefense(cHitJudgeBlock& block) override;
    bool acceptDefenseKind6(cHitJudgeBlock& block) override;
    bool isHitAlive() override;
    void getTargetPos(math::Vector3& out) override;
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;
    float getGravity() override;

    static float getParam(int32_t index);
    // The terrain record of the boulder and of its pieces: a square body box.
    static AdjustInitializeParams makeBodyRecord(int32_t centreY, int32_t size);
    bool isStartReady();
    void startRoll(int32_t direction, float speed);
    void startActBreak();
    void startActBreakByHit();
    void spawnRollDebris();
    void spawnBreakDebris();
    // The roll angle the burst pieces start at.
    float getRollAngle() const;

    int32_t startMode() const { return mCreateArg0; }
    bool isFalling() const { return (mFlags & kFlagFalling) != 0; }
    bool isRolling() const { return (mFlags & kFlagRolling) != 0; }

    CO_FUNC_PROTO(coMain, );
    CO_FUNC_PROTO(coActWait, );
    CO_FUNC_PROTO(coActMove, int32_t direction = 0;);
    CO_FUNC_PROTO(coFall, );
    CO_FUNC_PROTO(coActBreak, );

    cObjSeq mPicture;
    // The contact attack; the hit record keeps its address.
    Hit::AttackParams mContactAttack[1];
    QorTSharedPointer<OzrcTaskVibration> mVibration;
    QorTSharedPointer<OzrcTaskVibration::QorPlayer> mVibrationPlayer;
    QorTWeakPointer<QorSSoundEng::QorPlayer> mRollSound;
    uint32_t mFlags = 0;
    QorTWeakPointer<cActWork> mTarget;

protected:
    // Seams for the tests: the pad player, the map cells broken, the navigator.
    virtual void playVibration(float strength, float duration);
    virtual void breakCells(const math::Vector3& centre, float width, float height);
    virtual void showNavi(const char* name);

private:
    void play(const char* motion);
    void stopRollSound();
    void shakeCameraBy(float power);
};
