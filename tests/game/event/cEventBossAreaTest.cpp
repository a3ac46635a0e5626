#include "game/event/cEventBossArea.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSetEng.h"
#include "game/data/SaveManager.h"
#include "game/enemy/cBsWork.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/event/cEventManager.h"
#include "game/event/system/EventActionRequest.h"
#include "game/event/system/EventCommandTable.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hit/cHitState.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/work/cActWork.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/event/EventSystemFixture.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

uint32_t arenaHash(const char* name) {
    return calcNameHash(name);
}

// A boss on the boss base that answers its entrance and transformation at
// once, warps on request and records what it was asked; the test moves its
// death on through the base's event bits.
class ArenaBoss : public cBsWork {
public:
    void requestEventAction(const EventActionParams& params) override {
        actions.push_back(params.actionId);
        cBsWork::requestEventAction(params);
        if (params.actionId == arenaHash("登場")) mEventBits |= kEventAppeared;
        if (params.actionId == arenaHash("変身開始")) mEventBits |= kEventTransformed;
        if (params.actionId == arenaHash("ワープ")) warped = true;
    }
    uint32_t getEventStatus() override {
        return warped ? arenaHash("ワープ完了") : cBsWork::getEventStatus();
    }
    bool asked(const char* name) const {
        return std::find(actions.begin(), actions.end(), arenaHash(name)) != actions.end();
    }

    std::vector<uint32_t> actions;
    bool warped = false;
};

// The demo character: each step it is asked for has ended at once.
class ArenaDemo : public cWork {
public:
    void requestEventAction(const EventActionParams& params) override {
        actions.push_back(params.actionId);
        if (params.actionId == arenaHash("デモ01_2開始")) status = arenaHash("デモ01_2移動終了");
        if (params.actionId == arenaHash("デモ01_2バリア解除")) status = arenaHash("デモ01_2終了");
        if (params.actionId == arenaHash("デモ01_1開始")) status = arenaHash("デモ01_1終了");
    }
    uint32_t getEventStatus() override { return status; }

    std::vector<uint32_t> actions;
    uint32_t status = 0;
};

// The trigger's view of the player: its centre where the test puts it.
class ArenaPlayer : public cActWork {
public:
    math::Vector3 getCenterPos() override { return centre; }
    math::Vector3 centre{-5000.0f, -5000.0f, 0.0f};
};

class ArenaStage : public cSceneActionStageBase {};

using Steps = std::vector<EvCMD>;

int countOf(const Steps& steps, int32_t code) {
    return int(std::count_if(steps.begin(), steps.end(), [code](const EvCMD& c) { return c.mCode == code; }));
}

// Index of the first record of the code whose word 1 is the name's hash
// (any word 1 without a name), from `from`; -1 when none.
int findStep(const Steps& steps, int32_t code, const char* name = nullptr, int from = 0) {
    for (int i = from; i < int(steps.size()); ++i)
        if (steps[i].mCode == code && (!name || steps[i].getWord(1) == arenaHash(name))) return i;
    return -1;
}

