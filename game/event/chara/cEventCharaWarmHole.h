#pragma once
// The invisible cut-scene sound source (see cEventCharaDevava.h). Its
// actions never change its status: it reads "wait" throughout.

#include "game/event/chara/cEventCharaBase.h"

class cEventCharaWarmHole : public cEventCharaBase {
    GMK_DECLARE_DTI(cEventCharaWarmHole)
    static constexpr int32_t kWorkType = 79;
    enum : int32_t { kCommandWarmHoleIn = 2, kCommandScreenCenter = 3 };
    static constexpr uint64_t kWarmHoleSound = 0x8000A6BF75F1ull;
    // The sound's fade-in, and its place left of the camera: half the
    // 480-unit view and 2 beyond.
    static constexpr float kFadeInTime = 60.0f;
    static constexpr float kEdgeOffsetX = -242.0f;

    cEventCharaWarmHole() : cEventCharaWarmHole(0, 0, 0, 0, 0) {}
    cEventCharaWarmHole(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cEventCharaWarmHole() override;

    void requestEventAction(const EventActionParams& params) override;
    bool execCommand() override;

    // Keeps to the camera's left edge while its sound plays.
    CO_FUNC_PROTO(coActionWarmHoleIn, );
    // To the camera position, then idle at once.
    CO_FUNC_PROTO(coActionWarmHoleScreenCenter, );
};
