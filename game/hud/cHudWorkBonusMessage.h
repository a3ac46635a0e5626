#pragma once
// The cockpit's bonus captions: a caption, a plus sign and a value of up to
// four digits. Four slots take the messages in turn; each new message comes
// in at the top and pushes the ones still showing 80 units down, dimmed. A
// message pushed a third time stays where it is and skips to the end of its
// animation. The caption pictures come in one resource per language.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

struct BonusMessageInfo {
    // 0 QuickBreak, 1 Aerial by level, 2 AerialEX, 3 Bounus, 4 XBreak; any
    // other leaves the caption as it was.
    uint8_t kind = 0;
    int32_t value = 0;
    // 0 to 5; read for kind 1 only.
    int32_t level = 0;
};

// The message resource of the language index.
uint32_t getBonusMessageSequenceId(uint8_t language);

class cHudWorkBonusMessage : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkBonusMessage)

    static constexpr uint32_t kSlotCount = 4;
    static constexpr uint32_t kValuePlaces = 4;
    static constexpr float kPushDistance = 80.0f;
    static constexpr float kPushFrames = 6.0f;
    // A message pushed this often skips to this time of its animation.
    static constexpr uint32_t kLastPush = 3;
    static constexpr float kLastPushTime = 135.0f;

    struct Slot {
        uint32_t pushCount = 0;
        QorObjSeq::SPtr message;
        QorObjSeq::SPtr caption;
        QorObjSeq::SPtr plus;
        // The value's places from the highest digit; the fourth is a second
        // instance of the resource beside the third.
        QorObjSeq::SPtr values[kValuePlaces];
    };

    cHudWorkBonusMessage();
    cHudWorkBonusMessage(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkBonusMessage() override;

    void startMessage(const BonusMessageInfo& info);
    // The caption's animation for the kind and level; 0 for none.
    static uint32_t captionAnimation(const BonusMessageInfo& info);

    CO_FUNC_PROTO(coActionMessage, uint32_t slot = 0; BonusMessageInfo info;);
    CO_FUNC_PROTO(coSubActionDown, uint32_t slot = 0;);

    Slot mSlots[kSlotCount];
    QorString mPlayerName{"main"};
    uint32_t mNextSlot = 0;

private:
    void build();
    void playOn(QorObjSeq* sequence, uint32_t animation);
};
