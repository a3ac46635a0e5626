#include "tests/game/player/PlCharFixture.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/work/effect/cEffWork04.h"
#include "game/work/effect/cEffWork06.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

constexpr uint64_t kPlWaterEntryCue = 0x80009308910Aull;

// Ground at 32; a pool from x 160 to 320 with its surface at 64.
const std::vector<std::string> kPlShallowPool = {
    "......................", "......................", "..........~~~~~~~~~~..",
    "..........~~~~~~~~~~..", "######################", "######################",
};
// The same pool with its surface at 96, 64 above the floor.
const std::vector<std::string> kPlDeepPool = {
    "......................", "..........~~~~~~~~~~..", "..........~~~~~~~~~~..", "..........~~~~~~~~~~..",
    "..........~~~~~~~~~~..", "######################", "######################",
};
// Sand from x 160 to 320, its top at 32.
const std::vector<std::string> kPlSandPatch = {
    "......................", "......................", "......................",
    "......................", "##########ssssssssss##", "######################",
};

// The player with the task roots its splashes and smoke go to and the
// picture of its ripple.
struct PlWater : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        scene->mContext.mApplication = application;
        QorSSceneContext::create()->setContext(&context);
        for (const tools::SampleEffectResource& resource : tools::sampleEffectResources())
            if (resource.key == 0xF092B739u)
                effects = held_resources::loadObjSeq(resource.key, tools::makeSampleEffectWriter(resource));
    }
    void TearDown() override {
        context.detachRootChildren();
        QorSSceneContext::destroy();
        effects.reset();
        PlayerCharacter::TearDown();
    }
    std::vector<cEffWork06*> splashes() const {
        std::vector<cEffWork06*> found;
        for (const auto& child : context.getTaskRoot(8)->getChildList())
            if (auto* splash = dynamic_cast<cEffWork06*>(child.get())) found.push_back(splash);
        return found;
    }
    size_t puffs() const {
        const auto& children = context.getTaskRoot(8)->getChildList();
        return size_t(std::count_if(children.begin(), children.end(), [](const auto& child) {
            return dynamic_cast<cEffWork04*>(child.get());
        }));
    }
    void clearEffects() {
        for (const auto& child : std::vector(context.getTaskRoot(8)->getChildList().begin(),
                                             context.getTaskRoot(8)->getChildList().end()))
            if (dynamic_cast<cEffWork06*>(child.get()) || dynamic_cast<cEffWork04*>(child.get()))
                child->detach(false);
    }
    QorObjSeq* ripple() const {
        for (const auto& child : player->getChildList())
            if (auto* seq = QorDTI::castTo<QorObjSeq>(child.get());
                seq && seq->getResourceKey() == 0xF092B739u)
                return seq;
        return nullptr;
    }
    void warp(float x, float y) {
        player->getTween().setChannel(QorTween::kPositionX, x);
        player->getTween().setChannel(QorTween::kPositionY, y);
        player->getTween().commitPosition();
    }
    // Frames in which new splashes appeared, and whether each sounded.
    std::vector<std::pair<int, bool>> splashFrames(int count) {
        std::vector<std::pair<int, bool>> made;
        for (int i = 1; i <= count; ++i) {
            clearEffects();
            frame();
            for (cEffWork06* splash : splashes()) made.emplace_back(i, splash->mPlaySound != 0);
        }
        return made;
    }

    QorSSceneContext::QorContext context;
    QorResObjSeq::SPtr effects;
};

