#include "game/hud/cHudzQCokCtrl.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cKudosCtrl.h"
#include "game/hud/cHudWorkAcceleration.h"
#include "game/hud/cHudWorkBonusMessage.h"
#include "game/hud/cHudWorkCokKudos.h"
#include "game/hud/cHudWorkCokMain.h"
#include "game/hud/cHudWorkCokRushCounter.h"
#include "game/hud/cHudWorkDamage.h"
#include "game/hud/cHudWorkIndicator.h"
#include "game/hud/cHudWorkMissionTime.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/hud/cHudWorkSkillMenu.h"
#include "game/hud/cHudWorkSongTitle.h"
#include "game/hud/cHudWorkZaRuNavi.h"
#include "game/hud/cHudzQCokBlitz.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/work/cPlStatusVorav.h"
#include "tests/game/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The event the cockpit sees through its hooks.
struct CokFakeEvent {
    bool present = true;
    bool busy = false;
    uint32_t flags = 0;
    bool scriptRunning = false;
};
CokFakeEvent sCokEvent;

} // namespace

class CokCtrl : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        sCokEvent = {};
        savedOps = cHudzQCokCtrl::sEventOps;
        cHudzQCokCtrl::EventOps& ops = cHudzQCokCtrl::sEventOps;
        ops.hasEvent = [](cEventManager&) { return sCokEvent.present; };
        ops.isBusy = [](cEventManager&) { return sCokEvent.busy; };
        ops.checkFlag = [](cEventManager&, uint32_t bit) { return (sCokEvent.flags >> bit & 1u) != 0; };
        ops.isScriptRunning = [] { return sCokEvent.scriptRunning; };
        // Every button the cockpit reads on a key of its own.
        PadMap& padMap = application->getPadMap();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(padMap.mButtons);
        clearButtonMap(keys.mButtons);
        padMap.mDeviceId = 0;
        for (int32_t button = 0; button <= 36; ++button) addButtonCode(keys.mButtons, button, keyOf(button));
        gameManager->mPlStatusControl.createStatus(0, 100.0f, 100.0f);
        gameManager->mPlStatusControl.setViewDetached(0);
        vorav = static_cast<cPlStatusVorav*>(gameManager->mPlStatusControl.getStatus());
        // Navigator messages off: every request is kept as the window's name.
        const uint32_t noOptions = 0;
        std::memcpy(save->getSystemData() + Save::kOptionBitsOffset, &noOptions, sizeof noOptions);
    }
    void TearDown() override {
        cockpit.reset();
        cHudzQCokCtrl::sEventOps = savedOps;
        HudFixture::TearDown();
    }

    static uint8_t keyOf(int32_t button) { return uint8_t(60 + button); }
    uint8_t* slot() { return save->getCurrentGameData(); }
    void obtain(std::initializer_list<uint32_t> weapons) {
        uint32_t bits = 0;
        for (uint32_t w : weapons) bits |= 1u << w;
        std::memcpy(slot() + Save::kObtainedExWeaponsOffset, &bits, sizeof bits);
    }
    cKudosCtrl& kudos() { return gameManager->mScoreControl.kudosCtrl; }

    cHudzQCokCtrl& make(bool linked = true) {
        cockpit = addTopLevel(new cHudzQCokCtrl);
        if (linked) cockpit->linkEventManager(reinterpret_cast<cEventManager*>(&sCokEvent));
        return *cockpit;
    }
    // One step with the buttons gone down in it, the held ones held from before.
    void input(std::initializer_list<int32_t> pressed, std::initializer_list<int32_t> held = {}) {
        for (int32_t b : pressed) keyboard().mCurrent[keyOf(b)] = 1;
        for (int32_t b : held) keyboard().mPrevious[keyOf(b)] = keyboard().mCurrent[keyOf(b)] = 1;
        step();
        for (int32_t b : pressed) keyboard().mCurrent[keyOf(b)] = 0;
        for (int32_t b : held) keyboard().mPrevious[keyOf(b)] = keyboard().mCurrent[keyOf(b)] = 0;
    }
    // The navigator's last request, forgotten.
    std::string navi() {
        const std::string name = cockpit->mNavi->mMessageName.getText();
        cockpit->mNavi->mMessageName = "";
        return name;
    }
    void setVitalRate(float rate) { vorav->setVital(100.0f * rate); }
    float warning() const { return cockpit->mDamage->mLayout->mModColor.a; }
    void pause(bool held) { scene->mContext.setRootSkip(cHudzQCokCtrl::kPlayLayer, held); }

    cHudzQCokCtrl::EventOps savedOps;
    cPlStatusVorav* vorav = nullptr;
    QorTSharedPointer<cHudzQCokCtrl> cockpit;
};

