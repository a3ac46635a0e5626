#pragma once
// The crumbling platform: a thin solid ledge, 64 wide and 8 thick, centred on
// its position. A player standing on it starts the crack; it then breaks
// whatever happens, scatters eight falling pieces and grows back:
//
//     intact (0) --player on top--> cracking (1): "Crack_In", then "Crack_Loop"
//     cracking --params 0 + 1 frames--> broken (2): not solid, "Break", pieces
//     broken --param 2 frames--> regrowing (3) --param 4 frames--> "Rebirth"
//     regrowing --"Rebirth" ends--> intact, solid again
//
// The five timings are read once, when the platform is made.

#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>
#include <vector>

class cGmkWork05 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork05)

    static constexpr int32_t kWorkType = 38;
    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0005_Gi_0005_osb";
    static constexpr const char* kParamTitle = "[GmkzQ05]崩れる2回アタリ";
    enum State : int32_t { kIntact = 0, kCracking = 1, kBroken = 2, kRegrowing = 3 };
    enum Param : int32_t { kCrackFrames, kWarningFrames, kPieceFadeFrames, kPieceMaxSpeed, kRegrowFrames };
    static constexpr uint64_t kCrackSound = 0x8000147A14EEull;
    static constexpr uint64_t kBreakSound = 0x80006D3868ABull;
    static constexpr uint64_t kRebirthSound = 0x80005A3F0D0Dull;
    static constexpr int kPieceCount = 8;

    cGmkWork05() = default;
    cGmkWork05(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork05() override;

    math::Vector3 getCenterPos() override;

    void readParams();
    // "Wait" and "Effect" shown, solid again (with a scene context), state 0.
    void resetIntact();
    // The main picture's sequence loops, or it has ended.
    bool isSequenceDone() const;
    void spawnPieces();

    CO_FUNC_PROTO(co_OnCreate, );
    CO_FUNC_PROTO(co_Update, );

    int32_t mState = kIntact;
    cObjSeq mPicture;
    cObjSeq mEffect;
    std::vector<float> mParams;

private:
    void play(cObjSeq& handle, const char* name);
    bool isPlaying(const char* name) const;
    void playFollowingSound(uint64_t cue);
};

namespace GmkWork05::Pieces {

// One falling piece of a broken platform: its vertical speed runs linearly
// from a small random start to minus the maximum fall speed over the fade
// time while it fades out; then it ends.
class cEffGmk05Pieces : public cEffWork {
    WORK_DECLARE_DTI(cEffGmk05Pieces)

    static constexpr int32_t kDrawPriority = 32;

    cEffGmk05Pieces() : cEffGmk05Pieces(0, 0, 0, 0) {}
    cEffGmk05Pieces(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEffGmk05Pieces() override;

    void start(const math::Vector3& position, uint32_t sequence, float fadeTime, float maxFallSpeed);

    CO_FUNC_PROTO(co_Update, );

    cObjSeq mPicture;
    float mFadeTime = 0.0f;
    float mEndSpeed = 0.0f;
};

} // namespace GmkWork05::Pieces
