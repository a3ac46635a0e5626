#pragma once
// Common enemy 17, the springer: it walks along the ground at a constant speed
// and turns back at walls. It guards nearly every hit; a guarded hit, or its
// own body hitting something or meeting a hyper guard, makes it stop, deform
// and thrust out a cross of spikes that hits harder than its body, then fold
// back and walk on. A guarded hit of attack kind 0 or 6 instead slides it away
// in a decelerating recoil. Any damaging hit defeats it: it bursts with the
// common explosion into its own pieces and the common debris and gives its
// defeat reward.
//
// Its states are coroutines of the action group (128), switched by name:
//
//     co_OnCreate (112, once) -> co_ActionMove <-> co_ActionAttack
//                                              <-> co_ActionRecoil
//     any of them -> co_ActionDead (a damaging hit)
//
// Only co_ActionMove leaves it open to the attack and the recoil. The second
// creation value picks the walk: 1 toward +x, 0 toward -x, 2 toward the
// player on screen at the start (standing without one).

#include "game/enemy/cZkWork.h"
#include "game/hit/HitRect.h"
#include "game/work/cObjSeq.h"

#include <cstdint>
#include <vector>

class cZkWork17 : public cZkWork {
    WORK_DECLARE_DTI(cZkWork17)

    static constexpr int32_t kWorkType = 66;
    // "#CgAssets_OBJ_Zk_Zk17_Zk17_osb" without its "#".
    static constexpr uint32_t kResource = 0xE59FA263u;
    static constexpr int32_t kDrawPriority = 64;

    // The parameters, in table order.
    enum Param : uint32_t {
        kBodyPower,
        kSpikePower,
        kWalkSpeed,
        kWaitBeforeSpikes,
        kSpikeTime,
        kWaitAfterAttack,
        kRecoilSpeed,
        kRecoilDistance,
        kWaitAfterRecoil,
        kParamCount
    };
    static constexpr const char* kParamTitle = "[ZkzQ17]スプリンガー";
    static const char* const kParamNames[kParamCount];

    // The motions, by index.
    enum Motion : uint32_t {
        kMotionWalk,
        kMotionDeform,
        kMotionSpikes,
        kMotionFoldBack,
        kMotionRecoil,
        kMotionCount
    };
    static const char* const kMotionNames[kMotionCount];
    static constexpr uint32_t kPieceCount = 6;

    // Rectangles: tag 0 hits with the body's record, tag 1 with the spikes'.
    static const HitRect kBodyRect;
    static const HitRect kSpikeRects[3];
    static const HitRect kDeadRect;

    static constexpr uint64_t kWalkSound = 0x8000455A7A58ull;
    static constexpr uint64_t kDeformSound = 0x8000E43B60FAull;
    static constexpr uint64_t kSpikeSound = 0x8000AAAE1C22ull;
    static constexpr uint64_t kFoldBackSound = 0x8000186DF4E6ull;
    static constexpr uint64_t kRecoilSound = 0x800098E47310ull;

    cZkWork17() : cZkWork17(0, 0, 0, 0, 0) {}
    cZkWork17(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra);
    ~cZkWork17() override;

    math::Vector3 getCenterPos() override;
    void getVitalGaugePos(math::Vector3& out) override;
    const char* getParamName() override;
    // Attack kinds 13 and 18 are never guarded: they reach the damage group.
    bool acceptDefenseKind6(cHitJudgeBlock& block) override;
    void onHitResult(cHitResult::Sides& result) override;

    void readParams();
    // The attack, defence and reaction records are built by the first
    // springer set up and shared by all later ones.
    void setupHit();
    void spawnBreakPieces();

    CO_FUNC_PROTO(co_OnCreate, );
    CO_FUNC_PROTO(co_ActionMove, );
    CO_FUNC_PROTO(co_ActionAttack, );
    CO_FUNC_PROTO(co_ActionRecoil, );
    CO_FUNC_PROTO(co_ActionDead, );

    cObjSeq mObjSeq;
    std::vector<float> mParam;
    // +1 walks toward +x, -1 toward -x, 0 stands.
    float mDirection = 0.0f;
    // Set while a hit may start the attack or the recoil.
    bool mCanReact = true;
};
