#include "tests/game/player/PlCharFixture.h"

#include "engine/sound/QorSSoundEng.h"
#include "game/player/Pl00EffectName.h"
#include "game/work/cTweenedObjSeq.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;
namespace Name = Pl00EffectName;

constexpr uint64_t kPlFxFormCue = 0x800056A831C0ull;
constexpr uint64_t kPlFxLoopCue = 0x80008135F4D0ull;

// The player with the effect resource of its form changes and crosses.
struct PlEffects : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        for (const tools::SampleEffectResource& resource : tools::sampleEffectResources())
            if (resource.key == 0x1864520Fu)
                effects = held_resources::loadObjSeq(resource.key, tools::makeSampleEffectWriter(resource));
    }
    void TearDown() override {
        effects.reset();
        PlayerCharacter::TearDown();
    }
    // The player's sequences playing the name: all, or only the shown ones.
    std::vector<QorObjSeq*> seqs(uint32_t name, bool shownOnly = true) const {
        std::vector<QorObjSeq*> found;
        for (const auto& child : player->getChildList()) {
            auto* seq = QorDTI::castTo<QorObjSeq>(child.get());
            if (seq && !seq->mEnded && seq->getSequenceId() == name && (!shownOnly || seq->mVisible))
                found.push_back(seq);
        }
        return found;
    }
    size_t shown(uint32_t name) const { return seqs(name).size(); }
    // Phantoms alive: tweened sequences besides the body.
    size_t phantoms() const {
        size_t count = 0;
        for (const auto& child : player->getChildList()) {
            auto* seq = dynamic_cast<cWork::cTweenedObjSeq*>(child.get());
            if (seq && seq != player->mObjSeq.mSeq && !seq->mEnded) ++count;
        }
        return count;
    }
    cWork::cTweenedObjSeq* newestPhantom() const {
        cWork::cTweenedObjSeq* found = nullptr;
        for (const auto& child : player->getChildList()) {
            auto* seq = dynamic_cast<cWork::cTweenedObjSeq*>(child.get());
            if (seq && seq != player->mObjSeq.mSeq && !seq->mEnded) found = seq;
        }
        return found;
    }
    long cues(uint64_t cue) const { return std::count(player->sounds.begin(), player->sounds.end(), cue); }
    // With DASH held until the next action.
    void dash() {
        application->held = {P::kDash};
        player->changeAction("coActionDash", &P::coActionDash, new P::QorCoArgscoActionDash());
    }
    void blitz(uint8_t dir, uint8_t bounceSide = 255) {
        player->changeAction("coActionBlitzDash", &P::coActionBlitzDash,
                             new P::QorCoArgscoActionBlitzDash({dir, bounceSide}));
    }

    QorResObjSeq::SPtr effects;
};

TEST_F(PlEffects, DashFlamesLingerSixFramesIntoStandingAndGoAtOnceIntoAJump) {
    struct Case {
        const char* name;
        bool jump;
        int linger;
    };
    for (const Case c : {Case{"stand", false, 6}, Case{"jump", true, 0}}) {
        SCOPED_TRACE(c.name);
        LoggingPlayer& p = make(40.0f, 32.0f);
        dash();
        frame();
        EXPECT_EQ(shown(Name::RecoilDashFront), 1u);
        EXPECT_EQ(shown(Name::RecoilDashBack), 1u);
        frames(3);
        release(P::kDash);
        if (c.jump)
            p.changeAction("coActionJump", &P::coActionJump, new P::QorCoArgscoActionJump({.mode = 0}));
        else
            p.resetToStay();
        int count = 0;
        while (shown(Name::RecoilDashFront) && count < 20) {
            EXPECT_EQ(seqs(Name::RecoilDashEnd, false).size(), 0u);
            frame();
            ++count;
        }
        EXPECT_EQ(count, c.linger + 1);
        EXPECT_EQ(seqs(Name::RecoilDashEnd).size(), 1u) << "one burn-out";
    }
}

TEST_F(PlEffects, ADashAgainWithinTheLingerKeepsTheFlamesWithoutABurnOut) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    dash();
    frames(2);
    release(P::kDash);
    p.resetToStay();
    frames(3);
    dash();
    frame();
    EXPECT_EQ(shown(Name::RecoilDashFront), 1u);
    EXPECT_EQ(seqs(Name::RecoilDashEnd, false).size(), 0u);
}

