#include "game/sound/cOZR2SoundBGMController.h"

#include "SoundFixture.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/cSoundManager.h"

namespace {

using OzrContainer = cOZR2SoundBGMController::cOZR2BGMContainer;
constexpr uint64_t kNone = ~0ull;
constexpr float kMusic = 0.66444445f; // the music factor at the default levels

struct SoundOZR2BGMControllerTest : SoundFixture {
    void SetUp() override {
        SoundFixture::SetUp();
        bgm = new cOZR2SoundBGMController;
        root->addChild(bgm.get());
        bgm->setMode(1);
    }
    void TearDown() override {
        if (bgm->getParent()) bgm->detach(true);
        bgm.reset();
        SoundFixture::TearDown();
    }
    OzrContainer* channel0() const { return bgm->findGameContainer(0); }
    SoundHandle player0() const { return channel0() ? channel0()->getPlayer() : SoundHandle(); }
    uint64_t code0() const { return bgm->getPlayingBgmCode(); }
    static float fadeOutLeft(const SoundHandle& h) { return h->getFadeGain(); }

    QorTSharedPointer<cOZR2SoundBGMController> bgm;
};

TEST_F(SoundOZR2BGMControllerTest, FromIdleARequestPlaysInTheNextFrameWithTheSlotFades) {
    bgm->setMode(0);
    bgm->playOnChannel({0, soundCode(2)});
    SoundHandle old = player0();
    bgm->setMode(1);
    bgm->setSlotBgmCode(1, soundCode(1));
    bgm->requestBgm(1, 60, 60, 0);
    EXPECT_EQ(bgm->getCurrentSlot(), 5u);
    EXPECT_EQ(code0(), soundCode(2)) << "nothing in the call";
    step();
    EXPECT_EQ(bgm->getCurrentSlot(), 1u);
    EXPECT_EQ(code0(), soundCode(1));
    EXPECT_FLOAT_EQ(volumeOf(player0()), kMusic) << "fade-in 0";
    for (int i = 0; i < 59; ++i) sound->update();
    EXPECT_NEAR(fadeOutLeft(old), 0.5f, 1e-4f) << "fade-out 120";
}

TEST_F(SoundOZR2BGMControllerTest, AHigherSlotHoldsAndItsReleaseFallsBackWithTheReleaseFades) {
    bgm->setSlotBgmCode(1, soundCode(1));
    bgm->setSlot3Enabled(true);
    bgm->setSlotBgmCode(3, soundCode(3));
    step();
    EXPECT_EQ(bgm->getCurrentSlot(), 3u);
    bgm->requestBgm(1, 0, 0, 0);
    EXPECT_EQ(code0(), soundCode(3));
    EXPECT_EQ(bgm->getCurrentSlot(), 3u);
    SoundHandle slot3 = player0();
    bgm->releaseBgm(3, 60, 30, 0);
    EXPECT_EQ(bgm->getCurrentSlot(), 1u);
    EXPECT_EQ(code0(), soundCode(1));
    EXPECT_FLOAT_EQ(volumeOf(player0()), 0.0f) << "fade-in 60";
    step();
    EXPECT_NEAR(channel0()->getLevel(), 1.0f / 60.0f, 1e-6f);
    for (int i = 0; i < 14; ++i) sound->update();
    EXPECT_NEAR(fadeOutLeft(slot3), 0.5f, 1e-4f) << "fade-out 30";

    bgm->releaseBgm(1, 0, 20, 0);
    EXPECT_EQ(bgm->getCurrentSlot(), 5u);
    EXPECT_EQ(code0(), kNone);
    EXPECT_EQ(bgm->getCurrentSlotBgmCode(), kNone);
}

TEST_F(SoundOZR2BGMControllerTest, KudosOpenAndCloseTheKudosSlot) {
    bgm->setSlotBgmCode(1, soundCode(1));
    bgm->setSlotBgmCode(2, soundCode(2));
    bgm->setKudos(999);
    step();
    EXPECT_EQ(code0(), soundCode(1));
    bgm->setKudos(1000);
    EXPECT_TRUE(bgm->isKudosSongReady());
    step();
    EXPECT_EQ(bgm->getCurrentSlot(), 2u);
    EXPECT_EQ(code0(), soundCode(2));
    EXPECT_EQ(bgm->getKudosSongCode(), soundCode(2));
    bgm->setKudos(999);
    step();
    EXPECT_EQ(code0(), soundCode(1));

    bgm->setAltKudosMusic(true);
    bgm->setKudos(5000);
    step();
    EXPECT_EQ(code0(), cOZR2SoundBGMController::kAltKudosCode);
    EXPECT_EQ(bgm->getCurrentSlotBgmCode(), cOZR2SoundBGMController::kAltKudosCode);
}

TEST_F(SoundOZR2BGMControllerTest, EnablingSlot3WritesItsMusicOnlyWhenTurnedOn) {
    bgm->setSlot3Enabled(true);
    EXPECT_EQ(bgm->getSlotBgmCode(3), 0x80007EB4967Aull);
    bgm->setSlotBgmCode(3, soundCode(3));
    bgm->setSlot3Enabled(true);
    EXPECT_EQ(bgm->getSlotBgmCode(3), soundCode(3));
    bgm->setSlot3Enabled(false);
    EXPECT_FALSE(bgm->isSlot3Enabled());
    bgm->setSlot3Enabled(true);
    EXPECT_EQ(bgm->getSlotBgmCode(3), 0x80007EB4967Aull);
}

TEST_F(SoundOZR2BGMControllerTest, SlotZeroOverPlayingMusicFadesIn) {
    bgm->setSlotBgmCode(0, soundCode(1));
    step();
    EXPECT_FLOAT_EQ(volumeOf(player0()), kMusic) << "nothing played before";
    bgm->setSlotBgmCode(1, soundCode(2));
    step();
    EXPECT_EQ(code0(), soundCode(2));
    bgm->setSlotBgmCode(1, kNone);
    step();
    EXPECT_EQ(code0(), soundCode(1));
    EXPECT_NEAR(volumeOf(player0()), kMusic / 30.0f, 1e-6f) << "fade-in 30, one step in";
}

TEST_F(SoundOZR2BGMControllerTest, Slot4MusicThatStoppedEmptiesItsSlotAndFallsBackInTheSameFrame) {
    bgm->setSlotBgmCode(1, soundCode(1));
    bgm->setSlotBgmCode(4, soundCode(4));
    step();
    EXPECT_EQ(code0(), soundCode(4));
    player0()->stop(0, 0);
    step();
    EXPECT_EQ(bgm->getSlotBgmCode(4), kNone);
    EXPECT_EQ(code0(), soundCode(1));
    EXPECT_TRUE(channel0()->getFollowsControllerVolume());
}

TEST_F(SoundOZR2BGMControllerTest, TheSameCodeInAnotherSlotDoesNotRestart) {
    bgm->setSlotBgmCode(1, soundCode(1));
    step();
    SoundHandle first = player0();
    bgm->setSlotBgmCode(4, soundCode(1));
    bgm->requestBgm(4, 0, 0, 0);
    EXPECT_EQ(bgm->getCurrentSlot(), 4u);
    step();
    EXPECT_EQ(player0().get(), first.get());
    EXPECT_EQ(bgm->getCurrentSlot(), 4u);
}

TEST_F(SoundOZR2BGMControllerTest, DirectModeHoldsNoSlotAndOtherModesLeaveTheChannels) {
    bgm->setSlotBgmCode(1, soundCode(1));
    bgm->setMode(0);
    step();
    EXPECT_EQ(bgm->getCurrentSlot(), 5u);
    EXPECT_EQ(channel0(), nullptr);
    bgm->requestBgm(1, 0, 0, 0);
    EXPECT_EQ(channel0(), nullptr) << "requests are ignored";
    bgm->playOnChannel({0, soundCode(2)});
    bgm->setMode(2);
    step(2);
    EXPECT_EQ(code0(), soundCode(2));
    EXPECT_EQ(bgm->getCurrentSlot(), 5u);
}

TEST_F(SoundOZR2BGMControllerTest, TheControllerVolumeMovesOverSixFramesExceptForRequestedSlot4) {
    bgm->setSlotBgmCode(1, soundCode(1));
    step();
    bgm->setTargetVolume(0.0f);
    step(3);
    EXPECT_NEAR(bgm->getVolume(), 0.5f, 1e-6f);
    step(3);
    EXPECT_FLOAT_EQ(bgm->getVolume(), 0.0f);
    EXPECT_FLOAT_EQ(volumeOf(player0()), 0.0f);

    bgm->setSlotBgmCode(4, soundCode(4));
    bgm->requestBgm(4, 0, 0, 0);
    EXPECT_FALSE(channel0()->getFollowsControllerVolume());
    step();
    EXPECT_FLOAT_EQ(volumeOf(player0()), kMusic);
}

TEST_F(SoundOZR2BGMControllerTest, ANewMusicLevelReachesPlayingMusicInTheNextFrame) {
    bgm->setSlotBgmCode(1, soundCode(1));
    step();
    SoundSettings& settings = getSoundSettings();
    settings.setMusicLevel(10);
    step();
    EXPECT_FLOAT_EQ(volumeOf(player0()), settings.getMusicFactor());
    settings.reset();
}

TEST_F(SoundOZR2BGMControllerTest, ChannelContainersAreLastChildrenAndFollowTheTimeScale) {
    bgm->playOnChannel({2, soundCode(2)});
    OzrContainer* two = bgm->findGameContainer(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(bgm->getChildList().back().get(), two);
    EXPECT_EQ(bgm->getOrCreateContainer(2), two);
    bgm->mSpeed = 0.25f;
    step();
    EXPECT_FLOAT_EQ(two->getWorldTimeScale(), 0.25f);
    EXPECT_EQ(bgm->findGameContainer(5), nullptr);
}

TEST_F(SoundOZR2BGMControllerTest, SlotNumbersPastTheSlotsChangeNothing) {
    bgm->setSlotBgmCode(1, soundCode(1));
    step();
    for (uint32_t slot : {5u, 6u, 200u}) {
        SCOPED_TRACE(slot);
        bgm->setSlotBgmCode(slot, soundCode(2));
        bgm->requestBgm(slot, 0, 0, 0);
        bgm->releaseBgm(slot, 0, 0, 0);
        if (slot > 5) bgm->playSlot(slot);
        EXPECT_EQ(bgm->getCurrentSlot(), 1u);
        EXPECT_EQ(code0(), soundCode(1));
        EXPECT_EQ(bgm->getSlotBgmCode(slot), kNone);
    }
}

TEST_F(SoundOZR2BGMControllerTest, TheManagersStopAllStopsTheMusicWithoutAnEffectController) {
    bgm->detach(true);
    QorTSharedPointer<cSoundManager> manager(new cSoundManager);
    root->addChild(manager.get());
    manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
    cOZR2SoundBGMController* game = cSoundManager::getBGMController(manager.get());
    game->playOnChannel({0, soundCode(1)});
    game->playOnChannel({1, soundCode(2)});
    manager->stopAll();
    EXPECT_FALSE(game->isPlaying(0));
    EXPECT_FALSE(game->isPlaying(1));
    manager->detach(true);
}

} // namespace
