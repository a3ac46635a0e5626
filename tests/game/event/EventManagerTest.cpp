#include "game/event/cEventManager.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/work/cActWork.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// An area event that counts what the manager asks of it. Named after a
// class of the table, so that its area finds it.
class ManagedEvent : public cEvent {
    EVENT_DECLARE_DTI(ManagedEvent)

    explicit ManagedEvent(cEventDelivaryInfo* info = nullptr) : cEvent(info) {}

    void start() override { ++starts; }
    void retry() override { ++retries; }
    void stop() override { ++stops; }
    void startPlDead() override { ++plDeadStarts; }
    void setClearFlags() override { ++clearFlagsCalls; }
    bool watchesSPSkill() const override { return true; }
    void onSPSkillStart() override { ++spSkillStarts; }
    void onSPSkillEnd() override { ++spSkillEnds; }
    void onDetach() override {
        ++endHooks;
        cEvent::onDetach();
    }

    int starts = 0, retries = 0, stops = 0, plDeadStarts = 0, clearFlagsCalls = 0;
    int spSkillStarts = 0, spSkillEnds = 0, endHooks = 0;
};
EVENT_DEFINE_DTI_EX(ManagedEvent, "cEvent2801", &cEvent::sMyDTI)

namespace {

constexpr uint8_t kManagedArea = 75;

struct EventManager : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        manager = new cEventManager;
    }
    void TearDown() override {
        manager.reset();
        EventSystemFixture::TearDown();
    }
    ManagedEvent* managed() const { return dynamic_cast<ManagedEvent*>(manager->getEvent()); }
    QorSSceneContext::QorTaskRoot* root1() const { return scene->mContext.getTaskRoot(1); }

    cEventManager::SPtr manager;
};

TEST_F(EventManager, ItsDescriptorMakesAnEmptyManager) {
    EXPECT_EQ(QorDTI::findByName("cEventManager"), &cEventManager::sMyDTI);
    EXPECT_EQ(cEventManager::sMyDTI.getParent(), &QorObject::sMyDTI);
    cEventManager::SPtr made(dynamic_cast<cEventManager*>(cEventManager::sMyDTI.create()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getEvent(), nullptr);
    EXPECT_EQ(made->getDeliveryInfo(), nullptr);
}

TEST_F(EventManager, WithoutAnInfoOrEventItAnswersTheDefaults) {
    EXPECT_EQ(manager->getAreaNo(), 85);
    EXPECT_EQ(manager->getExitCode(), 6);
    EXPECT_EQ(manager->getResultCode(), 3);
    EXPECT_FALSE(manager->isBusy());
    EXPECT_FALSE(manager->endCok());
    EXPECT_FALSE(manager->watchesSPSkill());
    EXPECT_FALSE(manager->checkEventFlag(0));
    EXPECT_FALSE(manager->isZakoRushBattle());
    EXPECT_EQ(manager->getZakoRushPhase(), 0);
    EXPECT_EQ(manager->getZakoRushRemaining(), 0u);
    manager->onSPSkillStart();
    manager->onSPSkillEnd();
    manager->stopEvent();
    EXPECT_EQ(manager->getEvent(), nullptr);
}

TEST_F(EventManager, TheTableHoldsFiftyClassesAndThirtyFourSpareAreas) {
    std::set<std::string> classes;
    int spare = 0;
    for (const char* name : cEventManager::kEventClassNames) {
        if (std::string(name) == "cEvent")
            ++spare;
        else
            classes.insert(name);
    }
    EXPECT_EQ(classes.size(), 50u);
    EXPECT_EQ(spare, 34);
    EXPECT_STREQ(cEventManager::kEventClassNames[14], "cEvent0501");
    EXPECT_STREQ(cEventManager::kEventClassNames[44], "cEvent1501");
    EXPECT_STREQ(cEventManager::kEventClassNames[70], "cEvent2303");
    EXPECT_STREQ(cEventManager::kEventClassNames[75], "cEvent2801");
}

// The area's class when it is linked; a plain cEvent for spare areas, classes
// not linked and numbers past the table. Each event goes under task root 1.
TEST_F(EventManager, AnAreasEventIsItsLinkedClassOrAPlainEvent) {
    struct Case {
        uint8_t area;
        const QorDTI* made;
    };
    const Case cases[] = {{kManagedArea, &ManagedEvent::sMyDTI},
                          {13, &cEvent::sMyDTI},
                          {76, &cEvent::sMyDTI},
                          {2, &cEvent::sMyDTI},
                          {84, &cEvent::sMyDTI},
                          {255, &cEvent::sMyDTI}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.area));
        manager->startEvent(c.area, nullptr);
        cEvent* event = manager->getEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getDTI(), c.made);
        EXPECT_EQ(event->getParent(), root1());
        EXPECT_EQ(event->getDeliveryInfo(), manager->getDeliveryInfo());
    }
}

