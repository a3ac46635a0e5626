#include "game/event/system/cEventSystemTask.h"

#include "engine/runtime/QorTween.h"
#include "game/event/system/EventActionRequest.h"
#include "game/gimmick/cGmkShutterWork.h"
#include "game/hit/OzrcCollSys.h"
#include "game/player/cPlWork.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// A player that writes each event hook it is called with into a log and
// answers the waits from fields.
class LoggingPlayer : public cPlWork {
public:
    bool isEventWaitDone() override { return waitDone; }
    bool isOnGround() override { return onGround; }
    bool isEventActionBusy() override { return busy; }
    void startEventRun(float& targetX, int32_t& mode) override {
        add("startEventRun %g %d", double(targetX), mode);
    }
    void pauseByEvent(bool& option, bool& visible) override {
        add("pauseByEvent %d %d", option, visible);
        cPlWork::pauseByEvent(option, visible);
    }
    void resumeByEvent(bool& option) override {
        add("resumeByEvent %d", option);
        cPlWork::resumeByEvent(option);
    }
    void warp(const float (&pos)[3], uint8_t flip) override {
        add("warp %g %g %g %d", double(pos[0]), double(pos[1]), double(pos[2]), flip);
    }
    void setAwakening(bool& flag) override { add("setAwakening %d", flag); }
    void setOverDriveDisable(bool flag) override { add("setOverDriveDisable %d", flag); }
    void setHoverEnable(bool flag) override { add("setHoverEnable %d", flag); }
    void setDemoZaruMode(int32_t value) override { add("setDemoZaruMode %d", value); }
    void clearDemoZaruMode() override { add("clearDemoZaruMode"); }
    void setDemoZaruExWeapon(int32_t value) override { add("setDemoZaruExWeapon %d", value); }
    void clearDemoZaruExWeapon() override { add("clearDemoZaruExWeapon"); }
    void requestEventAction(const EventActionRequest& request) override { requests.push_back(request); }
    void skipEventAction() override { add("skipEventAction"); }

    template <class... T> void add(const char* format, T... values) {
        char line[96];
        std::snprintf(line, sizeof line, format, values...);
        log.emplace_back(line);
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    bool waitDone = true;
    bool onGround = true;
    bool busy = false;
    std::vector<std::string> log;
    std::vector<EventActionRequest> requests;
};

using PlCallLog = std::vector<std::string>;

EvCMD plCommand(int32_t code, int32_t word0 = 0, int32_t word1 = 0, float word3 = 0.0f, float word4 = 0.0f,
              float word5 = 0.0f) {
    return EvCMD(code, word0, word1, 0, word3, word4, word5);
}

struct EventPlayerCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        OzrcCollSys::create()->getAreaLine().setBlockCount(2);
        player = new LoggingPlayer();
        system = boot(player.get());
    }
    void TearDown() override {
        OzrcCollSys::destroy();
        EventSystemFixture::TearDown();
    }
    // Frames after the first until the list has ended; it must end.
    int run(const std::vector<EvCMD>& steps) {
        const int frames = framesToRun(steps);
        EXPECT_GE(frames, 0);
        return frames;
    }
    static float limit(uint8_t side) {
        float bound = -1.0f;
        OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->get(side, bound);
        return bound;
    }

    QorTSharedPointer<LoggingPlayer> player;
    cEventSystemTask* system = nullptr;
};

