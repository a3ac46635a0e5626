#include "game/event/cEvent0302.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSetEng.h"
#include "game/enemy/cBsWork.h"
#include "game/frame/cRestartPoint.h"
#include "game/gimmick/cGmkWork12.h"
#include "game/hit/OzrcCollSys.h"
#include "tests/game/event/StageEventFixture.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

uint32_t mbs01TestHash(const char* name) {
    return calcNameHash(name);
}

// Stands in for mid-boss 01 under its kind (10, 10): the boss base's event
// handshake, its entrance ended at once unless the test holds it; the test
// moves its death on through the base's event bits.
class MBs01Fixture : public cBsWork {
    WORK_DECLARE_DTI(MBs01Fixture)
    MBs01Fixture() = default;
    MBs01Fixture(int32_t a, int32_t b, int32_t c, int32_t d) : cBsWork(a, b, c, d, 0) { sLast = this; }
    ~MBs01Fixture() override {
        if (sLast == this) sLast = nullptr;
    }
    void requestEventAction(const EventActionParams& params) override {
        actions.push_back(params.actionId);
        cBsWork::requestEventAction(params);
        if (params.actionId == mbs01TestHash("登場") && !sHoldEntrance) mEventBits |= kEventAppeared;
    }
    bool asked(const char* name) const {
        return std::find(actions.begin(), actions.end(), mbs01TestHash(name)) != actions.end();
    }

    std::vector<uint32_t> actions;
    static inline MBs01Fixture* sLast = nullptr;
    static inline bool sHoldEntrance = false;
};

} // namespace

WORK_DEFINE_DTI_EX(MBs01Fixture, "cMBsWork01", &cBsWork::sMyDTI, new MBs01Fixture(),
                   new MBs01Fixture(a, b, c, d))