TEST(BossAreaLists, EachStageAndModeHasItsRecordsAndWords) {
    namespace Cmd = EventCommand;
    const BossAreaPoints points{{10.0f, 20.0f, 0.0f}, {500.0f, 64.0f, 0.0f}, {400.0f, 135.0f, 0.0f}};
    struct Case {
        uint8_t stage;
        bool hard;
        size_t records;
        std::tuple<float, float, float, float> values;
        float cameraSpeed, pause;
        int talks;
        bool demo, landing, deathMusic, waitsDead;
    };
    const Case cases[] = {
        {kBossArea0102, false, 64, {0, 0, 0, 0}, 3, 30, 2, true, false, false, false},
        {kBossArea0102, true, 56, {1, 0, 0, 0}, 3, 30, 0, false, false, false, true},
        {kBossArea0203, false, 58, {0, 0, 0, 0}, 6, 40, 1, false, false, true, true},
        {kBossArea0203, true, 57, {2, 0, 0, 0}, 6, 30, 0, false, false, true, true},
        {kBossArea0303, false, 60, {0, 0, 1, 0}, 3, 30, 1, false, true, true, true},
        {kBossArea0303, true, 58, {1, 0, 1, 0}, 3, 30, 0, false, true, true, true},
    };
    for (const Case& c : cases) {
        const BossAreaStage& stage = kBossAreaStages[c.stage];
        SCOPED_TRACE(testing::Message() << stage.className << (c.hard ? " hard" : " normal"));
        const Steps steps = buildBossAreaList(stage, c.hard, points);
        EXPECT_EQ(steps.size(), c.records);

        const EvCMD& boot = steps[9];
        ASSERT_EQ(boot.mCode, Cmd::BOOT_WORK);
        EXPECT_EQ(boot.getWord(0), 0xBEF536E9u) << "bsWork";
        EXPECT_EQ(std::tuple(boot.getInt(1), boot.getInt(2)), std::tuple(2, stage.bossNumber));
        EXPECT_EQ(std::tuple(boot.getFloat(3), boot.getFloat(4), boot.getFloat(5)),
                  std::tuple(500.0f, 64.0f, 0.0f));
        EXPECT_EQ(std::tuple(boot.getFloat(7), boot.getFloat(8), boot.getFloat(9), boot.getFloat(10)),
                  c.values);
        const int demoBoot = findStep(steps, Cmd::BOOT_WORK, nullptr, 10);
        EXPECT_EQ(demoBoot >= 0, c.demo);
        if (demoBoot >= 0) {
            const EvCMD& demo = steps[demoBoot];
            EXPECT_EQ(demo.getWord(0), arenaHash("demoWork"));
            EXPECT_EQ(std::tuple(demo.getInt(1), demo.getInt(2)), std::tuple(6, 77));
            EXPECT_EQ(std::tuple(demo.getFloat(3), demo.getFloat(4), demo.getFloat(5)),
                      std::tuple(400.0f, 64.0f, 0.0f))
                << "the camera point's x on the boss point's height";
        }

        const EvCMD& speed = steps[6];
        ASSERT_EQ(speed.mCode, Cmd::SET_SMOOTH_CAMERA_SPEED_MAX);
        EXPECT_EQ(std::tuple(speed.getFloat(3), speed.getFloat(4), speed.getFloat(5)),
                  std::tuple(c.cameraSpeed, c.cameraSpeed, 0.0f));
        const int run = findStep(steps, Cmd::PL_RUN);
        ASSERT_GE(run, 0);
        EXPECT_EQ(steps[run].getFloat(3), 288.0f) << "112 short of the camera point";
        const int area = findStep(steps, Cmd::PL_AREA);
        EXPECT_EQ(std::tuple(steps[area].getInt(0), steps[area].getFloat(3), steps[area].getFloat(4)),
                  std::tuple(0, 400.0f, 135.0f));
        ASSERT_EQ(steps[area + 1].mCode, Cmd::WAIT_FRAME);
        EXPECT_EQ(steps[area + 1].getFloat(3), c.pause);

        EXPECT_EQ(countOf(steps, Cmd::TALK_DEMO), c.talks);
        const int talkNo = findStep(steps, Cmd::SET_TALK_DEMO_PARAM_NO);
        if (c.talks) {
            EXPECT_EQ(steps[talkNo].getInt(0), stage.entryTalk);
            EXPECT_STREQ(steps[talkNo - 2].mText.getText(), stage.talkFile);
            EXPECT_STREQ(steps[talkNo - 1].mText.getText(), stage.talkLabel);
        }

        const int breakAt = findStep(steps, Cmd::SKIP_BREAK);
        const EvCMD& battleMusic = steps[breakAt + 2];
        ASSERT_EQ(battleMusic.mCode, Cmd::BGM_PLAY);
        EXPECT_EQ(std::tuple(battleMusic.getInt(0), battleMusic.getFloat(3), battleMusic.getFloat(4)),
                  std::tuple(0, -1.0f, 3.0f));
        EXPECT_EQ(steps[breakAt + 4].getWord(1), arenaHash("戦闘開始"));

        const int dying = findStep(steps, Cmd::WAIT_WORK_STATUS, "死亡中");
        const int exit = findStep(steps, Cmd::ACTION_WORK, "退場");
        EXPECT_EQ(exit - dying, c.landing ? 3 : 2);
        EXPECT_EQ(steps[dying + 2].mCode == Cmd::WAIT_PL_LAND, c.landing);
        const int transform = findStep(steps, Cmd::WAIT_WORK_STATUS, "死亡変身");
        const int music = findStep(steps, Cmd::BGM_PLAY, nullptr, transform);
        EXPECT_EQ(music == transform + 1, c.deathMusic);
        if (c.deathMusic) {
            EXPECT_EQ(std::tuple(steps[music].getInt(0), steps[music].getFloat(4)), std::tuple(4, 31.0f));
        }
        EXPECT_EQ(steps.back().getWord(1) == arenaHash("死亡済み"), c.waitsDead);
        if (!c.waitsDead) {
            EXPECT_EQ(transform, int(steps.size()) - 2)
                << "only the area fence after the death transformation";
            EXPECT_EQ(steps.back().getInt(0), -1);
        }
    }
}

