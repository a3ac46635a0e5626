#include "game/hud/cHudWorkTitle.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWorkButtonIcon.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace {

// Keyboard code of a logical button: one key each.
uint8_t titleKey(int32_t button) {
    return uint8_t(button + 1);
}
constexpr uint8_t kTitlePadDecide = 100, kTitlePadCancel = 101;
constexpr int32_t kTitleSecondPad = QorSInputEng::kFirstPadId + 1;

struct TitleMenu : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        addSequenceResource(cHudWorkTitle::kLayoutResource, tools::makeSampleTitleLayout());
        addSequenceResource(cHudWorkTitle::kMenuResource, tools::makeSampleTitleMenu());
        addSequenceResource(tools::kSamplePopupLayoutKey, tools::makeSamplePopupLayout());
        addSequenceResource(cHudWorkPopup::kDimmerResource, tools::makeSampleBlackPictureWriter().file());
        PadMap& padMap = application->getPadMap();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(padMap.mButtons);
        clearButtonMap(keys.mButtons);
        padMap.mDeviceId = kPadId;
        addButtonCode(padMap.mButtons, Decide, kTitlePadDecide);
        addButtonCode(padMap.mButtons, Cancel, kTitlePadCancel);
        for (int32_t button = 0; button < 52; ++button) addButtonCode(keys.mButtons, button, titleKey(button));
    }
    void TearDown() override {
        title.reset();
        HudFixture::TearDown();
    }

    void make() {
        title = addTopLevel(new cHudWorkTitle);
        step();
    }
    // The buttons go down together for one frame.
    void tap(std::initializer_list<int32_t> buttons) {
        for (const int32_t b : buttons) keyboard().mCurrent[titleKey(b)] = 1;
        step();
        for (const int32_t b : buttons) keyboard().mCurrent[titleKey(b)] = 0;
    }
    void tap(int32_t button) { tap({button}); }
    // Opened (without argument) and waiting in the selection.
    void openAndSelect() {
        title->startActionOpen();
        step(10);
        title->startActionSelect();
        step();
    }
    const char* label(int32_t position) const { return title->mItems[size_t(position)].first->mShownLabel.getText(); }
    // The item positions whose text is black.
    std::vector<int32_t> blackItems() const {
        std::vector<int32_t> found;
        for (size_t i = 0; i < title->mItems.size(); ++i)
            if (title->mItems[i].first->mModColor.r == 0.0f) found.push_back(int32_t(i));
        return found;
    }
    float cursorY() const { return title->mCursorSeq->mLocalMatrix.getPosition().y; }
    size_t count(uint64_t cue) const { return size_t(std::count(cues.begin(), cues.end(), cue)); }
    uint32_t systemFlags() { return loadLE32(save->getSystemData() + Save::kSystemFlagsOffset); }
    void enterCode(size_t from = 0) {
        for (size_t i = from; i < cHudWorkTitle::kHardModeCode.size(); ++i) tap(cHudWorkTitle::kHardModeCode[i]);
    }
    cHudWorkPopup* popupOnLayer() const {
        for (const auto& child : hudRoot()->getChildList())
            if (auto* popup = dynamic_cast<cHudWorkPopup*>(child.get())) return popup;
        return nullptr;
    }
    static std::vector<float> effectVector(QorObjSeq* seq) {
        const QorSceneGraph::QorUniformValueBlock* block =
            seq->getNodeList().at(0)->mSprite->getUniformMap()->findBlock(calcNameHash(kHudEffectVectorUniform));
        if (!block) return {};
        std::vector<float> values;
        for (int i = 0; i < 4; ++i) values.push_back(std::bit_cast<float>(block->getValues()[i]));
        return values;
    }

    QorTSharedPointer<cHudWorkTitle> title;
};