TEST_F(PlWater, FallingInSplashesRumblesAndSoundsOnceThenStandingMakesNone) {
    useMap(kPlShallowPool);
    LoggingPlayer& p = make(240.0f, 160.0f);
    const int32_t idle = p.getVibration()->getContextCount();
    int entry = 0;
    for (int i = 0; i < 60 && !entry; ++i) {
        clearEffects();
        frame();
        if (!splashes().empty()) entry = i + 1;
    }
    ASSERT_NE(entry, 0);
    EXPECT_EQ(splashes().size(), 1u);
    EXPECT_NE(splashes().front()->mPlaySound, 0);
    EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), kPlWaterEntryCue), 1);
    EXPECT_GT(p.getVibration()->getContextCount(), idle);

    // Standing in the water: no running splashes; the adjuster knows it is in water.
    frames(20);
    ASSERT_TRUE(isAction("coActionStay"));
    EXPECT_TRUE(p.getAdjuster()->isInWater());
    EXPECT_TRUE(splashFrames(20).empty());

    // Rising out of the surface splashes too, without the entry's sound.
    const long entries = std::count(p.sounds.begin(), p.sounds.end(), kPlWaterEntryCue);
    p.changeAction("coLogAction", &LoggingPlayer::coLogAction, new LoggingPlayer::QorCoArgscoLogAction());
    warp(240.0f, 60.0f);
    frame();
    warp(240.0f, 66.0f);
    EXPECT_EQ(splashFrames(1).size(), 1u);
    EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), kPlWaterEntryCue), entries);

    // Out and in again by a warp across the surface: nothing.
    warp(40.0f, 32.0f);
    frames(3);
    EXPECT_FALSE(p.getAdjuster()->isInWater());
    warp(240.0f, 32.0f);
    EXPECT_TRUE(splashFrames(3).empty());
}

TEST_F(PlWater, RunningInWaterSplashesEverySevenFramesAndOnlyTheFirstOfTwoCloseOnesSounds) {
    useMap(kPlShallowPool);
    make(170.0f, 32.0f);
    frames(2);
    application->held.insert(P::kRight);
    const auto made = splashFrames(22);
    release(P::kRight);
    ASSERT_GE(made.size(), 3u);
    EXPECT_EQ(made[1].first - made[0].first, 7);
    EXPECT_EQ(made[2].first - made[1].first, 7);
    EXPECT_TRUE(made[0].second);
    EXPECT_FALSE(made[1].second) << "within 8 frames of the first";
    EXPECT_TRUE(made[2].second);
}

TEST_F(PlWater, TheRippleShowsWithin48OfTheSurfaceAndNotInABlitzDash) {
    useMap(kPlDeepPool);
    LoggingPlayer& p = make(240.0f, 32.0f);
    frames(2);
    ASSERT_NE(ripple(), nullptr);
    EXPECT_EQ(ripple()->mVisible, 0) << "64 under the surface";

    warp(240.0f, 60.0f);
    p.stopPosTween();
    p.changeAction("coLogAction", &LoggingPlayer::coLogAction, new LoggingPlayer::QorCoArgscoLogAction());
    frame();
    EXPECT_EQ(ripple()->mVisible, 1);
    EXPECT_FLOAT_EQ(ripple()->mLocalMatrix.get(3, 1), 96.0f - y());

    application->held = {P::kDash};
    p.changeAction("coActionBlitzDash", &P::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash({0}));
    frame();
    EXPECT_EQ(ripple()->mVisible, 0) << "none while blitz dashing";
    application->held.clear();
}

