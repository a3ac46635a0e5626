#include "engine/runtime/QorSApplication.h"
#include "game/event/base/cEvent.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/cSceneParams.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWorkCokBeginEnd.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "tests/game/hud/CokTestTools.h"
#include "game/sound/AmbienceTable.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundManager.h"
#include "game/text/cHudWorkTalk.h"
#include "game/work/cActWork.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CoArgs = QorTask::QorCoArgs;

// The player as the trigger check sees it: its centre where the test puts it.
class PlacedWork : public cActWork {
public:
    math::Vector3 getCenterPos() override { return centre; }
    math::Vector3 centre{};
};

// An area's script that notes the frame it took over in.
class ScriptedEvent : public cEvent {
public:
    using cEvent::cEvent;
    bool eventMain(QorContext& coContext, Stack& coStack) override;
    int mainStarts = 0;
};

CO_FUNC(ScriptedEvent, eventMain) {
    CO_BEGIN(eventMain);
    ++mainStarts;
    for (;;) CO_SLEEP(0);
    CO_END;
}

class CommonStage : public cSceneActionStageBase {
public:
    uint8_t getAreaIndex() const override { return 4; }
    uint8_t getResultCode() const override { return 2; }
};

struct EventCommon : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        manager->createMask(); // fades take their frames only with a mask
        clearScreen();
        player = new PlacedWork;
        info = new cEventDelivaryInfo(player.get());
        event = new ScriptedEvent(info.get());
        scene->mContext.getTaskRoot(1)->addChild(event.get());
        stage = new CommonStage;
        stage->mSceneManager = manager.get();
        stage->mCamera = camera.get();
        cockpit = new cHudzQCokCtrl;
        cockpit->setCokStateOffFast();
        stage->mCokCtrl = cockpit.get();
        application->setCurrentScene(stage.get());
    }
    // No fade running, the screen not faded out.
    void clearScreen() {
        manager->startFadeIn(0.0f);
        manager->update();
        ASSERT_FALSE(manager->isFading() || manager->isFadedOut());
    }
    // A fresh event, player and cockpit for the next case of a table.
    void SetUpCase() {
        event->detach(false);
        std::vector<QorTaskNode*> layer19;
        for (const auto& child : scene->mContext.getTaskRoot(19)->getChildList())
            layer19.push_back(child.get());
        for (QorTaskNode* child : layer19) child->detach(false);
        clearScreen();
        camera->mFollowWorks[0] = nullptr;
        player = new PlacedWork;
        info = new cEventDelivaryInfo(player.get());
        event = new ScriptedEvent(info.get());
        scene->mContext.getTaskRoot(1)->addChild(event.get());
        cockpit->setCokStateOffFast();
        naviRecorder.navi.clear();
    }
    void TearDown() override {
        camera->mFollowWorks[0] = nullptr;
        application->setCurrentScene(scene.get());
        event.reset();
        manager->removeAllChildren();
        EventSystemFixture::TearDown();
    }

    // The banner of the class on layer 19, if one is there.
    template <class Banner> Banner* banner() const {
        for (const auto& child : scene->mContext.getTaskRoot(19)->getChildList())
            if (auto* found = dynamic_cast<Banner*>(child.get()); found && !found->mEnd) return found;
        return nullptr;
    }
    cHudWorkTalk* talk() const {
        for (const auto& child : scene->mContext.getTaskRoot(19)->getChildList())
            if (auto* found = dynamic_cast<cHudWorkTalk*>(child.get())) return found;
        return nullptr;
    }
    uint32_t lockBits() const { return event->mEventFlags & 0xFu; }
    bool inputLocked() const { return player->checkWorkFlag(2); }
    // Frames until the record has ended; -1 past the limit.
    int framesUntilEnd(const CoArgs::SPtr& args, int limit = 400) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (args->isEnd()) return frames;
            frame();
        }
        return -1;
    }
    template <class Args>
    CoArgs::SPtr run(bool (cEvent::*coroutine)(QorTask::QorContext&, QorTask::Stack&), Args* args) {
        CoArgs::SPtr record(args);
        event->startCoroutine(coroutine, args, cEvent::kScriptGroup);
        return record;
    }

    // The begin banner's last step comes at frame 134, the end banner's at
    // 108 (its layouts are not loaded here, so it has no fade to run).
    static constexpr float kBannerFrames = 134.0f;
    static constexpr float kEndBannerFrames = 108.0f;
    QorTSharedPointer<PlacedWork> player;
    cEventDelivaryInfo::SPtr info;
    QorTSharedPointer<ScriptedEvent> event;
    QorTSharedPointer<CommonStage> stage;
    QorTSharedPointer<cHudzQCokCtrl> cockpit;
    CokOpsRecorder naviRecorder;
};

