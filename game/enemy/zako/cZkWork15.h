#pragma once
// Common enemy 15, the winder: a body that keeps a pair of blades folded in
// or spread out, on the vertical or the horizontal axis. Open, the blades
// form one bar 190 long through the body. Its first creation value (taken
// unsigned) picks its behaviour:
//
//     0, 1  search: closed until the player comes within its square, then
//           opens once (0 vertical, 1 horizontal)
//     2, 3  open from the start, for good (2 vertical, 3 horizontal)
//     4 up  alternating: open, fold in, rotate, open on the other axis, ...
//           starting vertical
//
// Blades refuse attack kinds 1 and 7. It freezes in place under the
// freezing attack and bursts into debris at once when its vital is used up.

#include "engine/core/QorSharedPointer.h"
#include "game/enemy/cZkWork.h"
#include "game/hit/HitRect.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class cZkWork15 : public cZkWork {
    WORK_DECLARE_DTI(cZkWork15)

    static constexpr int32_t kWorkType = 64;
    // "#CgAssets_OBJ_Zk_Zk15_Zk15_osb" without its "#".
    static constexpr uint32_t kResource = 0xF8E2EB17u;

    enum Param : uint32_t { kSearchRange, kSwitchTime, kParamCount };
    static constexpr const char* kParamTitle = "[ZkzQ15]ワインダー";
    static const char* const kParamNames[kParamCount];

    enum Column : uint32_t { kClosed, kOpening, kOpen, kFolding, kRotating, kColumnCount };
    // Vertical (0) and horizontal (1) blades.
    static const char* const kMotionNames[2][kColumnCount];
    static constexpr uint32_t kPieceCount = 6;

    struct RectSet {
        const HitRect* attacks;
        uint32_t attackCount;
        const HitRect* defenses;
        uint32_t defenseCount;
    };
    static const RectSet kClosedSet;
    // By axis.
    static const RectSet kOpenSets[2];

    static constexpr uint64_t kClosedSound = 0x800000403D18ull;
    static constexpr uint64_t kOpenSound = 0x800096048DAEull;
    static constexpr uint64_t kFoldSound = 0x80004CE1E2F0ull;
    static constexpr uint64_t kRotateSound = 0x800055984CD5ull;

    // The descriptor's plain creation: the members only, no sequence.
    cZkWork15();
    cZkWork15(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra);
    ~cZkWork15() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    void getVitalGaugePos(math::Vector3& out) override;
    const char* getParamName() override;
    bool judgeDefense(cHitJudgeBlock& block) override;
    bool canBeHeld(uint32_t holdKinds) override;

    static float getParam(Param slot);
    void playMotion(Column column);
    bool isMotionDone() const;
    bool isPlayerNear(float rangeX, float rangeY);
    void initHit();
    void useSet(const RectSet& set);
    // The held sound: started in place of the one held before, or stopped
    // with a fade unless it is stopping already.
    void startHeldSound(uint64_t cue);
    void stopHeldSound(float fade);

    CO_FUNC_PROTO(coActionSearch, );
    CO_FUNC_PROTO(coActionAlternately, );
    CO_FUNC_PROTO(coActionDeploy, );
    CO_FUNC_PROTO(coSubFreezing, );
    CO_FUNC_PROTO(coActionDead, );

    cObjSeq mMotionSeq;
    uint8_t mFrontBack = 0;
    PlayerHandle mHeldSe;
    QorTWeakPointer<cActWork> mTarget;
    uint8_t mFreezing = 0;
};
