#include "tests/game/player/PlCharFixture.h"

#include "game/player/Pl00EffectName.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/partner/cPshWorkZaru.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = cPlWork00;

// The player held by an event, with the demo and saw pictures loaded.
struct PlDemo : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        demo = held_resources::loadObjSeq(tools::kSampleDemoBs13Key, tools::makeSampleDemoBs13Writer());
        for (const tools::SampleEffectResource& resource : tools::sampleEffectResources())
            if (resource.key == 0x1864520Fu)
                saw = held_resources::loadObjSeq(resource.key, tools::makeSampleEffectWriter(resource));
    }
    void TearDown() override {
        demo.reset();
        saw.reset();
        PlayerCharacter::TearDown();
    }
    LoggingPlayer& held(float y) {
        LoggingPlayer& p = make(40.0f, y);
        p.setWorkFlag(1);
        return p;
    }
    void request(uint32_t id) {
        cWork::EventActionParams params;
        params.actionId = id;
        player->requestEventAction(params);
    }
    // The player's live picture from the resource, or null.
    QorObjSeq* picture(uint32_t resource) const {
        for (const auto& child : player->getChildList()) {
            auto* seq = QorDTI::castTo<QorObjSeq>(child.get());
            if (seq && !seq->mEnded && seq->getResourceKey() == resource) return seq;
        }
        return nullptr;
    }
    QorObjSeq* playing(uint32_t sequence) const {
        for (const auto& child : player->getChildList()) {
            auto* seq = QorDTI::castTo<QorObjSeq>(child.get());
            if (seq && !seq->mEnded && seq->getSequenceId() == sequence) return seq;
        }
        return nullptr;
    }
    bool demoPlays(const char* name) const {
        QorObjSeq* seq = picture(tools::kSampleDemoBs13Key);
        return seq && seq->getSequenceId() == calcNameHash(name);
    }
    template <class F> int until(F&& test, int limit = 200) {
        int count = 0;
        while (!test() && count < limit) {
            frame();
            ++count;
        }
        return count;
    }

    QorResObjSeq::SPtr demo;
    QorResObjSeq::SPtr saw;
};

TEST_F(PlDemo, HoldAndFallLandsOnTheFloorThenExplodesAndShowsTheSilhouette) {
    struct Case {
        float y;
        bool landsAtOnce;
    };
    for (const Case c : {Case{32.0f, true}, Case{200.0f, false}}) {
        SCOPED_TRACE(c.y);
        LoggingPlayer& p = held(c.y);
        request(Pl00DemoActionName::MotherFallHolding);
        frame();
        EXPECT_EQ(p.mObjSeq.mSeq->mVisible, 0) << "the demo picture stands in";
        EXPECT_EQ(p.mMotionNo, 66);
        EXPECT_EQ(demoPlays("zore_着地"), c.landsAtOnce);
        if (!c.landsAtOnce) {
            EXPECT_TRUE(demoPlays("zore_落下"));
            EXPECT_GT(until([&] { return demoPlays("zore_着地"); }), 20) << "falls until the floor";
            EXPECT_FLOAT_EQ(y(), 32.0f);
        }
        EXPECT_TRUE(p.isEventActionBusy());
        until([&] { return !p.isEventActionBusy(); });
        EXPECT_EQ(p.mDemoStepDone, 1);

        // The silhouette asked for before the explosion has ended is kept.
        request(Pl00DemoActionName::MotherFallExplode);
        frame();
        EXPECT_TRUE(demoPlays("zore_爆発時"));
        request(Pl00DemoActionName::MotherFallExplodeSilhouette);
        EXPECT_TRUE(p.isEventActionBusy());
        until([&] { return !p.isEventActionBusy(); });
        EXPECT_EQ(p.mDemoStepDone, 3);
        EXPECT_TRUE(demoPlays("zore_爆発時シルエット"));
        EXPECT_TRUE(p.mZaru->mDemoSilhouette);
        EXPECT_TRUE(p.mBit->mSilhouette);
        frames(3);
        EXPECT_TRUE(isAction("coActionDemoHoldDevavaAndFall")) << "idles while held";

        // Let go: standing in that frame, the pictures gone, no demo.
        p.resetWorkFlag(1);
        frame();
        EXPECT_TRUE(isAction("coActionStay"));
        EXPECT_EQ(picture(tools::kSampleDemoBs13Key), nullptr);
        EXPECT_EQ(p.mObjSeq.mSeq->mVisible, 1);
        EXPECT_FALSE(p.mZaru->mDemoSilhouette);
        EXPECT_FALSE(p.mBit->mSilhouette);
        EXPECT_FALSE(p.isEventActionBusy());
        EXPECT_EQ(p.mDemoActionId, 0u);
    }
}

TEST_F(PlDemo, ReleasedInTheAirTheDemoFalls) {
    LoggingPlayer& p = held(200.0f);
    request(Pl00DemoActionName::MotherFallHolding);
    frames(2);
    p.resetWorkFlag(1);
    frame();
    EXPECT_EQ(p.actions.back(), "coActionJump");
    EXPECT_EQ(picture(tools::kSampleDemoBs13Key), nullptr);
}

TEST_F(PlDemo, BWheelAbsorptionPlaysItsMotionsWithTheSawAndStands) {
    LoggingPlayer& p = held(32.0f);
    request(Pl00DemoActionName::EpsilonPixAbsorb);
    std::vector<int16_t> rows;
    const auto log = [&] {
        if (rows.empty() || rows.back() != p.mMotionNo) rows.push_back(p.mMotionNo);
    };
    for (int i = 0; i < 60 && p.isEventActionBusy(); ++i) {
        frame();
        log();
    }
    EXPECT_EQ(rows, (std::vector<int16_t>{27, 28, 65}));
    QorObjSeq* handSaw = playing(Pl00EffectName::BreakShotHandSaw);
    ASSERT_NE(handSaw, nullptr);
    EXPECT_EQ(handSaw->getDrawPriority(), 86);
    EXPECT_EQ(handSaw->mLocalMatrix.get(3, 0), 40.0f);
    EXPECT_EQ(handSaw->mLocalMatrix.get(3, 1), 33.0f);

    request(Pl00DemoActionName::EpsilonPixAbsorbReturn);
    frame();
    EXPECT_EQ(handSaw->getSequenceId(), Pl00EffectName::BreakShotHandSawVanish);
    for (int i = 0; i < 60 && isAction("coActionDemoBWheelPixInhole"); ++i) {
        log();
        frame();
    }
    EXPECT_EQ(rows, (std::vector<int16_t>{27, 28, 65, 30}));
    EXPECT_EQ(playing(Pl00EffectName::BreakShotHandSawVanish), nullptr) << "gone with the demo";
    EXPECT_EQ(p.actions.back(), "coActionStay");
    EXPECT_FALSE(p.isEventActionBusy());
}

TEST_F(PlDemo, BWheelAbsorptionUnderAnOverlaySkipsItsMotions) {
    LoggingPlayer& p = held(32.0f);
    request(Pl00DemoActionName::EpsilonPixAbsorb);
    frame();
    p.mSubActionHash = calcNameHash("coAttackBWheel1st");
    frame();
    EXPECT_FALSE(p.isEventActionBusy()) << "the absorption step passes at once";
    EXPECT_EQ(p.mMotionNo, 27);
    request(Pl00DemoActionName::EpsilonPixAbsorbReturn);
    frame();
    EXPECT_EQ(p.actions.back(), "coActionStay");
}

} // namespace