TEST_F(TitleMenu, BuildsTheScreenItemsAndVersion) {
    make();
    EXPECT_STREQ(cHudWorkTitle::sMyDTI.getName(), "cHudWorkTitle");
    EXPECT_EQ(title->getDTI(), &cHudWorkTitle::sMyDTI);
    EXPECT_EQ(title->getSelectedId(), cHudWorkTitle::kCancel);
    EXPECT_EQ(title->getSelectedLanguage(), 1) << "the current language";
    EXPECT_FALSE(title->isActionBusy());
    const char* labels[] = {"Options", "GameStart", "SecretMode", "Language", "QuitGame"};
    const uint8_t ids[] = {0, 1, 2, 3, 5};
    ASSERT_EQ(title->mItems.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(label(i), labels[i]) << i;
        EXPECT_EQ(title->mItems[size_t(i)].second, ids[i]);
        const math::Vector3 at = title->mItems[size_t(i)].first->mLocalMatrix.getPosition();
        EXPECT_EQ(at.x, 412.0f);
        EXPECT_EQ(at.y, 324.0f - 110.0f * float(i));
        EXPECT_EQ(title->mItems[size_t(i)].first->mParentParams, &title->mItemGroup);
    }
    EXPECT_EQ(title->mHardModeText, title->mItems[2].first);
    EXPECT_EQ(title->mItemGroup.mParentParams, title->mMenuLayout);
    EXPECT_EQ(title->mMenuLayout->mModColor.a, 0.0f);
    EXPECT_STREQ(title->mVersionText->mShownText.getText(), "Ver 1.4.1");
    EXPECT_EQ(title->mVersionText->mLocalMatrix.getPosition().x, 832.0f);
    EXPECT_EQ(title->mVersionText->mLocalMatrix.getPosition().y, -496.0f);
    EXPECT_STREQ(title->mPromptTexts[0]->mShownLabel.getText(), "PressButtonFront");
    EXPECT_EQ(title->mPromptTexts[0]->mHorizontalAlign, 2);
    EXPECT_EQ(title->mPromptTexts[1]->mHorizontalAlign, 0);
    EXPECT_NE(title->mPromptTexts[1]->mParentParams, nullptr) << "on its node";
    EXPECT_EQ(title->mConfirmIcon->mIcon, 4);
    EXPECT_EQ(title->mConfirmIcon->mPlacement[0], 0.0f) << "centred";
    EXPECT_NE(title->mConfirmIcon->mParentParams, static_cast<QorObjParams*>(title.get())) << "on its node";
    EXPECT_EQ(title->mBackgroundA->getSequenceId(), calcNameHash("BG2"));
    EXPECT_EQ(title->mBackgroundB->getSequenceId(), calcNameHash("BG1"));

    // Unlocked and with the swap option: "HardMode" and icon 5.
    save->getSystemData()[Save::kSystemFlagsOffset] = 1;
    save->getSystemData()[Save::kSwapConfirmOffset] = 1;
    title->end();
    make();
    EXPECT_STREQ(label(2), "HardMode");
    EXPECT_EQ(title->mConfirmIcon->mIcon, 5);
}

TEST_F(TitleMenu, TheButtonIconTakesSixteenIconsAndAligns) {
    cHudWorkButtonIcon icon;
    EXPECT_EQ(icon.mIcon, -1);
    for (const auto& [index, shown] : {std::pair{15, 15}, {0, 0}, {16, 0}, {-1, 0}, {7, 7}}) {
        icon.setIcon(index);
        EXPECT_EQ(icon.mIcon, shown) << index;
    }
    icon.mAlign[0] = 0;
    icon.mAlign[1] = 2;
    icon.applyAlign();
    EXPECT_EQ(icon.mPlacement[0], cHudWorkButtonIcon::kIconSize / 2);
    EXPECT_EQ(icon.mPlacement[1], -cHudWorkButtonIcon::kIconSize / 2);
}

