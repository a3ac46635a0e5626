#include "game/hud/cHudWorkSkillMenu.h"

#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWorkSkillMenuIcon.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Menu = cHudWorkSkillMenu;

// Keyboard codes of the menu's buttons in these tests.
enum : uint8_t {
    kMenuKeyUp = 20,
    kMenuKeyDown,
    kMenuKeyLeft,
    kMenuKeyRight,
    kMenuKeyConfirm,
    kMenuKeyCancel,
    kMenuKeyCancel2
};

class SkillMenu : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        static const std::string layout = tools::makeSampleSkillMenuLayout();
        addSequenceResource(tools::kSampleSkillMenuLayoutKey, layout);
        PadMap& padMap = application->getPadMap();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(padMap.mButtons);
        clearButtonMap(keys.mButtons);
        padMap.mDeviceId = 0;
        for (const auto& [button, code] :
             {std::pair{MenuUp, kMenuKeyUp}, {MenuDown, kMenuKeyDown}, {MenuLeft, kMenuKeyLeft},
              {MenuRight, kMenuKeyRight}, {Decide, kMenuKeyConfirm}, {Cancel, kMenuKeyCancel},
              {ActionAttack02, kMenuKeyCancel2}})
            addButtonCode(keys.mButtons, button, code);
    }

    Menu::SPtr make() { return addTopLevel(new cHudWorkSkillMenu); }
    // Opened and stepped once with nothing pressed.
    Menu::SPtr opened() {
        Menu::SPtr menu = make();
        menu->open();
        step();
        cues.clear();
        return menu;
    }
    // One step with the keys gone down in it.
    void press(std::initializer_list<uint8_t> codes) {
        for (const uint8_t code : codes) keyboard().mCurrent[code] = 1;
        step();
        for (const uint8_t code : codes) keyboard().mCurrent[code] = 0;
    }
    // One step with the key held from before and its repeat timer run out.
    void repeat(uint8_t code) {
        keyboard().mPrevious[code] = keyboard().mCurrent[code] = 1;
        keyboard().mRepeatTimer[code] = 0.0f;
        step();
        keyboard().mPrevious[code] = keyboard().mCurrent[code] = 0;
    }
    void hardSlot() { save->setCurrentSlot(12); }

    static std::vector<float> at(const QorObjParams& block) {
        const math::Vector3 p = block.mLocalMatrix.getPosition();
        return {p.x, p.y, p.z};
    }
    static uint32_t maxAnimation(const Menu& menu) { return menu.mSPIcon->mSequences[cHudWorkSPSkillMenuIcon::kSeqMax]->getSequenceId(); }
    static uint32_t healingAnimation(const Menu& menu) { return menu.mHealingIcon->mSequence->getSequenceId(); }
};

std::vector<float> skillMenuAt(float x, float y) {
    return {x, y, 0.0f};
}

