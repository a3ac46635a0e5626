#pragma once
// The cockpit's announcements, one at a time: OVER DRIVE (the kudos reached
// 1000), LEVEL UP (the player's level rose) and EMPTY (as long as the
// player's empty warning lasts), each a banner of effect sequences under a
// word-art label. LEVEL UP cannot be cut off, not even by itself; OVER DRIVE
// cuts off EMPTY and restarts itself. While held (a special skill plays) a
// requested announcement already counts as showing and waits.
//
//     indicator->playAction(cHudWorkIndicator::kLevelUp);
//     if (indicator->getShowing() == cHudWorkIndicator::kNone) ...

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkIndicator : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkIndicator)

    // Announcement types; kNone while nothing shows.
    enum : uint8_t { kOverDrive = 0, kLevelUp = 1, kEmpty = 2, kNone = 3 };
    static constexpr uint32_t kEffectCount = 4;
    static constexpr uint32_t kEffectResource = 0x8737E376u;
    static constexpr int32_t kEffectPriority = 223;
    static constexpr int32_t kLabelPriority = 224;
    static constexpr uint64_t kLevelUpCue = 0x8000773E2810ull;
    static constexpr uint64_t kEmptyCue = 0x80003F660502ull;
    // What EMPTY's loop masks stamp and its frame loops are drawn inside.
    static constexpr uint8_t kMaskReference = 89;

    cHudWorkIndicator();
    cHudWorkIndicator(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkIndicator() override;

    // Types above 2 do nothing; nothing does while LEVEL UP shows. The
    // announcement cut off runs its end step first.
    void playAction(int32_t type);
    uint8_t getShowing() const { return mShowing; }
    void setEmptyWarning(bool warning) { mEmptyWarning = warning; }
    void setHold(bool hold) { mHold = hold; }
    // The end step of every announcement: effects hidden and opaque again,
    // nothing showing. The label stays as it is.
    void resetEffects();
    static uint32_t labelResourceForLanguage(uint8_t language);

    CO_FUNC_PROTO(coActionOverDrive, );
    CO_FUNC_PROTO(coActionLevelUp, );
    CO_FUNC_PROTO(coActionEmpty, );
    // The last 15 frames of an announcement: the effects of the bit mask
    // fade out, then the indicator hides.
    CO_FUNC_PROTO(coSubFadeOut, uint32_t effects = 0;);

    uint8_t mShowing = kNone;
    QorObjSeq::SPtr mEffectSeq[kEffectCount];
    QorObjSeq::SPtr mLabelSeq;
    QorString mSeqName{"main"};
    // Written by the cockpit every frame.
    bool mEmptyWarning = false;
    bool mHold = false;

private:
    void build();
    // Starts the animation on the effect and shows it.
    void playEffect(uint32_t effect, uint32_t animation);
    void playLabel(uint32_t animation);
    void setEffectAlpha(uint32_t effect, float alpha);
};
