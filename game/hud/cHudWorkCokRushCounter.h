#pragma once
// The cockpit's two-digit rush counter. The controller opens it when the
// count becomes non-zero, gives it the count every frame and closes it when
// the count has gone. Each change flashes it and rolls the places that
// change from count + 1 to count: the new digit comes down 12 units into
// place fading in while the old one, shown by a roll sequence laid on the
// same node, moves on and fades out. The counter keeps its inheritance: it
// follows its owner's colours and time scale.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkCokRushCounter : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkCokRushCounter)

    static constexpr uint32_t kLayoutResource = 0xE49E6504u;
    // Places: ones, tens.
    static constexpr uint32_t kPlaceCount = 2;
    static constexpr float kRollFrames = 8.0f;
    static constexpr float kRollDistance = 12.0f;

    cHudWorkCokRushCounter();
    cHudWorkCokRushCounter(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCokRushCounter() override;

    bool main(QorContext& coContext, Stack& coStack) override;

    void open(int32_t count);
    void close();
    // A new count rolls the digits; the same count changes nothing.
    void setCount(int32_t count);
    // Plays the layout animation and lays the roll sequences on the digit
    // nodes, hidden.
    QorObjSeq::QorPlayer::SPtr playLayout(uint32_t animation);
    // The ones digit of the value (taken unsigned) on the first, the tens on
    // the second.
    void setDigits(int32_t value, QorObjSeq* ones, QorObjSeq* tens);

    CO_FUNC_PROTO(coActionOpen, );
    CO_FUNC_PROTO(coActionClose, );
    CO_FUNC_PROTO(coActionExecute, );

    QorObjSeq::SPtr mLayout;
    // Ones, tens: the layout's digit sub-sequences, then the roll sequences.
    QorObjSeq::SPtr mDigits[kPlaceCount];
    QorObjSeq::SPtr mRolls[kPlaceCount];
    QorObjSeq::SPtr mFlash;
    QorString mPlayerName{"main"};
    int32_t mCount = 0;

private:
    void build();
    // The count on the digits, count + 1 on the roll sequences.
    void showValue();
};