TEST(BossAreaLists, TheDeathAndPostFightListsCarryTheirTalksAndPoints) {
    namespace Cmd = EventCommand;
    for (uint8_t s = 0; s < kBossAreaCount; ++s) {
        const Steps death = buildBossAreaDeathList(kBossAreaStages[s]);
        EXPECT_EQ(death.size(), 14u);
        EXPECT_EQ(death[findStep(death, Cmd::SET_TALK_DEMO_PARAM_NO)].getInt(0), s == 0 ? 5 : 2);
        EXPECT_EQ(death[5].mCode, Cmd::SCENE_PAUSE);
        EXPECT_EQ(death.back().mCode, Cmd::SCENE_PAUSE);
        EXPECT_EQ(death.back().getInt(0), 0);
    }

    const Steps post = buildPostFightList({368.0f, 64.0f, 0.0f}, {500.0f, 64.0f, 0.0f});
    EXPECT_EQ(post.size(), 51u);
    std::vector<int32_t> talks;
    for (const EvCMD& c : post)
        if (c.mCode == Cmd::SET_TALK_DEMO_PARAM_NO) talks.push_back(c.getInt(0));
    EXPECT_EQ(talks, (std::vector<int32_t>{6, 7, 8, 9}));
    const int warp = findStep(post, Cmd::PL_WARP);
    EXPECT_EQ(std::tuple(post[warp].getInt(0), post[warp].getFloat(3), post[warp].getFloat(4)),
              std::tuple(0, 368.0f, 64.0f));
    EXPECT_EQ(post[warp + 1].getFloat(3), 369.0f) << "the run one unit on";
    const int turn = findStep(post, Cmd::PL_WARP, nullptr, warp + 1);
    EXPECT_EQ(post[turn].getInt(0), 1) << "turned round where it stands";
    const int bossWarp = findStep(post, Cmd::WARP_WORK);
    EXPECT_EQ(std::tuple(post[bossWarp].getFloat(3), post[bossWarp].getFloat(4)), std::tuple(500.0f, 64.0f));
    EXPECT_EQ(post[bossWarp + 1].getFloat(3), -1.0f);
    const int lastFade = int(post.size()) - 5;
    EXPECT_EQ(std::tuple(post[lastFade].mCode, post[lastFade].getInt(0), post[lastFade].getFloat(3)),
              std::tuple(int32_t(Cmd::FADE_OUT), 1, -1.0f));
}

