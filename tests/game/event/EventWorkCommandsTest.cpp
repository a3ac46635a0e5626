#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorDTI.h"
#include "engine/core/QorNameHash.h"
#include "game/event/system/EventActionRequest.h"
#include "game/work/cWork.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// A work that records the event actions it is sent and the destroy requests.
class RecordingWork : public cWork {
public:
    RecordingWork() = default;
    RecordingWork(int32_t a, int32_t b, int32_t c, int32_t d) : cWork(a, b, c, d) {}
    void requestEventAction(const EventActionRequest& request) override {
        requests.push_back(request);
        cWork::requestEventAction(request);
    }
    void requestDestroy() override { ++destroyRequests; }

    std::vector<EventActionRequest> requests;
    int destroyRequests = 0;
};

// Stand in for the first boss (0x20014, layer 6) and the first demo
// character (0x6004D, layer 2).
class TestBoss : public RecordingWork {
    WORK_DECLARE_DTI(TestBoss)
    using RecordingWork::RecordingWork;
};

class TestDemo : public RecordingWork {
    WORK_DECLARE_DTI(TestDemo)
    using RecordingWork::RecordingWork;
};

} // namespace

WORK_DEFINE_DTI_EX(TestBoss, "cBsWork01", &cWork::sMyDTI, new TestBoss(), new TestBoss(a, b, c, d))
WORK_DEFINE_DTI_EX(TestDemo, "cEventCharaDemo01", &cWork::sMyDTI, new TestDemo(), new TestDemo(a, b, c, d))

namespace {

EvCMD bootWork(uint32_t number, int32_t kind, int32_t numberInKind) {
    return EvCMD(EventCommand::BOOT_WORK, int32_t(number), kind, numberInKind);
}

EvCMD actionWork(uint32_t number, uint32_t actionId) {
    EvCMD command(EventCommand::ACTION_WORK, int32_t(number));
    command.setWord(1, actionId);
    return command;
}

EvCMD removeWork(uint32_t number) {
    return EvCMD(EventCommand::REMOVE_WORK, int32_t(number));
}

const uint32_t kAppear = calcNameHash("登場");

struct EventWorkCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        system = boot();
    }
    // Runs a list to its end (a list that boots works first loads their
    // resources).
    void run(const std::vector<EvCMD>& steps) { EXPECT_GE(framesToRun(steps), 0); }
    template <class T = RecordingWork> T* workOf(uint32_t number) const {
        return dynamic_cast<T*>(system->findWork(number));
    }
    // The work ends and leaves the tree at the next frame.
    void kill(cWork* work) {
        work->end();
        frame();
    }

    cEventSystemTask* system = nullptr;
};

TEST_F(EventWorkCommands, BootWorkMakesTheKindOfWords1And2UnderItsNumber) {
    const struct {
        int32_t kind;
        int32_t numberInKind;
        bool boss;
        bool demo;
    } cases[] = {
        {2, 20, true, false},
        {6, 0x6004D, false, true}, // OR, not the sum 0xC004D
        {1, 60, false, false},     // 0x1003C: kind 1 has no row 60
        {6, 0x4E, false, false},   // 0x6004E: its class is not linked
    };
    uint32_t number = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.numberInKind);
        run({bootWork(++number, c.kind, c.numberInKind)});
        EXPECT_EQ(workOf<TestBoss>(number) != nullptr, c.boss);
        EXPECT_EQ(workOf<TestDemo>(number) != nullptr, c.demo);
        EXPECT_EQ(system->workTable.count(number), c.boss || c.demo ? 1u : 0u) << "nothing booted, no entry";
    }
}

TEST_F(EventWorkCommands, ABootedWorkTakesTheTruncatedValuesAndThePositionUnderItsRowsLayer) {
    run({EvCMD(EventCommand::BOOT_WORK, 7, 2, 20, 100.0f, -50.0f, 3.0f, 8.5f, 1.9f, -1.9f, 3.0f, 0.0f),
         EvCMD(EventCommand::BOOT_WORK, 8, 6, 0x4D, 1.0f, 2.0f)});
    TestBoss* boss = workOf<TestBoss>(7);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->mCreateArg0, 1);
    EXPECT_EQ(boss->mCreateArg1, -1);
    EXPECT_EQ(boss->mCreateArg2, 3);
    EXPECT_EQ(boss->mCreateArg3, 0);
    EXPECT_EQ(boss->mNodeType, 0u);
    boss->mTween.update(); // back to its origin position
    const math::Vector3 pos = boss->getPos();
    EXPECT_EQ(pos.x, 100.0f);
    EXPECT_EQ(pos.y, -50.0f);
    EXPECT_EQ(pos.z, 3.0f);
    EXPECT_EQ(boss->getParent(), scene->mContext.getTaskRoot(6));
    EXPECT_EQ(boss->mParentParams, scene->mContext.getTaskRoot(6));
    EXPECT_EQ(boss->mRootIndex, 6);
    TestDemo* demo = workOf<TestDemo>(8);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->getParent(), scene->mContext.getTaskRoot(2));
    EXPECT_EQ(demo->mRootIndex, 2);
}

