#pragma once
// The teleport sign: an idle teleporter that stage events drive. "Sign"
// plays the start-up on picture 0, "Flash" a flash on picture 1 over
// everything while fading the music out; each keeps the event waiting a
// while after its picture ends. Asked while the event skips, an action
// only shows its end picture.

#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

class cGmkWork38 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork38)

    static constexpr int32_t kWorkType = 71;
    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_1201_Gi_1201_osb";
    static constexpr int32_t kIdlePriority = 40;
    static constexpr int32_t kFlashPriority = 212;
    static constexpr uint64_t kSignSound = 0x8000839A0E49ull;
    static constexpr uint64_t kFlashSound = 0x8000F2E8703Eull;
    // End pictures shown when the event skips, and the waits after each picture.
    static constexpr float kSignEndTime = 36.0f;
    static constexpr float kFlashEndTime = 30.0f;
    static constexpr float kSignHoldFrames = 30.0f;
    static constexpr float kFlashHoldFrames = 60.0f;
    static constexpr float kFlashMusicFade = 180.0f;
    static constexpr float kSkipMusicFade = 60.0f;

    cGmkWork38() = default;
    cGmkWork38(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork38() override;

    void requestEventAction(const EventActionParams& params) override;
    void skipEventAction() override;
    uint32_t getEventStatus() override;
    bool isEventActionBusy() override;

    CO_FUNC_PROTO(coActionSign, );
    CO_FUNC_PROTO(coActionFlash, );

    // The record of the last action started: its end flag tells whether it runs.
    QorCoArgs::SPtr mLastAction;
    cObjSeq mPictures[2];

private:
    QorObjSeq::QorPlayer* play(int picture, const char* name);
};
