#include "game/event/base/cEvent.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "game/enemy/ZakoRush.h"
#include "game/event/base/EventUtility.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/frame/sGameManager.h"
#include "game/gimmick/cGmkWork12.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "tests/game/hud/CokTestTools.h"
#include "game/sound/AmbienceTable.h"
#include "game/work/cActWork.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>

// An action stage as the events see it.
class TestStage : public cSceneActionStageBase {
public:
    uint8_t getAreaIndex() const override { return areaIndex; }
    uint8_t getResultCode() const override {
        return info ? info->getResultCode() : cSceneActionStageBase::getResultCode();
    }
    uint8_t areaIndex = 0;
    cEventDelivaryInfo* info = nullptr;
};

// Where goToResultScene goes; the result scene itself lives above the events.
class TestResultScene : public cScene {
    OZ_DECLARE_SCENE_DTI(TestResultScene)
};
OZ_DEFINE_SCENE_DTI(TestResultScene, "cSceneResult", &cScene::sMyDTI, new TestResultScene())

namespace {

using CoArgs = QorTask::QorCoArgs;
using Point = std::tuple<float, float, float>;

Point xyz(const math::Vector3& v) {
    return {v.x, v.y, v.z};
}

struct EventBase : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
        QorSSceneContext::create()->makeCurrent(&scene->mContext);
    }
    void TearDown() override {
        ZakoRush::release();
        scene->mContext.detachRootChildren();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    // A coroutine of the group that has not run yet; its record ends when the group is stopped.
    static CoArgs::SPtr pending(cEvent& event, uint32_t group) {
        CoArgs::SPtr args(new cEvent::QorCoArgseventMain);
        event.startCoroutine(&cEvent::eventMain, args.get(), group);
        return args;
    }
    QorSSceneContext::QorTaskRoot* root(int32_t index) const { return scene->mContext.getTaskRoot(index); }
};

TEST_F(EventBase, ADeliveryInfoStartsAtNoneAndKeepsItsWorkWhileTheEventOnlyLinksIt) {
    cActWork::SPtr work(new cActWork());
    const QorTWeakPointer<cActWork> workLink(work.get());
    cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(work.get()));
    EXPECT_EQ(info->mAreaNo, 85);
    EXPECT_EQ(info->mExitCode, 6);
    EXPECT_EQ(info->getResultCode(), 3);
    work.reset();
    EXPECT_EQ(info->getTriggerWork(), workLink.get()) << "the info keeps the work alive";

    cEvent::SPtr event(new cEvent(info.get()));
    EXPECT_EQ(event->getDeliveryInfo(), info.get());
    EXPECT_EQ(event->getTriggerWork(), workLink.get());
    info.reset();
    EXPECT_EQ(event->getDeliveryInfo(), nullptr) << "the event does not keep the info";
    EXPECT_TRUE(workLink.isNull()) << "the work went with the info";
}

TEST_F(EventBase, ANewEventIsLockedWithoutACokPhaseOrRushAndItsDescriptorMakesOne) {
    cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(nullptr));
    cEvent::SPtr withInfo(cEvent::sMyDTI.create(info.get()));
    cEvent::SPtr without(dynamic_cast<cEvent*>(cEvent::sMyDTI.create()));
    ASSERT_TRUE(withInfo && without);
    EXPECT_EQ(withInfo->getDeliveryInfo(), info.get());
    EXPECT_EQ(without->getDeliveryInfo(), nullptr);
    for (const cEvent* event : {withInfo.get(), without.get()}) {
        EXPECT_EQ(event->mEventFlags, 0xFu) << "lock bits 0 to 3";
        EXPECT_EQ(event->mCokPhase, -1);
        EXPECT_EQ(event->mZakoRushPhase, 0);
        EXPECT_FALSE(event->isPlDead());
        EXPECT_EQ(event->mScene, scene.get()) << "its debug print belongs to the running scene";
        EXPECT_EQ(event->getDTI(), &cEvent::sMyDTI);
    }
    EXPECT_STREQ(cEvent::sMyDTI.getName(), "cEvent");
    EXPECT_EQ(cEvent::sMyDTI.getParent(), &QorTaskNode::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("cEvent"), &cEvent::sMyDTI);
}

