#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/scene/QorSSetEng.h"
#include "game/data/cDataTables.h"
#include "game/data/cZakoRushStageDB.h"
#include "game/enemy/ZakoRush.h"
#include "game/event/base/EventUtility.h"
#include "game/event/base/cEvent.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/gimmick/cGmkWork09.h"
#include "game/gimmick/cGmkWork12.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/event/EventSystemFixture.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The arena: entrance at x 400, base at 640, exit at 900; the views of the
// battle and of the way out.
constexpr float kEnterX = 400.0f, kBaseX = 640.0f, kExitX = 900.0f, kGroundY = 400.0f;
constexpr float kBattleCamX = 660.0f, kBattleCamY = 300.0f, kExitCamX = 1000.0f, kExitCamY = 280.0f;

std::vector<tools::SetPoint> arenaPoints() {
    return {{"ZakoRushBasePos", kBaseX, kGroundY},     {"ZakoRushBattleCam", kBattleCamX, kBattleCamY},
            {"ZakoRushExitCam", kExitCamX, kExitCamY}, {"ZakoRushEnter", kEnterX, kGroundY},
            {"ZakoRushExit", kExitX, kGroundY},        {"ZakoRushAlertLamp", kBaseX, 300.0f},
            {"ZakoRushGenerator01", 600.0f, kGroundY}};
}

// An enemy of the rush's group that records the request to destroy itself.
class RushEnemy : public cActWork {
public:
    RushEnemy() { QorWorkGroup::add(&getEmWorkGroup(), this); }
    void requestDestroy() override { destroyRequested = true; }
    bool destroyRequested = false;
};

void placeAt(cWork* work, float x, float y) {
    work->getTween().setChannel(QorTween::kPositionX, x);
    work->getTween().setChannel(QorTween::kPositionY, y);
    work->getTween().commitPosition();
}

struct ZakoRushProcess : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        QorSSetEng::create();
        sounds = new cSoundManager;
        sounds->setBGMController(&cOZR2SoundBGMController::sMyDTI);
        application->setSoundManager(sounds.get());
        scene->mContext.mApplication = application;
        player = new cActWork();
        placeAt(player.get(), 100.0f, kGroundY);
        scene->mContext.getTaskRoot(4)->addChild(player.get());
        boot(player.get());
    }
    void TearDown() override {
        event.reset();
        info.reset();
        ZakoRush::release();
        QorSSetEng::getInstance()->setContext(nullptr);
        QorSSetEng::destroy();
        scene->mContext.mApplication.reset();
        application->setSoundManager(nullptr);
        sounds.reset();
        EventSystemFixture::TearDown();
    }
    void usePoints(const std::vector<tools::SetPoint>& points) {
        const std::string bytes = tools::writeSetData({{"Layer1", {}, {}}}, points);
        auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
        std::memcpy(buffer->getData(), bytes.data(), bytes.size());
        setContext.mHolder = new QorResSetData("arena.set", buffer);
        QorSSetEng::getInstance()->setContext(&setContext);
    }
    cEvent* makeEvent() {
        info = new cEventDelivaryInfo(player.get());
        event = new cEvent(info.get());
        scene->mContext.getTaskRoot(1)->addChild(event.get());
        return event.get();
    }
    cGmkWork12* gate(const char* name) const {
        const auto link = event->mBootedWorks.find(calcNameHash(name));
        if (link == event->mBootedWorks.end() || !link->second) return nullptr;
        for (const auto& child : scene->mContext.getTaskRoot(2)->getChildList())
            if (auto* found = dynamic_cast<cGmkWork12*>(child.get());
                found && found->mEventLink.get() == link->second.get())
                return found;
        return nullptr;
    }
    cGmkWork09* lamp() const {
        for (const auto& child : scene->mContext.getTaskRoot(2)->getChildList())
            if (auto* found = dynamic_cast<cGmkWork09*>(child.get())) return found;
        return nullptr;
    }
    // Frames until the condition holds (checked after each), at most the limit; -1 past it.
    int framesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            recordList();
            if (done()) return n;
        }
        return -1;
    }
    // Each list the event system starts, once.
    void recordList() {
        if (!task() || task()->runningSteps.empty()) return;
        std::vector<EvCMD> steps = task()->runningSteps;
        // As built: the indices are the task's.
        for (EvCMD& step : steps) step.mIndex = 0;
        if (lists.empty() || !(lists.back() == steps)) lists.push_back(steps);
    }
    uint8_t phase() const { return event->mZakoRushPhase; }

    QorTSharedPointer<cSoundManager> sounds;
    cActWork::SPtr player;
    cEventDelivaryInfo::SPtr info;
    cEvent::SPtr event;
    QorSSetEng::QorContext setContext;
    std::vector<std::vector<EvCMD>> lists;
};