// What a start or retry showed: the frame counts, from the call, after which
// each was first seen.
struct Opening {
    int fadeEnd = -1, bannerOpen = -1, bannerGone = -1, handOver = -1;
    bool navi = false;
};

Opening watchOpening(EventCommon& t) {
    Opening seen;
    for (int n = 1; n < 400 && seen.handOver < 0; ++n) {
        t.frame();
        if (seen.fadeEnd < 0 && !t.manager->isFading()) seen.fadeEnd = n;
        cHudWorkCokBegin* begin = t.banner<cHudWorkCokBegin>();
        if (seen.bannerOpen < 0 && begin) {
            seen.bannerOpen = n;
            EXPECT_EQ(begin->mCreateArg0, 0) << "the START banner";
            EXPECT_TRUE(begin->isOpening());
        }
        if (seen.bannerOpen >= 0 && seen.bannerGone < 0 && !begin) seen.bannerGone = n;
        if (t.event->mainStarts) {
            seen.handOver = n;
        } else {
            EXPECT_EQ(t.lockBits(), 0xFu) << "held until the script takes over";
            EXPECT_TRUE(t.inputLocked());
            EXPECT_EQ(t.cockpit->mCokStateOff, 1);
            seen.navi = seen.navi || !t.naviRecorder.navi.empty();
        }
    }
    return seen;
}

TEST_F(EventCommon, StartFadesInWithTheWorkHeldThenOpensTheBeginBannerAndHandsOverToTheScript) {
    camera->mFixedMode = true;
    event->start();
    frame();
    EXPECT_EQ(lockBits(), 0xFu);
    EXPECT_TRUE(inputLocked());
    EXPECT_FALSE(camera->mFixedMode);
    EXPECT_EQ(camera->mFollowWorks[0], player.get());
    EXPECT_TRUE(manager->isFading());

    const Opening seen = watchOpening(*this);
    // The manager's 30 frames of fade, and the frame in which its flag drops.
    EXPECT_GE(seen.fadeEnd, 30);
    EXPECT_LE(seen.fadeEnd, 32);
    EXPECT_EQ(seen.bannerOpen, seen.fadeEnd) << "the banner opens as the fade ends";
    EXPECT_EQ(seen.handOver, seen.bannerOpen + int(kBannerFrames) + 1)
        << "its opening frames, and the one in which the event sees it has opened";
    EXPECT_EQ(seen.bannerGone, seen.handOver) << "the banner is ended as the script takes over";
    EXPECT_FALSE(seen.navi);
    EXPECT_EQ(event->mainStarts, 1);
    EXPECT_EQ(lockBits(), 0u) << "the lock bits the event was made with are clear";
    EXPECT_FALSE(inputLocked());
    EXPECT_EQ(cockpit->mCokStateOff, 0);
    EXPECT_EQ(cockpit->mMain->mShown, 1);
    EXPECT_TRUE(naviRecorder.navi.empty());
}

