#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorScroll.h"
#include "engine/platform/Audio.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSScrollEng.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/app/cSceneActionStage.h"
#include "game/data/SaveManager.h"
#include "game/event/cEventManager.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/hud/cHudActionWork.h"
#include "game/hud/cHudWorkEXWeapon.h"
#include "game/hud/cHudWorkIndicator.h"
#include "game/hud/cHudWorkMoneyText.h"
#include "game/hud/cHudWorkPauseMenu.h"
#include "game/hud/cHudWorkSkillMenu.h"
#include "game/hud/cHudzQCokBlitz.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/work/CutInPlayer.h"
#include "game/work/cActWork.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlStatusVorav.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/app/RecordingEvent.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ExitPair = cSceneActionStage::ExitPair;

// The stage without its loading and area start: the test builds the area by
// hand and starts the action main itself.
class PlayStage : public cSceneActionStage {
public:
    PlayStage(cApplication* application, const cSceneActionStageParams& params)
        : cSceneActionStage(application, nullptr, nullptr, params) {}
    bool sceneMain(QorContext& coContext, Stack& coStack) override;
    void stopCokNaviVoice() override {
        ++naviVoiceStops;
        cSceneActionStage::stopCokNaviVoice();
    }
    uint32_t naviVoiceStops = 0;
};

CO_FUNC(PlayStage, sceneMain) {
    CO_BEGIN(sceneMain);
    for (;;) CO_SLEEP(0);
    CO_END;
}

class CountingStatus : public cPlStatusVorav {
public:
    void update(const float& frames) override {
        ++updates;
        cPlStatusVorav::update(frames);
    }
    void requestLockOnRelease() override {
        ++skillHooks;
        cPlStatusVorav::requestLockOnRelease();
    }
    int updates = 0;
    int skillHooks = 0;
};

// What a hold kind leaves held.
struct Holds {
    bool camera, stageRoots, playerRoots, paused, map, eventSystem;
    bool operator==(const Holds&) const = default;
};

struct ActionPlay : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
        QorSSceneContext::create();
        QorSScrollEng::create();
        game = sGameManager::create();
        save = Save::cManager::create();
        cSceneActionStageParams params;
        params.mAreaIndex = 4; // stage 2
        stage = new PlayStage(application.get(), params);
        map = new QorScroll(nullptr, nullptr, 0.0f, 0.0f);
        stage->mContext.mScroll.mScroll = map;
        stage->updateTree();
        stage->mCamera->mSkip = 1;
        stage->mEventManager = new cEventManager;
        stage->mEventManager->startEvent(0, nullptr);
        event = static_cast<RecordingEvent*>(stage->mEventManager->getEvent());
        // As the event's common start leaves them when it hands over.
        for (uint32_t bit = 0; bit < 4; ++bit) event->resetEventFlag(bit);
        cEventSystemTask::boot({});
        stage->mCokHud = new cHudzQCokCtrl;
        stage->mContext.getTaskRoot(19)->addChild(stage->mCokHud.get());
        stage->mPauseMenu = cHudWorkPauseMenuCtrl::create(0);
        stage->mPauseMenu->mSkip = 1;
        // The menu without its pages ends at once; the tests set its answers.
        stage->mPauseMenu->mPauseMenu->mItems[0].reset();
        status->init(100.0f, 100.0f);
        game->mPlStatusControl.mStatus = status.get();
        game->mPlStatusControl.setViewDetached(0);
        stage->mExit = {cSceneActionStage::kExitRunning, 0};
        stage->startActionMain();
        frames(2);
    }
    void TearDown() override {
        game->mPlStatusControl.mStatus = nullptr;
        stage.reset();
        endEventSystem();
        Save::cManager::destroy();
        sGameManager::destroy();
        map.reset();
        QorSScrollEng::destroy();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) stage->updateTree();
    }
    // The button is triggered for one frame.
    void press(int32_t button) {
        application->triggered = {button};
        frames(1);
        application->triggered.clear();
    }
    Holds holds() const {
        const auto& context = stage->mContext;
        bool stageRoots = true, playerRoots = true;
        for (int32_t root : {2, 6, 7, 9, 10, 11, 18})
            stageRoots = stageRoots && context.getTaskRoot(root)->mSkip;
        for (int32_t root : {4, 5, 8}) playerRoots = playerRoots && context.getTaskRoot(root)->mSkip;
        return {
            stage->mCamera->mSkip != 0,      stageRoots,      playerRoots,
            (context.mSceneFlags & 1u) != 0, map->mSkip != 0, cEventSystemTask::getInstance()->mSkip != 0};
    }
    cOZR2SoundBGMController* bgm() const { return application->getBGMController(); }
    cSoundAMBController* amb() const { return application->getAMBController(); }
    cHudWorkSkillMenu& skillMenu() const { return *stage->mCokHud->mSkillMenu; }
    // The open menu on the choice, both choices allowed (the cockpit feeds
    // them from the status), confirmed in one frame.
    void choose(int32_t selection) {
        skillMenu().mSelection = selection;
        status->mSkillEnergy.fill();
        status->mSPSkillAvailable = true;
        status->mPartnerPresent = true;
        press(Decide);
    }

    sGameManager* game = nullptr;
    Save::cManager* save = nullptr;
    QorTSharedPointer<PlayStage> stage;
    QorScroll::SPtr map;
    RecordingEventClass eventClass;
    RecordingEvent* event = nullptr;
    QorTSharedPointer<CountingStatus> status{new CountingStatus};
};

