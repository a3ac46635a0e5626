#include "game/hud/cHudWorkEXWeapon.h"

#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/KeyboardAssignment.h"
#include "game/data/cIniFile.h"
#include "game/frame/cSceneManager.h"
#include "game/hud/cHudText.h"
#include "game/hud/cHudWorkButtonIcon.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/text/cTaskTextSprite.h"
#include "game/work/cPlStatusVorav.h"
#include "tests/game/hud/HudFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using ExPagePtr = QorTSharedPointer<cHudWorkEXWeapon>;

constexpr uint64_t kExCursorCue = cHudWorkEXWeapon::kCursorCue, kExDecideCue = cHudWorkEXWeapon::kDecideCue,
                   kExCancelCue = cHudWorkEXWeapon::kCancelCue, kExRefuseCue = cHudWorkEXWeapon::kRefuseCue,
                   kExShortcutCue = cHudWorkEXWeapon::kShortcutCue;

class EXWeaponPage : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        static const std::string layout = tools::makeSampleEXWeaponLayout();
        static const std::string icons = tools::makeSampleCokLayout();
        static const std::string menuLayout = tools::makeSamplePauseMenuLayout();
        static const std::string black = tools::makeSampleBlackPictureWriter().file();
        static const std::string popup = tools::makeSamplePopupLayout();
        addSequenceResource(cHudWorkEXWeapon::kLayoutResource, layout);
        addSequenceResource(cHudWorkEXWeapon::kIconResource, icons);
        addSequenceResource(cHudWorkPauseMenu::kLayoutResource, menuLayout);
        addSequenceResource(cHudWorkPauseMenu::kBackgroundResource, black);
        addSequenceResource(tools::kSamplePopupLayoutKey, popup);
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        manager->createMask();
        app->addTask(manager.get());
        scene->mSceneManager = manager.get();
        // Besides, the pad's Decide and Cancel on its default A and B codes.
        mapButtonsToOwnKeys();
        PadMap& padMap = application->getPadMap();
        addButtonCode(padMap.mButtons, Decide, cIniFile::getDefaultPadCode(4, 1));
        addButtonCode(padMap.mButtons, Cancel, cIniFile::getDefaultPadCode(5, 1));
    }
    void TearDown() override {
        if (page) page->detach(false);
        page.reset();
        if (menu) menu->detach(false);
        menu.reset();
        scene->mSceneManager = nullptr;
        manager->detach(false);
        manager.reset();
        HudFixture::TearDown();
    }

    uint8_t* slot() { return save->getCurrentGameData(); }
    void setOwned(uint32_t bits) { std::memcpy(slot() + Save::kObtainedExWeaponsOffset, &bits, 4); }
    uint8_t& equipped() { return slot()[Save::kEquippedExWeaponOffset]; }
    uint8_t& shortcut(uint32_t k) { return slot()[Save::kExShortcutOffset + k]; }

    // The page of a pause menu of the stage (in-stage) or the base menu.
    cHudWorkEXWeapon& make(bool inStage, bool hard = false) {
        save->setCurrentSlot(hard ? 10 : 0);
        menu = addTopLevel(new cHudWorkPauseMenu(inStage ? 0 : 1, 0, 0, 0));
        page = addTopLevel(new cHudWorkEXWeapon(inStage ? 1 : 0, 0, 0, 0));
        page->setOwner(menu.get());
        menu->setEXWeaponItem(page.get());
        return *page;
    }
    // The menu opens on the page; the opening cues are dropped.
    void open() {
        menu->open(true);
        step();
        cues.clear();
    }
    void tap(int32_t button) {
        keyboard().mPrevious[button + 1] = 0;
        keyboard().mCurrent[button + 1] = 1;
        step();
        keyboard().mCurrent[button + 1] = 0;
        step();
    }

    math::Vector3 position(const QorObjParams* block) const {
        return {block->mLocalMatrix.get(3, 0), block->mLocalMatrix.get(3, 1), 0.0f};
    }
    math::Vector3 cellOffset(uint32_t weapon) const { return page->mCells[weapon].mOffset; }
    uint32_t cursorWeapon() const {
        for (uint32_t i = 0; i < cHudWorkEXWeapon::kWeaponCount; ++i) {
            const math::Vector3 at = position(page->mCursor);
            if (at.x == cellOffset(i).x && at.y == cellOffset(i).y) return i;
        }
        return 99;
    }
    float nameRed(uint32_t weapon) const { return page->mCells[weapon].mName->mModColor.r; }
    uint32_t frame(uint32_t weapon) const { return page->mCells[weapon].mFrame->getSequenceId(); }
    std::string backLabel() const { return page->mBackLabel->mShownLabel.getText(); }
    uint32_t escapeSequence() const { return page->mEscapeLayout->getSequenceId(); }
    bool hasCue(uint64_t cue) const { return std::find(cues.begin(), cues.end(), cue) != cues.end(); }
    // Frames until the pending pop-up has opened and takes keys.
    void answerPopup(int32_t button) {
        step(12);
        tap(button);
        for (int i = 0; i < 40 && page->mPendingPopup; ++i) step();
    }

    QorTSharedPointer<cSceneManager> manager;
    QorTSharedPointer<cHudWorkPauseMenu> menu;
    ExPagePtr page;
};