TEST_F(EventBase, EventFlagsOutsideZeroToThirtyOneAreIgnoredAndTestFalse) {
    cEvent::SPtr event(new cEvent());
    event->setEventFlag(31);
    event->resetEventFlag(0);
    EXPECT_EQ(event->mEventFlags, 0x8000000Eu);
    for (uint32_t bit : {32u, 33u, 0xFFFFFFFFu}) {
        event->setEventFlag(bit);
        event->resetEventFlag(bit);
        EXPECT_FALSE(event->checkEventFlag(bit)) << bit;
    }
    EXPECT_EQ(event->mEventFlags, 0x8000000Eu);
    EXPECT_TRUE(event->checkEventFlag(31));
    EXPECT_FALSE(event->checkEventFlag(0));
}

TEST_F(EventBase, ExitCodeAndAreaGoIntoALiveInfoOnlyWhileTheDeadByteFollowsTheFlag) {
    struct Case {
        bool hasInfo;
        void (*call)(cEvent&);
        uint8_t exitCode, areaNo, plDead;
    };
    const Case cases[] = {
        {false, [](cEvent& e) { e.setExitCode(3, true); }, 6, 85, 1},
        {false, [](cEvent& e) { e.setAreaNo(6); }, 6, 85, 0},
        {false, [](cEvent& e) { e.setAreaNo(6, true); }, 6, 85, 1},
        {true, [](cEvent& e) { e.setExitCode(3, true); }, 3, 85, 1},
        {true, [](cEvent& e) { e.setExitCode(4, false); }, 4, 85, 0},
        {true, [](cEvent& e) { e.setAreaNo(6); }, 0, 6, 0},
        {true, [](cEvent& e) { e.setAreaNo(7, true); }, 0, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << &c - cases);
        cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(nullptr));
        cEvent::SPtr event(new cEvent(c.hasInfo ? info.get() : nullptr));
        c.call(*event);
        EXPECT_EQ(info->mExitCode, c.exitCode);
        EXPECT_EQ(info->mAreaNo, c.areaNo);
        EXPECT_EQ(event->mPlDead, c.plDead);
    }
}

TEST_F(EventBase, TheTriggeringWorkIsLockedAndFollowedOnlyThroughALiveInfo) {
    camera->mFixedMode = true;
    cEvent::SPtr orphan(new cEvent());
    EXPECT_FALSE(orphan->setWorkFlag2());
    EXPECT_FALSE(orphan->resetWorkFlag2());
    EXPECT_FALSE(orphan->attachWorkToStage());
    cEventDelivaryInfo::SPtr empty(new cEventDelivaryInfo(nullptr));
    cEvent::SPtr noWork(new cEvent(empty.get()));
    EXPECT_FALSE(noWork->setWorkFlag2());
    EXPECT_FALSE(noWork->attachWorkToStage());
    EXPECT_TRUE(camera->mFixedMode);
    EXPECT_EQ(camera->mFollowWorks[0], nullptr);

    cActWork::SPtr work(new cActWork());
    cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(work.get()));
    cEvent::SPtr event(new cEvent(info.get()));
    EXPECT_TRUE(event->setWorkFlag2());
    EXPECT_TRUE(work->checkWorkFlag(2));
    EXPECT_TRUE(event->resetWorkFlag2());
    EXPECT_FALSE(work->checkWorkFlag(2));
    EXPECT_TRUE(event->attachWorkToStage());
    EXPECT_FALSE(camera->mFixedMode);
    EXPECT_EQ(camera->mFollowWorks[0], work.get());
    camera->mFollowWorks[0] = nullptr;
}

TEST_F(EventBase, StartRetryAndPlayerDeathReplaceTheScriptGroupOnly) {
    struct Case {
        const char* name;
        void (cEvent::*call)();
    };
    const Case cases[] = {
        {"start", &cEvent::start}, {"retry", &cEvent::retry}, {"startPlDead", &cEvent::startPlDead}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEvent::SPtr event(new cEvent());
        const CoArgs::SPtr script = pending(*event, cEvent::kScriptGroup);
        const CoArgs::SPtr cok = pending(*event, cEvent::kCokGroup);
        const int32_t contexts = event->getContextCount();
        ((*event).*c.call)();
        EXPECT_TRUE(script->isEnd());
        EXPECT_FALSE(cok->isEnd());
        EXPECT_EQ(event->getContextCount(), contexts + 1) << "its own coroutine, beside the emptied context";
    }
}