constexpr Holds kReleased = {false, false, false, false, false, false};
constexpr Holds kAllHeld = {true, true, true, true, true, true};

TEST_F(ActionPlay, HoldKindsHoldTheirSets) {
    struct Case {
        uint8_t kind;
        Holds expected;
    };
    const Case cases[] = {
        {0, kReleased},
        {1, kAllHeld},
        {2, kAllHeld},
        {3, {true, true, true, true, true, false}},
        {4, {true, true, false, false, true, true}},
        {5, kAllHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        stage->setStageHold(c.kind);
        EXPECT_EQ(holds(), c.expected);
        for (int32_t root : {0, 1, 3, 12, 19, 31})
            EXPECT_FALSE(stage->mContext.getTaskRoot(root)->mSkip) << root;
    }
}

TEST_F(ActionPlay, TheEventsScenePauseHoldsAllButTheEventSystem) {
    stage->holdForEvent(true);
    EXPECT_EQ(holds(), (Holds{true, true, true, true, true, false}));
    stage->holdForEvent(false);
    EXPECT_EQ(holds(), kReleased);
}

TEST_F(ActionPlay, PlayReleasesTheStageAndCountsTimeStatusAndKudos) {
    EXPECT_EQ(holds(), kReleased) << "the camera held by the area start runs again";
    const uint64_t time = game->mMissionTime;
    const int updates = status->updates;
    frames(3);
    EXPECT_EQ(game->mMissionTime, time + 6) << "two ticks of 1/120 s per frame";
    EXPECT_EQ(status->updates, updates + 3);

    event->setEventFlag(2);
    frames(1);
    cEventSystemTask::getInstance()->eventFlags = cEvent::kLockNoPlayTimeCount;
    event->resetEventFlag(2);
    frames(1);
    EXPECT_EQ(game->mMissionTime, time + 6) << "either flag word stops the count";
}

TEST_F(ActionPlay, PauseHoldsTheStageAndTheAnswersDecideTheExit) {
    struct Case {
        uint8_t answer, exWeapon, optionState;
        ExitPair exit;
    };
    const Case cases[] = {
        {0, 0, 0, {3, 0}}, {0, 1, 0, {2, 0}}, {0, 2, 0, {6, 2}}, {0, 3, 0, {4, 0}},
        {3, 0, 4, {6, 5}}, {3, 0, 3, {4, 0}}, {1, 0, 4, {4, 0}}, {2, 0, 0, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.answer) << "/" << int(c.exWeapon) << "/" << int(c.optionState));
        TearDown();
        SetUp();
        press(ActionPause);
        frames(1);
        EXPECT_EQ(holds(), kAllHeld);
        EXPECT_EQ(bgm()->getTargetVolume(), 0.234375f);
        EXPECT_EQ(amb()->getDuckingTarget(), 0.390625f);
        EXPECT_EQ(stage->mPauseMenu->mSkip, 0);
        EXPECT_EQ(stage->mPauseMenu->mOpen, 1);
        EXPECT_EQ(stage->mPauseMenu->mPauseMenu->mCreateArg0, 0);
        EXPECT_EQ(stage->mPauseMenu->mPauseMenu->mMoney->mVisible, 1) << "the money shown";
        EXPECT_EQ(stage->mFilterBits & 2u, 2u);

        stage->mPauseMenu->mPauseMenu->mCloseTab = c.answer;
        stage->mPauseMenu->mExWeaponPage->mResult = c.exWeapon;
        stage->mPauseMenu->mOptionPage.mState = c.optionState;
        frames(3);
        EXPECT_EQ(stage->mExit.mode, c.exit.mode);
        EXPECT_EQ(stage->mExit.param, c.exit.param);
        EXPECT_EQ(bgm()->getTargetVolume(), 1.0f);
        EXPECT_EQ(amb()->getDuckingTarget(), 1.0f);
        if (c.exit.mode == cSceneActionStage::kExitRunning) {
            EXPECT_EQ(holds(), kReleased) << "play resumes";
            EXPECT_EQ(stage->mPauseMenu->mSkip, 1);
            EXPECT_EQ(stage->mPauseMenu->mOpen, 0);
            EXPECT_EQ(stage->mFilterBits & 2u, 0u);
        }
    }
}