TEST_F(CokCtrl, MakesItsPiecesInOrderAndRestoresTheSlotsWeapon) {
    slot()[2184] = 3;
    obtain({1, 3});
    vorav->setExWeaponNo(1);
    cHudzQCokCtrl& ctrl = make();
    std::vector<std::string> kinds;
    for (const auto& child : ctrl.getChildList()) kinds.push_back(typeid(*child).name());
    const std::vector<std::string> expected = {
        typeid(cHudWorkAcceleration).name(),   typeid(cHudWorkDamage).name(),    typeid(cHudzQCokBlitz).name(),
        typeid(cHudWorkIndicator).name(),      typeid(cHudWorkBonusMessage).name(),
        typeid(cHudWorkSkillMenu).name(),      typeid(cHudWorkCokKudos).name(),  typeid(cHudWorkCokMain).name(),
        typeid(cHudWorkPanel).name(),          typeid(cHudWorkCokRushCounter).name(),
        typeid(cHudWorkMissionTime).name(),    typeid(cHudWorkZaRuNavi).name(),  typeid(cHudWorkSongTitle).name()};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(vorav->getExWeaponNo(), 3);
    EXPECT_EQ(ctrl.mMain->mExWeapon, 3);

    // A slot weapon not obtained stays where the status has it.
    slot()[2184] = 5;
    vorav->setExWeaponNo(1);
    cHudzQCokCtrl second;
    EXPECT_EQ(vorav->getExWeaponNo(), 1);
}

TEST_F(CokCtrl, ExWeaponButtonsStepThroughTheObtainedWeapons) {
    struct Case {
        const char* name;
        std::initializer_list<uint32_t> obtained;
        std::initializer_list<int32_t> pressed, held;
        int32_t expected;
    };
    const Case cases[] = {
        {"next while previous held: weapon 0", {0, 2, 4}, {34}, {35}, 0},
        {"previous while next held: weapon 0", {0, 2, 4}, {35}, {34}, 0},
        {"next skips what is missing and wraps", {1, 4}, {34}, {}, 1},
        {"previous", {1, 2, 4}, {35}, {}, 2},
        {"one weapon: next", {4}, {34}, {}, 4},
        {"one weapon: previous", {4}, {35}, {}, 4},
        {"shortcuts: none, not obtained, then weapon 2", {2, 4}, {6, 7, 4}, {}, 2},
        {"a shortcut to weapon 5 first", {2, 4, 5}, {7, 4}, {}, 5},
    };
    make();
    slot()[2185] = 255; // button 6
    slot()[2186] = 5;   // button 7
    slot()[2187] = 2;   // button 4
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        obtain(c.obtained);
        vorav->setExWeaponNo(4);
        slot()[2184] = 4;
        input(c.pressed, c.held);
        EXPECT_EQ(vorav->getExWeaponNo(), c.expected);
        EXPECT_EQ(slot()[2184], c.expected);
    }
}

TEST_F(CokCtrl, NoWeaponSwitchWithoutALinkUnderFlag3PausedOrDuringABusyEvent) {
    obtain({0, 4});
    for (const char* gate : {"no link", "flag 3", "paused", "busy event", "script"}) {
        SCOPED_TRACE(gate);
        sCokEvent = {};
        make(std::string(gate) != "no link");
        if (std::string(gate) == "flag 3") sCokEvent.flags = 1u << 3;
        if (std::string(gate) == "busy event") sCokEvent.busy = true;
        if (std::string(gate) == "script") sCokEvent.scriptRunning = true;
        pause(std::string(gate) == "paused");
        vorav->setExWeaponNo(4);
        input({34});
        EXPECT_EQ(vorav->getExWeaponNo(), 4);
        pause(false);
        cockpit->detach(false);
    }
}