TEST_F(EventPlayerCommands, WithoutAPlayerEveryCommandButPlAreaEndsDoingNothing) {
    endEventSystem();
    system = boot();
    player->waitDone = player->onGround = false;
    player->busy = true;
    EXPECT_EQ(run({plCommand(EventCommand::WAIT_PL), plCommand(EventCommand::WAIT_PL_LAND),
                   plCommand(EventCommand::WAIT_PL_DEMO), plCommand(EventCommand::PL_RUN, 0, 0, 9.0f),
                   plCommand(EventCommand::PL_PAUSE, 1), plCommand(EventCommand::PL_WARP, 1, 0, 1.0f, 2.0f),
                   plCommand(EventCommand::PL_DEMO, 0, 5), plCommand(EventCommand::PL_AWAKENING, 1),
                   plCommand(EventCommand::PL_DEMO_ZARU_MODE, 0, 3), plCommand(EventCommand::PL_DEMO_ZARU_EX_WEAPON),
                   plCommand(EventCommand::PL_DEMO_HOVER_ENABLE, 1),
                   plCommand(EventCommand::PL_DEMO_OVER_DRIVE_DISABLE, 1),
                   plCommand(EventCommand::PL_SET_SKIP_INFO, 7), plCommand(EventCommand::PL_EVENT_FLAG, 3),
                   plCommand(EventCommand::PL_AREA, 0, 0, 1000.0f)}),
              0);
    EXPECT_TRUE(player->log.empty());
    EXPECT_TRUE(player->requests.empty());
    EXPECT_FALSE(player->mEventPaused);
    EXPECT_EQ(player->mEventFlags, 0u);
    EXPECT_EQ(player->mSkipInfo.words[0], 0u);
    EXPECT_EQ(limit(3), 760.0f) << "PL_AREA fences the field without a player";
}

TEST_F(EventPlayerCommands, WaitPlAndWaitPlLandHoldTheListUntilThePlayerAnswersAndNotInASkip) {
    const struct {
        int32_t code;
        bool LoggingPlayer::*answer;
    } cases[] = {{EventCommand::WAIT_PL, &LoggingPlayer::waitDone},
                 {EventCommand::WAIT_PL_LAND, &LoggingPlayer::onGround}};
    for (const auto& c : cases) {
        SCOPED_TRACE(EventCommand::getName(c.code));
        player.get()->*c.answer = true;
        EXPECT_EQ(run({plCommand(c.code)}), 0) << "ends in its first step";

        player.get()->*c.answer = false;
        submit({plCommand(c.code), plCommand(EventCommand::PL_RUN, 0, 0, 5.0f)});
        frame(5);
        EXPECT_TRUE(isEventRunning());
        EXPECT_TRUE(player->log.empty());
        player.get()->*c.answer = true;
        frame();
        EXPECT_FALSE(isEventRunning());
        EXPECT_EQ(player->take(), PlCallLog{"startEventRun 5 1"}) << "the next command runs in the same frame";

        player.get()->*c.answer = false;
        runSkipped({plCommand(c.code)});
        EXPECT_FALSE(isEventRunning()) << "a skip passes it while the player still runs";
    }
}

TEST_F(EventPlayerCommands, PlRunStartsTheEventRunAlsoInASkip) {
    run({plCommand(EventCommand::PL_RUN, 0, 0, 320.5f)});
    runSkipped({plCommand(EventCommand::PL_RUN, 0, 0, -8.0f)});
    EXPECT_EQ(player->take(), (PlCallLog{"startEventRun 320.5 1", "startEventRun -8 1"}));
}

TEST_F(EventPlayerCommands, PlShutterRunsThePlayerToTheShutterOfTheTruncatedIdOffsetInUnitsOf64) {
    // Answers its creation value b as its identifier.
    class PlTestShutter : public cGmkShutterWork {
    public:
        using cGmkShutterWork::cGmkShutterWork;
        int32_t getShutterId() override { return mCreateArg1; }
    };
    QorTSharedPointer<PlTestShutter> first(new PlTestShutter(0, 3, 0, 0, 0));
    QorTSharedPointer<PlTestShutter> second(new PlTestShutter(0, 3, 0, 0, 0));
    QorTSharedPointer<PlTestShutter> other(new PlTestShutter(0, 4, 0, 0, 0));
    first->getTween().setChannel(QorTween::kPositionX, 1000.0f);
    second->getTween().setChannel(QorTween::kPositionX, 50.0f);
    other->getTween().setChannel(QorTween::kPositionX, 500.0f);
    run({plCommand(EventCommand::PL_SHUTTER, 0, 0, 3.9f, -1.5f), plCommand(EventCommand::PL_SHUTTER, 0, 0, 4.0f, 2.0f),
         plCommand(EventCommand::PL_SHUTTER, 0, 0, 5.0f, 1.0f)});
    EXPECT_EQ(player->take(), (PlCallLog{"startEventRun 904 2", "startEventRun 628 2"}))
        << "the first of the group with the id; an unknown id runs nobody";
}