TEST_F(EventBase, ATrackedCokCoroutineKeepsTheEventBusyUntilItEnds) {
    cEvent::SPtr event(new cEvent());
    EXPECT_FALSE(event->isBusy());
    const CoArgs::SPtr cok = pending(*event, cEvent::kCokGroup);
    event->trackCokProcess(cok.get());
    EXPECT_EQ(event->getCokProcess(), cok);
    EXPECT_TRUE(event->isBusy());
    event->update(); // eventMain ends in its first step
    ASSERT_TRUE(cok->isEnd());
    EXPECT_FALSE(event->isBusy());
    EXPECT_TRUE(event->mTrackedCoroutines.empty()) << "the ended entry is gone";
    EXPECT_FALSE(event->getCokProcess());
}

TEST_F(EventBase, EndCokCutsTheCokGroupShortOnlyWithAPhase) {
    cEvent::SPtr event(new cEvent());
    const CoArgs::SPtr cok = pending(*event, cEvent::kCokGroup);
    EXPECT_FALSE(event->endCok());
    EXPECT_FALSE(cok->isEnd()) << "no phase: nothing stopped";
    event->setCokPhase(0);
    EXPECT_TRUE(event->endCok());
    EXPECT_TRUE(cok->isEnd());
    EXPECT_EQ(event->mCokPhase, 0);
}

TEST_F(EventBase, TheGateIsBootedUnderRootTwoLinkedToTheEventAndGoesWithIt) {
    cEvent::SPtr event(new cEvent());
    const math::Vector3 position{96.0f, 32.0f, 0.0f};
    QorTSharedPointer<cActWork> gate(event->bootGmkWork12(7, position, 3, 2));
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(dynamic_cast<cGmkWork12*>(gate.get()), nullptr);
    EXPECT_EQ(gate->mCreateArg0, 3);
    EXPECT_EQ(gate->mCreateArg1, 2);
    EXPECT_EQ(gate->mCreateArg2, 0);
    EXPECT_EQ(gate->mCreateArg3, 0);
    EXPECT_EQ(gate->mNodeType, 0u);
    EXPECT_EQ(gate->mLocalMatrix.get(3, 0), 96.0f);
    EXPECT_EQ(gate->mLocalMatrix.get(3, 1), 32.0f);
    EXPECT_EQ(gate->mRootIndex, 2);
    EXPECT_EQ(gate->getParent(), root(2));
    EXPECT_EQ(gate->mParentParams, static_cast<QorObjParams*>(root(2)));
    ASSERT_EQ(event->mBootedWorks.count(7), 1u);
    const cWorkEvent* link = event->mBootedWorks.at(7).get();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(gate->mEventLink.get(), link);
    EXPECT_EQ(link->mPhase, 0);
    ASSERT_EQ(event->mSpawnedTasks.size(), 1u);
    EXPECT_EQ(event->mSpawnedTasks.front().get(), gate.get());

    const size_t children = root(2)->getChildList().size();
    EXPECT_EQ(event->bootGmkWork12(7, position, 3, 2), nullptr) << "the id is taken";
    EXPECT_EQ(root(2)->getChildList().size(), children);
    EXPECT_EQ(event->mBootedWorks.at(7).get(), link);

    event.reset();
    EXPECT_EQ(gate->getParent(), nullptr) << "the event took it out of the tree";
    EXPECT_TRUE(gate->mEventLink.isNull()) << "and released its link";
}

TEST_F(EventBase, DestroyingAnEventEndsTheRushAndFreesTheCamera) {
    ZakoRush::create();
    const QorTWeakPointer<ZakoRush::cManager> rush(ZakoRush::get());
    ASSERT_FALSE(rush.isNull());
    cActWork::SPtr work(new cActWork());
    camera->mFollowWorks[0] = work.get();
    camera->mFixedMode = false;
    cEvent::SPtr event(new cEvent());
    event.reset();
    EXPECT_FALSE(ZakoRush::exists());
    ASSERT_FALSE(rush.isNull()) << "the tree still holds it until its next update";
    EXPECT_EQ(rush.get()->mEnd, 1);
    EXPECT_TRUE(camera->mFixedMode);
    EXPECT_EQ(camera->mFollowWorks[0], nullptr);
}