TEST_F(CokCtrl, IdleMessagesTakeTurnsAndTheNextActivityAnswersOnce) {
    make();
    for (const char* expected : {"ZaRuNavi_33", "ZaRuNavi_34", "ZaRuNavi_35", "ZaRuNavi_33"}) {
        step(1, 7199.0f);
        EXPECT_EQ(navi(), "") << "short of 7200";
        step(1, 1.0f);
        EXPECT_EQ(navi(), expected);
    }
    step(1, 7000.0f);
    input({}, {30});
    EXPECT_EQ(navi(), "ZaRuNavi_36");
    step(1, 7000.0f);
    input({}, {24});
    EXPECT_EQ(navi(), "") << "once";
    step(1, 7000.0f);
    EXPECT_EQ(navi(), "") << "the activity started the count again";
}

TEST_F(CokCtrl, ReachingAThousandKudosSpeaksAndShowsOverDriveOnce) {
    cHudzQCokCtrl& ctrl = make();
    cOZR2SoundBGMController* bgm = application->getBGMController();
    kudos().kudos = 999.0f;
    step();
    EXPECT_EQ(navi(), "");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        kudos().kudos = 1000.0f;
        step();
        EXPECT_EQ(navi(), "ZaRuNavi_41");
        EXPECT_EQ(ctrl.mIndicator->getShowing(), cHudWorkIndicator::kOverDrive);
        ctrl.mIndicator->resetEffects();
        kudos().kudos = 1500.0f;
        step();
        EXPECT_EQ(navi(), "");
        EXPECT_EQ(ctrl.mIndicator->getShowing(), cHudWorkIndicator::kNone);
        kudos().kudos = 900.0f;
        step();
    }

    // Frozen: silent, and the music keeps the frozen value.
    kudos().kudos = 950.0f;
    step();
    ctrl.freezeKudos();
    kudos().kudos = 1200.0f;
    step();
    EXPECT_EQ(navi(), "");
    EXPECT_EQ(ctrl.mIndicator->getShowing(), cHudWorkIndicator::kNone);
    ASSERT_NE(bgm, nullptr);
    EXPECT_FALSE(bgm->isKudosSongReady()) << "fed 950";
    // The next banking shown thaws it.
    kudos().info.pushLiquidation({1, 100.0f, 10.0f});
    step();
    EXPECT_EQ(ctrl.mKudosFrozen, 0);
    EXPECT_TRUE(bgm->isKudosSongReady()) << "fed 1200 again";
}

TEST_F(CokCtrl, LowVitalWarnsAndSpeaksInTurnAfterTheCooldown) {
    struct Rate {
        float rate;
        bool warns;
    };
    make();
    for (const Rate r : {Rate{0.25f, true}, {0.26f, false}, {0.0f, false}, {0.1f, true}}) {
        setVitalRate(r.rate);
        EXPECT_EQ(cockpit->isVitalWarning(), r.warns) << r.rate;
    }
    cockpit->detach(false);

    // Low from the first frame: the warning at once, without a message.
    setVitalRate(0.2f);
    make();
    step();
    EXPECT_EQ(warning(), 1.0f);
    EXPECT_EQ(navi(), "");
    const auto recover = [this] {
        setVitalRate(1.0f);
        step();
        step(1, 15.0f);
    };
    for (const char* expected : {"ZaRuNavi_37", "ZaRuNavi_38", "ZaRuNavi_39", "ZaRuNavi_37"}) {
        recover();
        setVitalRate(0.2f);
        step();
        EXPECT_EQ(navi(), expected);
        EXPECT_NEAR(warning(), 1.0f / 3.0f, 1e-5f) << "the warning fades in over 3 frames";
    }
    // Back within 15 frames: the warning without a message.
    setVitalRate(1.0f);
    step();
    step(1, 13.0f);
    setVitalRate(0.2f);
    step();
    EXPECT_EQ(navi(), "");
    EXPECT_NEAR(warning(), 1.0f / 3.0f, 1e-5f);

    // A busy event hides it unless its flag 4 keeps it.
    sCokEvent.busy = true;
    EXPECT_FALSE(cockpit->isVitalWarning());
    sCokEvent.flags = 1u << 4;
    EXPECT_TRUE(cockpit->isVitalWarning());
}

