#include "game/hud/cHudWorkAbility.h"

#include "engine/core/QorLittleEndian.h"
#include "game/data/LvDB.h"
#include "game/debug/cParamTable.h"
#include "game/frame/sGameManager.h"
#include "tests/game/hud/PausePageFixture.h"

#include <vector>

namespace {

class AbilityPage : public PausePageFixture {
public:
    void SetUp() override {
        PausePageFixture::SetUp();
        cHudWorkAbility::registerParams();
        setMoney(0);
    }
    void TearDown() override {
        if (page) page->detach(false);
        page.reset();
        PausePageFixture::TearDown();
    }
    // The page in the menu's first slot, the menu opened on it.
    cHudWorkAbility& openPage() {
        page = addTopLevel(new cHudWorkAbility);
        page->setOwner(menu.get());
        menu->setEXWeaponItem(page.get());
        openMenu();
        return *page;
    }
    uint8_t* slot() { return save->getGameData(0); }
    void setMoney(uint32_t money) { storeUnaligned<uint32_t>(slot() + Save::kMoneyOffset, money); }
    uint32_t money() { return loadLE32(slot() + Save::kMoneyOffset); }
    uint32_t unlocked() { return loadLE32(slot() + Save::kAbilityOffset); }
    uint32_t equipped() { return loadLE32(slot() + Save::kAbility2Offset); }
    void setBits(uint32_t unlockedBits, uint32_t equippedBits) {
        storeUnaligned<uint32_t>(slot() + Save::kAbilityOffset, unlockedBits);
        storeUnaligned<uint32_t>(slot() + Save::kAbility2Offset, equippedBits);
    }
    // The page whose block is shown, or -1 when not exactly one is.
    int shownPage() const {
        int shown = -1;
        for (int p = 0; p < 4; ++p)
            if (page->mPageBlocks[p].mVisible) {
                if (shown >= 0) return -1;
                shown = p;
            }
        return shown;
    }
    // Moves the cursor onto the record's ability with the direction buttons.
    void moveTo(int32_t ability) {
        const int32_t targetPage = ability / 7;
        for (int guard = 0; guard < 8 && page->mSelected / 7 != targetPage; ++guard) tap(MenuRight);
        for (int guard = 0; guard < 8 && page->mSelected != ability; ++guard) tap(MenuDown);
        ASSERT_EQ(page->mSelected, ability);
    }
    static uint32_t playing(QorObjParams* node) {
        auto* found = static_cast<QorObjSeq::QorNode*>(node);
        return found && found->mSubSequence ? found->mSubSequence->getSequenceId() : 0;
    }
    cHudWorkAbility::Item& item(int32_t ability) {
        for (cHudWorkAbility::Item& entry : page->mItems)
            if (entry.mAbility == ability) return entry;
        ADD_FAILURE() << "no item for " << ability;
        return page->mItems[27];
    }
    static bool dimmed(const cHudWorkAbility::Item& entry) {
        return entry.mName->mModColor.r == 0.6f && entry.mPrice->mModColor.r == 0.6f &&
               entry.mName->mModColor.a == 1.0f;
    }

