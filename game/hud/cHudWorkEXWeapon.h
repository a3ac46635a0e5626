#pragma once
// The extra-weapon page of the pause menu: the seven weapons as a grid of
// cells (frame, icon, name, energy gauge), the equipped mark, the six stick
// shortcuts and a description of the weapon under the cursor. Built in an
// action stage (first creation value 1) it also carries the escape menu:
// RETRY, RESTART and EXIT, each confirmed in a pop-up, after which the page
// blacks the screen out and reports the item in its result.
//
//     page = new cHudWorkEXWeapon(inStage, 0, 0, 0);
//     ctrl->addHudChild(page);
//     page->setOwner(menu);                 // the button tests go through it
//     menu->setEXWeaponItem(page);          // the menu opens and closes it
//     ...
//     if (page->hasResult()) retryRestartOrExit(page->getResult());
//
// Every opening re-reads the save data, so changes made elsewhere show.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorObjParams.h"
#include "game/hud/cHudWork.h"
#include "game/hud/cHudWorkPauseMenu.h"

#include <cstdint>
#include <vector>

class QorObjSeq;
class cHudWorkButtonIcon;
class cHudWorkPopup;
class cTaskTextSprite;

class cHudWorkEXWeapon : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkEXWeapon)

    static constexpr uint32_t kLayoutResource = 0x5313B8B5u;
    static constexpr uint32_t kIconResource = 0xF363203Eu;
    static constexpr int32_t kPriority = 224;
    static constexpr int32_t kEscapePriority = 225;
    static constexpr uint32_t kWeaponCount = 7;
    static constexpr uint32_t kShortcutCount = 6;
    static constexpr uint8_t kNoWeapon = 255;
    // Result: nothing chosen yet; backed out with cancel.
    static constexpr uint8_t kResultNone = 4;
    static constexpr uint8_t kResultCancel = 3;
    // The gauge mask slides this far at a full gauge.
    static constexpr float kGaugeTravel = 360.0f;
    static constexpr float kAnchorOffset[2] = {889.0f, -451.0f};
    // The navigation grid by column × 4 + line; (1, 0) stands for weapon 0.
    static constexpr uint8_t kGrid[8] = {0, 1, 2, 3, 0, 4, 5, 6};
    // The logical buttons that toggle shortcuts 0 to 5.
    static constexpr int32_t kShortcutButtons[kShortcutCount] = {6, 7, 4, 5, 21, 20};
    static constexpr uint64_t kCursorCue = 0x80003A38A5D6ull, kDecideCue = 0x80004C1762A8ull,
                              kCancelCue = 0x800059E98716ull, kRefuseCue = 0x80009C020E5Eull,
                              kShortcutCue = 0x8000866ECBC2ull;
    // The back icon of the closed escape menu: the pad's Y.
    static constexpr int32_t kEscapeIcon = 7;
    // The closed and open poses of the escape layout.
    static constexpr float kEscapePoseTime = 6.0f;
    static constexpr float kGermanBackShift = -14.0f;
    static constexpr uint8_t kGerman = 4;
    static constexpr float kFadeFrames = 4.0f;
    static constexpr float kSlide = -30.0f;

    struct Cell {
        QorObjSeq* mFrame = nullptr;
        QorObjSeq* mIcon = nullptr;
        QorObjSeq* mGaugeMask = nullptr;
        QorObjSeq* mGauge = nullptr;
        // Under "ウェポン1": the cell offset, then kAnchorOffset.
        QorObjParams mAnchor;
        cTaskTextSprite* mName = nullptr;
        uint32_t mWeapon = 0;
        math::Vector3 mOffset;
        int32_t mColumn = 0;
        int32_t mLine = 0;
    };

    struct EscapeItem {
        cTaskTextSprite* mText = nullptr;
        uint8_t mEnabled = 1;
    };

    cHudWorkEXWeapon() : cHudWorkEXWeapon(0, 0, 0, 0) {}
    // `inStage` 1: opened in an action stage, with the escape menu.
    cHudWorkEXWeapon(int32_t inStage, int32_t b, int32_t c, int32_t d);
    ~cHudWorkEXWeapon() override;

    void startActionMove();
    void startActionClose();
    bool isActionRunning() const { return mAction && !mAction->isEnd(); }
    uint8_t getResult() const { return mResult; }
    // An escape choice (0 retry, 1 restart, 2 exit) was confirmed.
    bool hasResult() const { return mResult < 3; }
    bool isBusy() const { return mBusy != 0 || mPendingPopup; }
    void setOwner(cHudWorkPauseMenu* owner) { mOwner = owner; }
    bool isInStage() const { return mCreateArg0 == 1; }

    void equipWeapon(Cell& cell);
    void toggleShortcut(uint32_t weapon, uint32_t shortcut);
    void refreshShortcutMarks();
    void showCellInfo(Cell& cell);
    void updateGauges();
    // False without an owner; else the owner's lock-aware tests.
    bool isButtonTriggered(int32_t button);
    bool isButtonRepeated(int32_t button);

    // Both resources.
    static void appendResIds(std::vector<uint32_t>& ids);

    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionClose, );
    CO_FUNC_PROTO(coSubActionOpen, float duration = 0.0f; float from = 0.0f; float to = 0.0f;);
    CO_FUNC_PROTO(coActionOpenEscapeMenu, );
    CO_FUNC_PROTO(coActionCloseEscapeMenu, );

    uint8_t mResult = kResultNone;
    QorTSharedPointer<QorCoArgs> mAction;
    QorObjSeq* mLayout = nullptr;
    // The layout's objects at "ウェポン_枠", "カーソル", "決定", "ウェポン2",
    // "ウェポン3", "テキスト_説明文", the six shortcut nodes and "ESCAPE_ボタン".
    QorObjSeq* mNodeObjects[13] = {};
    QorObjSeq* mShortcutMarks[kShortcutCount] = {};
    QorObjSeq* mCursor = nullptr;
    QorObjSeq* mEquippedMark = nullptr;
    QorObjSeq* mEscapeLayout = nullptr;
    QorObjSeq* mEscapeCursor = nullptr;
    QorString mSeqName{"main"};
    // Where a weapon's first and second shortcut mark hang.
    QorObjParams* mShortcutAnchors[2] = {};
    math::Vector3 mEscapeStep;
    Cell mCells[kWeaponCount];
    cTaskTextSprite* mDescription = nullptr;
    EscapeItem mEscapeItems[3];
    cTaskTextSprite* mBackLabel = nullptr;
    cHudWorkButtonIcon* mBackIcon = nullptr;
    QorTWeakPointer<cHudWorkPauseMenu> mOwner;
    QorTSharedPointer<cHudWorkPopup> mPendingPopup;
    uint8_t mBusy = 0;

private:
    void build();
    void buildEscapeMenu();
    QorObjParams* findLayoutNode(uint32_t name) const;
    QorObjSeq* addSequence(uint32_t resource, QorObjParams* parent, int32_t priority);
    void playOn(QorObjSeq* sequence, uint32_t name);
    void setEscapeLook(bool open);
    void colourEscapeItem(uint32_t item, bool selected);
    // The first shortcut button triggered toggles its shortcut on the weapon.
    bool toggleTriggeredShortcut(uint32_t weapon);
};

template <> struct cHudWorkPauseMenu::tItemOps<cHudWorkEXWeapon> {
    static bool isRunning(cHudWorkEXWeapon& page) { return page.isActionRunning(); }
    static void open(cHudWorkEXWeapon& page) { page.startActionMove(); }
    static void close(cHudWorkEXWeapon& page) { page.startActionClose(); }
    static bool isInputCaptured(cHudWorkEXWeapon& page) { return page.isBusy(); }
    static bool isExitRequested(cHudWorkEXWeapon& page) { return page.hasResult(); }
};