TEST_F(CokCtrl, HardSlotsSpeakOnlyTheFirstTwoLowVitalMessages) {
    for (const uint32_t slotIndex : {12u, 25u}) {
        SCOPED_TRACE(slotIndex);
        save->setCurrentSlot(slotIndex);
        make();
        std::vector<std::string> spoken;
        for (int i = 0; i < 3; ++i) {
            setVitalRate(1.0f);
            step();
            step(1, 15.0f);
            setVitalRate(0.2f);
            step();
            spoken.push_back(navi());
        }
        const std::vector<std::string> hard = {"ZaRuNavi_37", "ZaRuNavi_38", "ZaRuNavi_37"};
        const std::vector<std::string> normal = {"ZaRuNavi_37", "ZaRuNavi_38", "ZaRuNavi_39"};
        EXPECT_EQ(spoken, slotIndex == 12 ? hard : normal) << "slot 20 and above read as 0";
        cockpit->detach(false);
    }
}

TEST_F(CokCtrl, BonusNoticesShowOneAFrameWithTheirMessage) {
    static const std::string layout = tools::makeSampleBonusMessageLayout(tools::kSampleBonusMessageKeys[0]);
    addSequenceResource(tools::kSampleBonusMessageKeys[0], layout);
    struct Case {
        cKudosCtrl::Info::BounusCB record;
        const char* caption;
        std::vector<int> digits;
        const char* navi;
    };
    const Case cases[] = {
        {{0, 30.7f, 3}, "QuickBreak", {3, 0}, "ZaRuNavi_50"},
        {{2, 12.0f, 2}, "AerialEX", {1, 2}, "ZaRuNavi_56"},
        {{1, 12.0f, 3}, "Aerial3", {1, 2}, "ZaRuNavi_57"},
        {{1, 5.0f}, "Aerial5", {5}, ""},         // no level: level 5, no message
        {{1, 8.0f, 6}, "Aerial5", {8}, ""},      // level 6: shown as 5, no message
        {{3, 9.0f, 1}, "Bounus", {9}, ""},       // kind 3 has no message
    };
    cHudzQCokCtrl& ctrl = make();
    for (const Case& c : cases) kudos().info.pushBonus(c.record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const uint32_t used = ctrl.mBonusMessage->mNextSlot;
        step();
        EXPECT_EQ(navi(), c.navi);
        const cHudWorkBonusMessage::Slot& slot = ctrl.mBonusMessage->mSlots[used];
        EXPECT_EQ(slot.caption->getSequenceId(), calcNameHash(c.caption));
        for (size_t j = 0; j < c.digits.size(); ++j)
            EXPECT_EQ(slot.values[j]->getSequenceId(), calcNameHash(std::to_string(c.digits[j]).c_str())) << j;
    }
    EXPECT_TRUE(kudos().info.getBonusQueue().empty());
}