    QorTSharedPointer<cHudWorkAbility> page;
};

TEST_F(AbilityPage, PricesAreParametersWithTheirDefaults) {
    const std::pair<const char*, int32_t> defaults[] = {{"HPアップ", 0},
                                                        {"ソングオブディーヴァ", 0},
                                                        {"ドロップルンバー", 7000},
                                                        {"ディスリトライ", 15000},
                                                        {"ＯＤイカロスウィング", 80000}};
    for (const auto& [name, price] : defaults)
        EXPECT_EQ(cHudWorkAbility::getPriceByName(name), price) << name;
    const cParamTable* table = getParamTable(calcNameHash("アビリティ値段"));
    ASSERT_EQ(table->mParams.size(), 21u);
    EXPECT_EQ(table->mHeaderName.getText(), std::string("HudAbilityParam"));
    EXPECT_EQ(table->mParams[20].mName.getText(), std::string("ＯＤメドレーズ"));
    EXPECT_EQ(table->mParams[20].mType, int32_t(cParamDef::kTypeInt));
    EXPECT_EQ(cHudWorkAbility::getPrice(2), 7000);
    EXPECT_EQ(cHudWorkAbility::getPrice(20), 10000);
    for (const int32_t outside : {21, 26, 99}) EXPECT_EQ(cHudWorkAbility::getPrice(outside), 0) << outside;
    // A tuned value is what the page charges.
    const_cast<cParamDef*>(table->findByHash(calcNameHash("ドロップルンバー")))->mValue = 6000;
    EXPECT_EQ(cHudWorkAbility::getPrice(2), 6000);
    std::vector<uint32_t> ids;
    cHudWorkAbility::appendResIds(ids);
    EXPECT_EQ(ids, std::vector<uint32_t>{0x9F3FDD0Fu});
}

TEST_F(AbilityPage, BuildsTwentyOneRowsOnThreePagesHidden) {
    EXPECT_STREQ(cHudWorkAbility::sMyDTI.getName(), "cHudWorkAbility");
    page = addTopLevel(new cHudWorkAbility);
    EXPECT_EQ(page->mVisible, 0);
    EXPECT_EQ(page->mInheritFlags & 0x58, 0);
    EXPECT_EQ(page->mPageCount, 3);
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(page->mPageDots[3], nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NE(page->mPageDots[i], nullptr) << i;
    EXPECT_NE(page->mArrows[0], nullptr);
    EXPECT_NE(page->mArrows[1], nullptr);
    EXPECT_EQ(page->mFrame->getSequenceId(), calcNameHash("説明枠"));
    EXPECT_EQ(page->mFrame->mParentParams, page->mLayout->findNode(calcNameHash("枠")));
    EXPECT_EQ(page->mLayout->findNode(calcNameHash("全選択/全解除"))->mVisible, 0);
    // The sample nodes' own pictures are hidden; what hangs under them is not.
    auto* base = static_cast<QorObjSeq::QorNode*>(page->mNodes[2]);
    EXPECT_EQ(base->mSprite->mVisible, 0);
    EXPECT_EQ(base->mVisible, 1);
    for (int r = 0; r < 28; ++r) {
        SCOPED_TRACE(r);
        const cHudWorkAbility::Item& entry = page->mItems[r];
        if (r >= 21) {
            EXPECT_EQ(entry.mAbility, -1);
            continue;
        }
        EXPECT_EQ(entry.mAbility, r);
        EXPECT_EQ(entry.mOverDrive, r >= 14);
        EXPECT_EQ(entry.mSeq->mParentParams, &page->mPageBlocks[r / 7]);
        EXPECT_FLOAT_EQ(entry.mSeq->mLocalMatrix.getPosition().y,
                        -tools::kSampleAbilityRowStep * float(r % 7));
        EXPECT_EQ(playing(entry.mBase), calcNameHash(r >= 14 ? "_ベース_赤" : "_ベース_白"));
        EXPECT_EQ(entry.mName->mShownLabel.getText(),
                  "Ability" + std::string(r < 10 ? "0" : "") + std::to_string(r));
        EXPECT_EQ(shown(entry.mPrice), std::to_string(cHudWorkAbility::getPrice(r)));
        EXPECT_EQ(entry.mMoneyIcon->mLocalMatrix.get(0, 0), 0.85f);
        EXPECT_EQ(entry.mMoneyIcon->getSequenceId(), calcNameHash("お金アイコン"));
        EXPECT_EQ(entry.mPlayIcon->mVisible, 0);
        // Slot 0 of a normal game starts with the first two bought and on.
        const bool bought = r < 2;
        EXPECT_EQ(entry.mCheck->mVisible, bought);
        EXPECT_EQ(entry.mPrice->mVisible, !bought);
        if (bought) {
            EXPECT_EQ(playing(entry.mCheck), calcNameHash("チェック_開放済み"));
        }
    }
    for (int p = 0; p < 4; ++p) EXPECT_EQ(page->mPageBlocks[p].mParentParams, page->mNodes[2]) << p;
}

TEST_F(AbilityPage, ADownloadableAbilityAddsAFourthPageWithOneRow) {
    setBits(0x3u | 1u << 21, 0x3u);
    openPage();
    ASSERT_EQ(page->mPageCount, 4);
    EXPECT_EQ(page->mItems[21].mAbility, 21);
    EXPECT_EQ(page->mItems[21].mSeq->mParentParams, &page->mPageBlocks[3]);
    EXPECT_EQ(page->mItems[21].mName->mFileName.getText(), std::string("DLC1_2"));
    EXPECT_EQ(cHudWorkAbility::getRecordAt(3, 6), -1);
    ASSERT_NE(page->mPageDots[3], nullptr);
    EXPECT_EQ(page->mPageDots[3]->mLocalMatrix.getPosition().x, -195.0f);
    EXPECT_EQ(page->mPageDots[3]->mLocalMatrix.getPosition().y, 292.0f);
    // Left from page 0 wraps onto page 3; from every row of page 2 a step
    // right lands on page 3's only row, and up and down stay there.
    tap(MenuLeft);
    EXPECT_EQ(page->mSelected, 21);
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        tap(MenuLeft);
        for (int down = 0; down < row; ++down) tap(MenuDown);
        EXPECT_EQ(page->mSelected, 14 + row);
        tap(MenuRight);
        EXPECT_EQ(page->mSelected, 21);
        EXPECT_EQ(page->mPageDots[3]->getSequenceId(), calcNameHash("ページ_赤"));
        tap(MenuDown);
        EXPECT_EQ(page->mSelected, 21);
        tap(MenuUp);
        EXPECT_EQ(page->mSelected, 21);
    }
    tap(MenuRight);
    EXPECT_EQ(page->mSelected, 0);
}

TEST_F(AbilityPage, ThePagesWrapAndSlideAndTheCursorMoves) {
    openPage();
    EXPECT_EQ(header(), "Ability");
    EXPECT_EQ(page->mVisible, 1);
    EXPECT_EQ(page->mSelected, 0);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(page->mPageDots[0]->getSequenceId(), calcNameHash("ページ_赤"));
    cues.clear();
    tap(MenuLeft);
    EXPECT_EQ(page->mSelected, 14);
    EXPECT_EQ(cues, std::vector<uint64_t>{cHudWorkAbility::kMoveCue});
    EXPECT_EQ(page->mArrows[0]->getSequenceId(), calcNameHash("矢印_オン"));
    EXPECT_EQ(page->mPageDots[2]->getSequenceId(), calcNameHash("ページ_赤"));
    EXPECT_EQ(page->mPageDots[0]->getSequenceId(), calcNameHash("ページ_白"));
    // Page 2 comes in from the left (200 × -1) while page 0 leaves to the right.
    EXPECT_TRUE(page->mPageBlocks[2].mVisible && page->mPageBlocks[0].mVisible);
    EXPECT_FLOAT_EQ(page->mPageBlocks[2].mLocalMatrix.getPosition().x, -150.0f);
    EXPECT_FLOAT_EQ(page->mPageBlocks[2].mModColor.a, 0.25f);
    EXPECT_FLOAT_EQ(page->mPageBlocks[0].mLocalMatrix.getPosition().x, 50.0f);
    step(4);
    EXPECT_TRUE(page->mPageBlocks[2].mLocalMatrix.isIdentity());
    EXPECT_FLOAT_EQ(page->mPageBlocks[0].mLocalMatrix.getPosition().x, 200.0f);
    EXPECT_EQ(shownPage(), 2);
    tap(MenuRight);
    EXPECT_EQ(page->mSelected, 0);
    EXPECT_EQ(page->mArrows[1]->getSequenceId(), calcNameHash("矢印_オン"));
    // A tab change in the middle of a slide leaves the pages at their places.
    page->close();
    step();
    EXPECT_TRUE(page->mPageBlocks[0].mLocalMatrix.isIdentity());
    EXPECT_EQ(shownPage(), 0);
    page->open();
    step();
    // Up from row 0 wraps to row 6; the description follows the cursor.
    tap(MenuUp);
    EXPECT_EQ(page->mSelected, 6);
    ASSERT_NE(page->mDescription.get(), nullptr);
    EXPECT_EQ(page->mDescription.get()->mShownLabel.getText(), std::string("AbilityInfo06"));
    EXPECT_EQ(page->mItems[6].mSelectedIcon->mVisible, 1);
    EXPECT_EQ(page->mItems[0].mSelectedIcon->mVisible, 0);
    EXPECT_EQ(page->mItems[0].mSelectedBg->mVisible, 0);
}

TEST_F(AbilityPage, DecideBuysSwitchesOrRefuses) {
    setMoney(6999);
    openPage();
    moveTo(2);
    EXPECT_TRUE(dimmed(item(2)));
    EXPECT_FALSE(dimmed(item(0)));
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, std::vector<uint64_t>{cHudWorkAbility::kRefuseCue});
    EXPECT_EQ(money(), 6999u);
    EXPECT_EQ(unlocked(), 3u);

