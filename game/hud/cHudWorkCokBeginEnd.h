#pragma once
// The stage banners that open and close a phase of play: the begin banner
// (type 0 "START" with the start voice and, in a hard game, the lives left;
// type 1 "READY"), the end banner (type 2, "CLEAR") and the continue banner
// (type 3). An event makes one, opens it once, and ends it when it is no
// longer opening; the banner never ends by itself:
//
//     QorTSharedPointer<cHudWorkCokBeginEnd> banner = createCokBeginEndHud(0);
//     banner->open();
//     while (banner->isOpening()) ...       // one test per frame
//     banner->end();
//
// Waits count frames of the banner's own time (slow motion does not stretch
// them, the application's speed does shorten them). In an action stage a
// banner runs screen filter 0 while it opens (stage filter bit 2 for the
// begin banner, 3 for the others) after stopping filter 6; the end and
// continue banners fade the ambience out and leave it silent.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cTaskTextSprite;

class cHudWorkCokBeginEnd : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkCokBeginEnd>;

    static constexpr int32_t kBannerPriority = 240;
    static constexpr int32_t kStencilReference = 144;

    // Ends the running opening action and starts a new one.
    virtual void open() = 0;
    // From open until the opening action has run its last step.
    virtual bool isOpening() const = 0;

    // Plays "フェードアウト" on the sequence and lowers the ambience volume
    // over its length, from its first frame.
    CO_FUNC_PROTO(coAmbienceFade, QorObjSeq* sequence = nullptr;);

protected:
    // The type is the first creation value; the others are 0.
    cHudWorkCokBeginEnd(int32_t type, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCokBeginEnd() override;

    // The first step of every opening: the sequences of the resources, in
    // order, on the interface list at the banner priority.
    void createSequences(QorObjSeq::SPtr* sequences, const uint32_t* resources, int count);
    void play(QorObjSeq* sequence, uint32_t animation);
    // Screen filter 0 on or off under the stage filter bit (action stage only).
    static void bannerFilterOn(uint32_t bit);
    static void bannerFilterOff(uint32_t bit);
    static void setAmbienceVolume(float volume);

    // The opening action's record, kept from open on.
    QorCoArgs::SPtr mOpenAction;
    QorString mPlayerName{"main"};
};

// Types 0 ("START") and 1 ("READY").
class cHudWorkCokBegin : public cHudWorkCokBeginEnd {
    WORK_DECLARE_DTI(cHudWorkCokBegin)

    // S0 mask, S1 black background, S2 tiles, S3 and S4 black and white edge
    // gradations, S5 speed lines, S6 line, S7 hard-game lives, S8 word, S9
    // background gradation, S10 white flash.
    enum : int { kSeqCount = 11 };
    static constexpr uint32_t kLayoutResource = 0x38336D81u;
    static constexpr uint32_t kBlackResource = 0x40C8D10Eu;
    static constexpr uint32_t kStartVoice = 500;
    static constexpr float kWipeDistance = 2245.0f;
    static constexpr float kWipeFrames = 14.0f;

    cHudWorkCokBegin() : cHudWorkCokBegin(0, 0, 0, 0) {}
    cHudWorkCokBegin(int32_t type, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCokBegin() override;
    void open() override;
    bool isOpening() const override;

    CO_FUNC_PROTO(coActionOpen, );
    // Flickers the word's additive colour every 3 frames while the flag is set.
    CO_FUNC_PROTO(coSubActionOpen_ShaderCtrl, const bool* noise = nullptr;);
    // Carries the mask (and the black quad under it) across the screen.
    CO_FUNC_PROTO(coSubActionOpen_MoveMask, );

    QorObjSeq::SPtr mSequences[kSeqCount];
    uint32_t mWordResource = 0;
    cTaskTextSprite* mLivesText = nullptr;
    // The word noise flag of the running opening.
    bool mNoise = false;

private:
    bool isReady() const { return mCreateArg0 == 1; }
    void showHardLives();
};

// Type 2: "CLEAR".
class cHudWorkCokEnd : public cHudWorkCokBeginEnd {
    WORK_DECLARE_DTI(cHudWorkCokEnd)

    enum : int { kSeqCount = 11 };
    static constexpr uint32_t kLayoutA = 0xB8E58D23u;
    static constexpr uint32_t kLayoutB = 0x8D023C42u;
    // Played at the start; the banner waits for it to stop.
    static constexpr uint64_t kHeldCue = 0x8000F7E43137ull;

    cHudWorkCokEnd() : cHudWorkCokEnd(2, 0, 0, 0) {}
    cHudWorkCokEnd(int32_t type, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCokEnd() override;
    void open() override;
    bool isOpening() const override;
    CO_FUNC_PROTO(coActionOpen, );

    QorObjSeq::SPtr mSequences[kSeqCount];
    uint32_t mWordResource = 0;
};

// Type 3: the continue sweep.
class cHudWorkCokContinue : public cHudWorkCokBeginEnd {
    WORK_DECLARE_DTI(cHudWorkCokContinue)

    enum : int { kSeqCount = 7 };

    cHudWorkCokContinue() : cHudWorkCokContinue(3, 0, 0, 0) {}
    cHudWorkCokContinue(int32_t type, int32_t b, int32_t c, int32_t d) : cHudWorkCokBeginEnd(type, b, c, d) {}
    ~cHudWorkCokContinue() override;
    void open() override;
    bool isOpening() const override;
    CO_FUNC_PROTO(coActionOpen, );

    QorObjSeq::SPtr mSequences[kSeqCount];
};

// The banner of the type on HUD layer 19 of the current scene context; null
// for a type above 3.
cHudWorkCokBeginEnd::SPtr createCokBeginEndHud(uint8_t type);

// The word resource of the language index (the suffix resolver's).
uint32_t getStageBannerSequenceId(uint8_t language);

// The banners' stencil wipe: a mask-writing node draws nothing but writes the
// reference 144; a masked node is drawn only where 144 is greater than the
// stencil, so it vanishes under the mask. A missing node changes nothing.
void setNodeMaskWrite(QorObjSeq* sequence, uint32_t nodeName);
void setNodeMasked(QorObjSeq* sequence, uint32_t nodeName);
