#pragma once
// The frame of the pause menu: a darkened screen, a layout with the header,
// the tab bar and small displays (money, mission time, lives, collected
// panels), and up to four pages shown one at a time as tabs. The pages are
// HUD works of their own that the menu reaches through page handles in its
// four tab slots; a handle is made for the page's class when the page is
// registered, from the five operations its class names in a specialisation
// of cHudWorkPauseMenu::tItemOps:
//
//     template <> struct cHudWorkPauseMenu::tItemOps<cHudWorkStatus> {
//         static bool isRunning(cHudWorkStatus& page) { return page.isBusy(); }
//         static void open(cHudWorkStatus& page) { page.open(); }
//         static void close(cHudWorkStatus& page) { page.close(); }
//         static bool isInputCaptured(cHudWorkStatus&) { return false; }
//         static bool isExitRequested(cHudWorkStatus&) { return false; }
//     };
//     menu->setStatusItem(statusPage);                 // tab slot 2
//     menu->open(true);                                // on slot 0, money shown
//     while (menu->isBusy()) CO_SLEEP(0);
//     if (menu->getCloseTab() == 0) ...
//
// Opening locks the device and menu buttons still held: a locked button
// tests false, through the menu, for the menu and its pages until it has
// been released once. Mode (the first creation value) 0 is the action
// stage's pause, 1 the base menu's, 2 the title's options alone, without tabs.

#include "engine/core/QorSharedInstance.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorObjParams.h"
#include "game/hud/cHudWork.h"

#include <cstdint>
#include <vector>

class QorObjSeq;
class cHudText;
class cHudWorkButtonIcon;
class cHudWorkMissionTime;
class cHudWorkMoneyText;
class cHudWorkPanel;
class cTaskTextSprite;

class cHudWorkPauseMenu : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkPauseMenu)

    static constexpr uint32_t kLayoutResource = 0xC88D0ED5u;
    static constexpr uint32_t kBackgroundResource = 0x40C8D10Eu;
    static constexpr int32_t kLayoutPriority = 224;
    static constexpr int32_t kLivesPriority = 226;
    static constexpr uint8_t kHeaderStyle = 6;
    static constexpr uint8_t kLivesStyle = 15;
    static constexpr uint32_t kTabCount = 4;
    static constexpr float kTabStep = 174.0f;
    static constexpr float kFadeFrames = 3.0f;
    static constexpr float kCloseWait = 3.0f;
    static constexpr float kBackgroundAlpha = 0.8f;
    static constexpr float kBackgroundScale[2] = {240.0f, 135.0f};
    static constexpr uint64_t kCloseCue = 0x800059E98716ull, kTabCue = 0x800012265833ull;
    // Buttons 0-23 (LStkLeft to Select) and 37-49 (MenuLeft to Menu).
    static constexpr uint64_t kLockedButtons = ((1ull << 24) - 1) | (((1ull << 13) - 1) << 37);

    // A page as the menu sees it.
    class iItemHandle : public QorTSharedInstance<iItemHandle> {
    public:
        using SPtr = QorTSharedPointer<iItemHandle>;
        ~iItemHandle() override = default;
        // The page's current action has not ended.
        virtual bool isRunning() = 0;
        // The page is shown and takes input.
        virtual void open() = 0;
        virtual void close() = 0;
        // Something of the page's own (a sub-page, a pop-up) holds the buttons.
        virtual bool isInputCaptured() = 0;
        // The page asks to leave the menu at once.
        virtual bool isExitRequested() = 0;
    };

    // Each page class specialises this with its five operations.
    template <class Page> struct tItemOps;

    // The handle of a page of one class; every operation is false (or does
    // nothing) when the page is null.
    template <class Page> class tItemHandle final : public iItemHandle {
    public:
        explicit tItemHandle(Page* page) : mPage(page) {}
        bool isRunning() override { return mPage && tItemOps<Page>::isRunning(*mPage); }
        void open() override {
            if (mPage) tItemOps<Page>::open(*mPage);
        }
        void close() override {
            if (mPage) tItemOps<Page>::close(*mPage);
        }
        bool isInputCaptured() override { return mPage && tItemOps<Page>::isInputCaptured(*mPage); }
        bool isExitRequested() override { return mPage && tItemOps<Page>::isExitRequested(*mPage); }

        QorTSharedPointer<Page> mPage;
    };

    cHudWorkPauseMenu() : cHudWorkPauseMenu(0, 0, 0, 0) {}
    cHudWorkPauseMenu(int32_t mode, int32_t b, int32_t c, int32_t d);
    ~cHudWorkPauseMenu() override;

    // On tab slot 0; the money stays hidden in a hard game whatever the flag.
    void open(bool showMoney);
    bool isBusy() const { return mAction && !mAction->isEnd(); }
    uint8_t getCloseTab() const { return mCloseTab; }
    // The label's text of the "PauseMenu" file in the header.
    void setHeaderLabel(const char* label);
    // False while the button is locked; else the menus' button test.
    bool isButtonTriggered(int32_t button);
    bool isButtonRepeated(int32_t button);
    // Mode 0 in a normal game.
    bool isNormalStagePause() const;

    // Each replaces the slot's handle with one of the page's class.
    template <class Page> void setEXWeaponItem(Page* page) { setItem(0, new tItemHandle<Page>(page)); }
    template <class Page> void setAbilityItem(Page* page) { setItem(1, new tItemHandle<Page>(page)); }
    template <class Page> void setStatusItem(Page* page) { setItem(2, new tItemHandle<Page>(page)); }
    // A slot of 4 or more is ignored.
    template <class Page> void setOptionItem(uint32_t slot, Page* page) {
        setItem(slot, new tItemHandle<Page>(page));
    }

    // The layout and the dark background.
    static void appendResIds(std::vector<uint32_t>& ids);

    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coCheckKeyLock, );
    CO_FUNC_PROTO(coFadeObjSeq, QorObjParams* block = nullptr; float duration = 0.0f; float from = 0.0f;
                  float to = 0.0f;);

    uint8_t mCloseTab = 0;
    QorTSharedPointer<QorCoArgs> mAction;
    // Both sequences hang under it; its parent is the menu's own block.
    QorObjParams mSeqBlock;
    QorObjSeq* mBackground = nullptr;
    QorObjSeq* mLayout = nullptr;
    QorObjSeq* mTabHighlight = nullptr;
    QorString mSeqName{"main"};
    iItemHandle::SPtr mItems[kTabCount];
    QorTSharedPointer<cHudText> mHeader;
    QorTSharedPointer<cHudWorkMoneyText> mMoney;
    QorTSharedPointer<cHudWorkMissionTime> mMissionTime;
    QorTSharedPointer<cHudWorkPanel> mPanel;
    QorTSharedPointer<cHudWorkButtonIcon> mShoulderIcons[2];
    cTaskTextSprite* mLivesText = nullptr;
    // Bit n: logical button n is locked for the menu and its pages.
    uint64_t mButtonLocks = 0;

private:
    void build();
    void setItem(uint32_t slot, iItemHandle* handle);
    // The layout's node, null when it lacks one.
    QorObjParams* findLayoutNode(uint32_t name) const;
    // The piece as the menu's child, drawn at the node (at the menu without it).
    void addAtNode(cHudWork* piece, uint32_t node);
    void startFade(QorObjParams* block, float from, float to);
    void showTab(int32_t tab);
};