TEST_F(SkillMenu, IsBuiltHiddenWithItsPiecesInPlaceForEachLayoutAndLanguage) {
    struct Case {
        uint32_t slot;
        uint8_t language;
        std::vector<float> spIcon, skillText, healingText;
        int32_t skillAlign;
        const char* healing;
    };
    for (const Case& c : {Case{0, 1, skillMenuAt(-154, 227), skillMenuAt(-315, 326), skillMenuAt(318, -10), 0, "Healing"},
                          Case{0, 10, skillMenuAt(-154, 227), skillMenuAt(-315, 330), skillMenuAt(318, -6), 0, "Healing"},
                          Case{12, 1, skillMenuAt(0, 104), skillMenuAt(0, 251), skillMenuAt(0, 0), 1, ""},
                          Case{12, 10, skillMenuAt(0, 104), skillMenuAt(0, 255), skillMenuAt(0, 0), 1, ""}}) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " language " << int(c.language));
        save->setCurrentSlot(c.slot);
        suffix->setLanguage(c.language);
        const Menu::SPtr menu = make();
        EXPECT_FALSE(menu->mVisible);
        EXPECT_FALSE(menu->isBusy());
        EXPECT_EQ(menu->getResult(), Menu::kResultNone);
        EXPECT_EQ(menu->mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor | QorObjParams::kInheritSpeed), 0);
        EXPECT_EQ(at(*menu->mSPIcon), c.spIcon);
        EXPECT_EQ(at(*menu->mHealingIcon), skillMenuAt(154, 72)) << "in both layouts";
        EXPECT_EQ(menu->mSPIcon->mParentParams, menu.get());
        EXPECT_EQ(at(*menu->mSkillText), c.skillText);
        EXPECT_EQ(at(*menu->mHealingText), c.healingText);
        // The sample has the file in Japanese and English only.
        if (c.language == 1) {
            EXPECT_EQ(menu->mSkillText->mShownLabel, "VIrIRIVIVA");
            EXPECT_EQ(menu->mSkillText->mHorizontalAlign, c.skillAlign);
            EXPECT_EQ(menu->mHealingText->mShownLabel, c.healing);
            if (*c.healing) {
                EXPECT_EQ(menu->mHealingText->mHorizontalAlign, 2);
            }
        }
        for (const QorObjSeq::SPtr& background : menu->mBG->mBackground) {
            EXPECT_EQ(background->mLocalMatrix.get(0, 0), 0.25f);
            EXPECT_EQ(background->mLocalMatrix.get(1, 1), 0.25f);
            EXPECT_EQ(background->mLocalMatrix.get(2, 2), 1.0f);
            EXPECT_NE(background->getDrawList(), scene->mRenderingInfo->getInterfaceGraph());
        }
        EXPECT_EQ(menu->mBG->mParentParams, static_cast<QorObjParams*>(scene.get()))
            << "the background does not follow the menu";
        EXPECT_EQ(menu->mFrameSeq->getDrawList(), scene->mRenderingInfo->getInterfaceGraph());
        menu->detach(false);
    }
}

TEST_F(SkillMenu, OpensAndMovesTheFrameToTheChosenIconOnlyOnAChange) {
    const Menu::SPtr menu = make();
    menu->open();
    EXPECT_TRUE(menu->isBusy());
    step();
    EXPECT_TRUE(menu->mVisible);
    EXPECT_EQ(cues, std::vector<uint64_t>{Menu::kSeOpen});
    EXPECT_EQ(at(*menu->mFrameSeq), skillMenuAt(0, 150));
    EXPECT_EQ(menu->mFrameSeq->getSequenceId(), calcNameHash("スキル選択枠_イン"));
    EXPECT_EQ(menu->mSkillText->mParentParams, menu->mUpperNameSeq->findNode(calcNameHash("スキル名上")));
    EXPECT_EQ(menu->mHealingText->mParentParams, menu->mLowerNameSeq->findNode(calcNameHash("スキル名下")));
    cues.clear();

    press({kMenuKeyConfirm});
    EXPECT_EQ(cues, std::vector<uint64_t>{Menu::kSeRefuse}) << "nothing selected";
    EXPECT_TRUE(menu->isBusy());

    cues.clear();
    press({kMenuKeyDown});
    EXPECT_EQ(menu->mSelection, Menu::kSelectHealing);
    EXPECT_EQ(healingAnimation(*menu), calcNameHash("ヒーリング_オン"));
    EXPECT_EQ(cues, std::vector<uint64_t>{Menu::kSeCursor});
    step(3);
    EXPECT_EQ(at(*menu->mFrameSeq), skillMenuAt(154, 72));

    press({kMenuKeyUp});
    EXPECT_EQ(menu->mSelection, Menu::kSelectSPSkill);
    EXPECT_EQ(healingAnimation(*menu), calcNameHash("ヒーリング_オフ"));
    EXPECT_EQ(maxAnimation(*menu), calcNameHash("必殺技_ゲージMAX_オン"));
    // It jumps back to the opening place and eases out from there.
    const std::vector<float> first = at(*menu->mFrameSeq);
    EXPECT_FLOAT_EQ(first[0], -154.0f * 5 / 9);
    EXPECT_FLOAT_EQ(first[1], 150.0f * 4 / 9 + 227.0f * 5 / 9);
    step(2);
    EXPECT_EQ(at(*menu->mFrameSeq), skillMenuAt(-154, 227));

    // The frame's in-animation has ended by now.
    step(int(tools::kSampleSkillMenuFrameInFrames));
    EXPECT_EQ(menu->mFrameSeq->getSequenceId(), calcNameHash("スキル選択枠_ループ"));

    cues.clear();
    press({kMenuKeyUp});
    repeat(kMenuKeyUp);
    press({kMenuKeyLeft});
    press({kMenuKeyRight, kMenuKeyUp});
    EXPECT_EQ(cues, std::vector<uint64_t>{}) << "the same choice again, or none";
    EXPECT_EQ(menu->mSelection, Menu::kSelectSPSkill);
    EXPECT_EQ(menu->mSubActionHash, calcNameHash("coAttackSelectSkill"));
    EXPECT_EQ(at(*menu->mFrameSeq), skillMenuAt(-154, 227)) << "nothing restarted";

    repeat(kMenuKeyRight);
    EXPECT_EQ(menu->mSelection, Menu::kSelectHealing) << "an auto-repeat moves to a new choice";
}

