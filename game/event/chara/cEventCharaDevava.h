#pragma once
// The cut-scene characters that answer requests of their own besides the
// base's "move", "end" and "warp":
//
//     cEventCharaDevava      walks in "vez_*" with footsteps; "charaFadeOut" /
//                            "charaFadeIn" (time) darken the view on its companion
//     cEventCharaNull        walks in "ヌル_*"; "pray"; "blockNoise" starts the
//                            block filter, "flowerGraden" (garden mode) stops it
//     cEventCharaAnotherZaRu "fall" to the ground and roll; "outage" waits out a sound
//     cEventCharaWarmHole    no picture: a sound kept at the screen's left edge
//
// The three visible ones draw the Bs13 demo resource.

#include "engine/core/QorSharedPointer.h"
#include "game/event/chara/cEventCharaBase.h"

class cEventCharaFade;

// The three visible characters' model: the demo resource at the priority,
// linked to the work's hit rectangles when it has any; an earlier model ends.
void createEventCharaDemoModel(cEventCharaBase& chara, int32_t drawPriority);

class cEventCharaDevava : public cEventCharaBase {
    GMK_DECLARE_DTI(cEventCharaDevava)
    static constexpr int32_t kWorkType = 74;
    static constexpr uint64_t kStepSound = 0x8000510AC7C8ull;
    enum : int32_t { kCommandFadeOut = 2, kCommandFadeIn = 3 };

    cEventCharaDevava() : cEventCharaDevava(0, 0, 0, 0, 0) {}
    // Makes its fade companion on layer 9.
    cEventCharaDevava(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    // The companion ends at its next step, without fading back.
    ~cEventCharaDevava() override;

    void requestEventAction(const EventActionParams& params) override;
    void createModel() override;
    bool hasStepSound() override;
    void playStepSound() override;
    StepFrames getStepFrames() override;
    uint32_t getActionMotion() override;
    bool execCommand() override;

    // The same as the requests "charaFadeOut" and "charaFadeIn".
    void postCharaFadeOut(float time);
    void postCharaFadeIn(float time);

    QorTWeakPointer<cEventCharaFade> mFade;
};