TEST_F(EventCommon, RetryAndTheRoronaviFormsHandOverAfterTheFadeWithTheirBannerAndMessage) {
    struct Case {
        const char* name;
        void (*begin)(EventCommon&);
        bool banner;
        const char* navi;
    };
    const Case cases[] = {
        {"retry", [](EventCommon& t) { t.event->retry(); }, false, nullptr},
        {"retry with roronavi",
         [](EventCommon& t) {
             t.run(&cEvent::eventCommonRetryWithRoronavi,
                   new cEvent::QorCoArgseventCommonRetryWithRoronavi({"N1"}));
         },
         false, "N1"},
        {"start with roronavi",
         [](EventCommon& t) {
             t.run(&cEvent::eventCommonStartWithRoronavi,
                   new cEvent::QorCoArgseventCommonStartWithRoronavi({"N2"}));
         },
         true, "N2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpCase();
        c.begin(*this);
        const Opening seen = watchOpening(*this);
        EXPECT_EQ(seen.bannerOpen >= 0, c.banner);
        EXPECT_EQ(seen.handOver, seen.fadeEnd + (c.banner ? int(kBannerFrames) + 1 : 0));
        EXPECT_FALSE(seen.navi) << "the message comes with the hand-over";
        EXPECT_EQ(lockBits(), 0u);
        EXPECT_FALSE(inputLocked());
        EXPECT_EQ(cockpit->mCokStateOff, 0);
        EXPECT_EQ(naviRecorder.navi,
                  c.navi ? std::vector<std::string>{c.navi} : std::vector<std::string>{});
    }
}

TEST_F(EventCommon, ASecondStartMidFadeBeginsAgainAndAStoppedStartClearsTheLockBits) {
    event->start();
    const int once = watchOpening(*this).handOver;

    SetUpCase();
    event->start();
    frame(20);
    event->start();
    const Opening again = watchOpening(*this);
    EXPECT_EQ(again.handOver, once) << "the whole sequence again, from the second start";
    EXPECT_GE(again.fadeEnd, 30) << "with a new fade-in";
    EXPECT_EQ(event->mainStarts, 1);

    SetUpCase();
    event->start();
    frame(35);
    ASSERT_EQ(lockBits(), 0xFu);
    ASSERT_NE(banner<cHudWorkCokBegin>(), nullptr);
    event->stopCoroutines(cEvent::kScriptGroup);
    EXPECT_EQ(lockBits(), 0u);
    EXPECT_EQ(event->mainStarts, 0);
}

TEST_F(EventCommon, ClearShowsTheEndBannerFadesOutBanksTheKudosAndGoesToTheResult) {
    sGameManager* game = sGameManager::create();
    cScoreControl& score = game->mScoreControl;
    score.kudosCtrl.kudos = 50.0f; // banked at rate 10: 500
    score.kudosCtrl.info.pushLiquidation(cKudosCtrl::Info::LiquidationCB(1, 20.0f, 20.0f)); // 400
    event->resetEventFlag(0);
    const CoArgs::SPtr clear = run(&cEvent::eventCommonClear, new cEvent::QorCoArgseventCommonClear);
    frame();
    EXPECT_EQ(lockBits(), 0xFu);
    EXPECT_TRUE(inputLocked());
    EXPECT_EQ(cockpit->mCokStateOff, 1);
    ASSERT_NE(banner<cHudWorkCokEnd>(), nullptr);
    EXPECT_EQ(banner<cHudWorkCokEnd>()->mCreateArg0, 2);

    int fadedOut = -1, bannerGone = -1, banked = -1, result = -1, ended = -1;
    for (int n = 2; n < 300 && ended < 0; ++n) {
        frame();
        if (fadedOut < 0 && manager->isFadedOut()) fadedOut = n;
        if (bannerGone < 0 && !banner<cHudWorkCokEnd>()) bannerGone = n;
        if (banked < 0 && score.score > 0.0f) banked = n;
        if (result < 0 && !manager->getEntries().empty()) result = n;
        if (clear->isEnd()) ended = n;
    }
    // The instant fade-out blackens the screen in the frame after it is
    // asked for, and the clear goes on in that frame.
    EXPECT_GE(fadedOut, int(kEndBannerFrames));
    EXPECT_EQ(bannerGone, fadedOut) << "the banner stays over the fade-out";
    EXPECT_EQ(banked, fadedOut);
    EXPECT_EQ(result, fadedOut);
    EXPECT_EQ(ended, fadedOut + 1) << "a frame later";
    EXPECT_EQ(score.score, 900.0f);
    EXPECT_EQ(score.kudosCtrl.kudos, 0.0f);
    EXPECT_TRUE(score.kudosCtrl.info.getLiquidationQueue().empty());
    ASSERT_EQ(manager->getEntries().size(), 1u);
    const cSceneManager::Entry& entry = manager->getEntries().back();
    EXPECT_STREQ(entry.mClass->getName(), "cSceneResult");
    const auto* record = dynamic_cast<const cSceneResultParams*>(entry.mParams.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mDebugTop, 0);
    EXPECT_EQ(record->mStage, getStageAreaEntry(4)->mission);
    EXPECT_EQ(record->mSubMode, 2);
    EXPECT_EQ(lockBits(), 0u);
    sGameManager::destroy();
}

TEST_F(EventCommon, OutsideTheActionStageTheClearBanksButChangesNoScene) {
    sGameManager* game = sGameManager::create();
    game->mScoreControl.kudosCtrl.kudos = 50.0f;
    application->setCurrentScene(scene.get());
    const CoArgs::SPtr clear = run(&cEvent::eventCommonClear, new cEvent::QorCoArgseventCommonClear);
    EXPECT_GE(framesUntilEnd(clear), 0);
    EXPECT_EQ(game->mScoreControl.score, 500.0f);
    EXPECT_TRUE(manager->getEntries().empty());
    sGameManager::destroy();
}

TEST_F(EventCommon, ContinueAndThePlayerDeathEndInTheContinueBannerAndTheDeadByte) {
    struct Case {
        const char* name;
        bool base;     // the base eventPlDead through startPlDead
        int stopAfter; // -1 runs to its end
        bool dead;
    };
    const Case cases[] = {{"continue", false, -1, true},
                          {"continue stopped half-way", false, 30, true},
                          {"player death", true, -1, true},
                          {"player death stopped half-way", true, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpCase();
        cockpit->mCokStateOff = 0;
        CoArgs::SPtr args;
        if (c.base)
            event->startPlDead();
        else
            args = run(&cEvent::eventCommonContinue, new cEvent::QorCoArgseventCommonContinue);
        int hidden = -1, bannerOpen = -1, dead = -1;
        for (int n = 0; n < 300 && dead < 0; ++n) {
            if (n == c.stopAfter) event->stopCoroutines(cEvent::kScriptGroup);
            if (hidden < 0 && cockpit->mCokStateOff) hidden = n;
            if (bannerOpen < 0 && banner<cHudWorkCokContinue>()) {
                bannerOpen = n;
                EXPECT_EQ(banner<cHudWorkCokContinue>()->mCreateArg0, 3);
                EXPECT_FALSE(event->isPlDead());
            }
            if (event->isPlDead()) dead = n;
            frame();
        }
        EXPECT_EQ(dead >= 0, c.dead);
        EXPECT_EQ(lockBits(), 0xFu) << "the lock bits stay set";
        if (c.stopAfter >= 0) {
            EXPECT_EQ(bannerOpen, -1);
            continue;
        }
        EXPECT_EQ(hidden, c.base ? 61 : 1);
        EXPECT_EQ(bannerOpen, c.base ? 121 : 61);
        EXPECT_TRUE(manager->isFadedOut()) << "the continue fades out";
        EXPECT_EQ(c.base, !inputLocked()) << "the continue holds the player's input";
    }
}

TEST_F(EventCommon, PlayEvCMDEndsAtOnceWithoutATaskAndOtherwiseWaitsForTheDefaultRequest) {
    const std::vector<EvCMD> steps = {waitFrame(10.0f)};
    CoArgs::SPtr play =
        run(&cEvent::eventCommonPlayEvCMD, new cEvent::QorCoArgseventCommonPlayEvCMD({&steps}));
    event->update();
    EXPECT_TRUE(play->isEnd()) << "no event-system task: over in its first step";

    boot();
    play = run(&cEvent::eventCommonPlayEvCMD, new cEvent::QorCoArgseventCommonPlayEvCMD({&steps}));
    frame();
    ASSERT_TRUE(isEventRunning());
    EXPECT_EQ(task()->runningSteps.size(), 1u);
    const Request& request = task()->runningRequest;
    EXPECT_EQ(request.priority, 100);
    EXPECT_EQ(request.mode, 4);
    EXPECT_EQ(request.preloadResources, 1);
    EXPECT_EQ(request.textFlag, 1);
    EXPECT_EQ(request.skipEnabled, 0);
    EXPECT_EQ(request.runNestedWhenBusy, 1);
    const int ended = framesUntilEnd(play, 100);
    EXPECT_GE(ended, 10) << "a wait of 10 frames";
    EXPECT_FALSE(isEventRunning());
}

TEST_F(EventCommon, TalkRunsAWindowOnLayer19UntilItsTalkEndsAndTheWindowGoesWithTheCoroutine) {
    CoArgs::SPtr talking =
        run(&cEvent::eventCommonTalk, new cEvent::QorCoArgseventCommonTalk({"Talk", "T_", 3}));
    event->update();
    cHudWorkTalk* window = talk();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mRootIndex, 19);
    EXPECT_EQ(window->mParentParams, stage->getInterfacePassParams()) << "the interface pass's time";
    const QorTWeakPointer<cHudWorkTalk> link(window);
    event->update();
    EXPECT_FALSE(talking->isEnd()) << "the talk has not run yet";
    event->stopCoroutines(cEvent::kScriptGroup);
    EXPECT_EQ(link.get()->mEnd, 1) << "stopped: the window is ended";

    // Without its talk data the window's talk ends in its first step.
    talking = run(&cEvent::eventCommonTalk, new cEvent::QorCoArgseventCommonTalk({"Missing", "T_", 0}));
    EXPECT_GE(framesUntilEnd(talking, 5), 0);
    frame();
    EXPECT_EQ(talk(), nullptr) << "the window left with the coroutine";
}

TEST_F(EventCommon, WaitProcessCountsTheRunningScenesTime) {
    struct Case {
        float time, timeScale, speed;
        int frames;
    };
    const Case cases[] = {{60.0f, 1.0f, 1.0f, 60},
                          {60.0f, 0.5f, 1.0f, 120},
                          {60.0f, 1.0f, 2.0f, 30},
                          {0.0f, 1.0f, 1.0f, 0},
                          {-5.0f, 1.0f, 1.0f, 0}};
    QorSApplication* app = QorSApplication::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " at " << c.timeScale << " speed " << c.speed);
        stage->mSpeed = c.timeScale;
        stage->mSpeedFrame = QorSApplication::getFrameCounter() - 1; // not this frame's cached scale
        app->speed = c.speed;
        const CoArgs::SPtr wait = run(&cEvent::waitProcess, new cEvent::QorCoArgswaitProcess({c.time}));
        int steps = 0;
        for (event->update(); !wait->isEnd() && steps < 500; event->update()) ++steps;
        EXPECT_EQ(steps, c.frames);
    }
    app->speed = 1.0f;
    stage->mSpeed = 1.0f;
}

