#include "game/hud/cHudWorkPauseMenu.h"

#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudText.h"
#include "game/hud/cHudWorkButtonIcon.h"
#include "game/hud/cHudWorkMissionTime.h"
#include "game/hud/cHudWorkMoneyText.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A page that shows its label in the menu's header while open and runs
// until Cancel (tested through the menu) or until told to finish.
class PauseTestPage : public cHudWork {
public:
    PauseTestPage(cHudWorkPauseMenu* menu, const char* label)
        : cHudWork(0, 0, 0, 0), mMenu(menu), mLabel(label) {
        finishHudConstruction();
    }
    void open() {
        ++mOpens;
        mAction = HUD_CHANGE_ACTION(coActionMove);
    }
    void close() {
        ++mCloses;
        HUD_CHANGE_ACTION(coActionClose);
    }
    bool isBusy() const { return mAction && !mAction->isEnd(); }

    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionClose, );

    QorTWeakPointer<cHudWorkPauseMenu> mMenu;
    const char* mLabel;
    QorTSharedPointer<QorCoArgs> mAction;
    int mOpens = 0, mCloses = 0;
    bool mFinish = false, mCaptures = false, mExits = false;
    // Frames in which the page saw Cancel held but locked for it.
    int mLockedCancels = 0;
};

CO_FUNC(PauseTestPage, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionMove);
    if (cHudWorkPauseMenu* menu = mMenu.get()) menu->setHeaderLabel(mLabel);
    for (;;) {
        if (mFinish) break;
        if (cHudWorkPauseMenu* menu = mMenu.get()) {
            if (menu->isButtonTriggered(Cancel)) break;
            if (isButtonOn(Cancel)) ++mLockedCancels;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(PauseTestPage, coActionClose) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionClose);
    CO_END;
}

} // namespace

template <> struct cHudWorkPauseMenu::tItemOps<PauseTestPage> {
    static bool isRunning(PauseTestPage& page) { return page.isBusy(); }
    static void open(PauseTestPage& page) { page.open(); }
    static void close(PauseTestPage& page) { page.close(); }
    static bool isInputCaptured(PauseTestPage& page) { return page.mCaptures; }
    static bool isExitRequested(PauseTestPage& page) { return page.mExits; }
};