TEST_F(EXWeaponPage, BuildsTheGridFromTheLayout) {
    EXPECT_STREQ(cHudWorkEXWeapon::sMyDTI.getName(), "cHudWorkEXWeapon");
    EXPECT_EQ(cHudWorkEXWeapon::sMyDTI.getParent(), &cHudWork::sMyDTI);
    setOwned(0b0010011);
    cHudWorkEXWeapon& p = make(false);
    EXPECT_EQ(p.getResult(), cHudWorkEXWeapon::kResultNone);
    EXPECT_FALSE(p.mLayout->mVisible);
    EXPECT_EQ(p.mInheritFlags & 0x58, 0);
    // Weapons 0-3 a line apart, 4-6 a column to the right from line 1.
    const float line = -tools::kSampleEXWeaponLineStep, column = tools::kSampleEXWeaponColumnStep;
    for (uint32_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const math::Vector3 expected = k < 4 ? math::Vector3{0.0f, line * float(k), 0.0f}
                                             : math::Vector3{column, line * float(k - 3), 0.0f};
        EXPECT_EQ(cellOffset(k).x, expected.x);
        EXPECT_EQ(cellOffset(k).y, expected.y);
        const bool owned = k == 0 || k == 1 || k == 4;
        EXPECT_EQ(p.mCells[k].mIcon->mVisible, owned);
        EXPECT_EQ(p.mCells[k].mGauge->mVisible, owned);
        EXPECT_EQ(p.mCells[k].mName->mVisible, owned);
        EXPECT_EQ(frame(k), calcNameHash("枠_未所持"));
        const QorMatrix& anchor = p.mCells[k].mAnchor.mLocalMatrix;
        EXPECT_EQ(anchor.get(3, 0), expected.x + 889.0f);
        EXPECT_EQ(anchor.get(3, 1), expected.y - 451.0f);
        // The mask writes its reference and draws nothing; the gauge draws
        // wherever its own mask has not written.
        QorSOSprite* mask = p.mCells[k].mGaugeMask->findNode(calcNameHash("Root"))->mSprite.get();
        QorSOSprite* gauge = p.mCells[k].mGauge->findNode(calcNameHash("Root"))->mSprite.get();
        EXPECT_EQ(mask->mStencilTest, 1);
        EXPECT_EQ(mask->mStencilFunc, 0);
        EXPECT_EQ(mask->mStencilRef, int32_t(128 + k));
        EXPECT_EQ(mask->mStencilFailOp, 2);
        EXPECT_EQ(gauge->mStencilFunc, 3);
        EXPECT_EQ(gauge->mStencilRef, int32_t(128 + k));
        EXPECT_EQ(gauge->mStencilFailOp, 0);
    }
    // The frames of weapons 0, 1 and 4 are the layout's own objects.
    EXPECT_EQ(p.mCells[0].mFrame, p.mNodeObjects[0]);
    EXPECT_EQ(p.mCells[1].mFrame, p.mNodeObjects[3]);
    EXPECT_EQ(p.mCells[4].mFrame, p.mNodeObjects[4]);
    EXPECT_FALSE(p.mNodeObjects[1]->mVisible);
    EXPECT_FALSE(p.mNodeObjects[2]->mVisible);
    // Out of a stage the escape button is hidden and there is no escape menu.
    EXPECT_FALSE(p.mNodeObjects[12]->mVisible);
    EXPECT_EQ(p.mEscapeLayout, nullptr);
}