TEST_F(PlEffects, BlitzFormChangesAndPhantoms) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    application->held = {P::kDash};
    blitz(0);
    frame();
    EXPECT_EQ(p.mMotionForm, 1);
    EXPECT_EQ(shown(Name::BlitzChangeFront), 1u);
    EXPECT_EQ(shown(Name::BlitzChangeBack), 1u);
    EXPECT_EQ(cues(kPlFxFormCue), 1);
    EXPECT_EQ(phantoms(), 1u) << "the first on the form's first frame";
    // It shows the body's motion frozen, tinted blue, and brightens over 16 frames.
    cWork::cTweenedObjSeq* first = newestPhantom();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSequenceId(), p.mObjSeq.mSeq->getSequenceId());
    EXPECT_FALSE(first->isRunning());
    EXPECT_FLOAT_EQ(first->mTween.getChannel(QorTween::kModColorR), 0.25f + 0.25f / 16.0f);
    EXPECT_FLOAT_EQ(first->mTween.getChannel(QorTween::kAddColorR), 0.5f - 0.5f / 16.0f);

    // Every four frames while blitz dashing.
    frames(15);
    EXPECT_FLOAT_EQ(first->mTween.getChannel(QorTween::kModColorR), 0.5f);
    frame();
    EXPECT_EQ(phantoms(), 5u);
    EXPECT_EQ(cues(kPlFxFormCue), 1) << "the change shows once";

    // Back in the normal form the break change follows the player.
    application->held.clear();
    p.resetToStay();
    frame();
    ASSERT_EQ(p.mMotionForm, 0);
    ASSERT_EQ(shown(Name::BreakChangeFront), 1u);
    EXPECT_EQ(cues(kPlFxFormCue), 2);
    p.getTween().setChannel(QorTween::kPositionX, 60.0f);
    p.getTween().commitPosition();
    frame();
    ASSERT_EQ(p.getPos().x, 60.0f);
    QorObjSeq* breakChange = seqs(Name::BreakChangeFront).front();
    EXPECT_FLOAT_EQ(breakChange->mLocalMatrix.get(3, 1), p.getPos().y + 32.0f);
    EXPECT_FLOAT_EQ(breakChange->mLocalMatrix.get(3, 0), p.getPos().x);

    // The phantoms live 32 frames.
    frames(32);
    EXPECT_EQ(phantoms(), 0u);
}

TEST_F(PlEffects, AFreshBlitzDashRestartsTheLoopAndABoundKeepsIt) {
    QorSSoundEng::create();
    LoggingPlayer& p = make(100.0f, 400.0f);
    application->held = {P::kDash};
    blitz(0);
    frames(3);
    EXPECT_EQ(cues(kPlFxLoopCue), 1);
    p.changeAction("coActionBlitzDashBound", &P::coActionBlitzDashBound,
                   new P::QorCoArgscoActionBlitzDashBound({0}));
    frame();
    blitz(0, 0);
    frame();
    EXPECT_EQ(cues(kPlFxLoopCue), 1) << "kept through the bound";
    blitz(0);
    frame();
    EXPECT_EQ(cues(kPlFxLoopCue), 2) << "restarted";
    application->held.clear();
    p.changeAction("coActionJump", &P::coActionJump, new P::QorCoArgscoActionJump({.mode = 1}));
    frames(2);
    EXPECT_EQ(cues(kPlFxLoopCue), 2) << "stopped";
    player->end();
    frame();
    QorSSoundEng::destroy();
}

TEST_F(PlEffects, OverDriveForOneFrameShowsAndHidesTheCrosses) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.mAwakening = false;
    game->mScoreControl.kudosCtrl.kudos = 0.0f;
    frame();
    EXPECT_EQ(shown(Name::OverDriveFrontCross), 0u);
    p.mAwakening = true;
    frame();
    EXPECT_EQ(shown(Name::OverDriveFrontCross), 1u);
    EXPECT_EQ(shown(Name::OverDriveBackCross), 1u);
    p.mAwakening = false;
    frame();
    EXPECT_EQ(shown(Name::OverDriveFrontCross), 0u);
    EXPECT_EQ(shown(Name::OverDriveBackCross), 0u);
}

} // namespace