namespace {

using PauseMenuPtr = QorTSharedPointer<cHudWorkPauseMenu>;
using PauseTestPagePtr = QorTSharedPointer<PauseTestPage>;

class PauseMenuFrame : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        static const std::string layout = tools::makeSamplePauseMenuLayout();
        static const std::string background = tools::makeSampleBlackPictureWriter().file();
        static const std::string panel = tools::makeSamplePanelLayout();
        addSequenceResource(cHudWorkPauseMenu::kLayoutResource, layout);
        addSequenceResource(cHudWorkPauseMenu::kBackgroundResource, background);
        addSequenceResource(tools::kSamplePanelLayoutKey, panel);
        mapButtonsToOwnKeys();
    }
    void TearDown() override {
        for (auto& page : pages) page->detach(false);
        pages.clear();
        if (menu) menu->detach(false);
        menu.reset();
        HudFixture::TearDown();
    }

    cHudWorkPauseMenu& make(int32_t mode, bool hard = false) {
        save->setCurrentSlot(hard ? 10 : 0);
        menu = addTopLevel(new cHudWorkPauseMenu(mode, 0, 0, 0));
        return *menu;
    }
    // Test pages in the slots, from slot 0.
    void addPages(uint32_t count) {
        static const char* const labels[4] = {"EXWeapon", "Ability", "Status", "Option"};
        for (uint32_t slot = 0; slot < count; ++slot) {
            pages.push_back(addTopLevel(new PauseTestPage(menu.get(), labels[slot])));
            PauseTestPage* page = pages.back().get();
            if (slot == 0) menu->setEXWeaponItem(page);
            if (slot == 1) menu->setAbilityItem(page);
            if (slot == 2) menu->setStatusItem(page);
            if (slot == 3) menu->setOptionItem(3, page);
        }
    }
    // Pressed this frame; held since before; released.
    void press(int32_t button) { setKey(button, 0, 1); }
    void hold(int32_t button) { setKey(button, 1, 1); }
    void release(int32_t button) { setKey(button, 0, 0); }
    void setKey(int32_t button, uint8_t previous, uint8_t current) {
        keyboard().mPrevious[button + 1] = previous;
        keyboard().mCurrent[button + 1] = current;
    }
    // One frame with the button pressed in it, released after.
    void tap(int32_t button) {
        press(button);
        step();
        release(button);
    }
    // Frames until the menu is no longer busy.
    int framesUntilDone(int limit = 30) {
        int frames = 0;
        while (menu->isBusy() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
    QorObjParams* node(const char* name) const { return menu->mLayout->findNode(calcNameHash(name)); }
    float tabX() const { return menu->mTabHighlight->mLocalMatrix.getPosition().x; }
    std::string header() const { return menu->mHeader->mTexts.at(0).get()->mShownLabel.getText(); }

    PauseMenuPtr menu;
    std::vector<PauseTestPagePtr> pages;
};

TEST_F(PauseMenuFrame, EachModeAndGameBuildsItsDisplays) {
    EXPECT_STREQ(cHudWorkPauseMenu::sMyDTI.getName(), "cHudWorkPauseMenu");
    EXPECT_EQ(cHudWorkPauseMenu::sMyDTI.getParent(), &cHudWork::sMyDTI);
    struct Row {
        int32_t mode;
        bool hard;
        const char* layout;
        bool money, moneyShown, time, timeLabelShown, lives, panel, icons, normalStagePause;
    };
    const Row rows[] = {
        {0, false, "レイアウト_通常", true, true, true, true, false, true, true, true},
        {1, false, "レイアウト_通常", true, false, false, false, false, false, true, false},
        {2, false, "レイアウト_通常", false, false, false, false, false, false, false, false},
        {0, true, "レイアウト_ハード", true, false, true, true, true, false, true, false},
        {1, true, "レイアウト_ハード", true, false, false, false, true, false, true, false},
        {2, true, "レイアウト_通常", false, false, false, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << (row.hard ? " hard" : " normal"));
        if (menu) menu->detach(false);
        make(row.mode, row.hard);
        EXPECT_EQ(menu->mLayout->getSequenceId(), calcNameHash(row.layout));
        EXPECT_EQ(menu->mBackground->getSequenceId(), calcNameHash("BlackBg"));
        EXPECT_EQ(menu->mBackground->mLocalMatrix.get(0, 0), 240.0f);
        EXPECT_EQ(menu->mBackground->mLocalMatrix.get(1, 1), 135.0f);
        for (QorObjSeq* seq : {menu->mBackground, menu->mLayout}) {
            EXPECT_EQ(seq->mModColor.a, 0.0f);
            EXPECT_EQ(seq->getDrawPriority(), 224);
            EXPECT_EQ(seq->mParentParams, &menu->mSeqBlock);
        }
        EXPECT_EQ(menu->mSeqBlock.mParentParams, menu.get());
        EXPECT_EQ(menu->mInheritFlags & 0x58, 0);
        EXPECT_EQ(menu->getCloseTab(), 0);
        EXPECT_FALSE(menu->isBusy());
        EXPECT_EQ(menu->isNormalStagePause(), row.normalStagePause);

        ASSERT_EQ(menu->mMoney != nullptr, row.money);
        if (row.money) {
            EXPECT_EQ(menu->mMoney->mVisible, row.moneyShown);
            EXPECT_EQ(menu->mMoney->mParentParams, node("テキスト（右揃え）_所持金"));
            EXPECT_EQ(menu->mMoney->mText->mDrawPriority, 240);
        }
        EXPECT_EQ(node("所持金")->mVisible, row.moneyShown);
        EXPECT_EQ(node("ミッションタイム")->mVisible, row.timeLabelShown);
        ASSERT_EQ(menu->mMissionTime != nullptr, row.time);
        if (row.time) {
            EXPECT_EQ(menu->mMissionTime->mMode, 1);
            EXPECT_EQ(menu->mMissionTime->mParentParams, node("テキスト（右揃え）_ミッションタイム"));
        }
        ASSERT_EQ(menu->mLivesText != nullptr, row.lives);
        if (row.lives) {
            EXPECT_EQ(menu->mLivesText->mDrawPriority, 226);
            EXPECT_EQ(menu->mLivesText->mParentParams, node("テキスト（右揃え）_残機"));
            EXPECT_EQ(
                menu->mLayout->findNode(calcNameHash("ハードモード_残機"))->mSubSequence->getDrawPriority(),
                226);
        }
        ASSERT_EQ(menu->mPanel != nullptr, row.panel);
        if (row.panel) {
            EXPECT_EQ(menu->mPanel->mParentParams, menu.get());
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(menu->mShoulderIcons[i] != nullptr, row.icons);
            if (!row.icons) continue;
            const cHudWorkButtonIcon& icon = *menu->mShoulderIcons[i];
            EXPECT_EQ(icon.mIcon, 8 + i);
            EXPECT_EQ(icon.mAlign[0], 1);
            EXPECT_EQ(icon.mAlign[1], 1);
            EXPECT_EQ(icon.mParentParams,
                      node(i == 0 ? "ボタンアイコン_L_タブベース" : "ボタンアイコン_R_タブベース"));
        }
        // The tab bar: the plain line without a highlight in mode 2.
        const QorObjSeq* tabBase = menu->mLayout->findNode(calcNameHash("タブベース"))->mSubSequence.get();
        EXPECT_EQ(tabBase->getSequenceId(), calcNameHash(row.mode == 2 ? "下地_ライン2" : "タブベース"));
        ASSERT_TRUE(menu->mTabHighlight);
        EXPECT_EQ(menu->mTabHighlight->mVisible, row.mode == 2 ? 0 : 1);
        // The header: black, at its node.
        const QorColor colour = menu->mHeader->getTextColor();
        EXPECT_EQ((std::vector<float>{colour.r, colour.g, colour.b, colour.a}),
                  (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
        EXPECT_EQ(menu->mHeader->mTexts.at(0).get()->mParentParams, node("テキスト_ヘッダー"));
        EXPECT_EQ(menu->mHeader->mTexts.at(0).get()->mTextSprite->mStyle.size, getTextStylePreset(6).size);
    }
}

TEST_F(PauseMenuFrame, OpeningShowsTheMoneyOnlyInANormalGameAndTheLivesInAHardOne) {
    struct Row {
        int32_t mode;
        bool hard, showMoney;
        uint8_t shown;
    };
    for (const Row& row : {Row{0, false, true, 1}, Row{1, false, true, 1}, Row{0, false, false, 0},
                           Row{0, true, true, 0}, Row{1, true, true, 0}}) {
        SCOPED_TRACE(testing::Message() << row.mode << " " << row.hard << " " << row.showMoney);
        for (auto& page : pages) page->detach(false);
        pages.clear();
        if (menu) menu->detach(false);
        make(row.mode, row.hard);
        save->getGameData(10)[Save::kLivesOffset] = 3;
        addPages(1);
        menu->open(row.showMoney);
        EXPECT_EQ(menu->mMoney->mVisible, row.shown);
        EXPECT_EQ(node("所持金")->mVisible, row.shown);
        step();
        EXPECT_TRUE(menu->isBusy());
        EXPECT_EQ(pages[0]->mOpens, 1);
        EXPECT_EQ(header(), "EXWeapon");
        if (row.hard) {
            EXPECT_STREQ(menu->mLivesText->mShownText.getText(), "×3");
        }
    }
}

TEST_F(PauseMenuFrame, AMenuWithoutAFirstPageEndsAtOnce) {
    make(0);
    menu->mCloseTab = 2;
    menu->open(true);
    EXPECT_TRUE(menu->isBusy());
    step();
    EXPECT_FALSE(menu->isBusy());
    EXPECT_EQ(menu->getCloseTab(), 2) << "nothing closed, nothing recorded";
    EXPECT_EQ(menu->mBackground->mModColor.a, 0.0f);
}

TEST_F(PauseMenuFrame, OpeningFadesInAndShowsTheCollectedPanels) {
    gameManager->mPanelFlags = 0b0101;
    make(0);
    addPages(1);
    menu->open(true);
    std::vector<float> background, layout, panel;
    for (int frame = 0; frame < 4; ++frame) {
        step();
        background.push_back(menu->mBackground->mModColor.a);
        layout.push_back(menu->mLayout->mModColor.a);
        panel.push_back(menu->mPanel->mLayout.mModColor.a);
    }
    const float third = 1.0f / 3.0f;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const float done = frame < 3 ? float(frame + 1) * third : 1.0f;
        EXPECT_NEAR(background[frame], 0.8f * done, 1e-6f);
        EXPECT_NEAR(layout[frame], done, 1e-6f);
        EXPECT_NEAR(panel[frame], done, 1e-6f);
    }
    const char* const corners[4] = {"左上", "右上", "左下", "右下"};
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string look = std::string(i % 2 == 0 ? "パネル取得_" : "パネル_") + corners[i];
        EXPECT_EQ(menu->mPanel->mSequences[1 + i]->getSequenceId(), calcNameHash(look.c_str()));
    }
}

TEST_F(PauseMenuFrame, ButtonsHeldAtTheOpeningStayLockedUntilReleased) {
    EXPECT_EQ(std::popcount(cHudWorkPauseMenu::kLockedButtons), 37);
    make(0);
    addPages(1);
    hold(Menu);
    hold(Cancel);
    menu->open(true);
    EXPECT_EQ(menu->mButtonLocks, cHudWorkPauseMenu::kLockedButtons);
    step(5);
    // Pressed again without a release in between: still the same hold.
    press(Menu);
    step();
    EXPECT_TRUE(menu->isBusy()) << "the held Menu does not close the menu";
    EXPECT_EQ(menu->mButtonLocks, 1ull << Menu | 1ull << Cancel);
    EXPECT_GE(pages[0]->mLockedCancels, 5) << "the page sees the lock through the menu";
    EXPECT_FALSE(menu->isButtonTriggered(Cancel));
    release(Menu);
    release(Cancel);
    step();
    EXPECT_EQ(menu->mButtonLocks, 0u);
    EXPECT_TRUE(cues.empty());
    tap(Menu);
    EXPECT_EQ(cues, (std::vector<uint64_t>{0x800059E98716ull}));
    EXPECT_EQ(pages[0]->mCloses, 1);
    EXPECT_TRUE(menu->isBusy());
}

TEST_F(PauseMenuFrame, MenuClosesWithTheFadeOutAndAWait) {
    make(0);
    addPages(2);
    menu->open(true);
    step(4);
    tap(TabNext);
    ASSERT_EQ(pages[1]->mOpens, 1);
    step();
    tap(Menu);
    EXPECT_EQ(menu->getCloseTab(), 1);
    EXPECT_EQ(pages[1]->mCloses, 1);
    std::vector<float> background;
    int frames = 1;
    while (menu->isBusy() && frames < 30) {
        background.push_back(menu->mBackground->mModColor.a);
        step();
        ++frames;
    }
    EXPECT_FALSE(menu->isBusy());
    EXPECT_EQ(frames, 4) << "the closing frame and its 3-frame wait";
    ASSERT_GE(background.size(), 3u);
    EXPECT_NEAR(background[0], 0.8f * 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(menu->mBackground->mModColor.a, 0.0f);
    EXPECT_EQ(menu->mLayout->mModColor.a, 0.0f);
    EXPECT_EQ(menu->mPanel->mLayout.mModColor.a, 0.0f);
}

TEST_F(PauseMenuFrame, TabButtonsStepAndWrapAndAHardGameSkipsTheAbilities) {
    struct Case {
        const char* what;
        bool hard;
        std::vector<std::vector<int32_t>> frames;
        int32_t tab;
        int32_t changes;
    };
    const Case cases[] = {
        {"next", false, {{TabNext}}, 1, 1},
        {"page next", false, {{PageNext}}, 1, 1},
        {"previous wraps", false, {{TabPrev}}, 3, 1},
        {"page previous", false, {{PagePrev}}, 3, 1},
        {"next from 3 wraps", false, {{TabPrev}, {TabNext}}, 0, 2},
        {"left and right together", false, {{TabPrev, PageNext}}, 0, 0},
        {"tab and page the same way count once", false, {{TabNext, PageNext}}, 1, 1},
        {"hard next skips 1", true, {{TabNext}}, 2, 1},
        {"hard previous skips 1", true, {{TabNext}, {TabPrev}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& page : pages) page->detach(false);
        pages.clear();
        if (menu) menu->detach(false);
        cues.clear();
        make(0, c.hard);
        addPages(4);
        menu->open(true);
        step();
        for (const std::vector<int32_t>& buttons : c.frames) {
            for (int32_t button : buttons) press(button);
            step();
            for (int32_t button : buttons) release(button);
        }
        step();
        EXPECT_EQ(cues, std::vector<uint64_t>(size_t(c.changes), 0x800012265833ull));
        EXPECT_EQ(tabX(), 174.0f * float(c.tab));
        EXPECT_EQ(menu->mTabHighlight->getSequenceId(), calcNameHash("タブ選択"));
        int opened = 0;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            opened += pages[slot]->mOpens;
            EXPECT_EQ(pages[slot]->isBusy(), int32_t(slot) == c.tab) << slot;
        }
        EXPECT_EQ(opened, c.changes + 1);
        tap(Menu);
        EXPECT_EQ(menu->getCloseTab(), c.tab);
    }
}

TEST_F(PauseMenuFrame, TheTitlesOptionsAloneIgnoreTheTabButtons) {
    make(2);
    addPages(1);
    menu->open(false);
    step();
    tap(TabNext);
    tap(PagePrev);
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(pages[0]->mCloses, 0);
    EXPECT_TRUE(pages[0]->isBusy());
}

TEST_F(PauseMenuFrame, ThePageDecidesHowTheMenuEnds) {
    struct Case {
        const char* what;
        void (*act)(PauseTestPage&);
        bool fades;
    };
    const Case cases[] = {
        {"the page's cancel ends its action", [](PauseTestPage&) {}, true},
        {"the page stops by itself", [](PauseTestPage& page) { page.mFinish = true; }, true},
        {"the page asks to exit", [](PauseTestPage& page) { page.mExits = page.mFinish = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& page : pages) page->detach(false);
        pages.clear();
        if (menu) menu->detach(false);
        make(0);
        addPages(1);
        menu->mCloseTab = 3;
        menu->open(true);
        step(4);
        if (c.fades) press(Cancel);
        c.act(*pages[0]);
        step();
        release(Cancel);
        step();
        EXPECT_EQ(menu->getCloseTab(), 0);
        EXPECT_EQ(menu->isBusy(), c.fades);
        EXPECT_EQ(pages[0]->mCloses, c.fades ? 1 : 0);
        framesUntilDone();
        EXPECT_FLOAT_EQ(menu->mBackground->mModColor.a, c.fades ? 0.0f : 0.8f);
    }
}

TEST_F(PauseMenuFrame, WhileThePageCapturesTheInputTheMenuReadsNoButtons) {
    make(0);
    addPages(2);
    menu->open(true);
    step(4);
    pages[0]->mCaptures = true;
    tap(Menu);
    tap(TabNext);
    EXPECT_TRUE(menu->isBusy());
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(pages[1]->mOpens, 0);
    pages[0]->mCaptures = false;
    tap(Menu);
    EXPECT_EQ(cues, (std::vector<uint64_t>{0x800059E98716ull}));
}

TEST_F(PauseMenuFrame, AHandleOfANullPageDoesNothingAndTheResourcesAreListed) {
    cHudWorkPauseMenu::tItemHandle<PauseTestPage> handle(nullptr);
    handle.open();
    handle.close();
    EXPECT_FALSE(handle.isRunning() || handle.isInputCaptured() || handle.isExitRequested());
    std::vector<uint32_t> ids{7};
    cHudWorkPauseMenu::appendResIds(ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{7, 0xC88D0ED5u, 0x40C8D10Eu}));
}

} // namespace
