#pragma once
// The result line after a talk-room conversation: a dark band opens across
// the screen in 5 frames with a sound, a line of the talk file "Talk" shows
// on it, and confirm or cancel closes it with a second sound. The piece stays
// in its last state until its owner ends it:
//
//     auto record = message->startActionMove(1);   // "TALK_ROOM_RESULT_2"
//     while (!record->isEnd()) ...;                  // until 41 or 42

#include "engine/core/QorString.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cTaskTextSprite;

class cHudWorkVoravWarm : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkVoravWarm)

    using SPtr = QorTSharedPointer<cHudWorkVoravWarm>;
    static constexpr uint32_t kBandResource = 0x40C8D10Eu;
    static constexpr int32_t kDrawPriority = 244;
    static constexpr uint8_t kTextStyle = 17;
    static constexpr uint64_t kOpenCue = 0x8000A45AB25Bull;
    static constexpr uint64_t kCloseCue = 0x80004C1762A8ull;
    static constexpr int32_t kButtonConfirm = 41, kButtonCancel = 42;
    static constexpr float kOpenFrames = 5.0f;
    // The band is an 8-unit square: full size (1920, 224), 75 % black.
    static constexpr float kBandScaleX = 1920.0f / 8.0f, kBandScaleY = 224.0f / 8.0f;
    static constexpr float kBandAlpha = 192.0f / 255.0f;

    cHudWorkVoravWarm();
    cHudWorkVoravWarm(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkVoravWarm() override;

    // Label index 0 shows "TALK_ROOM_RESULT_1", 1 "TALK_ROOM_RESULT_2".
    QorTSharedPointer<QorCoArgs> startActionMove(uint8_t labelIndex);
    CO_FUNC_PROTO(coActionMove, uint8_t labelIndex = 0;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    QorObjSeq* mBandSeq = nullptr;
    QorString mSeqName{"main"};
    cTaskTextSprite* mTextTask = nullptr;

private:
    void build();
    bool confirmOrCancel();
    void setBand(float openness);
};