TEST_F(ZakoRushProcess, TheGateIdsAreTheNameHashesOfTheirPoints) {
    EXPECT_EQ(calcNameHash("ZakoRushEnter"), 0x364003C2u);
    EXPECT_EQ(calcNameHash("ZakoRushExit"), 0x17D475AAu);
}

TEST_F(ZakoRushProcess, AStartNeedsTheFiveRequiredPointsAKnownRushAndAScene) {
    struct Case {
        const char* missing;
        const char* name;
        bool started;
    };
    const Case cases[] = {{"ZakoRushBattleCam", "TEST_01", false},
                          {"ZakoRushBasePos", "TEST_01", false},
                          {"ZakoRushExitCam", "TEST_01", false},
                          {"ZakoRushEnter", "TEST_01", false},
                          {"ZakoRushExit", "TEST_01", false},
                          {"", nullptr, false},
                          {"", "", false},
                          {"", "NO_SUCH_RUSH", false},
                          {"ZakoRushAlertLamp", "TEST_01", true},
                          {"", "TEST_01", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.missing << " " << (c.name ? c.name : "(null)"));
        std::vector<tools::SetPoint> points;
        for (const tools::SetPoint& point : arenaPoints())
            if (point.name != c.missing) points.push_back(point);
        usePoints(points);
        cEvent* rush = makeEvent();
        EXPECT_EQ(rush->startZakoRush(c.name), c.started);
        EXPECT_EQ(phase(), c.started ? 1 : 0);
        EXPECT_EQ(ZakoRush::exists(), c.started);
        frame();
        rush->stopCoroutines(cEvent::kZakoRushGroup);
        EXPECT_EQ(phase(), c.started ? 8 : 0) << "a stopped process leaves 8";
        ZakoRush::release();
        event->detach(true);
    }

    usePoints(arenaPoints());
    QorSSceneContext::destroy();
    EXPECT_FALSE(makeEvent()->startZakoRush("TEST_01")) << "no scene, no rush manager";
    EXPECT_EQ(phase(), 0);
    QorSSceneContext::create()->makeCurrent(&scene->mContext);
}

TEST_F(ZakoRushProcess, AStartByIndexTakesTheRushOfTheStageTablesRow) {
    usePoints(arenaPoints());
    cEvent* rush = makeEvent();
    EXPECT_FALSE(rush->startZakoRushByIndex(cDataTables::getZakoRushStageDB().size())) << "past the table";
    EXPECT_EQ(phase(), 0);
    ASSERT_TRUE(rush->startZakoRushByIndex(8));
    EXPECT_STREQ(rush->mZakoRushName, cZakoRushStageDB::getRushLabel(cZakoRushStageDB::getRecord(8)));
    EXPECT_EQ(phase(), 1);
}

TEST_F(ZakoRushProcess, WithoutAManagerTheProcessEndsBootingNothing) {
    usePoints(arenaPoints());
    ASSERT_TRUE(makeEvent()->startZakoRush("TEST_01"));
    ZakoRush::release();
    frame();
    EXPECT_EQ(phase(), 8);
    EXPECT_TRUE(event->mBootedWorks.empty());
}