TEST_F(EventCommon, TheTriggerEndsWhenTheWorksCentreIsInsideTheRectangleEdgesIncluded) {
    struct Case {
        float x, y;
        bool ends;
    };
    // 40 wide and 20 high, standing on (100, 0): its centre is (100, 10).
    const Case cases[] = {{100.0f, 10.0f, true},  {120.0f, 10.0f, true},  {80.0f, 20.0f, true},
                          {100.0f, 0.0f, true},   {120.5f, 10.0f, false}, {100.0f, -0.5f, false},
                          {100.0f, 20.5f, false}, {79.0f, 10.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        player->centre = {c.x, c.y, 0.0f};
        const CoArgs::SPtr check =
            run(&cEvent::coCheckEventTrigger,
                new cEvent::QorCoArgscoCheckEventTrigger({100.0f, 0.0f, 9.0f, 40.0f, 20.0f}));
        event->update();
        EXPECT_EQ(check->isEnd(), c.ends);
        player->centre = {100.0f, 10.0f, 0.0f};
        event->update();
        EXPECT_TRUE(check->isEnd()) << "the work walked in";
    }

    QorTSharedPointer<ScriptedEvent> orphan(new ScriptedEvent());
    const CoArgs::SPtr check(new cEvent::QorCoArgscoCheckEventTrigger({100.0f, 0.0f, 0.0f, 40.0f, 20.0f}));
    orphan->startCoroutine(&cEvent::coCheckEventTrigger, check.get(), cEvent::kScriptGroup);
    orphan->update();
    EXPECT_TRUE(check->isEnd()) << "no triggering work: over at once";
}

TEST_F(EventCommon, AmbienceDuckingMovesTheTargetLinearlyAndANewDuckingReplacesTheRunningOne) {
    QorTSharedPointer<cSoundManager> sound(new cSoundManager(application.get()));
    sound->setAMBController(&cSoundAMBController::sMyDTI);
    application->setSoundManager(sound.get());
    cSoundAMBController* ambience = application->getAMBController();
    ASSERT_NE(ambience, nullptr);
    ASSERT_EQ(ambience->getDuckingLevel(), 1.0f);

    event->startAMBDucking(0.2f, 4.0f);
    std::vector<float> targets;
    for (int n = 0; n < 6; ++n) {
        event->update();
        targets.push_back(ambience->getDuckingTarget());
    }
    const std::vector<float> expected = {0.8f, 0.6f, 0.4f, 0.2f, 0.2f, 0.2f};
    ASSERT_EQ(targets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(targets[i], expected[i], 1e-6f) << i;

    event->startAMBDucking(0.2f, 100.0f);
    event->update();
    EXPECT_LT(ambience->getDuckingTarget(), 1.0f);
    event->startAMBDucking(0.5f, 0.0f);
    event->update();
    EXPECT_EQ(ambience->getDuckingTarget(), 0.5f) << "duration 0: the target at once";
    event->update();
    EXPECT_EQ(ambience->getDuckingTarget(), 0.5f) << "the long ducking was replaced";
    application->setSoundManager(nullptr);
}

} // namespace