TEST_F(TitleMenu, OpeningPlacesTheCursorAndFadesTheItemsIn) {
    make();
    struct Case {
        int id;  // -1: without argument
        int position;
        float cursorY;
    };
    for (const Case c : {Case{-1, 1, 0.0f}, Case{0, 0, 110.0f}, Case{5, 4, -330.0f}, Case{7, 1, 0.0f}}) {
        if (c.id < 0)
            title->startActionOpen();
        else
            title->startActionOpen(uint8_t(c.id));
        step();
        EXPECT_EQ(title->mCursor, c.position) << c.id;
        EXPECT_EQ(blackItems(), std::vector<int32_t>{c.position}) << c.id;
        ASSERT_NE(title->mCursorSeq, nullptr);
        EXPECT_EQ(cursorY(), c.cursorY) << c.id;
        EXPECT_EQ(title->mMenuLayout->mModColor.a, 1.0f);
        EXPECT_FLOAT_EQ(title->mItemGroup.mModColor.a, 1.0f - 0.64f) << "(0.8)² after one frame";
        EXPECT_FLOAT_EQ(title->mItemGroup.mLocalMatrix.getPosition().x, 82.0f * 0.64f);
        EXPECT_FLOAT_EQ(title->mTitleLayout->mModColor.a, c.id < 0 ? 0.9f : 1.0f) << c.id;
        step(4);
        EXPECT_EQ(title->mItemGroup.mModColor.a, 1.0f);
        EXPECT_EQ(title->mItemGroup.mLocalMatrix.getPosition().x, 0.0f);
        step(4);
        EXPECT_TRUE(title->isActionBusy());
        step();
        EXPECT_FALSE(title->isActionBusy()) << "10 frames";
        EXPECT_EQ(title->mTitleLayout->mModColor.a, 0.0f);
        EXPECT_EQ(title->mBackgroundB->mModColor.a, 0.0f);
        EXPECT_EQ(title->mVersionText->mModColor.a, c.id < 0 ? 0.0f : 1.0f);
        // As the press-any-button screen shows it.
        title->mVersionText->mModColor.a = title->mTitleLayout->mModColor.a = 1.0f;
    }
}

TEST_F(TitleMenu, SelectionWrapsRefusesTheLockedItemAndCancels) {
    make();
    openAndSelect();
    tap(MenuUp);
    tap(MenuUp);
    EXPECT_EQ(title->mCursor, 4) << "up from the first lands on the last";
    EXPECT_EQ(blackItems(), std::vector<int32_t>{4});
    EXPECT_EQ(cursorY(), -330.0f);
    EXPECT_EQ(title->mCursorSeq->getSequenceId(), calcNameHash("カーソル"));
    const QorSOSprite* bar = title->mCursorSeq->findNode(calcNameHash("アニメ"))->mSprite.get();
    EXPECT_EQ(bar->mStencilTest, 1);
    EXPECT_EQ(bar->mStencilFunc, 3);
    EXPECT_EQ(bar->mStencilRef, 16);
    tap(MenuDown);
    EXPECT_EQ(title->mCursor, 0) << "down from the last lands on the first";
    EXPECT_EQ(count(cHudWorkTitle::kCursorCue), 3u);
    // A move and a confirm together take the new item: SecretMode, refused.
    tap({MenuDown, MenuDown});
    tap({MenuDown, Decide});
    EXPECT_EQ(title->mCursor, 2);
    EXPECT_EQ(count(cHudWorkTitle::kRefuseCue), 1u);
    EXPECT_TRUE(title->isActionBusy());
    EXPECT_EQ(title->getSelectedId(), cHudWorkTitle::kCancel);
    tap(Cancel);
    EXPECT_FALSE(title->isActionBusy());
    EXPECT_EQ(title->getSelectedId(), cHudWorkTitle::kCancel);
    EXPECT_EQ(count(cHudWorkTitle::kCancelCue), 1u);

    // Unlocked, the same item is taken; the ids are not the positions.
    save->getSystemData()[Save::kSystemFlagsOffset] = 1;
    title->startActionSelect();
    step();
    tap({MenuDown, Decide});
    EXPECT_FALSE(title->isActionBusy());
    EXPECT_EQ(title->getSelectedId(), 3);
    title->startActionSelect();
    step();
    tap({MenuDown, Decide});
    EXPECT_EQ(title->getSelectedId(), cHudWorkTitle::kQuit);
    EXPECT_EQ(title->mCursorDecideSeq->getSequenceId(), calcNameHash("カーソル_決定"));
    EXPECT_EQ(count(cHudWorkTitle::kDecideCue), 2u);
}