// The arena in a running action stage with the named points of a set, an
// event-system task and the boss and demo character already under their
// ids (so the list's boots find them taken).
struct BossArea : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        manager->createMask();
        manager->startFadeIn(0.0f);
        manager->update();
        player = new ArenaPlayer;
        boss = new ArenaBoss;
        demo = new ArenaDemo;
        info = new cEventDelivaryInfo(player.get());
        stage = new ArenaStage;
        stage->mSceneManager = manager.get();
        stage->mCamera = camera.get();
        cockpit = new cHudzQCokCtrl;
        stage->mCokCtrl = cockpit.get();
        application->setCurrentScene(stage.get());
        sGameManager::create();
        QorSSetEng::create();
        ownPool = !QorSResPool::getInstance();
        if (ownPool) QorSResPool::create();
        const std::string bytes =
            tools::writeSetData({{"Layer1", {}, {}}}, {{"BsBeginPos", 1000.0f, 0.0f, 0.0f},
                                                       {"Boss", 1400.0f, 64.0f, 0.0f},
                                                       {"BsCam", 1300.0f, 135.0f, 0.0f}});
        auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
        std::memcpy(buffer->getData(), bytes.data(), bytes.size());
        setContext.mHolder = new QorResSetData("arena.set", buffer);
        QorSSetEng::getInstance()->setContext(&setContext);
    }
    void TearDown() override {
        QorSSetEng::getInstance()->setContext(nullptr);
        if (ownPool) QorSResPool::destroy();
        QorSSetEng::destroy();
        Save::cManager::destroy();
        sGameManager::destroy();
        application->setCurrentScene(scene.get());
        if (event) event->detach(false);
        event.reset();
        boss.reset();
        demo.reset();
        manager->removeAllChildren();
        EventSystemFixture::TearDown();
    }
    // Normal mode: a save slot below 10.
    void normalMode() { Save::cManager::create()->setCurrentSlot(2); }
    cEventBossArea* make(uint8_t stageNo, bool withTask = true) {
        if (withTask) {
            system = boot(player.get());
            system->workTable[arenaHash("bsWork")] = boss.get();
            system->workTable[arenaHash("demoWork")] = demo.get();
        }
        const auto* dti =
            dynamic_cast<const cEventDTI*>(QorDTI::findByName(kBossAreaStages[stageNo].className));
        auto* made = dynamic_cast<cEventBossArea*>(dti->create(info.get()));
        event = made;
        scene->mContext.getTaskRoot(1)->addChild(made);
        return made;
    }
    // Frames until the test holds (at most `limit`); -1 past it.
    template <class Test> int until(Test&& test, int limit = 600, bool skip = false) {
        for (int n = 0; n < limit; ++n) {
            if (test()) return n;
            if (skip) application->triggered = {Menu};
            frame();
            application->triggered.clear();
        }
        return -1;
    }

    QorTSharedPointer<ArenaPlayer> player;
    cEventDelivaryInfo::SPtr info;
    QorTSharedPointer<ArenaStage> stage;
    QorTSharedPointer<cHudzQCokCtrl> cockpit;
    QorSSetEng::QorContext setContext;
    bool ownPool = false;
    QorTSharedPointer<ArenaBoss> boss;
    QorTSharedPointer<ArenaDemo> demo;
    cEventSystemTask* system = nullptr;
    cEvent::SPtr event;
};

TEST_F(BossArea, EachClassIsTheManagersEventOfItsAreaAndEndsTheStage) {
    const std::tuple<uint8_t, const char*> areas[] = {
        {1, "cEvent0102"}, {6, "cEvent0203"}, {10, "cEvent0303"}};
    for (const auto& [areaNo, name] : areas) {
        SCOPED_TRACE(name);
        const cEventDTI& dti = cEventManager::findEventClass(areaNo);
        EXPECT_STREQ(dti.getName(), name);
        EXPECT_EQ(dti.getParent(), &cEvent::sMyDTI);
        const cEventDelivaryInfo::SPtr given(new cEventDelivaryInfo(nullptr));
        const cEvent::SPtr made(dti.create(given.get()));
        EXPECT_EQ(made->getDTI(), &dti);
        EXPECT_EQ(std::tuple(given->mExitCode, given->mAreaNo), std::tuple(uint8_t(2), uint8_t(85)));
        EXPECT_FALSE(made->isPlDead()) << "the code alone";
        EXPECT_STREQ(dynamic_cast<cEventBossArea*>(made.get())->getStage().className, name);
        const cEvent::SPtr bare(dynamic_cast<cEvent*>(dti.create()));
        EXPECT_EQ(bare->getDeliveryInfo(), nullptr);
    }
}