TEST_F(EXWeaponPage, OpeningShowsTheEquippedWeaponAndSlidesIn) {
    setOwned(0b1010101);
    equipped() = 2;
    make(false);
    open();
    EXPECT_TRUE(page->isActionRunning());
    EXPECT_TRUE(page->mLayout->mVisible);
    EXPECT_LT(page->mLayout->mModColor.a, 1.0f);
    step(4);
    EXPECT_EQ(page->mLayout->mModColor.a, 1.0f);
    EXPECT_EQ(page->mLayout->mLocalMatrix.get(3, 0), 0.0f);
    EXPECT_EQ(cursorWeapon(), 2u);
    EXPECT_EQ(position(page->mEquippedMark).y, cellOffset(2).y);
    EXPECT_EQ(nameRed(2), 0.0f);
    for (uint32_t k : {0u, 4u, 6u}) EXPECT_EQ(frame(k), calcNameHash("枠_通常")) << k;
    EXPECT_EQ(frame(2), calcNameHash("枠_選択中"));
    EXPECT_EQ(frame(1), calcNameHash("枠_未所持"));
    EXPECT_EQ(page->mDescription->mShownLabel.getText(), std::string("EXWeaponInfo02"));
    EXPECT_EQ(menu->mHeader->mTexts.at(0).get()->mShownLabel.getText(), std::string("EXWeapon"));
    // Out of a stage every gauge is full.
    for (const auto& cell : page->mCells) EXPECT_EQ(cell.mGaugeMask->mLocalMatrix.get(3, 0), 360.0f);
}

TEST_F(EXWeaponPage, TheCursorMovesOverTheGrid) {
    struct Row {
        uint8_t from;
        int32_t button;
        uint32_t to;
    };
    const Row rows[] = {
        {0, MenuUp, 3},   {3, MenuDown, 0},  {0, MenuLeft, 1}, {0, MenuRight, 4},
        {4, MenuLeft, 1}, {4, MenuRight, 1}, {4, MenuUp, 0},   {6, MenuDown, 0},
    };
    setOwned(0x7F);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.from) << " button " << row.button);
        if (page) page->detach(false);
        if (menu) menu->detach(false);
        equipped() = row.from;
        make(false);
        open();
        tap(row.button);
        EXPECT_EQ(cursorWeapon(), row.to);
        EXPECT_EQ(cues, std::vector<uint64_t>{kExCursorCue});
        EXPECT_EQ(nameRed(row.to), 0.0f);
        EXPECT_EQ(nameRed(row.from), 1.0f);
    }
}

TEST_F(EXWeaponPage, EquipsOnlyOwnedWeapons) {
    setOwned(0b0000011);
    make(false);
    open();
    tap(MenuUp); // weapon 3, not owned
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, std::vector<uint64_t>{kExRefuseCue});
    EXPECT_EQ(equipped(), 0);
    EXPECT_EQ(frame(0), calcNameHash("枠_選択中"));

    tap(MenuDown);
    tap(MenuLeft); // weapon 1
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, std::vector<uint64_t>{kExDecideCue});
    EXPECT_EQ(equipped(), 1);
    EXPECT_EQ(frame(0), calcNameHash("枠_通常"));
    EXPECT_EQ(frame(1), calcNameHash("枠_選択中"));
    EXPECT_EQ(position(page->mEquippedMark).y, cellOffset(1).y);

    // The equipped weapon again: the decide sound, still selected.
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, std::vector<uint64_t>{kExDecideCue});
    EXPECT_EQ(equipped(), 1);
    EXPECT_EQ(frame(1), calcNameHash("枠_選択中"));
}