TEST_F(TitleMenu, TheCodeUnlocksHardModeEveryTimeItIsEntered) {
    make();
    title->startActionPressAny();
    step();
    // A wrong third press starts over and is no first entry, though it is
    // the code's first button.
    ASSERT_EQ(cHudWorkTitle::kHardModeCode[0], cHudWorkTitle::kHardModeCode[2 - 1]);
    ASSERT_NE(cHudWorkTitle::kHardModeCode[2], cHudWorkTitle::kHardModeCode[0]);
    tap(cHudWorkTitle::kHardModeCode[0]);
    tap(cHudWorkTitle::kHardModeCode[1]);
    tap(cHudWorkTitle::kHardModeCode[0]);
    enterCode(1);
    EXPECT_EQ(systemFlags(), 0u);
    EXPECT_EQ(popupOnLayer(), nullptr);

    enterCode();
    EXPECT_EQ(systemFlags(), 3u);
    EXPECT_TRUE(save->isSystemDirty());
    EXPECT_STREQ(label(2), "HardMode");
    cHudWorkPopup* popup = popupOnLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isBusy());
    EXPECT_FALSE(popup->hasButton2());
    EXPECT_EQ(count(cHudWorkTitle::kUnlockCue), 1u);
    EXPECT_EQ(voiceNumbers(), std::vector<uint32_t>{502});
    tap(Decide);
    for (int i = 0; i < 60 && popupOnLayer(); ++i) step();
    EXPECT_EQ(popupOnLayer(), nullptr) << "ended once closed";
    EXPECT_TRUE(title->isActionBusy()) << "the popup's OK is no confirm of the title";

    save->getSystemData()[Save::kSystemFlagsOffset] = 0;
    enterCode();
    EXPECT_EQ(systemFlags(), 3u) << "again";
    EXPECT_NE(popupOnLayer(), nullptr);
    EXPECT_EQ(count(cHudWorkTitle::kUnlockCue), 2u);
}

TEST_F(TitleMenu, ConfirmOnAnyPadMakesItTheCurrentPad) {
    input->addDevice(kTitleSecondPad, "pad 2");
    make();
    struct Case {
        uint8_t swap;
        uint8_t code;
        bool passes;
    };
    for (const Case c : {Case{0, kTitlePadCancel, false}, Case{0, kTitlePadDecide, true},
                         Case{1, kTitlePadDecide, false}, Case{1, kTitlePadCancel, true}}) {
        save->getSystemData()[Save::kSwapConfirmOffset] = c.swap;
        application->getPadMap().mDeviceId = kPadId;
        title->startActionPressAny();
        step();
        QorSInputEng::QorKeyState& second = input->getKeyState(kTitleSecondPad);
        second.mCurrent[c.code] = 1;
        step();
        second.mCurrent[c.code] = 0;
        EXPECT_EQ(title->isActionBusy(), !c.passes) << int(c.swap) << " " << int(c.code);
        EXPECT_EQ(application->getPadMap().mDeviceId, c.passes ? kTitleSecondPad : kPadId);
        // Held since the last frame: no press.
        second.mPrevious[c.code] = second.mCurrent[c.code] = 1;
        title->startActionPressAny();
        step(2);
        EXPECT_TRUE(title->isActionBusy());
        second.mPrevious[c.code] = second.mCurrent[c.code] = 0;
    }
    save->getSystemData()[Save::kSwapConfirmOffset] = 0;
    tap(Decide);
    EXPECT_FALSE(title->isActionBusy());
    EXPECT_EQ(count(cHudWorkTitle::kDecideCue), 3u);
}