TEST_F(ActionPlay, ANewStageRaisesTheAmbienceDuckingNotItsTimedVolume) {
    amb()->setDuckingLevel(0.390625f);
    amb()->setVolume(0.5f, 0.0f);
    QorTSharedPointer<PlayStage> other(new PlayStage(application.get(), cSceneActionStageParams{}));
    EXPECT_EQ(amb()->getDuckingTarget(), 1.0f);
    EXPECT_EQ(amb()->getVolume(), 0.5f);
}

TEST_F(ActionPlay, TheVitalRefillSparesADeadPlayer) {
    static const Hit::AttackParams kAttacks[1] = {};
    static const Hit::DefenseParams kDefenses[1] = {Hit::DefenseParams(3, 0, 0)};
    for (float vital : {20.0f, 0.0f}) {
        SCOPED_TRACE(vital);
        cActWork::SPtr player(new cActWork());
        player->hitInitialize(
            cHitWork::HitInitializeParams(1, kAttacks, 1, kDefenses, 1, {300.0f}, nullptr, 0));
        player->setVital(vital, 300.0f);
        QorWorkGroup::add(&getPlWorkGroup(), player.get());
        stage->startRecoverPlVital();
        frames(2);
        EXPECT_EQ(player->getVitalTotal(), vital > 0.0f ? 300.0f : 0.0f);
    }
}

TEST_F(ActionPlay, RetryAndRestartFromThePauseMenuVoidTheSongHelpOnlyWithVoidKudos) {
    for (uint8_t kudosVoid : {0, 1}) {
        for (uint8_t exWeapon : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << int(kudosVoid) << "/" << int(exWeapon));
            TearDown();
            SetUp();
            game->mSongOfVAVEInfo.mCount = 2;
            game->mScoreControl.kudosCtrl.kudosVoid = kudosVoid;
            press(ActionPause);
            frames(1);
            stage->mPauseMenu->mPauseMenu->mCloseTab = 0;
            stage->mPauseMenu->mExWeaponPage->mResult = exWeapon;
            frames(3);
            EXPECT_EQ(game->mSongOfVAVEInfo.mCount, kudosVoid && exWeapon < 2 ? 0u : 2u);
        }
    }
}