TEST_F(EventPlayerCommands, PlAreaFencesTheFirstAreaLineBlock) {
    OzrcCollAreaLine::CtrlBlock* block = OzrcCollSys::getInstance()->getAreaLine().getBlock(0);
    const struct {
        const char* name;
        int32_t mode;
        int32_t limit;
        float value;
        float before[4];
        float after[4];
    } cases[] = {
        {"mode 0: 480 wide about the value", 0, 9, 1000.0f, {5, 6, 7, 8}, {-1, -1, 1240, 760}},
        {"mode 1 sets one limit", 1, 1, 64.0f, {-1, -1, -1, -1}, {-1, 64, -1, -1}},
        {"of the low byte of word 1", 1, 0x302, 64.0f, {-1, -1, -1, -1}, {-1, -1, 64, -1}},
        {"mode 2 clears it", 2, 3, 0.0f, {1, 2, 3, 4}, {1, 2, 3, -1}},
        {"any other mode clears all four", -1, 0, 0.0f, {1, 2, 3, 4}, {-1, -1, -1, -1}},
        {"mode 1 past limit 3 changes nothing", 1, 4, 64.0f, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"mode 2 past limit 3 changes nothing", 2, 7, 0.0f, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint8_t side = 0; side < 4; ++side) block->set(side, c.before[side]);
        run({plCommand(EventCommand::PL_AREA, c.mode, c.limit, c.value)});
        for (uint8_t side = 0; side < 4; ++side) EXPECT_EQ(limit(side), c.after[side]) << int(side);
    }
    EXPECT_EQ(OzrcCollSys::getInstance()->getAreaLine().getBlock(1)->isSet(3), false) << "the first block only";

    OzrcCollSys::getInstance()->getAreaLine().setBlockCount(0);
    OzrcCollSys::destroy();
    EXPECT_EQ(run({plCommand(EventCommand::PL_AREA, 0, 0, 1000.0f)}), 0) << "no collision system: nothing";
    OzrcCollSys::create();
}

TEST_F(EventPlayerCommands, PlPauseFreezesAndHidesThePlayerOnceAndResumesIt) {
    run({plCommand(EventCommand::PL_PAUSE, 1, 1), plCommand(EventCommand::PL_PAUSE, 7, 0)});
    EXPECT_EQ(player->take(), PlCallLog{"pauseByEvent 1 0"}) << "a second pause does not pause twice";
    EXPECT_TRUE(player->mEventPaused);
    EXPECT_EQ(player->mSkip, 1);
    EXPECT_EQ(player->mVisible, 0);

    runSkipped({plCommand(EventCommand::PL_PAUSE, 0, 2), plCommand(EventCommand::PL_PAUSE, 0, 0)});
    EXPECT_EQ(player->take(), PlCallLog{"resumeByEvent 1"}) << "a skip resumes it too";
    EXPECT_FALSE(player->mEventPaused);
    EXPECT_EQ(player->mSkip, 0);
    EXPECT_EQ(player->mVisible, 1);
}

TEST_F(EventPlayerCommands, PlWarpPlDemoAndTheAbilityCommandsCallTheirHooks) {
    const struct {
        EvCMD step;
        PlCallLog calls;
    } cases[] = {
        {plCommand(EventCommand::PL_WARP, 3, 0, 400.0f, -16.5f), {"warp 400 -16.5 0 1"}},
        {plCommand(EventCommand::PL_WARP, 0, 0, 1.0f, 2.0f), {"warp 1 2 0 0"}},
        {plCommand(EventCommand::PL_AWAKENING, 2), {"setAwakening 1"}},
        {plCommand(EventCommand::PL_DEMO_HOVER_ENABLE, 0), {"setHoverEnable 0"}},
        {plCommand(EventCommand::PL_DEMO_OVER_DRIVE_DISABLE, -1), {"setOverDriveDisable 1"}},
        {plCommand(EventCommand::PL_DEMO_ZARU_MODE, 0, 6), {"setDemoZaruMode 6"}},
        {plCommand(EventCommand::PL_DEMO_ZARU_MODE, 1, 6), {"clearDemoZaruMode"}},
        {plCommand(EventCommand::PL_DEMO_ZARU_MODE, 2, 6), {}},
        {plCommand(EventCommand::PL_DEMO_ZARU_EX_WEAPON, 0, -2), {"setDemoZaruExWeapon -2"}},
        {plCommand(EventCommand::PL_DEMO_ZARU_EX_WEAPON, 1), {"clearDemoZaruExWeapon"}},
        {plCommand(EventCommand::PL_DEMO_ZARU_EX_WEAPON, -1, 4), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EventCommand::getName(c.step.mCode));
        run({c.step});
        EXPECT_EQ(player->take(), c.calls);
    }
}