TEST_F(EventBase, TheBossHandshakeRaisesWorkOnesStateOnlyUpTo) {
    struct Case {
        const char* name;
        void (cEvent::*request)();
        uint8_t before, after;
    };
    const Case cases[] = {
        {"appear", &cEvent::requestWork01Appear, 0, 1},  {"appear", &cEvent::requestWork01Appear, 1, 1},
        {"appear", &cEvent::requestWork01Appear, 2, 2},  {"battle", &cEvent::requestWork01Battle, 2, 3},
        {"battle", &cEvent::requestWork01Battle, 3, 3},  {"battle", &cEvent::requestWork01Battle, 4, 4},
        {"state 5", &cEvent::requestWork01State5, 4, 5}, {"state 5", &cEvent::requestWork01State5, 6, 6},
    };
    EXPECT_EQ(calcNameHash("work01"), cEvent::kWork01Id);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " from " << int(c.before));
        cEvent::SPtr event(new cEvent());
        cWorkEvent::SPtr link(new cWorkEvent);
        link->mPhase = c.before;
        event->mBootedWorks[cEvent::kWork01Id] = link;
        ((*event).*c.request)();
        EXPECT_EQ(link->mPhase, c.after);
        EXPECT_EQ(event->isWork01Appeared(), c.after == 2);
        EXPECT_EQ(event->isWork01State4(), c.after == 4);
    }

    cEvent::SPtr event(new cEvent());
    event->requestWork01Appear();
    EXPECT_FALSE(event->isWork01Appeared());
    ASSERT_EQ(event->mBootedWorks.count(cEvent::kWork01Id), 1u) << "an empty entry";
    EXPECT_FALSE(event->mBootedWorks.at(cEvent::kWork01Id));
}

TEST_F(EventBase, TheRushRemainingCountFollowsTheEnemiesThatWent) {
    EXPECT_EQ(getZakoRushRemaining(), 0u) << "no manager";
    ZakoRush::create();
    ZakoRush::cManager* rush = ZakoRush::get();
    ZakoRush::cSlotManager::SPtr slot(new ZakoRush::cSlotManager(rush, 0, 0));
    rush->mSlots[0] = slot.get();
    cActWork::SPtr enemies[3] = {new cActWork(), new cActWork(), new cActWork()};
    for (uint32_t i = 0; i < 3; ++i) slot->mSpawned[i] = enemies[i].get();
    rush->mRemaining = 10;
    rush->mTrackedAlive = 5;
    EXPECT_EQ(getZakoRushRemaining(), 8u);
    EXPECT_EQ(rush->mTrackedAlive, 3);
}

TEST_F(EventBase, SceneFunctionsDoNothingWithoutARunningScene) {
    application->setCurrentScene(nullptr);
    fadeInScene(30.0f);
    stopSceneFade();
    showStageHud();
    goToResultScene();
    setCameraFixedPos({1.0f, 2.0f, 0.0f});
    shakeStageCameraX(4.0f, 10.0f);
    setCameraMoveLimit(nullptr, 1.0f, 2.0f, 3.0f, 4.0f);
    shakeCameraXY(nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(isAreaCleared()) << "no game manager";
    EXPECT_EQ(xyz(getSetDataPos("Start")), Point{}) << "no placement data";
    EXPECT_FALSE(camera->mFixedMode);
    EXPECT_FALSE(camera->mShake.isRunning());
}

TEST_F(EventBase, FadesGoThroughTheRunningScenesManager) {
    QorTSharedPointer<cSceneManager> manager(new cSceneManager(application.get()));
    scene->mSceneManager = manager.get();
    fadeInScene(30.0f);
    EXPECT_TRUE(manager->isFading());
    stopSceneFade();
    EXPECT_FALSE(manager->isFading());
    scene->mSceneManager = nullptr;
}

TEST_F(EventBase, TheStageHudSlidesSlowlyOrHidesQuickly) {
    QorTSharedPointer<TestStage> stage(new TestStage);
    QorTSharedPointer<cHudzQCokCtrl> cockpit(new cHudzQCokCtrl);
    struct Case {
        void (*call)();
        uint8_t visible, slideKind, hidden;
    };
    const Case cases[] = {{hideStageHud, 0, 0, 1}, {showStageHud, 1, 0, 0}, {hideStageHudKind1, 0, 1, 1}};

    showStageHud();
    cockpit->mCokStateOff = 1;
    stage->mCokCtrl = cockpit.get();
    showStageHud();
    EXPECT_EQ(cockpit->mCokStateOff, 1) << "the running scene is no action stage";
    application->setCurrentScene(stage.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        c.call();
        EXPECT_EQ(cokPanelPairs(*cockpit), cokPanelPairs(c.visible, c.slideKind));
        EXPECT_EQ(cockpit->mCokStateOff, c.hidden);
    }
    application->setCurrentScene(scene.get());
}

TEST_F(EventBase, TheResultSceneGetsTheMissionAndTheResultCode) {
    QorTSharedPointer<cSceneManager> manager(new cSceneManager(application.get()));
    QorTSharedPointer<TestStage> stage(new TestStage);
    stage->mSceneManager = manager.get();
    stage->areaIndex = 4;
    application->setCurrentScene(stage.get());
    cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(nullptr));
    info->mResultCode = 2;
    const uint8_t mission = getStageAreaEntry(4)->mission;
    for (cEventDelivaryInfo* given : {static_cast<cEventDelivaryInfo*>(nullptr), info.get()}) {
        stage->info = given;
        goToResultScene();
        ASSERT_EQ(manager->getEntries().size(), 1u);
        const cSceneManager::Entry& entry = manager->getEntries().back();
        EXPECT_EQ(entry.mClass, &TestResultScene::sMyDTI);
        const auto* record = dynamic_cast<const cSceneResultParams*>(entry.mParams.get());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->mDebugTop, 0);
        EXPECT_EQ(record->mStage, mission);
        EXPECT_EQ(record->mSubMode, given ? 2 : 3);
    }
    manager->removeAllChildren();
    application->setCurrentScene(scene.get());
}

