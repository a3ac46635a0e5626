#pragma once
// The title screen: the animated background, the title layout with the logo,
// the press-button prompt with the confirm icon and the version, and the
// title menu with its cursor and language selector. It never changes scenes:
// the title scene starts one action at a time and reads the outcome once the
// work is no longer busy:
//
//     title->startActionPressAny();                 // waits for confirm
//     while (title->isActionBusy()) CO_SLEEP(0);
//     title->startActionOpen();                     // cursor on GameStart
//     ...
//     title->startActionSelect();
//     while (title->isActionBusy()) CO_SLEEP(0);
//     if (title->getSelectedId() == cHudWorkTitle::kCancel) ...
//
// The press-any-button screen also takes kHardModeCode: entered whole, it
// unlocks hard mode (system flag bits 0 and 1) and announces it.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorObjParams.h"
#include "game/hud/cHudWork.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QorObjSeq;
class cHudWorkButtonIcon;
class cHudWorkLogo;
class cTaskTextSprite;

class cHudWorkTitle : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkTitle)

    // Item ids; the title scene dispatches on them, not on positions.
    enum Item : uint8_t { kOptions = 0, kNormalGame = 1, kHardGame = 2, kLanguage = 3, kQuit = 5, kCancel = 10 };
    static constexpr uint32_t kLayoutResource = 0x9ADEF038u;
    static constexpr uint32_t kMenuResource = 0x4671201Cu;
    static constexpr int32_t kPriority = 224;
    static constexpr float kItemX = 412.0f, kItemTopY = 324.0f, kItemStep = 110.0f;
    static constexpr float kMenuSlide = 82.0f;
    static constexpr float kVersionPos[2] = {832.0f, -496.0f};
    static constexpr float kOpenFrames = 10.0f, kCloseSlideFrames = 5.0f, kCloseWait = 5.0f;
    static constexpr float kSceneFadeOut = 10.0f, kSceneFadeIn = 14.0f, kLangFadeFrames = 4.0f;
    // The background sweep: at rest, then rising one a frame.
    static constexpr float kSweepRest = 230.0f, kSweepActive = 60.0f;
    static constexpr float kSweepValues[3] = {2.0f, 0.025f, 6.0f};
    static constexpr uint64_t kCursorCue = 0x80003A38A5D6ull, kDecideCue = 0x80004C1762A8ull,
                              kCancelCue = 0x800059E98716ull, kRefuseCue = 0x80009C020E5Eull,
                              kUnlockCue = 0x800097F18ACAull;
    static constexpr uint32_t kUnlockVoice = 502;
    // The hard-mode input code: logical buttons 0 to 23, read on the
    // press-any-button screen. It avoids the face buttons A and B (8 and 9),
    // which confirm or cancel, so every entry can be pressed on a pad and on
    // the default keyboard: the directions (12 to 15), the shoulders and
    // triggers (16 to 19), X and Y (10, 11), the stick clicks (20, 21) and
    // Start (22).
    static constexpr std::array<uint8_t, 27> kHardModeCode = {
        14, 14, 15, 15, 12, 13, 12, 13, 16, 17, 16, 17, 18, 19,
        18, 19, 10, 11, 10, 11, 20, 21, 14, 15, 12, 13, 22,
    };

    struct ItemRow {
        const char* label;
        uint8_t id;
        // Tested against bit 0 of the system flag word; the row reads
        // "SecretMode" while it is clear.
        bool needsHardMode;
    };
    static const std::array<ItemRow, 5> kItems;
    struct LanguageRow {
        uint8_t language;
        const char* sequence;
    };
    static const std::array<LanguageRow, 9> kLanguages;
    // The row of a language index; row 1 for one not in the table.
    static int32_t findLanguageRow(int32_t language);

    cHudWorkTitle();
    cHudWorkTitle(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkTitle() override;

    void startActionPressAny();
    // Without an id: the cursor on GameStart and the title fading out.
    void startActionOpen();
    // On the item of the id (position 1 when absent); the title stays.
    void startActionOpen(uint8_t id);
    void startActionSelect();
    void startActionLanguageSelect();
    // To the press-any-button screen (true) or to a sub-screen.
    void startActionClose(bool toTitle);

    bool isActionBusy() const { return mActionArgs && !mActionArgs->isEnd(); }
    uint8_t getSelectedId() const { return mSelectedId; }
    uint8_t getSelectedLanguage() const { return mLanguage; }

    // Confirm for the work, or the pad button mapped to confirm going down
    // on any pad, which then becomes the current pad.
    bool isTitleConfirmTriggered();
    // The item list's position of the id, -1 when absent.
    int32_t findItem(uint8_t id) const;

    // The background sweep, every frame of the work's life.
    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coActionPressAny, );
    CO_FUNC_PROTO(coActionOpen, uint8_t initialId = kNormalGame; uint8_t fadeTitle = 1;);
    CO_FUNC_PROTO(coActionSelect, );
    CO_FUNC_PROTO(coActionLanguageSelect, );
    CO_FUNC_PROTO(coActionClose, uint8_t toTitle = 1;);
    CO_FUNC_PROTO(coAnimFadeLangCursor, float from = 0.0f; float to = 1.0f;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    uint8_t mSelectedId = kCancel;
    uint8_t mLanguage = 0;
    std::vector<std::pair<cTaskTextSprite*, uint8_t>> mItems;
    cTaskTextSprite* mHardModeText = nullptr;
    // The items' parent: their slide and fade.
    QorObjParams mItemGroup;
    QorObjSeq* mBackgroundA = nullptr;
    QorObjSeq* mBackgroundB = nullptr;
    QorObjSeq* mTitleLayout = nullptr;
    QorObjSeq* mMenuLayout = nullptr;
    QorObjSeq* mCursorSeq = nullptr;
    QorObjSeq* mCursorDecideSeq = nullptr;
    QorObjSeq* mLangCursorSeqs[2] = {};
    QorObjSeq* mArrowLeft = nullptr;
    QorObjSeq* mArrowRight = nullptr;
    QorObjSeq* mLanguageOverlay = nullptr;
    QorObjSeq* mLanguageDisplay = nullptr;
    QorString mSeqName{"main"};
    cTaskTextSprite* mPromptTexts[2] = {};
    cHudWorkButtonIcon* mConfirmIcon = nullptr;
    cHudWorkLogo* mLogo = nullptr;
    int32_t mCursor = 0;
    cTaskTextSprite* mVersionText = nullptr;

private:
    void build();
    template <class A> void startAction(const char* name, bool (cHudWorkTitle::*coroutine)(QorContext&, Stack&), A* args) {
        mActionArgs = changeAction(name, coroutine, args);
    }
    cTaskTextSprite* addTitleText(uint8_t preset, const char* file);
    void showConfirmIcon();
    void setItemColour(int32_t position, bool chosen);
    void placeCursor(int32_t index);
    // 255: the application's current language.
    void showLanguage(int32_t language);
    void playLanguageCursor(uint32_t sequence);
    void startLangCursorFade(float from, float to);
    void setTitleAlpha(float alpha, bool withVersion);
};