TEST_F(ActionPlay, PauseIsRefusedWhileForbidden) {
    struct Case {
        uint32_t eventFlags, systemFlags, noPauseBits;
        uint8_t inputBlocked;
    };
    const Case cases[] = {
        {cEvent::kLockNoPause, 0, 0, 0}, {0, cEvent::kLockNoPause, 0, 0}, {0, 0, 0x80, 0}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        event->mEventFlags = c.eventFlags;
        cEventSystemTask::getInstance()->eventFlags = c.systemFlags;
        stage->mContext.mNoPauseBits = c.noPauseBits;
        stage->mContext.mInputBlocked = c.inputBlocked;
        press(ActionPause);
        frames(1);
        EXPECT_EQ(holds(), kReleased);
        EXPECT_EQ(stage->mPauseMenu->mOpen, 0);
    }
}

TEST_F(ActionPlay, ASpecialSkillCutInKeepsThePauseMenuShutUntilItEnds) {
    QorTSharedPointer<cSceneManager> manager(new cSceneManager(application.get(), nullptr, nullptr));
    stage->mSceneManager = manager.get();
    cActWork::SPtr starter(new cActWork);
    const CutIn::cPlayer::SPtr cutIn = starter->startCutInSpSkill(5);
    ASSERT_TRUE(cutIn && cutIn->isPlaying());
    manager->updateTree();
    press(ActionPause);
    frames(1);
    EXPECT_EQ(holds(), kReleased);
    EXPECT_EQ(stage->mPauseMenu->mOpen, 0);

    // The cut-in's own time runs while the stage stands still.
    for (int frame = 0; frame < 400 && cutIn->isPlaying(); ++frame) {
        manager->updateTree();
        if (frame == 10) {
            EXPECT_NE(stage->mSkip, 0);
        }
    }
    EXPECT_FALSE(cutIn->isPlaying());
    EXPECT_EQ(stage->mSkip, 0);
    press(ActionPause);
    frames(1);
    EXPECT_NE(stage->mPauseMenu->mOpen, 0);
    manager->removeAllChildren();
    stage->mSceneManager = nullptr;
}

TEST_F(ActionPlay, ABusyEventTurnsThePauseButtonIntoAnInstantFadeAndStopsPlayTime) {
    QorTSharedPointer<cSceneManager> manager(new cSceneManager(application.get(), nullptr, nullptr));
    stage->mSceneManager = manager.get();
    // A cok coroutine the event waits for; it has no cok phase yet.
    QorTask::QorCoArgs::SPtr cok(new QorTask::QorCoArgs);
    event->trackCokProcess(cok.get());
    const uint64_t time = game->mMissionTime;
    press(ActionPause);
    frames(2);
    EXPECT_EQ(holds(), kReleased) << "no pause during a demo";
    EXPECT_FALSE(manager->isFading()) << "the event keeps its cockpit phase";
    EXPECT_EQ(game->mMissionTime, time);

    event->setCokPhase(0);
    press(ActionPause);
    frames(1);
    EXPECT_TRUE(manager->isFading());
    EXPECT_EQ(stage->mPauseMenu->mOpen, 0);
    EXPECT_EQ(game->mMissionTime, time);
    stage->mSceneManager = nullptr;
}

