#pragma once
// The ability tab of the pause menu (tab slot 1): the abilities of the
// current game in rows of seven per page (0-6, 7-13, the over-drive ones
// 14-20, and a fourth page for the downloadable ones the slot has), each with
// its name, price and check mark. Decide buys a locked ability with the
// game's money (switching it on) or switches a bought one on or off; Cancel
// ends the page. The prices are parameters of the table "アビリティ値段":
//
//     cHudWorkAbility::registerParams();               // at boot
//     cHudWorkAbility::getPrice(2);                    // 7000 by default
//     QorTSharedPointer<cHudWorkAbility> page(new cHudWorkAbility);
//     page->setOwner(menu);
//     menu->setAbilityItem(page.get());
//
// Buttons are read through the owner, so a button the menu has locked does
// nothing; without an owner the page takes none. Closing keeps the opening's
// action record: the page is no longer busy while it fades out.

#include "engine/core/QorString.h"
#include "engine/runtime/QorObjParams.h"
#include "game/hud/cHudWorkPauseMenu.h"

#include <cstdint>
#include <vector>

class QorObjSeq;
class cTaskTextSprite;

class cHudWorkAbility : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkAbility)

    static constexpr uint32_t kLayoutResource = 0x9F3FDD0Fu;
    static constexpr uint32_t kFrameResource = 0x5313B8B5u;
    static constexpr uint32_t kMoneyIconResource = 0xC88D0ED5u;
    static constexpr int32_t kPriority = 224;
    static constexpr uint32_t kPageCount = 4;
    static constexpr uint32_t kRows = 7;
    static constexpr uint32_t kItemCount = 28;
    // 0-20 always listed; 21-26 downloadable.
    static constexpr int32_t kListedAbilities = 21;
    static constexpr int32_t kAbilityCount = 27;
    static constexpr int32_t kFirstOverDrive = 14;
    static constexpr uint8_t kItemTextStyle = 22;
    static constexpr uint8_t kDescriptionStyle = 19;
    static constexpr float kFadeFrames = 4.0f;
    static constexpr float kSlideX = -30.0f;
    static constexpr float kPageSlide = 200.0f;
    static constexpr float kFourthDotPos[2] = {-195.0f, 292.0f};
    static constexpr uint64_t kMoveCue = 0x80003A38A5D6ull, kCancelCue = 0x800059E98716ull,
                              kRefuseCue = 0x80009C020E5Eull, kBuyCue = 0x80001FCE4935ull,
                              kOnCue = 0x8000BD49A4E5ull, kOffCue = 0x8000E69B87F3ull;
    static constexpr const char* kPriceTable = "アビリティ値段";

    struct Item {
        QorObjSeq* mSeq = nullptr;
        QorObjParams* mBase = nullptr;
        QorObjParams* mSelectedBg = nullptr;
        QorObjParams* mLine = nullptr;
        QorObjParams* mCheck = nullptr;
        QorObjParams* mPlayIcon = nullptr;
        QorObjParams* mSelectedIcon = nullptr;
        QorObjSeq* mMoneyIcon = nullptr;
        cTaskTextSprite* mName = nullptr;
        cTaskTextSprite* mPrice = nullptr;
        int32_t mAbility = -1;
        bool mOverDrive = false;
    };

    cHudWorkAbility() : cHudWorkAbility(0, 0, 0, 0) {}
    cHudWorkAbility(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkAbility() override;

    static void registerParams();
    // 0 above 20; else the table's current value for the ability.
    static int32_t getPrice(int32_t ability);
    static int32_t getPriceByName(const char* name);
    static const char* getAbilityName(int32_t ability);
    static void appendResIds(std::vector<uint32_t>& ids);

    void setOwner(cHudWorkPauseMenu* menu) { mOwner = menu; }
    void open();
    void close();
    bool isBusy() const { return mAction && !mAction->isEnd(); }

    void refreshItem(Item& item, bool animate);
    void applyColour(Item& item);
    void selectItem(Item& item);
    void deselectItem(Item& item);
    void updatePageDots(int32_t page);
    // The record at the page's row, or -1.
    static int32_t getRecordAt(int32_t page, int32_t row);

    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionClose, );
    CO_FUNC_PROTO(coAnimFade, float fromX = 0.0f; float toX = 0.0f; float fromAlpha = 0.0f;
                  float toAlpha = 0.0f; float frames = 0.0f;);
    CO_FUNC_PROTO(coAnimPage, int32_t page = 0; float direction = 0.0f; float fromAlpha = 0.0f;
                  float toAlpha = 0.0f;);

    QorTSharedPointer<QorCoArgs> mAction;
    QorObjSeq* mLayout = nullptr;
    // "ページ" and "矢印", then the eleven sample nodes (hidden).
    QorObjParams* mNodes[13] = {};
    QorObjSeq* mPageDots[kPageCount] = {};
    QorObjSeq* mArrows[2] = {};
    QorObjSeq* mFrame = nullptr;
    QorString mSeqName{"main"};
    QorObjParams mPageBlocks[kPageCount];
    Item mItems[kItemCount];
    QorTWeakPointer<cTaskTextSprite> mDescription;
    QorTWeakPointer<cHudWorkPauseMenu> mOwner;
    int32_t mPageCount = 3;
    int32_t mSelected = -1;

private:
    bool isTriggered(int32_t button);
    bool isRepeated(int32_t button);
    void buildItem(Item& item, int32_t ability, int32_t page, float offsetX, float offsetY);
    void decide();
};

template <> struct cHudWorkPauseMenu::tItemOps<cHudWorkAbility> {
    static bool isRunning(cHudWorkAbility& page) { return page.isBusy(); }
    static void open(cHudWorkAbility& page) { page.open(); }
    static void close(cHudWorkAbility& page) { page.close(); }
    static bool isInputCaptured(cHudWorkAbility&) { return false; }
    static bool isExitRequested(cHudWorkAbility&) { return false; }
};