// The box stands on "BsBeginPos" (1000, 0): its edges trigger, a unit past
// them does not; a record without a work passes at once.
TEST_F(BossArea, TheEntranceBoxOfEachStageTriggersOnItsEdges) {
    for (uint8_t s = 0; s < kBossAreaCount; ++s) {
        const BossAreaStage& stage = kBossAreaStages[s];
        SCOPED_TRACE(stage.className);
        const float half = stage.boxWidth / 2.0f;
        struct Case {
            float x, y;
            bool triggers;
        };
        const Case cases[] = {{1000.0f + half + 1.0f, 10.0f, false},
                              {1000.0f, stage.boxHeight + 1.0f, false},
                              {1000.0f, -1.0f, false},
                              {1000.0f + half, 10.0f, true},
                              {1000.0f - half, 10.0f, true},
                              {1000.0f, 0.0f, true},
                              {1000.0f, stage.boxHeight, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
            if (event) event->detach(false);
            endEventSystem();
            player->centre = {c.x, c.y, 0.0f};
            make(s)->retry();
            frame(40); // the fade-in, then eventMain
            EXPECT_EQ(isEventRunning(), c.triggers);
        }
    }
    if (event) event->detach(false);
    endEventSystem();
    info->mTriggerWork.reset();
    make(kBossArea0203)->retry();
    frame(40);
    EXPECT_TRUE(isEventRunning()) << "no work: the trigger passes";
}

TEST_F(BossArea, WithoutAnEventSystemTaskTheArenaGoesStraightToTheClear) {
    endEventSystem();
    player->centre = {1000.0f, 10.0f, 0.0f};
    make(kBossArea0203, false)->retry();
    EXPECT_GE(until([&] { return event->isPlDead(); }), 0);
    EXPECT_TRUE(boss->actions.empty());
}

// Hard mode (no save data): the boss is driven through its entrance, the
// twice asked transformation, the fight and its death; the clear then ends
// the stage.
TEST_F(BossArea, TheHardArenaDrivesTheBossFromItsEntranceToItsDeathThenClears) {
    for (uint8_t s = 0; s < kBossAreaCount; ++s) {
        SCOPED_TRACE(kBossAreaStages[s].className);
        if (event) event->detach(false);
        endEventSystem();
        boss = new ArenaBoss;
        player->centre = {1000.0f, 10.0f, 0.0f};
        make(s)->retry();
        ASSERT_GE(until([&] { return boss->asked("戦闘開始"); }), 0);
        const std::vector<uint32_t> entry = {arenaHash("登場"), arenaHash("変身開始"), arenaHash("変身開始"),
                                             arenaHash("戦闘開始")};
        EXPECT_EQ(boss->actions, entry);
        frame(2);
        EXPECT_TRUE(isEventFlagSet(3)) << "the fight is on";
        EXPECT_FALSE(isEventFlagSet(0));
        EXPECT_EQ(demo->actions.size(), 0u);
        EXPECT_EQ(until([&] { return boss->asked("退場"); }, 60), -1) << "the fight waits for the death";

        boss->mEventBits |= cBsWork::kEventDying;
        ASSERT_GE(until([&] { return boss->asked("退場"); }), 0);
        frame();
        EXPECT_TRUE(isEventFlagSet(4));
        EXPECT_FALSE(isEventFlagSet(3));
        boss->mEventBits |= cBsWork::kEventDeathTransform;
        EXPECT_EQ(until([&] { return !isEventRunning(); }, 200), -1) << "waits for the end of the death";
        boss->mEventBits |= cBsWork::kEventDead;
        EXPECT_GE(until([&] { return event->isPlDead(); }, 400), 0);
        EXPECT_FALSE(boss->warped) << "no post-fight demo in hard mode";
    }
}

// Stage 01 in normal mode, skipped from the approach: the demo character's
// entry is started and cleared, the boss told to skip, and the battle starts
// normally. Its list ends at the death transformation and the post-fight
// demo (skipped at its talks) warps the boss and plays the demo's steps.
TEST_F(BossArea, TheNormalStage01ArenaSkipsToTheBattleAndEndsWithItsPostFightDemo) {
    normalMode();
    player->centre = {1000.0f, 10.0f, 0.0f};
    make(kBossArea0102)->retry();
    ASSERT_GE(until([&] { return boss->asked("戦闘開始"); }, 600, true), 0);
    EXPECT_TRUE(boss->mEventBits & cBsWork::kEventSkipped) << "its entrance was skipped";
    EXPECT_EQ(demo->actions, (std::vector<uint32_t>{arenaHash("デモ01_1開始"), arenaHash("デモ01_1クリア")}));
    frame(2);
    EXPECT_TRUE(isEventFlagSet(3));

    // The event sees each death status in turn (the later one hides the earlier).
    boss->mEventBits |= cBsWork::kEventDying;
    ASSERT_GE(until([&] { return boss->asked("退場"); }), 0);
    boss->mEventBits |= cBsWork::kEventDeathTransform;
    ASSERT_GE(until([&] { return boss->warped; }, 900, true), 0) << "the clear, then the demo";
    EXPECT_GE(until([&] { return event->isPlDead(); }, 900, true), 0);
    EXPECT_EQ(demo->actions.size(), 4u);
    EXPECT_EQ(demo->actions.back(), arenaHash("デモ01_2バリア解除"));
}

// The area end alone: the common clear, then stage 01's demo only in normal
// mode before game flag 2; the end flag rises either way.
TEST_F(BossArea, ThePostFightDemoPlaysOnlyInNormalModeBeforeGameFlag2) {
    struct Case {
        const char* name;
        bool normal, flag2;
        uint8_t stage;
        bool demo;
    };
    const Case cases[] = {{"hard", false, false, kBossArea0102, false},
                          {"flag 2", true, true, kBossArea0102, false},
                          {"stage 02", true, false, kBossArea0203, false},
                          {"normal", true, false, kBossArea0102, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        endEventSystem();
        Save::cManager::destroy();
        boss = new ArenaBoss;
        if (c.normal) normalMode();
        if (c.flag2) setGameFlag(2);
        cEventBossArea* area = make(c.stage);
        area->startCoroutine(&cEventBossArea::coAreaEnd, new cEventBossArea::QorCoArgscoAreaEnd,
                             cEvent::kScriptGroup);
        EXPECT_GE(until([&] { return event->isPlDead(); }, 900, true), 0);
        EXPECT_EQ(boss->warped, c.demo);
        EXPECT_EQ(system->talkNumber, c.demo ? 9 : 0);
    }
}

TEST_F(BossArea, ThePlayersDeathTalksOnlyDuringANormalFight) {
    struct Case {
        const char* name;
        bool normal, fight;
        int32_t talk; // the talk number the task holds after (0: none)
    };
    const Case cases[] = {{"before the fight", true, false, 0},
                          {"during the fight", true, true, 2},
                          {"hard mode", false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        endEventSystem();
        Save::cManager::destroy();
        if (c.normal) normalMode();
        make(kBossArea0203);
        if (c.fight) setEventFlag(3);
        event->startPlDead();
        const int frames = until([&] { return event->isPlDead(); }, 900, true);
        EXPECT_GT(frames, 60);
        EXPECT_EQ(system->talkNumber, c.talk);
    }
}

// The first player-group hit work near P gets its current gauge full; the
// status shows its total from that gauge on.
TEST_F(BossArea, ThePostFightRefillFillsTheCurrentGaugeOfTheNearestPlayer) {
    struct Case {
        const char* name;
        float x;
        int16_t gauge; // the current gauge, at 10
        float vital;   // the status's vital after
    };
    const Case cases[] = {{"first gauge", 1268.0f - 959.0f, 0, 200.0f},
                          {"second gauge", 1268.0f, 1, 100.0f},
                          {"out of range", 1268.0f + 960.0f, 0, 5.0f}};
    sGameManager::getInstance()->mPlStatusControl.createStatus(0, 150.0f, 5.0f);
    sGameManager::getInstance()->mPlStatusControl.setViewDetached(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sGameManager::getInstance()->mPlStatusControl.getStatus()->setVital(5.0f);
        cActWork::SPtr work(new cActWork);
        work->mTween.setChannel(QorTween::kPositionX, c.x);
        work->mTween.setChannel(QorTween::kPositionY, 64.0f);
        const float gauges[] = {100.0f, 50.0f, 50.0f};
        work->mHitParams = new cHitParams(work.get(), gauges, 3, 0, 0);
        cHitStateVital& vital = *work->mHitParams->mHitState.mVital;
        vital.mCurrentGauge = vital.mPreviousGauge = c.gauge;
        vital.setCurrent(10.0f, gauges[c.gauge]);
        QorWorkGroup::add(&getPlWorkGroup(), work.get());
        refillPlayerForPostFight({1400.0f - 132.0f, 64.0f, 0.0f});
        EXPECT_EQ(sGameManager::getInstance()->mPlStatusControl.getVital(), std::min(c.vital, 150.0f));
        EXPECT_EQ(vital.getCurrent()->mEnergy.getValue(), c.vital == 5.0f ? 10.0f : gauges[c.gauge]);
        work->detach(false);
    }
}

} // namespace
