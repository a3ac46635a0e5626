#pragma once
// The staff credits after an ending: the pages of the localised credit file
// ("Credit_en.bin" in English) roll over the end-roll layout while its
// eighteen pictures fade in and out in turn and a credits song plays. The
// roll opens with "TITLE", shows one page per section ("LABEL_00_00" marks
// section 0), closes with "COPY_RIGHT" and "THANKS", then checks two
// achievements. Logical button 36 skips it until the roll has run out. The
// owner places it and waits for its end flag:
//
//     cHudWorkCredit::SPtr credit(new cHudWorkCredit(endingKind, 0, 0, 0));
//     credit->attachToHudLayer();
//     while (!credit->mEnd) ...;
//
// Modes 0 and 1 use one layout and a random song, mode 2 another layout, a
// background that turns white before the thanks page and a fixed song; any
// other mode ends at once.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorColor.h"
#include "game/hud/cHudWork.h"
#include "game/work/cObjSeq.h"

#include <array>
#include <cstdint>
#include <string>

class cTaskTextSprite;

class cHudWorkCredit : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkCredit)

    using SPtr = QorTSharedPointer<cHudWorkCredit>;
    static constexpr uint32_t kLayout = 0x07830F3Du;
    static constexpr uint32_t kLayoutMode2 = 0xFA22DF25u;
    static constexpr uint32_t kBackResource = 0x40C8D10Eu;
    static constexpr int32_t kSkipButton = 36;
    static constexpr int32_t kTextPriority = 240;
    static constexpr int32_t kBackPriority = 241;
    static constexpr int32_t kThanksPriority = 242;
    static constexpr uint8_t kStyleName = 30, kStyleNote = 31, kStyleThanks = 32;
    static constexpr size_t kPageSlots = 32;
    static constexpr int32_t kPictureCount = 18;
    // Six songs; a slot whose game flags have bit 1 set adds the first of
    // the seven in front.
    static constexpr uint64_t kSongs[7] = {0x80008D545638ull, 0x800089E19D01ull, 0x8000866EE3CAull,
                                           0x800082FC2A93ull, 0x80007F89715Cull, 0x80007C16B825ull,
                                           0x800078A3FEEEull};
    static constexpr uint64_t kSongMode2 = 0x80007EB4967Aull;
    static constexpr int32_t kAchievementGuest = 14, kAchievementHour = 15;

    cHudWorkCredit();
    // The first value is the mode.
    cHudWorkCredit(int32_t mode, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCredit() override;

    // The sections 0, 1, ... whose label "LABEL_%02d_00" exists, up to the first gap.
    int32_t countSections() const;
    // "Credit_<code>.bin" of the current language ("Credit.bin" without a resolver).
    static std::string getCreditFileName();

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coActionNormalBad, );
    CO_FUNC_PROTO(coSubActionText, QorObjParams* textCentre = nullptr;);
    CO_FUNC_PROTO(coAnimTextFade, float fadeIn = 0.0f; float hold = 0.0f; float fadeOut = 0.0f;
                  float waitAfter = 0.0f;);
    CO_FUNC_PROTO(coSubActionFade, QorObjParams* block = nullptr; QorColor start; QorColor end;
                  float duration = 0.0f;);
    CO_FUNC_PROTO(coCheckAchievement, );
    CO_FUNC_PROTO(coSubIsDetectSkip, );

    QorTSharedPointer<QorCoArgs> mActionArgs;
    QorObjSeq* mLayoutSeq = nullptr;
    QorObjSeq* mBackSeq = nullptr;
    QorString mSeqName{"main"};
    // Weak: a page's tasks are ended by the page, or go with the work.
    std::array<QorTWeakPointer<cTaskTextSprite>, kPageSlots> mTextSprites;
    QorJSONValue::SPtr mCreditText;
    bool mAchievementChecked = false;
    bool mSkipped = false;

private:
    void load();
    void buildBackground();
    bool hasLabel(const char* label) const;
    bool isReturnTagged(const char* label) const;
    // A text task of the style under the block, in the next free slot; null
    // when the page is full.
    cTaskTextSprite* addText(uint8_t style, QorObjParams* parent, int32_t priority = kTextPriority);
    void clearPage();
    size_t countPage() const;
    void setPageAlpha(float alpha);
    // Lays out section s; false when it has no group 0.
    bool layoutSection(int32_t section, QorObjParams* textCentre);
    void startSceneFadeOut(float frames);
    bool isSceneFading() const;
};

// A second credit work that exists only by its class name: it holds a
// handle with no sequence and shows nothing.
class cTrueCreditWork_Simple : public cHudWork {
    WORK_DECLARE_DTI(cTrueCreditWork_Simple)

    cTrueCreditWork_Simple();
    ~cTrueCreditWork_Simple() override;

    cObjSeq mObjSeq;
};