TEST_F(EXWeaponPage, InAStageEquippingSetsThePlayersWeaponAndGaugesShowEnergy) {
    setOwned(0x7F);
    make(true);
    open();
    // No player status: every gauge empty, equipping leaves the player alone.
    for (const auto& cell : page->mCells) EXPECT_EQ(cell.mGaugeMask->mLocalMatrix.get(3, 0), 0.0f);
    tap(MenuRight);
    tap(Decide);
    EXPECT_EQ(equipped(), 4);

    gameManager->mPlStatusControl.createStatus(0, 100.0f, 100.0f);
    auto* status = static_cast<cPlStatusVorav*>(gameManager->mPlStatusControl.getStatus());
    status->getExWeaponEnergy().fillAll();
    status->getExWeaponEnergy().getEntry(5)->decreaseRate(0.75f);
    page->updateGauges();
    EXPECT_EQ(page->mCells[5].mGaugeMask->mLocalMatrix.get(3, 0), 90.0f);
    EXPECT_EQ(page->mCells[0].mGaugeMask->mLocalMatrix.get(3, 0), 360.0f);
    tap(MenuDown);
    tap(Decide);
    EXPECT_EQ(equipped(), 5);
    EXPECT_EQ(status->getExWeaponNo(), 5);
}

TEST_F(EXWeaponPage, StickPressesToggleShortcuts) {
    setOwned(0b0000001);
    make(false);
    open();
    EXPECT_TRUE(page->mShortcutMarks[0]->mVisible);
    EXPECT_FALSE(page->mShortcutMarks[1]->mVisible);
    tap(MenuUp); // weapon 3, not owned: it still binds
    cues.clear();
    tap(RStkDown);
    EXPECT_EQ(cues, std::vector<uint64_t>{kExShortcutCue});
    EXPECT_EQ(shortcut(1), 3);
    EXPECT_TRUE(page->mShortcutMarks[1]->mVisible);
    EXPECT_EQ(position(page->mShortcutMarks[1]).y, cellOffset(3).y);
    tap(RStkDown);
    EXPECT_EQ(shortcut(1), 255);
    EXPECT_FALSE(page->mShortcutMarks[1]->mVisible);

    // Shortcut 0 moves from weapon 0 to weapon 3.
    tap(RStkUp);
    EXPECT_EQ(shortcut(0), 3);
    EXPECT_EQ(position(page->mShortcutMarks[0]).y, cellOffset(3).y);
    // The left-stick press beside a right-stick mark takes the second place;
    // two right-stick marks share the first.
    tap(RStkRight);
    tap(BtnL3);
    EXPECT_EQ(shortcut(5), 3);
    EXPECT_EQ(page->mShortcutMarks[0]->mParentParams, page->mShortcutAnchors[0]);
    EXPECT_EQ(page->mShortcutMarks[3]->mParentParams, page->mShortcutAnchors[0]);
    EXPECT_EQ(page->mShortcutMarks[5]->mParentParams, page->mShortcutAnchors[1]);
    tap(MenuDown); // weapon 0, no mark of its own any more
    tap(BtnL3);
    EXPECT_EQ(shortcut(5), 0);
    EXPECT_EQ(page->mShortcutMarks[5]->mParentParams, page->mShortcutAnchors[0]);
}

TEST_F(EXWeaponPage, CancelEndsThePageAndReopeningRereadsTheSave) {
    setOwned(0x7F);
    make(false);
    open();
    tap(Cancel);
    EXPECT_EQ(page->getResult(), cHudWorkEXWeapon::kResultCancel);
    EXPECT_FALSE(page->hasResult());
    EXPECT_EQ(cues.front(), kExCancelCue);
    EXPECT_FALSE(page->isActionRunning());
    step(10);
    EXPECT_FALSE(menu->isBusy());
    EXPECT_FALSE(page->mLayout->mVisible);

    equipped() = 6;
    open();
    EXPECT_TRUE(page->isActionRunning());
    EXPECT_EQ(cursorWeapon(), 6u);
    EXPECT_EQ(frame(6), calcNameHash("枠_選択中"));
    EXPECT_EQ(frame(0), calcNameHash("枠_通常"));
}