TEST_F(PlWater, ALevelBlitzDashBlowsSmokeEveryTwoFramesAndTheOthersSplashOnlyOnSandAndWater) {
    struct Case {
        const char* name;
        const std::vector<std::string>* map;
        uint8_t dir;
        bool smoke;
        bool splash;
    };
    const Case cases[] = {
        {"level over ground", &kPlCharGround, 0, true, false},
        {"rising over ground", &kPlCharGround, 1, false, false},
        {"rising over sand", &kPlSandPatch, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useMap(*c.map);
        LoggingPlayer& p = make(240.0f, 32.0f);
        frames(2);
        // Off the floor: the dash smoke of a rising launch stays out of it.
        warp(240.0f, 40.0f);
        p.changeAction("coLogAction", &LoggingPlayer::coLogAction, new LoggingPlayer::QorCoArgscoLogAction());
        frame();
        clearEffects();
        application->held = {P::kDash};
        p.changeAction("coActionBlitzDash", &P::coActionBlitzDash,
                       new P::QorCoArgscoActionBlitzDash({c.dir}));
        std::vector<int> smokeFrames;
        int splashCount = 0;
        for (int i = 1; i <= 12; ++i) {
            const size_t before = puffs();
            frame();
            if (puffs() > before) smokeFrames.push_back(i);
            splashCount += int(splashes().size());
            for (cEffWork06* splash : splashes()) splash->detach(false);
        }
        application->held.clear();
        EXPECT_EQ(!smokeFrames.empty(), c.smoke);
        EXPECT_EQ(splashCount > 0, c.splash);
        for (size_t i = 1; i < smokeFrames.size(); ++i) EXPECT_GE(smokeFrames[i] - smokeFrames[i - 1], 2);
        if (c.smoke) {
            EXPECT_EQ(smokeFrames.front(), 7) << "six frames after the first probe";
        }
    }
}

TEST_F(PlWater, TheHoverBlowsSmokeFromBothProbesThenWaitsSix) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frames(2);
    warp(40.0f, 48.0f);
    p.changeAction("coActionHover", &P::coActionHover, new P::QorCoArgscoActionHover());
    std::vector<int> smokeFrames;
    for (int i = 1; i <= 14 && isAction("coActionHover"); ++i) {
        const size_t before = puffs();
        frame();
        if (puffs() > before) smokeFrames.push_back(i);
    }
    ASSERT_GE(smokeFrames.size(), 2u);
    EXPECT_EQ(smokeFrames[1] - smokeFrames[0], 6);
}

TEST_F(PlWater, RunSplashFramesCountOnlyWhileRunning) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    float timer = 5.0f;
    EXPECT_FALSE(p.checkRunSplashFrame(1.0f, timer));
    EXPECT_EQ(timer, 0.0f) << "not running";
    p.changeAction("coActionRun", &P::coActionRun, new P::QorCoArgscoActionRun());
    int frames = 0;
    while (!p.checkRunSplashFrame(1.0f, timer)) ++frames;
    EXPECT_EQ(frames, 6) << "the seventh call";
    EXPECT_EQ(timer, 0.0f);
}

} // namespace

namespace {

// The launch angle of a puff that has not moved yet, in degrees: its
// vertical motion runs 0.8 of the horizontal one's time.
float plWaterPuffAngle(cEffWork04& puff) {
    const float vx = puff.getTween().getVelocity(QorTween::kPositionX);
    const float vy = puff.getTween().getVelocity(QorTween::kPositionY);
    return std::atan2(vy * 0.8f, vx) * 180.0f / std::numbers::pi_v<float>;
}

TEST_F(PlWater, TheLevelDashSmokeRisesAtFiftyDegreesFallingTo36AfterThirtyTwoFrames) {
    useMap({std::string(80, '.'), std::string(80, '.'), std::string(80, '#'), std::string(80, '#')});
    LoggingPlayer& p = make(40.0f, 32.0f);
    frames(2);
    application->held = {P::kDash};
    p.changeAction("coActionBlitzDash", &P::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash({0}));
    std::set<cEffWork04*> seen;
    std::vector<std::vector<float>> clusters;
    for (int i = 0; i < 60; ++i) {
        frame();
        std::vector<float> angles;
        for (const auto& child : context.getTaskRoot(8)->getChildList())
            if (auto* puff = dynamic_cast<cEffWork04*>(child.get()); puff && seen.insert(puff).second)
                angles.push_back(plWaterPuffAngle(*puff));
        if (!angles.empty()) clusters.push_back(angles);
    }
    application->held.clear();
    ASSERT_GE(clusters.size(), 2u);
    for (float angle : clusters.front()) EXPECT_NEAR(angle, 50.0f, 5.1f);
    for (float angle : clusters.back()) EXPECT_NEAR(angle, 35.9375f, 5.1f);
}

} // namespace