namespace {

namespace Cmd = EventCommand;

// The area's points: two shut-out lines, the fight's trigger, the boss, the
// camera and the exit gate.
constexpr float kMidLine0X = 500.0f, kMidEndLine0X = 900.0f, kMidBeginX = 1500.0f;
constexpr float kMidCamX = 2000.0f, kMidCamY = 700.0f, kMidExitX = 2400.0f, kMidExitY = 560.0f;

TEST(MidBossAreaLists, TheFightListIsBuiltAroundTheCamerasPlace) {
    const cEvent0302::FightPoints points{{2100.0f, 600.0f, 0.0f}, {kMidCamX, kMidCamY, 0.0f}};
    const std::vector<EvCMD> steps = cEvent0302::makeFightList(points);
    ASSERT_EQ(steps.size(), 56u);
    const auto at = [&](int record) -> const EvCMD& { return steps[size_t(record - 1)]; };
    const uint32_t boss = mbs01TestHash("MBsWork01");
    EXPECT_EQ(std::tuple(at(9).mCode, at(9).getWord(0), at(9).getInt(1), at(9).getInt(2), at(9).getFloat(3),
                         at(9).getFloat(4)),
              std::tuple(int32_t(Cmd::BOOT_WORK), boss, 10, 10, 2100.0f, 600.0f));
    EXPECT_EQ(std::tuple(at(11).mCode, at(11).getFloat(3)), std::tuple(int32_t(Cmd::PL_RUN), 1888.0f));
    EXPECT_EQ(std::tuple(at(15).mCode, at(15).getInt(0), at(15).getFloat(3), at(15).getFloat(4)),
              std::tuple(int32_t(Cmd::PL_AREA), 0, kMidCamX, kMidCamY));
    // 272 times the band 700 falls in, 32 up.
    EXPECT_EQ(std::tuple(at(16).mCode, at(16).getInt(0), at(16).getFloat(3), at(16).getFloat(4)),
              std::tuple(int32_t(Cmd::PL_WARP), 0, 1888.0f, 576.0f));
    EXPECT_EQ(std::tuple(at(10).mCode, at(10).getInt(0)), std::tuple(int32_t(Cmd::SET_SKIP_ENABLE), 1));
    EXPECT_EQ(std::tuple(at(22).mCode, at(22).getInt(0)), std::tuple(int32_t(Cmd::SET_SKIP_ENABLE), 0));
    EXPECT_EQ(at(23).mCode, Cmd::SKIP_BREAK);
    EXPECT_EQ(std::tuple(at(24).mCode, at(24).getWord(0)), std::tuple(int32_t(Cmd::WAIT_WORK), boss));
    struct Named {
        int record;
        int32_t code;
        const char* name;
    };
    for (const Named& n : {Named{19, Cmd::ACTION_WORK, "登場"}, Named{25, Cmd::ACTION_WORK, "戦闘開始"},
                           Named{34, Cmd::WAIT_WORK_STATUS, "死亡中"}, Named{35, Cmd::ACTION_WORK, "退場"},
                           Named{44, Cmd::WAIT_WORK_STATUS, "死亡変身"}, Named{50, Cmd::WAIT_WORK_STATUS, "死亡済み"}}) {
        SCOPED_TRACE(n.record);
        EXPECT_EQ(std::tuple(at(n.record).mCode, at(n.record).getWord(0), at(n.record).getWord(1)),
                  std::tuple(n.code, boss, mbs01TestHash(n.name)));
    }
    // The music: off, the fight's, the death's on slot 4 without a fade, then
    // the after-fight's; the borders all off 500 frames after the transformation.
    EXPECT_EQ(std::tuple(at(6).mCode, at(6).getInt(0), at(6).getFloat(3)), std::tuple(int32_t(Cmd::BGM_OFF), 0, 30.0f));
    const std::tuple<int, int32_t, float, float> music[] = {{17, 0, 0.0f, 2.0f}, {45, 4, -1.0f, 31.0f}, {46, 0, 0.0f, 6.0f}};
    for (const auto& [record, slot, fade, song] : music)
        EXPECT_EQ(std::tuple(at(record).mCode, at(record).getInt(0), at(record).getFloat(3), at(record).getFloat(4)),
                  std::tuple(int32_t(Cmd::BGM_PLAY), slot, fade, song));
    EXPECT_EQ(std::tuple(at(47).mCode, at(47).getFloat(3)), std::tuple(int32_t(Cmd::WAIT_FRAME), 500.0f));
    EXPECT_EQ(std::tuple(at(49).mCode, at(49).getInt(0)), std::tuple(int32_t(Cmd::PL_AREA), -1));
    EXPECT_EQ(std::tuple(at(56).mCode, at(56).getInt(0), at(56).getInt(1)), std::tuple(int32_t(Cmd::SET_FLAG), 4, 0));

    const std::vector<EvCMD> after = cEvent0302::makeAfterFightList();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(std::tuple(after[0].mCode, after[0].getFloat(3)), std::tuple(int32_t(Cmd::JOY_CTRL), 1.0f));
    EXPECT_EQ(std::tuple(after[1].mCode, after[1].getFloat(3)), std::tuple(int32_t(Cmd::SET_CAMERA_PL_AIM), 1.0f));
    for (int32_t flag = 0; flag < 3; ++flag)
        EXPECT_EQ(std::tuple(after[size_t(2 + flag)].mCode, after[size_t(2 + flag)].getInt(0),
                             after[size_t(2 + flag)].getInt(1)),
                  std::tuple(int32_t(Cmd::SET_FLAG), flag, 0));
}

// The area in a running stage with its points (the exit gate's as given),
// an event-system task and a player area block.
struct MidBossArea : StageEventFixture {
    void SetUp() override {
        StageEventFixture::SetUp();
        OzrcCollSys::create()->getAreaLine().setBlockCount(1);
        QorSSetEng::create();
        ownPool = !QorSResPool::getInstance();
        if (ownPool) QorSResPool::create();
        MBs01Fixture::sHoldEntrance = false;
        place(-500.0f, 0.0f);
    }
    void TearDown() override {
        if (event) event->detach(false);
        QorSSetEng::getInstance()->setContext(nullptr);
        if (ownPool) QorSResPool::destroy();
        QorSSetEng::destroy();
        OzrcCollSys::destroy();
        StageEventFixture::TearDown();
    }
    void usePoints(float exitX, float exitY) {
        const std::string bytes = tools::writeSetData({{"Layer1", {}, {}}}, {{"EventLine0", kMidLine0X, 0.0f},
                                                                             {"EventEndLine0", kMidEndLine0X, 0.0f},
                                                                             {"MBs01BeginPos", kMidBeginX, 0.0f},
                                                                             {"MBs01", 2100.0f, 600.0f},
                                                                             {"MBs01Cam", kMidCamX, kMidCamY},
                                                                             {"MBs01ExitPos", exitX, exitY}});
        auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
        std::memcpy(buffer->getData(), bytes.data(), bytes.size());
        setContext.mHolder = new QorResSetData("mboss.set", buffer);
        QorSSetEng::getInstance()->setContext(&setContext);
    }
    void place(float x, float y) {
        player->mTween.setChannel(QorTween::kPositionX, x);
        player->mTween.setChannel(QorTween::kPositionY, y);
        player->mTween.commitPosition();
    }
    // One of the area's coroutines on its own, with a task.
    template <class Args> QorTSharedPointer<Args> run(bool (cEvent0302::*coroutine)(QorTask::QorContext&,
                                                                                    QorTask::Stack&)) {
        if (!cEventSystemTask::getInstance()) boot(player.get());
        cEvent0302* area = make<cEvent0302>();
        QorTSharedPointer<Args> args(new Args);
        area->startCoroutine(coroutine, args.get(), cEvent::kScriptGroup);
        frame();
        return args;
    }
    cGmkWork12* gate() const {
        for (const auto& child : scene->mContext.getTaskRoot(cEvent::kGateRoot)->getChildList())
            if (auto* found = dynamic_cast<cGmkWork12*>(child.get()); found && !found->mEnd) return found;
        return nullptr;
    }
    static float leftLimit() {
        float bound = -1.0f;
        OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->get(3, bound);
        return bound;
    }
    static std::tuple<float, float> arena() {
        float left = -1.0f, right = -1.0f;
        OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->get(3, left);
        OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->get(2, right);
        return {left, right};
    }
    // Each death status in turn: the later one hides the earlier.
    void killBoss() {
        MBs01Fixture& boss = *MBs01Fixture::sLast;
        boss.mEventBits |= cBsWork::kEventDying;
        EXPECT_GE(until([&] { return boss.asked("退場"); }), 0);
        boss.mEventBits |= cBsWork::kEventDeathTransform;
        frame(20);
        boss.mEventBits |= cBsWork::kEventDead;
    }
    template <class Test> int until(Test&& test, int limit = 600, bool skip = false) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            if (skip) application->triggered = {Menu};
            frame();
            application->triggered.clear();
        }
        return -1;
    }

    bool ownPool = false;
    QorSSetEng::QorContext setContext;
};