TEST_F(CokCtrl, BankedKudosReachTheScoreWhenTheKudosDisplayIsFree) {
    cHudzQCokCtrl& ctrl = make();
    step(); // the display's first frame sets its own action
    gameManager->mScoreControl.score = 1000.0f;
    ctrl.freezeKudos();
    kudos().info.pushLiquidation({1, 500.0f, 25.0f});
    kudos().info.pushLiquidation({1, 10.0f, 10.0f});
    step();
    EXPECT_EQ(gameManager->mScoreControl.score, 13500.0f);
    EXPECT_EQ(ctrl.mKudos->mKudosShown, 500u) << "the banked kudos, shown as they settle";
    EXPECT_EQ(ctrl.mKudos->mRateTarget, 250u);
    EXPECT_EQ(ctrl.mKudos->mActionHash, calcNameHash("coActionLiquidate"));
    EXPECT_EQ(ctrl.mKudosFrozen, 0);
    EXPECT_EQ(ctrl.mMain->mScoreTarget, 1000u) << "the main display takes the score next frame";
    step();
    EXPECT_EQ(ctrl.mMain->mScoreTarget, 13500u);
    EXPECT_EQ(kudos().info.getLiquidationQueue().size(), 1u) << "nothing popped while the display is busy";
    // A loss waits the same way.
    kudos().info.clear();
    kudos().info.pushReset({0, 80.0f, 12.0f});
    for (int i = 0; i < 600 && ctrl.mKudos->isBusy(); ++i) step();
    EXPECT_EQ(kudos().info.getResetQueue().size(), 1u);
    cues.clear();
    step();
    EXPECT_EQ(cues, std::vector<uint64_t>{cHudWorkCokKudos::kSeLost}) << "the loss plays";
    EXPECT_TRUE(kudos().info.getResetQueue().empty());
}

TEST_F(CokCtrl, TheRushCounterClosesOnlyAfterTheCountHasRestedAtZero) {
    cHudzQCokCtrl& ctrl = make();
    const auto action = [&ctrl] { return ctrl.mRushCounter->mActionHash; };
    gameManager->mZakoRushCount = 3;
    step();
    EXPECT_EQ(ctrl.mRushCounter->mCount, 3);
    gameManager->mZakoRushCount = 0;
    step(119);
    EXPECT_NE(action(), calcNameHash("coActionClose"));
    step();
    EXPECT_EQ(action(), calcNameHash("coActionClose"));

    // Resumed 70 frames after the end: kept open; the next end closes 50 later.
    gameManager->mZakoRushCount = 2;
    step();
    gameManager->mZakoRushCount = 0;
    step(70);
    gameManager->mZakoRushCount = 4;
    step();
    EXPECT_NE(action(), calcNameHash("coActionOpen")) << "not opened again";
    EXPECT_EQ(ctrl.mRushCounter->mCount, 4);
    gameManager->mZakoRushCount = 0;
    step(49);
    EXPECT_NE(action(), calcNameHash("coActionClose"));
    step();
    EXPECT_EQ(action(), calcNameHash("coActionClose"));
}

TEST_F(CokCtrl, PauseKeepsTheDisplaysButNotTheInputMessagesOrTheSound) {
    obtain({0, 4});
    slot()[2184] = 4;
    cHudzQCokCtrl& ctrl = make();
    step();
    pause(true);
    kudos().kudos = 500.0f;
    setVitalRate(0.2f);
    gameManager->mScoreControl.score = 777.0f;
    vorav->mBlitzEnergy.mFlags = cPlStatusVorav::BlitzEnergy::kEmptyUseNotice;
    cues.clear();
    input({34});
    EXPECT_EQ(ctrl.mAcceleration->mSkip, 1);
    EXPECT_EQ(vorav->getExWeaponNo(), 4);
    EXPECT_EQ(navi(), "");
    EXPECT_EQ(ctrl.mKudos->mKudosTarget, 500u);
    EXPECT_EQ(ctrl.mMain->mScoreTarget, 777u);
    EXPECT_NEAR(warning(), 1.0f / 3.0f, 1e-5f) << "the warning, without its message";
    EXPECT_TRUE(cues.empty());

    pause(false);
    step();
    EXPECT_EQ(ctrl.mAcceleration->mSkip, 0);
    EXPECT_EQ(cues, std::vector<uint64_t>{cHudzQCokCtrl::kEmptyCue}) << "once a frame the flag is set";
    EXPECT_EQ(navi(), "") << "the low vital was met while paused";
}

