#pragma once
// The falling cut-scene character (see cEventCharaDevava.h). It keeps to the
// terrain with an adjuster of its own; a waiting "fall" or "outage" already
// reads as that status, so a wait for "wait" sent right after cannot pass
// before the command is taken.

#include "game/event/chara/cEventCharaBase.h"

class cEventCharaAnotherZaRu : public cEventCharaBase {
    GMK_DECLARE_DTI(cEventCharaAnotherZaRu)
    static constexpr int32_t kWorkType = 76;
    enum : int32_t { kCommandFall = 2, kCommandOutage = 3 };
    enum : int32_t { kStatusFall = 3, kStatusOutage = 4 };
    enum : int32_t { kPhaseFalling = 3, kPhaseLanded = 4 };
    // Per frame squared, downwards, with no speed limit.
    static constexpr float kFallAcceleration = -0.2f;
    static constexpr uint64_t kFallSound = 0x80003B289D26ull;
    static constexpr uint64_t kLandSound = 0x8000F52596F6ull;
    static constexpr uint64_t kOutageSound = 0x8000100175ACull;

    cEventCharaAnotherZaRu() : cEventCharaAnotherZaRu(0, 0, 0, 0, 0) {}
    cEventCharaAnotherZaRu(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cEventCharaAnotherZaRu() override;

    void requestEventAction(const EventActionParams& params) override;
    uint32_t getEventStatus() override;
    void createModel() override;
    uint32_t getActionMotion() override;
    bool execCommand() override;
    bool coActionWait(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;

    // Falls until the adjuster touches ground, then rolls out the landing.
    CO_FUNC_PROTO(coActionFall, cCommand_Base::SPtr command;);
    // Status 4 while its sound plays; the motion is left as it is.
    CO_FUNC_PROTO(coActionOutage, );

private:
    void playLandSound();
};
