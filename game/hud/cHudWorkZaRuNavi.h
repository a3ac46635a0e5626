#pragma once
// The navigator window of the cockpit: one short voiced hint at a time. A
// request names a message "ZaRuNavi_00" to "ZaRuNavi_68"; the window slides
// in, shows the message's text of the file "ZaRuNavi", speaks its voice and,
// while it stays open, shows the spectrogram bars clipped by a stencil mask;
// it closes when the voice has ended.
//
//     hidden --request--> open --in done--> move --voice ended--> close
//                          ^                  | request (priority >=)
//                          |                  v
//                          |                change --> move
//     close --any request--+   (open: a request restarts the opening)
//
// While busy (open, change, move) a message of lower priority than the one
// shown is dropped. Names outside the table are ignored.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>
#include <map>

class cTaskTextSprite;

class cHudWorkZaRuNavi : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkZaRuNavi)

    static constexpr uint32_t kLayoutResource = 0xAADD74DCu;
    static constexpr uint32_t kMessageCount = 69;
    static constexpr uint32_t kFirstVoice = 1098;
    static constexpr uint8_t kTextStyle = 27;
    static constexpr uint8_t kMaskReference = 102;
    static constexpr int32_t kSoundWavePriority = 61;
    // The event flag that silences the suppressible messages.
    static constexpr int32_t kSuppressFlag = 4;
    static constexpr float kSilentShowFrames = 120.0f;
    static constexpr float kVoiceChangeFade = 3.0f;

    // Event flag n is set; installed at boot by the event system's library
    // (no event system: none set).
    static inline bool (*sIsEventFlagSet)(int32_t number) = nullptr;

    // Keyed by the name hash of the message name.
    static const std::map<uint32_t, uint32_t>& naviVoiceNumbers();
    static const std::map<uint32_t, uint32_t>& naviPriorities();
    // The messages that arm the follow-up "ZaRuNavi_55" again.
    static bool isArmingMessage(uint32_t nameHash);
    // The messages an event silences with its flag 4.
    static bool isSuppressibleMessage(uint32_t nameHash);

    cHudWorkZaRuNavi();
    cHudWorkZaRuNavi(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkZaRuNavi() override;

    void playMessage(const char* name);
    bool isMessageActive() const { return mActionArgs && !mActionArgs->isEnd(); }
    // At once: a showing message closes on the next step.
    void stopMessageVoice();
    QorTSharedPointer<QorObjSeq::QorPlayer> playWindowSequence(uint32_t id);
    void startMessageVoice();

    CO_FUNC_PROTO(coActionOpen, );
    CO_FUNC_PROTO(coActionChange, );
    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionClose, );
    // After two updates sets *cancel when an event silences the message.
    CO_FUNC_PROTO(coCheckState, bool* cancel = nullptr;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    QorObjSeq* mWindowSeq = nullptr;
    QorObjSeq* mSpectrumSeq = nullptr;
    QorString mSeqName{"main"};
    QorString mMessageName;
    cTaskTextSprite* mTextTask = nullptr;
    PlayerHandle mVoice;
    bool mFollowUpReady = true;

private:
    void build();
    void setTextAlpha(float alpha);
};
