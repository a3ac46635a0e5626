#include "game/event/cGmkWorkEventTrigger.h"

#include "engine/core/QorDTI.h"
#include "game/gimmick/cGmkWorkEvBlock.h"
#include "game/work/cWorkGroup.h"
#include "game/work/cWorkSetKinds.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QorSSetEng::QorKind* row(uint32_t code) {
    for (const QorSSetEng::QorKind& kind : getWorkSetKinds())
        if (kind.code == code) return &kind;
    return nullptr;
}

struct EventTrigger : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
    }
    // Through its row at (100, 40), with the event b and the half sizes c and d.
    QorTSharedPointer<cGmkWorkEventTrigger> place(int32_t b, int32_t c = 0, int32_t d = 0,
                                                  int32_t nodeTag = 0) {
        const math::Vector3 point{100.0f, 40.0f, 0.0f};
        return QorTSharedPointer<cGmkWorkEventTrigger>(
            QorDTI::castTo<cGmkWorkEventTrigger>(row(0x600F0)->create(&point, 0, 7, b, c, d, nodeTag)));
    }
    // An acting work of the player group at the point.
    template <class W = cActWork> QorTSharedPointer<W> playerAt(float x, float y, bool inGroup = true) {
        QorTSharedPointer<W> work(new W());
        work->mTween.setChannel(QorTween::kPositionX, x);
        work->mTween.setChannel(QorTween::kPositionY, y);
        if (inGroup) QorWorkGroup::add(&getPlWorkGroup(), work.get());
        return work;
    }
};

TEST_F(EventTrigger, ItsRowPlacesItOnLayer2WithTheRowsNodeTag) {
    EXPECT_STREQ(row(0x600F0)->resources, "");
    EXPECT_STREQ(row(0x600F1)->resources, "#CgAssets_OBJ_Gi_Gi_0004_Gi_0004_osb");
    const math::Vector3 point{100.0f, 40.0f, 0.0f};
    QorTSharedPointer<cGmkWork> placed[] = {
        place(1, 0, 0, 0x1234),
        QorTSharedPointer<cGmkWork>(
            QorDTI::castTo<cGmkWork>(row(0x600F1)->create(&point, 0, 7, 32, 32, 0, 0x1234))),
    };
    for (const QorTSharedPointer<cGmkWork>& work : placed) {
        ASSERT_FALSE(work.isNull());
        SCOPED_TRACE(work->getDTI()->getName());
        EXPECT_EQ(work->mNodeType, 0x1234u);
        EXPECT_EQ(work->mCreateArg0, 7);
        EXPECT_EQ(work->getParent(), scene->mContext.getTaskRoot(2));
        EXPECT_EQ(work->mParentParams, scene->mContext.getTaskRoot(2));
        EXPECT_EQ(work->mRootIndex, 2) << "not the row's 9";
        work->mTween.update(); // back to its previous position
        const math::Vector3 pos = work->getPos();
        EXPECT_EQ(pos.x, 100.0f);
        EXPECT_EQ(pos.y, 40.0f);
        EXPECT_EQ(pos.z, 0.0f);
    }

    const cGmkWorkEventTrigger::Record& record =
        *static_cast<cGmkWorkEventTrigger*>(placed[0].get())->mRecord;
    EXPECT_EQ(record.eventId, 1);
    EXPECT_EQ(record.active, 0u);
    frame();
    EXPECT_EQ(record.active, 1u) << "watching";

    QorTSharedPointer<cGmkWorkEventTrigger> plain(
        QorDTI::castTo<cGmkWorkEventTrigger>(cGmkWorkEventTrigger::sMyDTI.create()));
    EXPECT_EQ(plain->mRecord, nullptr);
    EXPECT_EQ(cGmkWorkEventTrigger::sMyDTI.getParent(), &cGmkWork::sMyDTI);
}