// The two lines move the left border in turn (a post 64 wide); a retry
// point numbered 3 or more puts it at the second line at once.
TEST_F(MidBossArea, TheShutOutMovesTheLeftBorderLineByLine) {
    usePoints(kMidExitX, kMidExitY);
    struct Case {
        uint8_t number;
        bool atOnce;
    };
    for (const Case& c : {Case{cRestartPoint::kMapStart, false}, Case{2, false}, Case{3, true}, Case{7, true}}) {
        SCOPED_TRACE(int(c.number));
        if (event) event->detach(false);
        OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->resetAll();
        place(-500.0f, 0.0f);
        sGameManager::getInstance()->mRestartPoint.mNumber = c.number;
        const auto shutout = run<cEvent0302::QorCoArgscoShutoutArea>(&cEvent0302::coShutoutArea);
        frame();
        EXPECT_EQ(shutout->isEnd(), c.atOnce);
        if (c.atOnce) {
            EXPECT_EQ(leftLimit(), kMidEndLine0X);
            continue;
        }
        EXPECT_EQ(leftLimit(), -1.0f);
        place(kMidEndLine0X, 10.0f);
        frame(3);
        EXPECT_EQ(leftLimit(), -1.0f) << "the first line first";
        place(kMidLine0X + 33.0f, 10.0f);
        frame(3);
        EXPECT_EQ(leftLimit(), -1.0f) << "33 beside the line";
        place(kMidLine0X - 32.0f, 540.0f);
        frame(3);
        EXPECT_EQ(leftLimit(), kMidLine0X);
        place(kMidEndLine0X + 32.0f, 0.0f);
        frame(3);
        EXPECT_EQ(leftLimit(), kMidEndLine0X);
        EXPECT_TRUE(shutout->isEnd());
    }
}