TEST_F(SkillMenu, AConfirmNeedsAnEnabledChoiceAndAFullGaugeForTheSpecialSkill) {
    struct Case {
        uint8_t direction;
        bool spEnabled;
        float gauge;
        bool healingEnabled;
        uint8_t result;
    };
    for (const Case& c : {Case{kMenuKeyUp, true, 1.0f, false, Menu::kResultSPSkill},
                          Case{kMenuKeyUp, true, 0.9999f, true, Menu::kResultNone},
                          Case{kMenuKeyUp, false, 1.0f, true, Menu::kResultNone},
                          Case{kMenuKeyLeft, true, 2.0f, false, Menu::kResultSPSkill},
                          Case{kMenuKeyDown, false, 0.0f, true, Menu::kResultHealing},
                          Case{kMenuKeyRight, true, 1.0f, false, Menu::kResultNone}}) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << c.gauge);
        const Menu::SPtr menu = opened();
        menu->setSPSkillEnabled(c.spEnabled);
        menu->setSPGauge(c.gauge);
        menu->setHealingEnabled(c.healingEnabled);
        press({c.direction});
        cues.clear();
        press({kMenuKeyConfirm});
        const bool chosen = c.result != Menu::kResultNone;
        EXPECT_EQ(menu->getResult(), c.result);
        EXPECT_EQ(menu->isBusy(), !chosen);
        EXPECT_EQ(cues, std::vector<uint64_t>{chosen ? Menu::kSeConfirm : Menu::kSeRefuse});
        menu->detach(false);
    }
}

TEST_F(SkillMenu, EitherCancelButtonCancelsButAConfirmInTheSameStepWins) {
    for (const uint8_t cancel : {kMenuKeyCancel, kMenuKeyCancel2}) {
        const Menu::SPtr menu = opened();
        press({cancel});
        EXPECT_EQ(menu->getResult(), Menu::kResultCancel);
        EXPECT_FALSE(menu->isBusy());
        EXPECT_EQ(cues, std::vector<uint64_t>{Menu::kSeCancel});
        menu->detach(false);
    }
    // Refused, and still not cancelled.
    const Menu::SPtr menu = opened();
    press({kMenuKeyConfirm, kMenuKeyCancel});
    EXPECT_EQ(cues, std::vector<uint64_t>{Menu::kSeRefuse});
    EXPECT_TRUE(menu->isBusy());
    EXPECT_EQ(menu->getResult(), Menu::kResultNone);
}

TEST_F(SkillMenu, AChoiceIsPossibleInTheFirstStepBeforeTheFrameHasOpened) {
    const Menu::SPtr menu = make();
    menu->setHealingEnabled(true);
    menu->open();
    press({kMenuKeyDown, kMenuKeyConfirm});
    EXPECT_EQ(menu->getResult(), Menu::kResultHealing);
    EXPECT_EQ(menu->mFrameSeq->getSequenceId(), calcNameHash("スキル選択枠_イン"));
}