TEST_F(EXWeaponPage, HardModeShowsEveryIconAndBaseMenuIgnoresY) {
    save->setCurrentSlot(10);
    setOwned(0b0000001);
    make(false, true);
    for (uint32_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(page->mCells[k].mIcon->mVisible);
        EXPECT_EQ(page->mCells[k].mGauge->mVisible, k == 0);
        EXPECT_EQ(page->mCells[k].mName->mVisible, k == 0);
        EXPECT_EQ(frame(k), calcNameHash("ハードモード_枠_未所持"));
    }
    open();
    EXPECT_EQ(frame(0), calcNameHash("枠_選択中"));
    EXPECT_EQ(frame(3), calcNameHash("ハードモード_枠_未所持"));
    tap(BtnY);
    EXPECT_TRUE(cues.empty());
    EXPECT_TRUE(page->isActionRunning());
}

TEST_F(EXWeaponPage, EscapeMenuOpensOnRetryAndWraps) {
    slot()[Save::kSlotSwitchOffset] |= 1;
    make(true);
    EXPECT_EQ(escapeSequence(), calcNameHash("ESCAPE_アウト"));
    EXPECT_EQ(backLabel(), "EXWeaponEscape");
    EXPECT_EQ(page->mBackIcon->mIcon, cHudWorkEXWeapon::kEscapeIcon);
    open();
    tap(BtnY);
    EXPECT_EQ(cues, std::vector<uint64_t>{kExDecideCue});
    EXPECT_EQ(escapeSequence(), calcNameHash("ESCAPE_イン"));
    EXPECT_EQ(backLabel(), "EXWeaponBack");
    // The pad's B cancels: its place in the calibration table.
    EXPECT_EQ(page->mBackIcon->mIcon, 5);
    EXPECT_EQ(page->mEscapeItems[0].mText->mModColor.r, 0.0f);
    EXPECT_EQ(page->mEscapeItems[2].mText->mModColor.r, 1.0f);

    tap(MenuUp);
    EXPECT_EQ(page->mEscapeItems[2].mText->mModColor.r, 0.0f);
    EXPECT_EQ(page->mEscapeItems[0].mText->mModColor.r, 1.0f);
    EXPECT_EQ(position(page->mEscapeCursor).y, 2.0f * page->mEscapeStep.y);
    tap(MenuDown);
    EXPECT_EQ(page->mEscapeItems[0].mText->mModColor.r, 0.0f);
    EXPECT_EQ(position(page->mEscapeCursor).y, 0.0f);
    // The grid does not move while the menu is open.
    EXPECT_EQ(cursorWeapon(), 0u);

    // Cancel closes it without a result; the grid takes the keys again.
    cues.clear();
    tap(Cancel);
    EXPECT_EQ(cues, std::vector<uint64_t>{kExCancelCue});
    EXPECT_EQ(escapeSequence(), calcNameHash("ESCAPE_アウト"));
    EXPECT_EQ(backLabel(), "EXWeaponEscape");
    EXPECT_EQ(page->mBackIcon->mIcon, cHudWorkEXWeapon::kEscapeIcon);
    EXPECT_EQ(page->getResult(), cHudWorkEXWeapon::kResultNone);
    tap(MenuUp);
    EXPECT_EQ(cursorWeapon(), 3u);
}

TEST_F(EXWeaponPage, TheBackIconFollowsTheSwapAndGermanShiftsTheEscapeLabel) {
    save->getSystemData()[Save::kSwapConfirmOffset] = 1;
    suffix->setLanguage(4);
    make(true);
    EXPECT_EQ(page->mBackLabel->mLocalMatrix.get(3, 0), -14.0f);
    open();
    tap(BtnY);
    EXPECT_EQ(page->mBackIcon->mIcon, 4);
    EXPECT_EQ(page->mBackLabel->mLocalMatrix.get(3, 0), 0.0f);
    // Under the swap the keyboard's Cancel key reads as Decide: Decide's closes.
    tap(Decide);
    EXPECT_EQ(page->mBackLabel->mLocalMatrix.get(3, 0), -14.0f);
}