TEST_F(EventWorkCommands, ANumberWhoseWorkLivesBootsNothingUntilTheWorkHasDied) {
    run({bootWork(5, 2, 20), bootWork(5, 6, 0x6004D)});
    QorTWeakPointer<TestBoss> boss(workOf<TestBoss>(5));
    ASSERT_TRUE(boss);
    EXPECT_EQ(scene->mContext.getTaskRoot(2)->getChildList().size(), 0u)
        << "the number is taken, even for another kind";

    kill(boss.get());
    EXPECT_FALSE(boss);
    EXPECT_EQ(system->workTable.count(5), 1u) << "the dead work's entry stays";
    run({bootWork(5, 6, 0x6004D)});
    EXPECT_NE(workOf<TestDemo>(5), nullptr) << "and takes the new work";
}

TEST_F(EventWorkCommands, ActionWorkSendsWords1To10AndOnlyTheSkippingFlag) {
    run({bootWork(9, 2, 20)});
    TestBoss* boss = workOf<TestBoss>(9);
    ASSERT_NE(boss, nullptr);
    EvCMD action = actionWork(9, kAppear);
    action.setWord(2, int32_t(-3));
    for (uint8_t word = 3; word <= 10; ++word) action.setWord(word, 0x7FC00000u + word); // NaNs with payloads
    run({action, actionWork(77, kAppear)});
    ASSERT_EQ(boss->requests.size(), 1u) << "a number without a work gets nothing";
    const EventActionRequest& sent = boss->requests[0];
    EXPECT_EQ(sent.actionId, 0x74F295B9u);
    EXPECT_EQ(int32_t(sent.value), -3);
    for (uint8_t i = 0; i < 8; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(sent.args[i]), 0x7FC00003u + i) << int(i);
    EXPECT_EQ(sent.flag, 0);

    // Nested beside a main list: fast-forwarding, not skipping.
    submit({waitFrame(1000), actionWork(9, kAppear)});
    frame();
    Request nested;
    nested.priority = -1;
    submit({actionWork(9, kAppear)}, nested);
    frame();
    ASSERT_EQ(boss->requests.size(), 2u);
    EXPECT_EQ(boss->requests[1].flag, 0);
    // The main list skipped.
    system->stateFlags |= cEventSystemTask::kSkipping;
    frame();
    ASSERT_EQ(boss->requests.size(), 3u);
    EXPECT_EQ(boss->requests[2].flag, 1);
}

TEST_F(EventWorkCommands, RemoveWorkEndsTheWorkWithoutADestroyActionAndForgetsItsNumber) {
    run({bootWork(1, 2, 20), bootWork(2, 6, 0x6004D)});
    QorTSharedPointer<TestBoss> boss(workOf<TestBoss>(1));
    ASSERT_TRUE(boss);
    run({removeWork(1), removeWork(3)});
    EXPECT_NE(boss->mEnd, 0);
    EXPECT_EQ(boss->getParent(), nullptr) << "it left the tree at its update";
    EXPECT_EQ(boss->destroyRequests, 0);
    EXPECT_EQ(system->workTable.count(1), 0u);

    kill(workOf(2));
    run({removeWork(2)});
    EXPECT_EQ(system->workTable.count(2), 1u) << "a dead work's entry stays";
}

TEST_F(EventWorkCommands, RemoveAllWorkEndsEveryLiveWorkAndEmptiesTheTable) {
    run({EvCMD(EventCommand::REMOVE_ALL_WORK)});
    EXPECT_TRUE(system->workTable.empty());

    run({bootWork(1, 2, 20), bootWork(2, 6, 0x6004D)});
    QorTSharedPointer<TestBoss> boss(workOf<TestBoss>(1));
    ASSERT_TRUE(boss);
    kill(workOf(2));
    QorTSharedPointer<QorWorkBase> plain(new QorWorkBase());
    system->workTable[3] = plain.get();
    run({EvCMD(EventCommand::REMOVE_ALL_WORK)});
    EXPECT_TRUE(system->workTable.empty()) << "the dead work's entry too";
    EXPECT_NE(boss->mEnd, 0);
    EXPECT_EQ(boss->destroyRequests, 0);
    EXPECT_NE(plain->mEnd, 0) << "whatever its class";
}

} // namespace
