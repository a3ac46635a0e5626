#pragma once
// The cockpit's kudos piece: five kudos digits with a flickering noise
// overlay, three rate digits (the rate times ten; the layout draws the point),
// a base plate that takes its 1000 look once kudos reach the overdrive
// threshold, and a speaker icon. The cockpit controller hands it targets; the
// piece counts its digits up toward them:
//
//     0 -> 1234:  123, 246, then 263, 280 ... by 17 while 100 remain,
//                 by 9 while 10 remain, by 1 to the end (70 frames)
//
// A loss counts the red digits down to 0 and fades the piece out; a banking
// plays the settlement on the base, fades the digits and hides; kudos that
// arrive while hidden fade it back in with the rate from 10.0.
//
//     state 0 stay --startLost--> 1 lost --at 0--> 3 fading out --> 4 hidden
//           --startLiquidate--> 2 liquidating --> 4 hidden --target--> 5 fading in --> 0
//
// A missing node or animation leaves the piece without that part.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkCokKudos : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkCokKudos)

    static constexpr uint32_t kLayoutResource = 0xD7416320u;
    static constexpr uint64_t kSeLost = 0x800066E33073ull;
    // The fade of the lost sound when its count ends or is cut short.
    static constexpr float kLostSoundFade = 6.0f;
    // Out of view the layout stands this far left of its own place.
    static constexpr float kHiddenX = -720.0f;
    static constexpr float kSlideSpeeds[2] = {36.0f, 36.0f};
    // Kudos of the overdrive look.
    static constexpr uint32_t kHighKudos = 1000;
    enum : uint8_t {
        kStateStay,
        kStateLost,
        kStateLiquidating,
        kStateFadingOut,
        kStateHidden,
        kStateFadingIn
    };
    // Rows of the digit table.
    enum : uint32_t { kRowKudos, kRowNoise, kRowNoiseHigh, kRowRate, kRowCount };

    cHudWorkCokKudos();
    cHudWorkCokKudos(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCokKudos() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coActionStay, );
    CO_FUNC_PROTO(coActionLost, );
    CO_FUNC_PROTO(coActionLiquidate, );
    CO_FUNC_PROTO(coActionFadeOut, );
    CO_FUNC_PROTO(coActionHide, );
    CO_FUNC_PROTO(coActionFadeIn, );
    CO_FUNC_PROTO(coAnimNoise, );

    // The animation of digit d (0 to 9) in the row.
    static uint32_t kudosDigitAnimHash(uint32_t row, uint32_t digit);
    // Immediate: shown at once, white, with the piece in stay or hidden.
    void setKudos(uint32_t value, bool immediate);
    void setRate(float rate, bool immediate);
    void refreshKudosDigits();
    void refreshRateDigits();
    void refreshBase(bool force);
    void updateSpeaker();
    // The controller sets the targets from the popped record first.
    void startLost();
    void startLiquidate();
    // A count-down or a settlement is running: no new record yet.
    bool isBusy() const { return mActionRecord && !mActionRecord->isEnd(); }
    void setShown(int32_t shown, int32_t slideSpeed) {
        mShown = shown;
        mSlideSpeed = slideSpeed;
    }
    void setAwakening(bool awakening) { mAwakening = awakening ? 1 : 0; }
    // The alpha of all thirteen digits.
    void setDigitsOpacity(float alpha);
    // Target and shown both at the overdrive threshold or above.
    bool isHighKudos() const { return mKudosTarget >= kHighKudos && mKudosShown >= kHighKudos; }
    static uint32_t calcKudosStep(uint32_t a, uint32_t b);
    static uint32_t calcRateStep(uint32_t a, uint32_t b);

    QorCoArgs::SPtr mActionRecord;
    QorObjSeq::SPtr mLayout;
    QorObjSeq::SPtr mSpeaker;
    QorObjSeq::SPtr mBase;
    QorObjSeq::SPtr mRateNodes[3];
    QorObjSeq::SPtr mDigitNodes[2];
    QorObjSeq::SPtr mNoiseNodes[2];
    QorObjSeq::SPtr mNoise;
    QorObjSeq::SPtr mKudosDigits[5];
    QorObjSeq::SPtr mNoiseDigits[5];
    QorObjSeq::SPtr mRateDigits[3];
    QorString mPlayerName{"main"};
    uint32_t mKudosTarget = 0;
    uint32_t mKudosShown = 0;
    uint32_t mRateTarget = 0;
    uint32_t mRateShown = 0;
    int32_t mShown = 0;
    int32_t mSlideSpeed = 0;
    uint8_t mHighBase = 0;
    uint8_t mSpeakerOn = 0;
    uint8_t mAwakening = 0;
    uint8_t mState = kStateStay;

private:
    void build();
    // Plays the animation with the player name and gives "Root" the
    // interface set; null without the sequence or the animation.
    QorObjSeq::QorPlayer* playOn(QorObjSeq* sequence, uint32_t animation);
    // Plays the animation at the time the sequence's current player has
    // reached (0 once it has ended) and shows the sequence.
    void playKeepingTime(QorObjSeq* sequence, uint32_t animation);
    void setOpacity(float alpha) { mModColor.a = alpha; }
    void colourKudosDigits(float r, float g, float b);
    // Counts kudos and rate one step up toward their targets and redraws.
    void countUp();
};

// The awakening flag of the current application's music controller.
bool isAwakeningBgm();