TEST_F(EventManager, StartingBootsAnEventSystemOnlyWhenNoneRuns) {
    cActWork::SPtr player(new cActWork());
    manager->startEvent(kManagedArea, player.get());
    cEventSystemTask* booted = cEventSystemTask::getInstance();
    ASSERT_NE(booted, nullptr);
    EXPECT_EQ(booted->playerLink.get(), player.get());
    EXPECT_TRUE(booted->cameraLink.isNull()) << "no event camera";
    EXPECT_EQ(manager->getDeliveryInfo()->getTriggerWork(), player.get());
    // The event comes before the task it booted.
    ASSERT_EQ(root1()->getChildList().size(), 2u);
    EXPECT_EQ(root1()->getChildList().front().get(), manager->getEvent());

    manager->startEvent(kManagedArea, nullptr);
    EXPECT_EQ(cEventSystemTask::getInstance(), booted) << "the running task stays";
    EXPECT_EQ(booted->mEnd, 0);
}

TEST_F(EventManager, ASecondStartReplacesEventAndInfoWithoutStoppingTheFirst) {
    manager->startEvent(kManagedArea, nullptr);
    const QorTSharedPointer<ManagedEvent> first(managed());
    manager->getDeliveryInfo()->mResultCode = 1;
    manager->startEvent(kManagedArea, nullptr);
    ASSERT_NE(managed(), first.get());
    EXPECT_EQ(first->stops, 0);
    EXPECT_EQ(first->mEnd, 0);
    EXPECT_EQ(first->getParent(), root1()) << "it runs on until it ends by itself";
    EXPECT_EQ(first->getDeliveryInfo(), nullptr) << "its info went";
    EXPECT_EQ(manager->getResultCode(), 3) << "a fresh info";
}

TEST_F(EventManager, CallsReachTheCurrentEvent) {
    manager->startEvent(kManagedArea, nullptr);
    ManagedEvent* event = managed();
    ASSERT_NE(event, nullptr);
    for (uint8_t kind : {0, 1, 2, 3, 4, 255}) manager->callEvent(kind);
    EXPECT_EQ(event->starts, 1);
    EXPECT_EQ(event->retries, 1);
    EXPECT_EQ(event->plDeadStarts, 1);
    EXPECT_EQ(event->clearFlagsCalls, 1);

    EXPECT_TRUE(manager->watchesSPSkill());
    manager->onSPSkillStart();
    manager->onSPSkillEnd();
    EXPECT_EQ(event->spSkillStarts, 1);
    EXPECT_EQ(event->spSkillEnds, 1);
    event->setCokPhase(2);
    EXPECT_TRUE(manager->endCok());
    EXPECT_FALSE(manager->checkEventFlag(5));
    event->setEventFlag(5);
    EXPECT_TRUE(manager->checkEventFlag(5));
    EXPECT_FALSE(manager->isPlDead());
    event->setPlDead();
    EXPECT_TRUE(manager->isPlDead());
}

TEST_F(EventManager, TheRushBattleIsPhasesFourToSeven) {
    manager->startEvent(kManagedArea, nullptr);
    for (uint8_t phase = 0; phase <= 9; ++phase) {
        manager->getEvent()->mZakoRushPhase = phase;
        EXPECT_EQ(manager->getZakoRushPhase(), phase);
        EXPECT_EQ(manager->isZakoRushBattle(), phase >= 4 && phase <= 7) << int(phase);
    }
}

TEST_F(EventManager, StoppingDetachesTheEventWithItsHookAndKeepsTheInfo) {
    manager->startEvent(kManagedArea, nullptr);
    const QorTSharedPointer<ManagedEvent> event(managed());
    manager->getEvent()->setAreaNo(9);
    manager->stopEvent();
    EXPECT_EQ(event->stops, 1);
    EXPECT_EQ(event->endHooks, 1);
    EXPECT_EQ(event->getParent(), nullptr);
    EXPECT_EQ(manager->getEvent(), nullptr);
    EXPECT_EQ(manager->getAreaNo(), 9);
    EXPECT_EQ(manager->getExitCode(), 0);
    EXPECT_FALSE(manager->isBusy());
}

TEST_F(EventManager, TerminateEndsTheEventSystemAndDropsTheInfo) {
    manager->terminate();
    EXPECT_EQ(manager->getAreaNo(), 85) << "without a task only the (missing) info goes";

    manager->startEvent(kManagedArea, nullptr);
    const QorTSharedPointer<cEventSystemTask> task(cEventSystemTask::getInstance());
    manager->getEvent()->setAreaNo(9);
    manager->terminate();
    EXPECT_EQ(task->mEnd, 1);
    EXPECT_EQ(cEventSystemTask::getInstance(), nullptr);
    EXPECT_EQ(manager->getAreaNo(), 85);
    EXPECT_EQ(manager->getResultCode(), 3);
    EXPECT_NE(manager->getEvent(), nullptr) << "the event stays until it is stopped";
    EXPECT_EQ(manager->getEvent()->getDeliveryInfo(), nullptr);
}

TEST_F(EventManager, TheInfoDiesBeforeTheEventWithTheManager) {
    cActWork::SPtr player(new cActWork());
    const QorTWeakPointer<cActWork> link(player.get());
    manager->startEvent(kManagedArea, player.get());
    const QorTSharedPointer<ManagedEvent> event(managed());
    player.reset();
    EXPECT_FALSE(link.isNull()) << "the info keeps the triggering work";
    manager.reset();
    EXPECT_EQ(event->getDeliveryInfo(), nullptr);
    EXPECT_TRUE(link.isNull());
}

} // namespace