TEST_F(EventTrigger, TheAreaReachesStrictlyLessThanTheHalfSizes) {
    struct Case {
        int32_t c, d;
        float dx, dy;
        bool fires;
    };
    const Case cases[] = {
        {0, 0, 63.5f, 0.0f, true},      {0, 0, 64.0f, 0.0f, false},
        {0, 0, -64.0f, 0.0f, false},    {0, 0, 0.0f, -255.5f, true},
        {0, 0, 0.0f, 256.0f, false},    {10, 20, 9.5f, 19.5f, true},
        {10, 20, 10.0f, 0.0f, false},   {10, 20, 0.0f, 20.0f, false},
        {-1, 0, 100000.0f, 0.0f, true}, // an unsigned half width of 4294967295
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c << " " << c.d << " at " << c.dx << " " << c.dy);
        QorTSharedPointer<cGmkWorkEventTrigger> trigger = place(1, c.c, c.d);
        cActWork::SPtr player = playerAt(100.0f + c.dx, 40.0f + c.dy);
        frame();
        EXPECT_EQ(trigger->mEnd, c.fires ? 1 : 0);
        trigger->detach(true);
    }
}

TEST_F(EventTrigger, FiringLoadsTheListedEventInPlaceOfThePreparedListAndSubmitsItOnce) {
    cEventSystemTask* system = boot();
    addEventSteps({waitFrame(7), waitFrame(7), waitFrame(7)}, true);
    QorTSharedPointer<cGmkWorkEventTrigger> trigger = place(1); // "SampleWait"
    frame();
    EXPECT_FALSE(isEventRunning());
    cActWork::SPtr player = playerAt(100.0f, 40.0f);
    frame();
    ASSERT_TRUE(isEventRunning());
    ASSERT_EQ(system->runningSteps.size(), 2u);
    EXPECT_EQ(system->runningSteps[0].mCode, EventCommand::WAIT_FRAME);
    EXPECT_EQ(system->runningSteps[0].getFloat(3), 30.0f);
    EXPECT_EQ(system->runningSteps[1].mCode, EventCommand::TEST_EVENT);
    const Request& request = system->runningRequest;
    EXPECT_EQ(request.priority, 100);
    EXPECT_EQ(request.mode, 4);
    const uint8_t flags[4] = {request.preloadResources, request.textFlag, request.skipEnabled,
                              request.runNestedWhenBusy};
    const uint8_t expected[4] = {1, 1, 0, 1};
    EXPECT_EQ(std::memcmp(flags, expected, 4), 0);
    EXPECT_EQ(trigger->mEnd, 1);
    frame();
    EXPECT_EQ(trigger->getParent(), nullptr) << "removed at its next update";

    int frames = 0;
    while (isEventRunning() && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(isEventRunning());
    frame(5);
    EXPECT_FALSE(isEventRunning()) << "fired once";
}

TEST_F(EventTrigger, WithoutAnEventSystemItStillEndsAndSoDoesAStoppedWatch) {
    QorTSharedPointer<cGmkWorkEventTrigger> entered = place(1);
    cActWork::SPtr player = playerAt(100.0f, 40.0f);
    frame();
    EXPECT_EQ(entered->mEnd, 1);
    EXPECT_EQ(cEventSystemTask::getInstance(), nullptr);

    QorTSharedPointer<cGmkWorkEventTrigger> stopped = place(1);
    player->detach(true);
    player.reset();
    frame();
    EXPECT_EQ(stopped->mEnd, 0);
    stopped->stopCoroutines(cActWork::kOrderMain);
    EXPECT_EQ(stopped->mEnd, 1);
}

TEST_F(EventTrigger, OnlyActingWorksOfThePlayerGroupFireIt) {
    struct Case {
        const char* what;
        bool acting, inGroup, fires;
    };
    for (const Case& c : {Case{"an acting work outside the group", true, false, false},
                          Case{"a plain work of the group", false, true, false},
                          Case{"any acting work of the group", true, true, true}}) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<cGmkWorkEventTrigger> trigger = place(1);
        cWork::SPtr player = c.acting ? cWork::SPtr(playerAt(100.0f, 40.0f, c.inGroup).get())
                                      : cWork::SPtr(playerAt<cWork>(100.0f, 40.0f, c.inGroup).get());
        frame();
        EXPECT_EQ(trigger->mEnd, c.fires ? 1 : 0);
        trigger->detach(true);
    }
}

} // namespace