TEST_F(CokCtrl, TheBlitzGaugeFollowsTheStatusUntilTheCockpitIsSwitchedOff) {
    cHudzQCokCtrl& ctrl = make();
    vorav->mBlitzEnergy.mFlags = cPlStatusVorav::BlitzEnergy::kDrainingNotice;
    vorav->mBlitzEnergy.mMode = 1;
    vorav->mBlitzEnergy.decrease(130.0f);
    step();
    EXPECT_EQ(ctrl.mBlitz->mMaxValue, 180.0f);
    EXPECT_EQ(ctrl.mBlitz->mValue, 50.0f);
    EXPECT_EQ(ctrl.mBlitz->mOpened, 1);

    ctrl.setCokStateOff();
    step();
    EXPECT_EQ(ctrl.mBlitz->mActionHash, calcNameHash("coActionClose"));
    EXPECT_EQ(ctrl.mBlitz->mValue, 50.0f) << "closed without the MAX animation";
    step(10);
    EXPECT_EQ(ctrl.mBlitz->mActionHash, calcNameHash("coActionClose")) << "stays closed";
    ctrl.setCokStateOnFast();
    EXPECT_EQ(ctrl.mMain->mShown, 1);
    EXPECT_EQ(ctrl.mMain->mSlideSpeed, 1);
    step();
    EXPECT_EQ(ctrl.mBlitz->mOpened, 1);

    // Ending while on closes with MAX.
    vorav->mBlitzEnergy.mFlags = 0;
    step();
    EXPECT_EQ(ctrl.mBlitz->mValue, 180.0f);
}

TEST_F(CokCtrl, FollowPositionsClampTheBlitzGaugeAndTheSkillMenu) {
    cHudzQCokCtrl& ctrl = make();
    const auto at = [](const QorObjParams& block) {
        const math::Vector3 p = block.mLocalMatrix.getPosition();
        return std::vector<float>{p.x, p.y, p.z};
    };
    ctrl.setFollowPos(1000.0f, -600.0f);
    EXPECT_EQ(at(*ctrl.mBlitz), (std::vector<float>{832.0f, -508.0f, 0.0f}));
    EXPECT_EQ(at(*ctrl.mSkillMenu), (std::vector<float>{592.0f, -494.0f, 0.0f}));
    EXPECT_EQ(at(*ctrl.mSkillMenu->mBG), (std::vector<float>{148.0f, -123.5f, 0.0f}));
    ctrl.setFollowPos(0.0f, 0.0f);
    EXPECT_TRUE(ctrl.mBlitz->mLocalMatrix.isIdentity());
    EXPECT_TRUE(ctrl.mSkillMenu->mLocalMatrix.isIdentity());
    EXPECT_TRUE(ctrl.mSkillMenu->mBG->mLocalMatrix.isIdentity());
}

TEST_F(CokCtrl, NavigatorRequestsAndTheEmptyIndicator) {
    cHudzQCokCtrl& ctrl = make();
    sCokEvent.busy = true;
    ctrl.playNavi("ZaRuNavi_10");
    EXPECT_EQ(navi(), "") << "dropped during a busy event";
    sCokEvent.busy = false;
    ctrl.playNavi("ZaRuNavi_42");
    EXPECT_EQ(navi(), "ZaRuNavi_42");
    EXPECT_EQ(ctrl.mKudos->mAwakening, 1);

    // EMPTY: the action only when the indicator shows nothing.
    vorav->mBlitzEnergy.mFlags = cPlStatusVorav::BlitzEnergy::kEmptiedNotice;
    ctrl.mIndicator->playAction(cHudWorkIndicator::kLevelUp);
    step();
    EXPECT_EQ(ctrl.mIndicator->getShowing(), cHudWorkIndicator::kLevelUp);
    EXPECT_TRUE(ctrl.mIndicator->mEmptyWarning);
    ctrl.mIndicator->resetEffects();
    step();
    EXPECT_EQ(ctrl.mIndicator->getShowing(), cHudWorkIndicator::kEmpty);
    vorav->mBlitzEnergy.mFlags = 0;
    step();
    EXPECT_FALSE(ctrl.mIndicator->mEmptyWarning);
}