TEST_F(EventBase, TheAreaEndFlagIsTheGameManagers) {
    sGameManager* game = sGameManager::create();
    EXPECT_FALSE(isAreaCleared());
    game->mGateCleared = true;
    EXPECT_TRUE(isAreaCleared());
    sGameManager::destroy();
}

TEST_F(EventBase, SetDataPositionsAreNamedPointsOnTheGround) {
    QorSSetEng::create();
    const std::string bytes = tools::writeSetData({{"Layer1", {}, {}}}, {{"Gate", 40.0f, 16.0f, -1.0f}});
    auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
    std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    QorSSetEng::QorContext context;
    context.mHolder = new QorResSetData("test.set", buffer);
    QorSSetEng::getInstance()->setContext(&context);
    EXPECT_EQ(xyz(getSetDataPos("Gate")), Point(40.0f, 16.0f, 0.0f));
    EXPECT_EQ(xyz(getSetDataPos("Missing")), Point{});
    EXPECT_EQ(xyz(getSetDataPos(nullptr)), Point{});
    QorSSetEng::getInstance()->setContext(nullptr);
    QorSSetEng::destroy();
}

TEST_F(EventBase, CameraFunctionsAimLimitAndShakeTheCameraGiven) {
    setCameraFixedPos({300.0f, 100.0f, 0.0f});
    EXPECT_TRUE(camera->mFixedMode);
    EXPECT_EQ(xyz(camera->mTargetPos), Point(300.0f, 100.0f, 0.0f));
    EXPECT_EQ(xyz(camera->mPos), Point{}) << "it moves there by itself";
    placeCameraAt({200.0f, 80.0f, 0.0f});
    EXPECT_EQ(xyz(camera->mTargetPos), Point(200.0f, 80.0f, 0.0f));
    EXPECT_NE(xyz(camera->mPos), Point{}) << "placed at once";

    cActWork::SPtr work(new cActWork());
    setCameraFollow(camera.get(), work.get());
    EXPECT_EQ(camera->mFollowWorks[0], work.get());
    camera->mFollowWorks[0] = nullptr;

    setCameraMoveLimit(camera.get(), 1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(std::tuple(camera->mMoveLimit[0], camera->mMoveLimit[1], camera->mMoveLimit[2],
                         camera->mMoveLimit[3]),
              std::tuple(1.0f, 2.0f, 3.0f, 4.0f));
    clearCameraMoveLimit(camera.get());
    for (float limit : camera->mMoveLimit) EXPECT_EQ(limit, -1.0f);

    struct Case {
        void (*shake)(cTaskCamera*, float, float);
        Point amplitudes;
    };
    const Case cases[] = {{shakeCameraX, {4.0f, 0.0f, 0.0f}},
                          {shakeCameraY, {0.0f, 4.0f, 0.0f}},
                          {shakeCameraXY, {4.0f, 4.0f, 0.0f}}};
    for (const Case& c : cases) {
        camera->mShake = cShake();
        c.shake(camera.get(), 4.0f, 10.0f);
        EXPECT_EQ(xyz(camera->mShake.mStartAmp), c.amplitudes);
        EXPECT_EQ(camera->mShake.mDuration, 10.0f);
        EXPECT_EQ(camera->mShake.mPriority, 0u);
    }
    camera->mShake = cShake();
    shakeStageCameraX(2.0f, 5.0f);
    EXPECT_EQ(xyz(camera->mShake.mStartAmp), Point(2.0f, 0.0f, 0.0f));
}

} // namespace
