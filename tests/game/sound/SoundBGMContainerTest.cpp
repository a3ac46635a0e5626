#include "game/sound/cSoundBGMController.h"

#include "SoundFixture.h"
#include "game/sound/cSoundSEController.h"

namespace {

using Container = cSoundBGMControllerBase::cBGMContainer;
using Request = cSoundBGMControllerBase::PlayRequest;

struct SoundBGMContainerTest : SoundFixture {
    void SetUp() override {
        SoundFixture::SetUp();
        container = new Container;
        root->addChild(container.get());
    }
    void TearDown() override {
        if (container->getParent()) container->detach(true);
        container.reset();
        SoundFixture::TearDown();
    }
    static bool stopping(const SoundHandle& h) {
        return (h->getFlags() & QorSSoundEng::QorPlayer::kStopping) != 0;
    }

    QorTSharedPointer<Container> container;
};

TEST_F(SoundBGMContainerTest, TheCurrentCodeUnforcedIsIgnoredEvenWhenStoppedFromOutside) {
    container->play({0, soundCode(1)});
    SoundHandle first = container->getPlayer();
    ASSERT_TRUE(first->isPlaying());
    container->play({0, soundCode(1)});
    EXPECT_EQ(container->getPlayer().get(), first.get());
    stopAllSounds();
    container->play({0, soundCode(1)});
    EXPECT_EQ(container->getPlayer().get(), first.get());
    EXPECT_FALSE(container->isPlaying());
    container->play({.code = soundCode(1), .force = 1});
    EXPECT_TRUE(container->isPlaying());
    EXPECT_EQ(container->getPreviousCode(), soundCode(1));
}

TEST_F(SoundBGMContainerTest, ADelayedPlayFadesTheOldMusicAtOnceAndStartsTheNewOneLater) {
    container->play({0, soundCode(1)});
    SoundHandle old = container->getPlayer();
    container->play({.code = soundCode(2), .fadeOutTime = 60, .delay = 30});
    EXPECT_TRUE(stopping(old));
    step(29);
    EXPECT_EQ(container->getCurrentCode(), soundCode(1));
    EXPECT_NEAR(old->getFadeGain(), 31.0f / 60.0f, 1e-4f);
    step(2);
    EXPECT_EQ(container->getCurrentCode(), soundCode(2));
    EXPECT_EQ(container->getPreviousCode(), soundCode(1));
    EXPECT_NE(container->getPlayer().get(), old.get());
}

TEST_F(SoundBGMContainerTest, HalfTheTimeScaleDoublesADelay) {
    container->mSpeed = 0.5f;
    container->play({.code = soundCode(2), .delay = 10});
    step(19);
    EXPECT_EQ(container->getCurrentCode(), ~0ull);
    step(2);
    EXPECT_EQ(container->getCurrentCode(), soundCode(2));
}

TEST_F(SoundBGMContainerTest, AFadeInRisesInAStraightLine) {
    container->play({.code = soundCode(1), .fadeInTime = 60});
    SoundHandle h = container->getPlayer();
    EXPECT_FLOAT_EQ(volumeOf(h), 0.0f);
    EXPECT_TRUE(container->isFading());
    step();
    EXPECT_NEAR(volumeOf(h), 1.0f / 60.0f, 1e-6f);
    step(29);
    EXPECT_NEAR(volumeOf(h), 0.5f, 1e-5f);
    step(30);
    EXPECT_FLOAT_EQ(volumeOf(h), 1.0f);
    EXPECT_FLOAT_EQ(container->getVolume(), 1.0f);
    step();
    EXPECT_FALSE(container->isFading());
}

TEST_F(SoundBGMContainerTest, AStopMovesTheCodeToPrevious) {
    container->play({0, soundCode(1)});
    SoundHandle h = container->getPlayer();
    container->stop(10, 0);
    EXPECT_FALSE(container->isPlaying());
    EXPECT_TRUE(stopping(h));
    EXPECT_EQ(container->getCurrentCode(), ~0ull);
    EXPECT_EQ(container->getPreviousCode(), soundCode(1));
    container->stop(0, 0); // without a player nothing changes
    EXPECT_EQ(container->getPreviousCode(), soundCode(1));
}

TEST_F(SoundBGMContainerTest, ASecondFadeEndsTheFirstAndStartsFromItsOwnVolume) {
    container->play({0, soundCode(1)});
    container->fade({60, 1, 0});
    auto first = container->getCurrentFade();
    step(10);
    container->fade({10, 0.5f, 1});
    EXPECT_TRUE(first->isEnd());
    EXPECT_TRUE(container->isFading());
    step();
    EXPECT_NEAR(container->getVolume(), 0.55f, 1e-6f);
}

TEST_F(SoundBGMContainerTest, ADestroyedContainerLeavesItsMusicFadingOverFiveFrames) {
    container->play({0, soundCode(1)});
    SoundHandle h = container->getPlayer();
    container->detach(true);
    container.reset();
    container = new Container; // for the tear-down
    EXPECT_TRUE(stopping(h));
    for (int i = 0; i < 4; ++i) sound->update();
    EXPECT_TRUE(h->isPlaying());
    sound->update();
    EXPECT_FALSE(h->isPlaying());
}

TEST_F(SoundBGMContainerTest, AHighCategoryIsCurrentWithoutAPlayer) {
    container->play({0, soundCode(1, 16)});
    EXPECT_EQ(container->getCurrentCode(), soundCode(1, 16));
    EXPECT_TRUE(container->getPlayer().isNull());
    EXPECT_FALSE(container->isPlaying());
    container->setVolume(0.5f);
    EXPECT_FLOAT_EQ(container->getVolume(), 0.0f);
    container->stop(0, 0);
    EXPECT_EQ(container->getCurrentCode(), soundCode(1, 16));
}

TEST_F(SoundBGMContainerTest, ChannelOperationsWithoutAContainerDoNothing) {
    QorTSharedPointer<cSoundBGMController> generic(new cSoundBGMController);
    EXPECT_EQ(generic->getContainer(0), nullptr);
    generic->stop(0, 0, 0);
    generic->fade(3, {1, 0, 1});
    generic->stopAll(0, 0);
    EXPECT_FALSE(generic->isPlaying(0));
    EXPECT_EQ(generic->getPlayingBgmCode(), ~0ull);
}

} // namespace
