#include "game/sound/cSoundSEController.h"

#include "SoundFixture.h"
#include "engine/runtime/QorGameApplication.h"
#include "game/frame/cApplication.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/cSoundManager.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Params = cSoundSEController::PlayParams;

struct SoundSEControllerTest : SoundFixture {
    void SetUp() override {
        SoundFixture::SetUp();
        se = new cSoundSEController;
        root->addChild(se.get());
    }
    void TearDown() override {
        se->detach(true);
        se.reset();
        SoundFixture::TearDown();
    }
    SoundHandle play(uint64_t code) { return se->play(Params{code}); }
    static bool paused(const SoundHandle& h) {
        return (h->getFlags() & QorSSoundEng::QorPlayer::kPausing) != 0;
    }

    QorTSharedPointer<cSoundSEController> se;
};

TEST_F(SoundSEControllerTest, FinishedEntriesAreSweptOnEveryEleventhPlay) {
    for (int i = 0; i < 10; ++i) play(soundCode(1))->stop(0.0f, 0.0f);
    EXPECT_EQ(se->getEntries().size(), 10u);
    EXPECT_EQ(se->getEntryCount(), 10u);
    SoundHandle kept = play(soundCode(2));
    EXPECT_EQ(se->getEntries().size(), 1u);
    EXPECT_EQ(se->getEntryCount(), 1u);
    EXPECT_EQ(se->findPlayer(soundCode(2)).get(), kept.get());
    EXPECT_TRUE(se->findPlayer(soundCode(3)).isNull());
}

TEST_F(SoundSEControllerTest, NoSoundMakesNoEntryAndAHighCategoryAnEmptyOne) {
    EXPECT_TRUE(play(~0ull).isNull());
    EXPECT_TRUE(se->getEntries().empty());
    EXPECT_TRUE(play(soundCode(1, 16)).isNull());
    ASSERT_EQ(se->getEntries().size(), 1u);
    EXPECT_TRUE(se->getEntries().front().player.isNull());
    for (int i = 0; i < 8; ++i) play(~0ull);
    EXPECT_EQ(se->getEntries().size(), 1u) << "until the next sweep";
    play(~0ull);
    EXPECT_TRUE(se->getEntries().empty());
}

TEST_F(SoundSEControllerTest, APlayStartsTheSoundWithTheRequestsValues) {
    SoundHandle h = se->play(Params{soundCode(3, 5, 7), 0.5f, 1.0f, 0, nullptr});
    ASSERT_FALSE(h.isNull());
    EXPECT_EQ(h->getCategory(), 5u);
    EXPECT_EQ(h->getPriority(), 7u);
    EXPECT_EQ(h->getSoundId(), 3u);
    EXPECT_FLOAT_EQ(volumeOf(h), 0.5f);
    EXPECT_EQ(h->getLeftGain(), 256);
}

TEST_F(SoundSEControllerTest, TheFormsWithAnExtraArgumentPlayAsThePlainOne) {
    using Form = std::function<SoundHandle(const Params&)>;
    const std::pair<const char*, Form> forms[] = {
        {"integer", [this](const Params& p) { return se->play(p, int32_t(-7)); }},
        {"float", [this](const Params& p) { return se->play(p, 123.5f); }},
    };
    std::vector<SoundHandle> started;
    for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name);
        const uint32_t id = uint32_t(started.size()) + 3;
        SoundHandle h = form(Params{soundCode(id, 5, 7), 0.5f, 1.0f, 0, nullptr});
        ASSERT_FALSE(h.isNull());
        EXPECT_EQ(h->getCategory(), 5u);
        EXPECT_EQ(h->getPriority(), 7u);
        EXPECT_EQ(h->getSoundId(), id);
        EXPECT_FLOAT_EQ(volumeOf(h), 0.5f);
        EXPECT_EQ(se->findPlayer(soundCode(id, 5, 7)).get(), h.get());
        EXPECT_TRUE(form(Params{~0ull}).isNull());
        started.push_back(h);
        EXPECT_EQ(se->getEntries().size(), started.size());
    }
    // They count toward the sweep: the eleventh call of any form sweeps.
    for (const SoundHandle& h : started) h->stop(0.0f, 0.0f);
    for (int call = 4; call < 10; ++call) forms[call % 2].second(Params{~0ull});
    EXPECT_EQ(se->getEntries().size(), 2u);
    forms[0].second(Params{~0ull});
    EXPECT_TRUE(se->getEntries().empty());
}