TEST_F(EXWeaponPage, DisabledItemsAreGreyAndRefused) {
    struct Row {
        bool hard;
        uint8_t lives, exitBits;
        bool retry, exit;
    };
    const Row rows[] = {
        {false, 0, 0, true, false},
        {false, 0, 1, true, true},
        {true, 0, 1, false, true},
        {true, 1, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.hard << " lives " << int(row.lives) << " exit " << int(row.exitBits));
        if (page) page->detach(false);
        if (menu) menu->detach(false);
        save->setCurrentSlot(row.hard ? 10 : 0);
        slot()[Save::kLivesOffset] = row.lives;
        slot()[Save::kSlotSwitchOffset] = row.exitBits;
        make(true, row.hard);
        EXPECT_EQ(page->mEscapeItems[0].mEnabled, row.retry);
        EXPECT_EQ(page->mEscapeItems[1].mEnabled, 1);
        EXPECT_EQ(page->mEscapeItems[2].mEnabled, row.exit);
        EXPECT_EQ(page->mEscapeItems[0].mText->mModColor.r, row.retry ? 1.0f : 0.6f);
        EXPECT_EQ(page->mEscapeItems[2].mText->mModColor.r, row.exit ? 1.0f : 0.6f);
    }
    // The last row: EXIT is selectable, grey and refused.
    open();
    tap(BtnY);
    tap(MenuUp);
    EXPECT_EQ(page->mEscapeItems[2].mText->mModColor.r, 0.6f);
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, std::vector<uint64_t>{kExRefuseCue});
    EXPECT_FALSE(page->mPendingPopup);
    EXPECT_EQ(escapeSequence(), calcNameHash("ESCAPE_イン"));
}

TEST_F(EXWeaponPage, AnsweringNoReturnsToTheGrid) {
    make(true);
    open();
    tap(BtnY);
    tap(MenuDown);
    tap(Decide);
    ASSERT_TRUE(page->mPendingPopup);
    EXPECT_TRUE(page->isBusy());
    EXPECT_EQ(page->mPendingPopup->mTexts[0]->mTexts.at(0).get()->mShownLabel.getText(),
              std::string("EXWeaponConfirmRestart"));
    answerPopup(Cancel);
    EXPECT_FALSE(page->mPendingPopup);
    EXPECT_FALSE(page->isBusy());
    step();
    EXPECT_EQ(escapeSequence(), calcNameHash("ESCAPE_アウト"));
    EXPECT_EQ(page->getResult(), cHudWorkEXWeapon::kResultNone);
    EXPECT_TRUE(page->isActionRunning());
    tap(MenuUp);
    EXPECT_EQ(cursorWeapon(), 3u);
}

TEST_F(EXWeaponPage, AConfirmedChoiceBlacksOutThenEndsTheMenuWithoutFading) {
    make(true);
    open();
    tap(BtnY);
    tap(MenuDown);
    tap(Decide);
    step(12);
    keyboard().mPrevious[Decide + 1] = 0;
    keyboard().mCurrent[Decide + 1] = 1;
    step();
    keyboard().mCurrent[Decide + 1] = 0;
    // The answer is read once the pop-up has closed; the screen is black
    // before the result changes, and the page busy until then.
    bool sawBusy = false;
    for (int i = 0; i < 60 && !page->hasResult(); ++i) {
        sawBusy = sawBusy || page->mBusy;
        step();
    }
    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(manager->getMask()->mModColor.a, 1.0f);
    EXPECT_FALSE(manager->isFading());
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(page->getResult(), 1);
    EXPECT_TRUE(page->hasResult());
    EXPECT_FALSE(page->isActionRunning());
    // The menu ends at its next look, on tab 0, with its layout still shown.
    step();
    EXPECT_FALSE(menu->isBusy());
    EXPECT_EQ(menu->getCloseTab(), 0);
    EXPECT_EQ(menu->mLayout->mModColor.a, 1.0f);
}

TEST_F(EXWeaponPage, WithoutAnOwnerTheButtonsReadFalse) {
    make(false);
    page->setOwner(nullptr);
    page->startActionMove();
    step();
    keyboard().mCurrent[Cancel + 1] = 1;
    EXPECT_FALSE(page->isButtonTriggered(Cancel));
    step();
    EXPECT_TRUE(page->isActionRunning());
}

} // namespace
