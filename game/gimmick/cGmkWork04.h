#pragma once
// The recoil block: a solid block 96 units square whose position is the middle
// of its bottom edge. A player attack of kind 0 or 6 pushes it one block width
// away from the player while it rests on the ground; a wall stops the push.
// When its floor goes it waits 10 frames and falls; landing throws smoke,
// thuds, shakes the camera and the pad when near the view and breaks the map
// cells just below. Its set-layer record keeps its place across re-creation.
//
//     coActStay --kind 0/6 hit while grounded--> coActMove --done + 12 frames--> coActStay
//     coActFall (beside them): grounded --floor lost + 10 frames--> falling --floor--> grounded

#include "engine/core/QorSharedPointer.h"
#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class OzrcTaskVibration;

class cGmkWork04 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork04)

    static constexpr int32_t kWorkType = 37;
    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0004_Gi_0004_osb";
    static constexpr const char* kParamTitle = "[GmkzQ04]リコイルブロック";
    static constexpr uint64_t kMoveSound = 0x8000E77ED571ull;
    static constexpr uint64_t kLandSound = 0x8000C2058993ull;
    static constexpr float kBlockSize = 96.0f;
    static constexpr float kPushPause = 12.0f;
    static constexpr float kFallDelay = 10.0f;
    // The landing shakes the camera and the pad only this near the view.
    static constexpr float kNearX = 540.0f;
    static constexpr float kNearY = 335.0f;
    static constexpr uint32_t kFlagFalling = 0x1;

    cGmkWork04() = default;
    cGmkWork04(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork04() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    math::Vector3 getCenterPos() override;
    void setDamageColor() override;
    bool judgeDefense(cHitJudgeBlock& block) override;
    bool acceptDefenseKind6(cHitJudgeBlock& block) override;
    bool isHitAlive() override;
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;

    bool isFalling() const { return (mFlags & kFlagFalling) != 0; }

    CO_FUNC_PROTO(coActStay, );
    CO_FUNC_PROTO(coActMove, );
    CO_FUNC_PROTO(coSubMoveSmoke, float direction = 0.0f;);
    CO_FUNC_PROTO(coActFall, );

    // 0 the lower picture ("Under"), 1 the upper one ("Top").
    cObjSeq mPictures[2];
    QorTWeakPointer<cActWork> mPlayer;
    uint32_t mFlags = 0;

protected:
    // The pad player of the landing; a seam for the tests.
    virtual void playLandingVibration();
    // Breaks the map cell at the point; a seam for the tests.
    virtual void breakCellAt(const math::Vector3& point);

    QorTSharedPointer<OzrcTaskVibration> mVibration;

private:
    static float readParam(const char* name);
    void land();
    void writePosition(cSetLayerControlData& record);
};