TEST_F(SkillMenu, CloseKeepsTheResultAndHidesTheMenuWhenTheFrameHasGone) {
    const Menu::SPtr menu = opened();
    menu->setHealingEnabled(true);
    press({kMenuKeyDown});
    press({kMenuKeyConfirm});
    ASSERT_EQ(menu->getResult(), Menu::kResultHealing);

    // A use closed without a choice keeps the last result.
    menu->open();
    step(2);
    cues.clear();
    menu->close();
    EXPECT_TRUE(menu->isBusy());
    step();
    EXPECT_EQ(cues, std::vector<uint64_t>{Menu::kSeClose});
    EXPECT_EQ(menu->mFrameSeq->getSequenceId(), calcNameHash("スキル選択枠_アウト"));
    EXPECT_EQ(menu->getResult(), Menu::kResultHealing);
    press({kMenuKeyCancel});
    EXPECT_EQ(menu->getResult(), Menu::kResultHealing) << "the selection has ended";
    int steps = 2;
    while (menu->isBusy() && steps < 20) {
        EXPECT_TRUE(menu->mVisible);
        step();
        ++steps;
    }
    EXPECT_FALSE(menu->isBusy());
    EXPECT_FALSE(menu->mVisible);
    EXPECT_EQ(steps, int(tools::kSampleSkillMenuFrameInFrames) + 1);
}

TEST_F(SkillMenu, TheHardLayoutOffersTheSpecialSkillAlonePreselected) {
    hardSlot();
    const Menu::SPtr menu = make();
    menu->setSPSkillEnabled(true);
    menu->setSPGauge(1.0f);
    menu->setHealingEnabled(true);
    menu->open();
    step();
    EXPECT_EQ(menu->mSelection, Menu::kSelectSPSkill);
    EXPECT_EQ(maxAnimation(*menu), calcNameHash("必殺技_ゲージMAX_オン"));
    EXPECT_EQ(at(*menu->mFrameSeq), skillMenuAt(0, 104));
    EXPECT_EQ(menu->mSkillText->mParentParams, menu->mUpperNameSeq->findNode(calcNameHash("スキル名ハード")));
    EXPECT_EQ(menu->mUpperNameSeq->getSequenceId(), calcNameHash("スキル名ハード_イン"));
    cues.clear();
    press({kMenuKeyDown});
    EXPECT_EQ(menu->mSelection, Menu::kSelectSPSkill);
    EXPECT_EQ(cues, std::vector<uint64_t>{});
    EXPECT_EQ(at(*menu->mFrameSeq), skillMenuAt(0, 104));
    step(40);
    EXPECT_FALSE(menu->mHealingIcon->mLayout.mVisible) << "never shown";
    press({kMenuKeyConfirm});
    EXPECT_EQ(menu->getResult(), Menu::kResultSPSkill);
}

TEST_F(SkillMenu, TheBackgroundPlaysItsLayoutsAndMovesOnItsOwn) {
    const Menu::SPtr menu = make();
    menu->setBGPos({12.0f, -8.0f, 0.0f});
    EXPECT_EQ(at(*menu->mBG), skillMenuAt(12, -8));
    menu->setBGPos({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(menu->mBG->mLocalMatrix.isIdentity());

    const auto playing = [&] {
        return std::vector<uint32_t>{menu->mBG->mBackground[0]->getSequenceId(), menu->mBG->mBackground[1]->getSequenceId()};
    };
    menu->open();
    step();
    EXPECT_EQ(playing(), (std::vector<uint32_t>{calcNameHash("スキルメニューBG00_イン"),
                                                calcNameHash("スキルメニューBG01_イン")}));
    step(10);
    EXPECT_EQ(playing(), (std::vector<uint32_t>{calcNameHash("スキルメニューBG00_ループ"),
                                                calcNameHash("スキルメニューBG01_レイアウト")}));
    menu->close();
    step();
    EXPECT_EQ(playing(), (std::vector<uint32_t>{calcNameHash("スキルメニューBG00_アウト"),
                                                calcNameHash("スキルメニューBG01_アウト")}));
}

} // namespace