TEST_F(ZakoRushProcess, ThePlayerPastTheExitFindsTheArenaShut) {
    // Exit to the right; the gates open for the player from the side of
    // the arena (3, 2); with the exit on the left (3, 1).
    for (const bool exitRight : {true, false}) {
        SCOPED_TRACE(exitRight);
        std::vector<tools::SetPoint> points = arenaPoints();
        if (!exitRight) std::swap(points[3].x, points[4].x);
        usePoints(points);
        // 48 beyond the exit (to the right); on the left any x below exit + 48 (the margin
        // does not turn with the direction).
        placeAt(player.get(), exitRight ? kExitX + 48.0f : kBaseX, kGroundY);
        ASSERT_TRUE(makeEvent()->startZakoRush("TEST_01"));
        ASSERT_GT(framesUntil([&] { return gate("ZakoRushExit") != nullptr; }), 0);
        for (const char* name : {"ZakoRushEnter", "ZakoRushExit"}) {
            cGmkWork12* booted = gate(name);
            ASSERT_NE(booted, nullptr) << name;
            EXPECT_EQ(booted->mCreateArg0, 3);
            EXPECT_EQ(booted->mCreateArg1, exitRight ? 2 : 1);
            EXPECT_EQ(booted->getState(), cGmkWork12::kClosed) << name;
            EXPECT_FALSE(booted->testFlag(cGmkWork12::kFlagAutoClose)) << name << " idle off";
        }
        EXPECT_EQ(phase(), 8);
        EXPECT_EQ(lamp(), nullptr) << "no battle";
        frame(3);
        EXPECT_NE(camera->mFollowWorks[0], player.get()) << "the work is not past the exit view yet";
        placeAt(player.get(), kExitCamX + 1.0f, kGroundY);
        frame();
        EXPECT_EQ(camera->mFollowWorks[0], player.get()) << "the process ended";
        EXPECT_FALSE(camera->mFixedMode);
        camera->mFollowWorks[0] = nullptr;
        event->detach(true);
        event.reset();
        ZakoRush::release();
    }
}