    setMoney(7000);
    tap(MenuDown);
    tap(MenuUp);
    EXPECT_FALSE(dimmed(item(2)));
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkAbility::kBuyCue, cHudWorkAbility::kOnCue}));
    EXPECT_EQ(money(), 0u);
    EXPECT_EQ(unlocked(), 7u);
    EXPECT_EQ(equipped(), 7u);
    EXPECT_EQ(playing(item(2).mCheck), calcNameHash("チェック_イン_未取得"));
    EXPECT_EQ(item(2).mCheck->mVisible, 1);
    EXPECT_EQ(item(2).mPrice->mVisible, 0);
    EXPECT_FALSE(dimmed(item(2)));
    for (int32_t ability = 3; ability < 21; ++ability) EXPECT_TRUE(dimmed(item(ability))) << ability;

    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, std::vector<uint64_t>{cHudWorkAbility::kOffCue});
    EXPECT_EQ(equipped(), 3u);
    EXPECT_EQ(playing(item(2).mCheck), calcNameHash("非チェック"));
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, std::vector<uint64_t>{cHudWorkAbility::kOnCue});
    EXPECT_EQ(equipped(), 7u);
    EXPECT_EQ(playing(item(2).mCheck), calcNameHash("チェック_開放済み"));
    EXPECT_EQ(unlocked(), 7u);
}