TEST_F(ActionPlay, TheEventEndsTheStageByItsExitCode) {
    struct Case {
        bool setsCode;
        uint8_t kind;
        ExitPair exit;
    };
    const Case cases[] = {{true, 0, {1, 0}}, {true, 4, {6, 4}}, {false, 0, {6, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TearDown();
        SetUp();
        // A fresh info's code is 6: none, the stage leaves with it.
        if (c.setsCode) event->setExitCode(c.kind, false);
        game->mTimeDelayingCtrl.start(100.0f, 0.25f);
        event->setPlDead();
        frames(2);
        EXPECT_EQ(stage->mExit.mode, c.exit.mode);
        if (c.exit.mode == cSceneActionStage::kExitLeave) {
            EXPECT_EQ(stage->mExit.param, c.exit.param);
        }
        EXPECT_EQ(event->mClearFlagsCalls, 1);
        EXPECT_EQ(game->mTimeDelayingCtrl.getRate(), 1.0f);
    }
}

TEST_F(ActionPlay, LeavingBooksTheCollectedPanels) {
    game->mPanelFlags = 0x0F;
    event->setPlDead();
    frames(2);
    EXPECT_EQ(game->mHeroineText.mAllPanelsCollected, 1);
    EXPECT_TRUE(save->isSlotDirty(save->getCurrentSlot()));

    // A fresh save manager: nothing changed yet.
    Save::cManager::destroy();
    save = Save::cManager::create();
    game->mHeroineText.mAllPanelsCollected = 0;
    game->mPanelFlags = 0x0B;
    cSceneActionStage::bookCollectedItems(0);
    EXPECT_FALSE(save->isSlotDirty(save->getCurrentSlot())) << "stage 0 books nothing";
    cSceneActionStage::bookCollectedItems(3);
    EXPECT_EQ(game->mHeroineText.mAllPanelsCollected, 0) << "three of four";
    EXPECT_TRUE(save->isSlotDirty(save->getCurrentSlot()));
    // Stage 3 is mission 2: its panel-piece byte, which the mission select shows.
    EXPECT_EQ(getCurrentSlotData()[0xA0 + 2], 0x0B);
    EXPECT_EQ(getCurrentSlotData()[0xA0 + 3], 0);
}

TEST_F(ActionPlay, DeathCountsAMissAndRetries) {
    struct Case {
        uint8_t kudosVoid;
        uint32_t before, after;
    };
    const Case cases[] = {{0, 0, 1}, {0, 3, 3}, {1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kudosVoid) << "/" << c.before);
        TearDown();
        SetUp();
        game->mSongOfVAVEInfo.mCount = c.before;
        game->mScoreControl.kudosCtrl.kudosVoid = c.kudosVoid;
        status->setDefeated();
        frames(2);
        EXPECT_TRUE(event->isPlDead()) << "the event ran its death sequence";
        EXPECT_EQ(stage->mExit.mode, cSceneActionStage::kExitRetry);
        EXPECT_EQ(game->mHeroineText.mMissCount, 1);
        EXPECT_EQ(game->mSongOfVAVEInfo.mCount, c.after);
    }
}

TEST_F(ActionPlay, DeathFadesTheMusicOutOverFiveFrames) {
    QorSSoundEng* sound = QorSSoundEng::create();
    ASSERT_NE(sound->getAudioOutput(), nullptr);
    sound->getAudioOutput()->closeDevice();
    tools::SoundBankEntry tone;
    tone.wave.soundId = 1;
    tone.wave.body.assign(48000, 4000);
    const std::string bytes = tools::writeSoundBank({tone});
    QorSharedBuffer::SPtr bank(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    ASSERT_TRUE(sound->registerBank(bank.get()));
    bgm()->playOnChannel({.channel = 0, .code = 1});
    ASSERT_NE(bgm()->getContainer(0), nullptr);
    const QorTSharedPointer<QorSSoundEng::QorPlayer> music = bgm()->getContainer(0)->getPlayer();
    ASSERT_TRUE(music);

    status->setDefeated();
    frames(2);
    ASSERT_EQ(stage->mExit.mode, cSceneActionStage::kExitRetry);
    music->update();
    EXPECT_FLOAT_EQ(music->getFadeGain(), 1.0f - sound->getFrameStep() / 5.0f);
    bgm()->stopAll(0.0f, 0.0f);
    QorSSoundEng::destroy();
}

TEST_F(ActionPlay, AStopHoldsItsRootsForOneFrameAndFreezesStatusSkillAndMap) {
    game->mTimeDelayingCtrl.start(100.0f, 0.25f);
    const int updates = status->updates;
    game->mStopKind = 1;
    application->triggered = {ActionAttack02};
    frames(1);
    application->triggered.clear();
    EXPECT_EQ(status->updates, updates) << "no status update during a stop";
    EXPECT_FALSE(skillMenu().isBusy()) << "no special skill during a stop";
    EXPECT_TRUE(stage->mContext.getTaskRoot(4)->mSkip);
    EXPECT_FALSE(stage->mContext.getTaskRoot(6)->mSkip);
    EXPECT_EQ(stage->mContext.mSceneFlags, 2u) << "the stop holds the player's root";
    EXPECT_FALSE(game->mScrollCellControl.isBreakEnabled());
    EXPECT_EQ(game->mStopKind, 3);
    EXPECT_EQ(map->mParams.mSpeed, 0.0f);

    frames(1);
    EXPECT_FALSE(stage->mContext.getTaskRoot(4)->mSkip) << "not asked again";
    EXPECT_EQ(stage->mContext.mSceneFlags, 0u);
    EXPECT_TRUE(game->mScrollCellControl.isBreakEnabled());
    EXPECT_EQ(status->updates, updates + 1);
    EXPECT_EQ(map->mParams.mSpeed, 0.25f) << "the slow motion's rate";
}

TEST_F(ActionPlay, HitJudgingIsSkippedWhilePausedOrWhileAStopHoldsThePlayer) {
    struct Case {
        const char* what;
        void (*enter)(ActionPlay&);
        bool judged;
    };
    const Case cases[] = {
        {"running", [](ActionPlay&) {}, true},
        {"paused",
         [](ActionPlay& t) {
             t.press(ActionPause);
             t.frames(1);
         },
         false},
        // The stop takes hold at the end of the frame that applies it.
        {"stop",
         [](ActionPlay& t) {
             t.game->mStopKind = 1;
             t.frames(1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        QorHitContext world;
        QorTSharedPointer<cHitInfo> info(new cHitInfo());
        QorSHitEng::create()->setContext(&world);
        OzrcHitSys::create()->setHitInfo(info.get());
        cHitControl* hits = cHitControl::create();
        c.enter(*this);
        // A judging pass drops the records whose parties have gone.
        hits->add(nullptr);
        frames(1);
        EXPECT_EQ(hits->getRecords().empty(), c.judged);
        cHitControl::destroy();
        OzrcHitSys::destroy();
        QorSHitEng::destroy();
    }
}

TEST_F(ActionPlay, GaugesFollowThePlayerWithinTheirBounds) {
    struct Case {
        float x, y;
        float blitzX, blitzY, menuX, menuY;
    };
    const Case cases[] = {
        {10.0f, -20.0f, 40.0f, -80.0f, 40.0f, -80.0f},
        {300.0f, 200.0f, 832.0f, 508.0f, 592.0f, 201.0f},
        {-300.0f, -200.0f, -832.0f, -508.0f, -592.0f, -494.0f},
        {0.0f, 100.0f, 0.0f, 400.0f, 0.0f, 201.0f},
    };
    stage->mPlayer = new cActWork(0, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        stage->mPlayer->mLocalMatrix.setTranslation(c.x, c.y, 0.0f);
        stage->mPlayer->mWorldMatrixFrame = ~0u;
        stage->placeCokGauges();
        const QorMatrix& blitz = stage->mCokHud->mBlitz->mLocalMatrix;
        EXPECT_EQ(blitz.get(3, 0), c.blitzX);
        EXPECT_EQ(blitz.get(3, 1), c.blitzY);
        EXPECT_EQ(skillMenu().mLocalMatrix.get(3, 0), c.menuX);
        EXPECT_EQ(skillMenu().mLocalMatrix.get(3, 1), c.menuY);
        EXPECT_EQ(skillMenu().mBG->mLocalMatrix.get(3, 0), c.menuX / 4);
        EXPECT_EQ(skillMenu().mBG->mLocalMatrix.get(3, 1), c.menuY / 4);
    }
    stage->mPlayer->mLocalMatrix.setTranslation(0.0f, 0.0f, 0.0f);
    stage->mPlayer->mWorldMatrixFrame = ~0u;
    stage->placeCokGauges();
    EXPECT_TRUE(skillMenu().mLocalMatrix.isIdentity());
}

TEST_F(ActionPlay, SkillAnswerZeroLetsOnlyThePlayerRun) {
    event->mWatchesSPSkill = true;
    game->mScoreControl.kudosCtrl.kudos = 12.75f;
    press(ActionAttack02);
    frames(1);
    EXPECT_EQ(holds(), kAllHeld);
    EXPECT_TRUE(skillMenu().isBusy());
    EXPECT_TRUE(stage->mCokHud->mIndicator->mHold);
    EXPECT_EQ(stage->mCokHud->mCokStateOff, 1);
    EXPECT_EQ(status->skillHooks, 1);

    choose(cHudWorkSkillMenu::kSelectSPSkill);
    frames(3); // the menu's close
    EXPECT_EQ(holds(), (Holds{true, true, false, false, true, true}));
    EXPECT_TRUE(status->mSPSkillRequest);
    EXPECT_TRUE(status->mSPSkillBusy);
    EXPECT_EQ(stage->mCokHud->mKudosFrozen, 1);
    EXPECT_EQ(stage->mCokHud->mFrozenKudos, 12);
    EXPECT_EQ(stage->naviVoiceStops, 1u);
    EXPECT_FALSE(event->mSPSkillActive) << "not before the player takes the request";

    status->mSPSkillBusy = false;
    frames(2);
    EXPECT_TRUE(event->mSPSkillActive);
    EXPECT_EQ(holds(), kReleased) << "a new run releases the stage";
    EXPECT_FALSE(stage->mCokHud->mIndicator->mHold);
    EXPECT_EQ(stage->mCokHud->mCokStateOff, 0);
}

TEST_F(ActionPlay, SkillAnswerOneRequestsTheHealAndReleasesTheStage) {
    event->mWatchesSPSkill = true;
    event->mSPSkillActive = true;
    press(ActionAttack02);
    frames(1);
    choose(cHudWorkSkillMenu::kSelectHealing);
    frames(3);
    EXPECT_EQ(holds(), kReleased);
    EXPECT_TRUE(status->mHealRequest);
    EXPECT_TRUE(event->mSPSkillActive) << "the event waits for the player";
    status->mHealBusy = false;
    frames(2);
    EXPECT_FALSE(event->mSPSkillActive);
}

TEST_F(ActionPlay, AnEventForbiddingTheSkillClosesItsMenu) {
    // The menu keeps an earlier use's healing: the aborted use must not repeat it.
    skillMenu().mResult = cHudWorkSkillMenu::kResultHealing;
    press(ActionAttack02);
    frames(1);
    ASSERT_TRUE(skillMenu().isBusy());
    event->setEventFlag(1);
    frames(1);
    EXPECT_EQ(skillMenu().mActionHash, calcNameHash("coActionClose"));
    frames(2);
    EXPECT_EQ(holds(), kReleased) << "no answer: play resumes";
    EXPECT_FALSE(status->mSPSkillRequest);
    EXPECT_FALSE(status->mHealRequest);

    press(ActionAttack02);
    frames(1);
    EXPECT_EQ(skillMenu().mActionHash, calcNameHash("coActionClose")) << "the flag also refuses a new start";
}

TEST_F(ActionPlay, TheEventPhaseIsWatchedWhileItIsBetweenFourAndSeven) {
    event->mZakoRushPhase = 5;
    frames(1);
    EXPECT_TRUE(game->mPhaseWatch);
    event->mZakoRushPhase = 6;
    frames(1);
    EXPECT_EQ(game->mPhase, 6);
    EXPECT_EQ(game->mZakoRushCount, 0u) << "no rush manager";
    event->mZakoRushPhase = 2;
    frames(1);
    EXPECT_EQ(game->mPhase, 2);
    EXPECT_FALSE(game->mPhaseWatch);
}

} // namespace