// The whole rush with a lamp that is broken in the battle.
TEST_F(ZakoRushProcess, ARushShutsTheGatesFightsUntilTheLampBreaksAndLetsThePlayerOut) {
    usePoints(arenaPoints());
    ASSERT_TRUE(makeEvent()->startZakoRush("TEST_01"));
    ASSERT_GT(framesUntil([&] { return phase() == 2; }), 0);
    cGmkWork12* enter = gate("ZakoRushEnter");
    cGmkWork12* exit = gate("ZakoRushExit");
    ASSERT_TRUE(enter && exit);
    ASSERT_NE(lamp(), nullptr);
    EXPECT_EQ(lamp()->getPos().x, kBaseX);

    // On the base is not near; 100 from it is.
    placeAt(player.get(), kBaseX, kGroundY);
    frame(3);
    EXPECT_EQ(phase(), 2);
    placeAt(player.get(), kBaseX - 100.0f, kGroundY);
    ASSERT_GT(framesUntil([&] { return phase() == 3; }), 0);
    EXPECT_TRUE(enter->testFlag(cGmkWork12::kFlagAutoClose)) << "the entrance idles";
    EXPECT_EQ(exit->getState(), cGmkWork12::kClosed);

    // Enemies near the entrance: behind it, in front of it, out of reach.
    QorTSharedPointer<RushEnemy> behind(new RushEnemy), inside(new RushEnemy), far(new RushEnemy);
    placeAt(behind.get(), kEnterX - 100.0f, kGroundY);
    placeAt(inside.get(), kEnterX + 100.0f, kGroundY);
    placeAt(far.get(), kEnterX - 960.0f, kGroundY);
    frame(2);
    EXPECT_EQ(phase(), 3) << "the entrance rests";
    enter->requestOpen({.immediate = 1});
    frame();
    EXPECT_EQ(phase(), 3) << "open is at rest too";
    // Without its picture a gate's movement would end at once: it is caught moving.
    enter->mState = cGmkWork12::kClosing;
    ASSERT_GT(framesUntil([&] { return phase() >= 4; }), 0);
    EXPECT_TRUE(event->isZakoRushBattle());
    ASSERT_GT(framesUntil([&] { return phase() == 5; }), 0);
    ASSERT_GE(lists.size(), 1u);
    EXPECT_EQ(lists[0],
              (std::vector<EvCMD>{
                  EvCMD(EventCommand::JOY_CTRL), EvCMD(EventCommand::PL_RUN, 0, 0, 0, kBaseX),
                  EvCMD(EventCommand::WAIT_PL),
                  EvCMD(EventCommand::SET_CAMERA_POS_SMOOTH, 0, 0, 0, kBattleCamX, kBattleCamY, 0.0f),
                  EvCMD(EventCommand::WAIT_CAMERA_MOVE),
                  EvCMD(EventCommand::PL_AREA, 0, 0, 0, kBattleCamX, kBattleCamY)}));
    EXPECT_TRUE(behind->destroyRequested);
    EXPECT_FALSE(inside->destroyRequested);
    EXPECT_FALSE(far->destroyRequested);
    EXPECT_EQ(lamp()->getState(), cGmkWork09::kStateOn);
    EXPECT_EQ(cSoundManager::getBGMController(sounds.get())->getSlotBgmCode(1), kZakoRushBGM);
    ASSERT_TRUE(ZakoRush::isBusy()) << "the waves run";

    lamp()->mState = cGmkWork09::kStateBroken;
    frame();
    const int lampWait = framesUntil([&] { return phase() == 6; });
    EXPECT_GE(lampWait, 10);
    EXPECT_LE(lampWait, 11);
    EXPECT_EQ(ZakoRush::get()->mRemaining, 0);
    for (const auto& slot : ZakoRush::get()->mSlots) {
        if (slot) {
            EXPECT_EQ(slot.get()->mEnd, 1) << "every slot ended";
        }
    }

    ASSERT_GT(framesUntil([&] { return phase() == 7; }), 0);
    EXPECT_EQ(exit->getState(), cGmkWork12::kOpen);
    EXPECT_TRUE(exit->testFlag(cGmkWork12::kFlagAutoClose));
    exit->mFlags[cGmkWork12::kFlagClosedBehind] = 1;
    ASSERT_GT(framesUntil([&] { return lists.size() >= 3 && !isEventRunning(); }), 0);
    EXPECT_EQ(lists[1],
              (std::vector<EvCMD>{EvCMD(EventCommand::JOY_CTRL), EvCMD(EventCommand::PL_AREA, -1)}));
    EXPECT_EQ(lists[2],
              (std::vector<EvCMD>{
                  EvCMD(EventCommand::JOY_CTRL), EvCMD(EventCommand::PL_RUN, 0, 0, 0, kExitX + 48.0f),
                  EvCMD(EventCommand::WAIT_PL),
                  EvCMD(EventCommand::SET_CAMERA_POS_SMOOTH, 0, 0, 0, kExitCamX, kExitCamY, 0.0f),
                  EvCMD(EventCommand::WAIT_CAMERA_MOVE)}));
    frame(2);
    EXPECT_EQ(lamp(), nullptr) << "the lamp ended";
    EXPECT_EQ(phase(), 7);
    placeAt(player.get(), kExitCamX + 1.0f, kGroundY);
    frame();
    EXPECT_EQ(phase(), 8);
    EXPECT_EQ(camera->mFollowWorks[0], player.get());
    camera->mFollowWorks[0] = nullptr;
}

// Without a lamp the battle lasts until the waves are spent.
TEST_F(ZakoRushProcess, WithoutALampTheBattleEndsWithTheWaves) {
    std::vector<tools::SetPoint> points = arenaPoints();
    points.erase(points.begin() + 5);
    usePoints(points);
    ASSERT_TRUE(makeEvent()->startZakoRush("TEST_01"));
    ASSERT_GT(framesUntil([&] { return phase() == 2; }), 0);
    EXPECT_EQ(lamp(), nullptr);
    placeAt(player.get(), kBaseX - 100.0f, kGroundY);
    ASSERT_GT(framesUntil([&] { return phase() == 3; }), 0);
    gate("ZakoRushEnter")->mState = cGmkWork12::kClosing;
    ASSERT_GT(framesUntil([&] { return phase() == 5; }), 0);
    ASSERT_TRUE(ZakoRush::isBusy());
    const int battle = framesUntil([&] { return phase() == 6; }, 3000);
    ASSERT_GT(battle, 0);
    EXPECT_FALSE(ZakoRush::isBusy()) << "ended by the waves";
}

} // namespace
