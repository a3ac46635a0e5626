#pragma once
// The gate monolith at the end of an area: a solid block the player must
// destroy to clear the area. It takes hits only near the camera.
//
//     standby --hit--> damage --vital full, shield faded--> standby
//     damage --vital empty--> extinction --150 frames--> area cleared
//
// While damaged a shield of nine hexagons shows over it; the pairs (1, 2),
// (3, 4), (5, 6) and (7, 8) shatter as the vital falls to 80, 60, 40 and 20
// per cent and grow back over the next 20 per cent as it regenerates, which
// it does once it has gone a while without a hit. Hexagon 0 breaks only at
// the destruction. Destroyed, its record keeps it from being created again.

#include "game/gimmick/cGmkWork.h"
#include "game/hit/HitRect.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class cGmkWork02 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork02)

    static constexpr int32_t kWorkType = 2;
    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0002_Gi_0002_osb";
    static constexpr uint32_t kResource = 0xFEEED95Eu;
    static constexpr int32_t kPictureDrawPriority = 40;
    static constexpr int32_t kShieldDrawPriority = 210;
    static constexpr float kCenterOffsetY = 72.0f;
    static constexpr uint32_t kHexagonCount = 9;
    static constexpr uint32_t kPairCount = 4;
    static constexpr float kHexagonOpacity = 0.7f;

    static constexpr uint64_t kBreakSound = 0x800033958B98ull;
    static constexpr uint64_t kShieldSound = 0x80000312BBEAull;
    static constexpr uint64_t kExtinctionSound = 0x80009A8A5093ull;
    static constexpr uint64_t kClearSound = 0x80003D910537ull;

    static const HitRect kDefenseRect;

    // Empty handles, bit set 0, outside the gimmick group.
    cGmkWork02() = default;
    cGmkWork02(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork02() override;

    // Ends at once: the monolith runs on its action coroutines.
    bool main(QorContext& coContext, Stack& coStack) override;
    math::Vector3 getCenterPos() override;
    // The retry marker's record: the monolith has no code name of its own.
    const char* getParamName() override;
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;

    // The centre lies strictly within (240 + marginX, 135 + marginY) of the
    // camera (of the work's own position without a scene or camera).
    bool isNearCamera(float marginX, float marginY);
    // Hexagon i at scale (s, s, s) and opacity 0.7 s; nothing for a missing one.
    void setHexagon(uint32_t index, float scale);
    bool isPairBroken(uint32_t pair) const { return (mBrokenPairs >> pair) & 1u; }

    CO_FUNC_PROTO(coStandby, );
    CO_FUNC_PROTO(coDamage, );
    CO_FUNC_PROTO(coFadeIn, );
    CO_FUNC_PROTO(coBreakEff, uint32_t index = 0;);
    CO_FUNC_PROTO(coExtinction, );

    cObjSeq mPicture;
    cObjSeq mShield;
    QorObjSeq* mHexagons[kHexagonCount] = {};
    uint32_t mBrokenPairs = 0;

private:
    enum Motion : uint32_t {
        kGateWait,
        kGateOut,
        kClearIn,
        kHexLayout,
        kHexWait,
        kHexOut01,
        kHexOut02,
        kCurrent,
        kDecoration,
        kLightning
    };
    void playMotion(cObjSeq& seq, Motion motion);
    void setShieldOpacity(float opacity);
    void updatePair(uint32_t pair, float ratio);
    void playSoundAndForget(uint64_t cue);
    static float readParam(const char* name);
};