TEST_F(CokCtrl, KudosMilestonesPickSongsWhenTheOptionsAllowAndAtEveryLoss) {
    cOZR2SoundBGMController* bgm = application->getBGMController();
    ASSERT_NE(bgm, nullptr);
    // Two songs to pick from: every pick changes the kudos slot's song.
    const uint32_t twoSongs = 0x3;
    std::memcpy(slot() + Save::cManager::kSongObtainedOffset, &twoSongs, sizeof twoSongs);
    std::memcpy(slot() + Save::cManager::kSongSelectedOffset, &twoSongs, sizeof twoSongs);
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        const uint32_t option = allowed ? 1u << 20 : 0u;
        std::memcpy(slot() + Save::kAbilityOffset, &option, sizeof option);
        std::memcpy(slot() + Save::kAbility2Offset, &option, sizeof option);
        kudos().kudos = 0.0f;
        make();
        step();
        std::vector<bool> picked;
        for (const float k : {999.0f, 1000.0f, 1999.0f, 2000.0f, 3100.0f, 1500.0f, 1600.0f}) {
            const uint64_t before = bgm->getSlotBgmCode(2);
            kudos().kudos = k;
            step();
            picked.push_back(bgm->getSlotBgmCode(2) != before);
        }
        const std::vector<bool> expected = {false, false, false, allowed, allowed, true, false};
        EXPECT_EQ(picked, expected) << "the first thousand never; a loss at once";
        cockpit->detach(false);
    }
}

TEST_F(CokCtrl, RefreshAllSetsEveryDisplayAtOnce) {
    vorav->setVital(40.0f);
    cHudzQCokCtrl& ctrl = make();
    step();
    vorav->setVital(90.0f);
    gameManager->mScoreControl.score = 4321.0f;
    kudos().kudos = 321.0f;
    kudos().rate = 12.5f;
    step();
    ASSERT_LT(ctrl.mMain->mVitalShown, 90.0f) << "the recovery rolls";
    ASSERT_LT(ctrl.mMain->mScoreShown, 4321u) << "the score rolls";
    ctrl.refreshAll();
    EXPECT_EQ(ctrl.mMain->mVitalShown, 90.0f);
    EXPECT_EQ(ctrl.mMain->mVitalTrail, 90.0f);
    EXPECT_EQ(ctrl.mMain->mSubActionHash, 0u);
    EXPECT_EQ(ctrl.mMain->mScoreShown, 4321u);
    EXPECT_EQ(ctrl.mKudos->mKudosShown, 321u);
    EXPECT_EQ(ctrl.mKudos->mRateShown, 125u);
}

TEST_F(CokCtrl, WithoutAStatusTheCockpitReadsNeutralValues) {
    gameManager->mPlStatusControl.mStatus = nullptr;
    gameManager->mPlStatusControl.setViewDetached(0);
    obtain({0, 3});
    slot()[2184] = 3;
    cHudzQCokCtrl& ctrl = make();
    step();
    EXPECT_EQ(ctrl.getExWeaponIndex(), -1);
    EXPECT_EQ(ctrl.mMain->mExWeapon, -1);
    EXPECT_FALSE(ctrl.isVitalWarning()) << "rate 1";
    EXPECT_FALSE(ctrl.canUseExWeapon());
    // Both buttons without a status step once from -1: weapon 0, into the slot.
    input({34}, {35});
    EXPECT_EQ(slot()[2184], 0);
}

TEST_F(CokCtrl, SyncAwakeningPassesTheAwakeningToTheMusicAndTheKudosDisplay) {
    cOZR2SoundBGMController* bgm = application->getBGMController();
    ASSERT_NE(bgm, nullptr);
    cHudzQCokCtrl& ctrl = make();
    kudos().setAwakening();
    ctrl.syncAwakening();
    EXPECT_TRUE(bgm->isSlot3Enabled());
    EXPECT_EQ(bgm->getSlotBgmCode(3), 0x80007EB4967Aull) << "the rise asks for the awakening's music";
    EXPECT_EQ(ctrl.mKudos->mAwakening, 1);
    bgm->setSlotBgmCode(3, 1);
    ctrl.syncAwakening();
    EXPECT_EQ(bgm->getSlotBgmCode(3), 1u) << "only on the rise";
    kudos().clearAwakening();
    ctrl.syncAwakening();
    EXPECT_FALSE(bgm->isSlot3Enabled());
    EXPECT_EQ(ctrl.mKudos->mAwakening, 0);
}