// The whole area from a retry: the gate stands closed and inert from the
// start; the fight runs from the trigger through the boss's entrance, the
// arena, its death and the after-fight list; only then the gate opens with
// its animation and goes back to closing behind the player.
TEST_F(MidBossArea, TheFightRunsToTheBosssDeathThenTheExitGateOpens) {
    usePoints(kMidExitX, kMidExitY);
    boot(player.get());
    make<cEvent0302>()->retry();
    ASSERT_GE(until([&] { return gate() != nullptr; }, 60), 0) << "after the fade-in";
    cGmkWork12* exit = gate();
    EXPECT_EQ(std::tuple(exit->getPos().x, exit->getPos().y), std::tuple(kMidExitX, kMidExitY));
    EXPECT_EQ(std::tuple(exit->mCreateArg0, exit->mCreateArg1, exit->mCreateArg2, exit->mCreateArg3),
              std::tuple(3, 2, 0, 0));
    EXPECT_EQ(exit->getState(), cGmkWork12::kClosed) << "closed at once";
    EXPECT_FALSE(exit->testFlag(cGmkWork12::kFlagAutoClose));
    EXPECT_EQ(event->mBootedWorks.count(mbs01TestHash("MBs01Exit")), 1u);

    frame(60);
    EXPECT_EQ(MBs01Fixture::sLast, nullptr) << "waits at the trigger";
    place(kMidBeginX + 16.0f, 0.0f);
    ASSERT_GE(until([] { return MBs01Fixture::sLast && MBs01Fixture::sLast->asked("戦闘開始"); }), 0);
    MBs01Fixture& boss = *MBs01Fixture::sLast;
    EXPECT_EQ(std::tuple(boss.getPos().x, boss.getPos().y), std::tuple(2100.0f, 600.0f));
    EXPECT_EQ(arena(), std::tuple(1760.0f, 2240.0f));
    frame(2);
    EXPECT_TRUE(isEventFlagSet(3)) << "the fight is on";
    EXPECT_FALSE(inputLocked());

    boss.mEventBits |= cBsWork::kEventDying;
    ASSERT_GE(until([&] { return boss.asked("退場"); }), 0);
    frame();
    EXPECT_TRUE(inputLocked());
    boss.mEventBits |= cBsWork::kEventDeathTransform;
    EXPECT_EQ(until([] { return leftLimit() == -1.0f; }, 490), -1) << "the arena for 500 frames more";
    EXPECT_GE(until([] { return leftLimit() == -1.0f; }, 20), 0);
    frame(60);
    EXPECT_EQ(exit->getState(), cGmkWork12::kClosed) << "until the boss is dead";
    boss.mEventBits |= cBsWork::kEventDead;
    // Without its picture the opening motion ends at once.
    EXPECT_GE(until([&] { return exit->testFlag(cGmkWork12::kFlagAutoClose); }, 20), 0);
    EXPECT_EQ(exit->getState(), cGmkWork12::kOpen);
    EXPECT_FALSE(inputLocked());
}

// A skip ends the approach and the entrance's waits; the fight still starts
// only once the boss has finished its entrance.
TEST_F(MidBossArea, ASkippedEntranceStillWaitsForTheBoss) {
    usePoints(kMidExitX, kMidExitY);
    MBs01Fixture::sHoldEntrance = true;
    place(kMidBeginX, 0.0f);
    run<cEvent0302::QorCoArgseventBattleMBs01>(&cEvent0302::eventBattleMBs01);
    ASSERT_GE(until([] { return MBs01Fixture::sLast && MBs01Fixture::sLast->asked("登場"); }, 200, true), 0);
    MBs01Fixture& boss = *MBs01Fixture::sLast;
    EXPECT_EQ(until([&] { return boss.asked("戦闘開始"); }, 60, true), -1);
    EXPECT_TRUE(boss.mEventBits & cBsWork::kEventSkipped);
    boss.mEventBits |= cBsWork::kEventAppeared;
    EXPECT_GE(until([&] { return boss.asked("戦闘開始"); }, 5), 0);
}

// Without a gate (an exit point with x or y 0) the fight ends after its
// after-fight list; the area clear before the death leaves the gate closed.
TEST_F(MidBossArea, WithoutAGateTheFightEndsAfterItsListsAndTheClearLeavesAGateClosed) {
    for (const auto& [x, y] : {std::tuple(0.0f, kMidExitY), std::tuple(kMidExitX, 0.0f)}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        if (event) event->detach(false);
        MBs01Fixture::sLast = nullptr;
        usePoints(x, y);
        place(kMidBeginX, 0.0f);
        const auto fight = run<cEvent0302::QorCoArgseventBattleMBs01>(&cEvent0302::eventBattleMBs01);
        EXPECT_EQ(gate(), nullptr);
        ASSERT_GE(until([] { return MBs01Fixture::sLast && MBs01Fixture::sLast->asked("戦闘開始"); }), 0);
        killBoss();
        EXPECT_GE(until([&] { return fight->isEnd(); }, 700), 0);
        EXPECT_FALSE(inputLocked());
        endEventSystem();
    }

    if (event) event->detach(false);
    MBs01Fixture::sLast = nullptr;
    usePoints(kMidExitX, kMidExitY);
    place(kMidBeginX, 0.0f);
    boot(player.get());
    make<cEvent0302>()->retry();
    ASSERT_GE(until([] { return MBs01Fixture::sLast && MBs01Fixture::sLast->asked("戦闘開始"); }), 0);
    const QorTSharedPointer<cGmkWork12> exit(gate());
    ASSERT_TRUE(exit);
    sGameManager::getInstance()->mGateCleared = true;
    frame(2);
    MBs01Fixture::sLast->mEventBits |= cBsWork::kEventDead;
    frame(60);
    EXPECT_EQ(exit->getState(), cGmkWork12::kClosed);
}

} // namespace