TEST_F(SoundSEControllerTest, APlayerResumesWhenItsLastReasonIsCleared) {
    SoundHandle h = play(soundCode(1));
    se->setPause(1, true, 0.0f, 0.0f);
    se->setPause(2, true, 0.0f, 0.0f);
    se->setPause(1, false, 6.0f, 0.0f);
    EXPECT_TRUE(paused(h));
    EXPECT_EQ(se->getEntries().front().pauseReasons, 0x4u);
    se->setPause(2, false, 6.0f, 0.0f);
    EXPECT_FALSE(paused(h));
    for (int i = 0; i < 3; ++i) sound->update();
    EXPECT_LT(h->getFadeGain(), 1.0f) << "fading in with the last call's time";
    for (int i = 0; i < 4; ++i) sound->update();
    EXPECT_FLOAT_EQ(h->getFadeGain(), 1.0f);

    se->setPause(33, true, 0.0f, 0.0f);
    EXPECT_EQ(se->getEntries().front().pauseReasons, 0x2u) << "reason 33 is reason 1";
    SoundHandle later = play(soundCode(2));
    EXPECT_FALSE(paused(later));
    EXPECT_EQ(se->getEntries().back().pauseReasons, 0u);
}

TEST_F(SoundSEControllerTest, PausingTheSameReasonTwiceAsksTheEngineTwice) {
    SoundHandle h = play(soundCode(1));
    se->setPause(1, true, 6.0f, 0.0f);
    for (int i = 0; i < 3; ++i) sound->update();
    const float half = h->getFadeGain();
    se->setPause(1, true, 6.0f, 0.0f);
    sound->update();
    EXPECT_GT(h->getFadeGain(), half) << "the second request starts its fade again";
}

TEST_F(SoundSEControllerTest, PauseAllExceptKeepsTheListedCodes) {
    SoundHandle a = play(soundCode(1)), b = play(soundCode(2)), c = play(soundCode(3));
    play(soundCode(4, 16));
    se->pauseAllExcept({soundCode(2)}, 0.0f, 0.0f);
    EXPECT_TRUE(paused(a));
    EXPECT_FALSE(paused(b));
    EXPECT_TRUE(paused(c));
    se->pauseAllExcept({}, 0.0f, 0.0f);
    EXPECT_TRUE(paused(b));
    for (const auto& entry : se->getEntries()) EXPECT_EQ(entry.pauseReasons, entry.player ? 0x4u : 0u);
    SoundHandle later = play(soundCode(5));
    EXPECT_FALSE(paused(later));
    se->setPause(2, false, 0.0f, 0.0f);
    EXPECT_FALSE(paused(a));
}

TEST_F(SoundSEControllerTest, StopAllSoundsStopsEveryPlayerAndLeavesTheEntries) {
    SoundHandle effect = play(soundCode(1));
    SoundHandle music;
    sound->play(music, 9, 0, 2);
    stopAllSounds();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(se->getEntries().size(), 1u);
}

TEST_F(SoundSEControllerTest, TheControllerLivesOnAndSetSEPauseNeedsAnApplicationsController) {
    step(3);
    EXPECT_FALSE(se->mFinished);
    SoundHandle h = play(soundCode(1));
    setSEPause(1, true, 0.0f);
    EXPECT_FALSE(paused(h)) << "no application";

    std::shared_ptr<cApplication> app = std::make_shared<cApplication>();
    QorGameApplication::setCurrent(app);
    ASSERT_EQ(getSoundCurrentApplication(), app.get());
    cSoundManager* manager = app->getSoundManager();
    auto* appSe = QorDTI::castTo<cSoundSEController>(manager->getSEController());
    ASSERT_NE(appSe, nullptr);
    SoundHandle appSound = appSe->play(Params{soundCode(2)});
    setSEPause(1, true, 0.0f);
    EXPECT_TRUE(paused(appSound));
    EXPECT_FALSE(paused(h)) << "only the application's controller";
    setSEPause(1, false, 0.0f);
    EXPECT_FALSE(paused(appSound));

    manager->setSEController(&cSoundSEControllerBase::sMyDTI);
    setSEPause(1, true, 0.0f);
    EXPECT_FALSE(paused(appSound)) << "not a cSoundSEController";
    QorGameApplication::setCurrent(nullptr);
    app.reset();
    EXPECT_EQ(getSoundCurrentApplication(), nullptr);
    setSEPause(1, true, 0.0f);
}

} // namespace