TEST_F(EventPlayerCommands, PlDemoSendsTheActionWithTheSkipAndWaitPlDemoWaitsOrSkipsIt) {
    EvCMD demo(EventCommand::PL_DEMO, 99, 0, 0, 1.5f);
    demo.setWord(1, 0xABCD1234u);
    demo.setWord(2, 77u);
    demo.setWord(10, 0x7FC00001u);
    player->busy = true;
    submit({demo, plCommand(EventCommand::WAIT_PL_DEMO)});
    frame(4);
    ASSERT_EQ(player->requests.size(), 1u);
    const EventActionRequest& sent = player->requests[0];
    EXPECT_EQ(sent.actionId, 0xABCD1234u);
    EXPECT_EQ(sent.value, 77u);
    EXPECT_EQ(sent.args[0], std::bit_cast<int32_t>(1.5f));
    EXPECT_EQ(std::bit_cast<uint32_t>(sent.args[7]), 0x7FC00001u);
    EXPECT_EQ(sent.flag, 0);
    EXPECT_TRUE(isEventRunning()) << "waits while the player is busy";
    player->busy = false;
    frame();
    EXPECT_FALSE(isEventRunning());
    EXPECT_TRUE(player->take().empty());

    player->busy = true;
    runSkipped({demo, plCommand(EventCommand::WAIT_PL_DEMO)});
    ASSERT_EQ(player->requests.size(), 2u);
    EXPECT_EQ(player->requests[1].flag, 1) << "the request carries the skip";
    EXPECT_EQ(player->take(), PlCallLog{"skipEventAction"});
    EXPECT_FALSE(isEventRunning()) << "a skip ends the wait in its first step";
}

TEST_F(EventPlayerCommands, SkipInfoAndEventFlagsAreWrittenOnThePlayer) {
    run({plCommand(EventCommand::PL_SET_SKIP_INFO, -5, 9, 1.5f, -2.0f, 3.25f)});
    EXPECT_EQ(std::bit_cast<int32_t>(player->mSkipInfo.words[0]), -5);
    EXPECT_EQ(std::bit_cast<float>(player->mSkipInfo.words[1]), 1.5f);
    EXPECT_EQ(std::bit_cast<float>(player->mSkipInfo.words[2]), -2.0f);
    EXPECT_EQ(std::bit_cast<float>(player->mSkipInfo.words[3]), 3.25f);
    EXPECT_EQ(player->mSkipInfo.flag, 9);
    run({plCommand(EventCommand::PL_RESET_SKIP_INFO)});
    for (uint32_t word : player->mSkipInfo.words) EXPECT_EQ(word, 0u);
    EXPECT_EQ(player->mSkipInfo.flag, 1);

    const struct {
        int32_t flag, clear;
        uint32_t before, after;
    } cases[] = {
        {0, 0, 0, 1},                   // word 1 = 0 sets
        {0, 1, 1, 0},                   // any other value clears
        {31, 0, 0, 0x80000000u},
        {5, -3, 0xFFu, 0xDFu},
        {32, 0, 0, 0},                  // the player keeps 32 flags
        {-1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        player->mEventFlags = c.before;
        run({plCommand(EventCommand::PL_EVENT_FLAG, c.flag, c.clear)});
        EXPECT_EQ(player->mEventFlags, c.after);
    }
}

} // namespace
