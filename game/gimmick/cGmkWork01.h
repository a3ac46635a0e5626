#pragma once
// The retry marker, the stage's checkpoint. Touched by the player it records
// a retry point on the ground below it, refills the player's EX-weapon and
// skill energies, marks itself passed in its set-layer record and fades out
// while its ring plays; a passed marker ends as soon as it is created again.
// While the ability that removes retry markers is owned and equipped the
// marker is hidden and cannot be touched.

#include "game/gimmick/cGmkWork.h"
#include "game/hit/HitRect.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class cGmkWork01 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork01)

    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0001_Gi_0001_osb";
    static constexpr uint32_t kResource = 0x6BCD8004u;
    static constexpr int32_t kMarkerDrawPriority = 40;
    static constexpr int32_t kRingDrawPriority = 212;
    static constexpr uint64_t kTouchSound = 0x8000828810DEull;
    // "ディスリトライ": owned and equipped, it removes the markers.
    static constexpr int kRemovingAbility = 13;
    // Numbers from this one on only refill and fade.
    static constexpr uint8_t kMarkerNumbers = 8;
    static constexpr uint32_t kFlagPassed = 0x1;
    // How far below the marker the ground is looked for.
    static constexpr int kGroundSearch = 64;

    // Both handles empty, flags 0, outside the gimmick group.
    cGmkWork01() = default;
    cGmkWork01(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork01() override;

    math::Vector3 getCenterPos() override;
    const char* getParamName() override;
    // Only defences of type 0 (the player's body) are touched.
    bool judgeAttack(cHitJudgeBlock& block) override;
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;

    // The touch rectangle, built from the parameters by the first
    // construction and kept for every later marker.
    static const HitRect& getTouchRect();
    // The point on the ground at most 64 units below the marker, or 64 units
    // below it without ground.
    math::Vector3 findGroundPoint();

    CO_FUNC_PROTO(coWait, );
    CO_FUNC_PROTO(coOut, );

    cObjSeq mMarker;
    cObjSeq mRing;
    uint32_t mFlags = 0;

private:
    void playMotion(cObjSeq& seq, const char* name);
};