TEST_F(AbilityPage, HpUpSetsTheMaximumVitalOfTheLevel) {
    slot()[Save::kLevelOffset] = 99;
    gameManager->mPlStatusControl.createStatus(0, 690.0f, 690.0f);
    gameManager->mPlStatusControl.setViewDetached(0);
    cPlStatusBase* status = gameManager->mPlStatusControl.getStatus();
    openPage();
    // Decide and Cancel in one frame: Decide.
    tap({Decide, Cancel});
    EXPECT_TRUE(page->isBusy());
    EXPECT_EQ(equipped() & 1, 0u);
    EXPECT_EQ(status->getVitalMax(), LvDB::getVitality(1));
    EXPECT_EQ(status->getVitalMax(), 200.0f);
    EXPECT_EQ(status->getVital(), 200.0f);
    tap(Decide);
    EXPECT_EQ(equipped() & 1, 1u);
    EXPECT_EQ(status->getVitalMax(), 690.0f);

    // Buying it changes no vital.
    page->detach(false);
    setBits(0, 0);
    status->setVitalMax(300.0f);
    openPage();
    tap(Decide);
    EXPECT_EQ(unlocked() & 1, 1u);
    EXPECT_EQ(status->getVitalMax(), 300.0f);
}

TEST_F(AbilityPage, CancelEndsTheMenuAndClosingFadesWhileNotBusy) {
    openPage();
    tap(MenuDown);
    tap(MenuRight);
    EXPECT_EQ(page->mSelected, 8);
    cues.clear();
    tap(Cancel);
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(cues.front(), cHudWorkAbility::kCancelCue);
    // The menu closes the page: it fades out over four frames, not busy.
    step();
    EXPECT_EQ(page->mVisible, 1);
    EXPECT_FALSE(page->isBusy());
    EXPECT_FLOAT_EQ(layoutX(page->mLayout), -7.5f);
    step(4);
    EXPECT_EQ(page->mVisible, 0);
    EXPECT_FLOAT_EQ(page->mLayout->mModColor.a, 0.0f);
    // Reopened, it starts on record 0 of page 0.
    step(10);
    ASSERT_FALSE(menu->isBusy());
    openMenu();
    EXPECT_EQ(page->mSelected, 0);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(page->mItems[8].mSelectedIcon->mVisible, 0);
}

TEST_F(AbilityPage, WithoutAnOwnerThePageTakesNoButtons) {
    openPage();
    page->setOwner(nullptr);
    tap(MenuDown);
    tap(Cancel);
    EXPECT_EQ(page->mSelected, 0);
    EXPECT_TRUE(page->isBusy());
}

} // namespace