TEST_F(TitleMenu, TheLanguageSelectionRecordsARowAndCancelKeepsIt) {
    const uint8_t rows[] = {0, 1, 2, 3, 4, 5, 6, 11, 10};
    for (int row = 0; row < 9; ++row) EXPECT_EQ(cHudWorkTitle::kLanguages[size_t(row)].language, rows[row]);
    EXPECT_EQ(cHudWorkTitle::findLanguageRow(12), 1);
    EXPECT_EQ(cHudWorkTitle::findLanguageRow(11), 7);

    suffix->setLanguage(12);
    make();
    title->startActionOpen(3);
    step(10);
    ASSERT_NE(title->mLanguageDisplay, nullptr);
    EXPECT_EQ(title->mLanguageDisplay->getSequenceId(), calcNameHash("言語2")) << "an absent language";
    EXPECT_EQ(title->mLanguageOverlay->getSequenceId(), calcNameHash("言語2"));
    EXPECT_EQ(title->mLanguageOverlay->mParentParams, title->mLanguageDisplay);
    EXPECT_EQ(title->mLanguageOverlay->getNodeList().at(0)->mSprite->mColorBlendMode, 4);
    EXPECT_EQ(title->mLanguageOverlay->getNodeList().at(0)->mSprite->mStencilFunc, 5);

    suffix->setLanguage(0);
    title->startActionLanguageSelect();
    step();
    EXPECT_EQ(blackItems(), std::vector<int32_t>{}) << "the Language item turns white";
    EXPECT_EQ(title->mLangCursorSeqs[1]->getSequenceId(), calcNameHash("カーソル_言語_決定イン"));
    const QorSOSprite* mark = title->mLangCursorSeqs[0]->findNode(calcNameHash("アニメ"))->mSprite.get();
    EXPECT_EQ(mark->mStencilFunc, 0) << "stamps 16 where the overlay may draw";
    EXPECT_EQ(mark->mStencilFailOp, 2);
    EXPECT_EQ(title->mLangCursorSeqs[0]->mParentParams, title->mCursorSeq);
    EXPECT_EQ(title->mArrowLeft->getSequenceId(), calcNameHash("言語設定矢印_左"));
    EXPECT_EQ(title->mArrowLeft->mModColor.a, 0.0f) << "the fade's start at once";
    const float fadeIn[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int frame = 0; frame < 4; ++frame) {
        step();
        EXPECT_FLOAT_EQ(title->mArrowRight->mModColor.a, fadeIn[frame]) << frame;
    }
    tap(MenuLeft);
    EXPECT_EQ(title->mArrowLeft->getSequenceId(), calcNameHash("言語設定矢印_左_フラッシュ"));
    EXPECT_EQ(title->mLanguageDisplay->getSequenceId(), calcNameHash("言語9")) << "row 0 wraps to row 8";
    tap(MenuLeft);
    tap(Decide);
    EXPECT_EQ(title->getSelectedLanguage(), 11);
    EXPECT_EQ(blackItems(), std::vector<int32_t>{3});
    EXPECT_EQ(title->mLangCursorSeqs[0]->getSequenceId(), calcNameHash("カーソル_言語_決定アウト"));
    EXPECT_FALSE(title->isActionBusy());
    step(4);
    EXPECT_EQ(title->mArrowLeft->mModColor.a, 0.0f);

    title->startActionLanguageSelect();
    step();
    tap(MenuRight);
    EXPECT_EQ(title->mArrowRight->getSequenceId(), calcNameHash("言語設定矢印_右_フラッシュ"));
    EXPECT_EQ(title->mLanguageDisplay->getSequenceId(), calcNameHash("言語2"));
    tap(Cancel);
    EXPECT_EQ(title->getSelectedLanguage(), 11) << "kept";
    EXPECT_EQ(title->mLanguageDisplay->getSequenceId(), calcNameHash("言語1")) << "the current one again";
    EXPECT_EQ(count(cHudWorkTitle::kCancelCue), 1u);
}

TEST_F(TitleMenu, TheBackgroundSweepsSixtyFramesEveryTwoHundredNinety) {
    make();
    for (int period = 0; period < 2; ++period) {
        step(229);
        EXPECT_EQ(effectVector(title->mBackgroundA), (std::vector<float>{0.0f, 2.0f, 0.025f, 6.0f}));
        step();
        EXPECT_EQ(effectVector(title->mBackgroundB)[0], 1.0f);
        step(59);
        EXPECT_EQ(effectVector(title->mBackgroundA)[0], 60.0f);
        step();
        EXPECT_EQ(effectVector(title->mBackgroundA)[0], 0.0f);
    }
}

TEST_F(TitleMenu, ClosingSlidesTheMenuOutAndShowsTheTitleAgain) {
    make();
    title->startActionOpen();
    step(10);
    for (const bool toTitle : {false, true}) {
        title->startActionClose(toTitle);
        step(3);
        EXPECT_FLOAT_EQ(title->mMenuLayout->mModColor.a, 0.4f);
        EXPECT_FLOAT_EQ(title->mMenuLayout->mLocalMatrix.getPosition().x, 0.6f * 82.0f);
        step(2);
        EXPECT_EQ(title->mMenuLayout->mModColor.a, 0.0f);
        step(4);
        EXPECT_EQ(title->mTitleLayout->mModColor.a, 0.0f) << "not yet";
        step();
        EXPECT_EQ(title->mTitleLayout->mModColor.a, toTitle ? 1.0f : 0.0f);
        EXPECT_EQ(title->mVersionText->mModColor.a, toTitle ? 1.0f : 0.0f);
        EXPECT_EQ(title->mMenuLayout->mLocalMatrix.getPosition().x, 0.0f);
        step(13);
        EXPECT_TRUE(title->isActionBusy());
        step(2);
        EXPECT_FALSE(title->isActionBusy());
    }
}

} // namespace
