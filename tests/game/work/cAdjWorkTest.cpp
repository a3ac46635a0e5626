#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/work/cActWork.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/WorkFixture.h"

#include <string>
#include <vector>

namespace {

// Ground whose top face is at y = 32.
const std::vector<std::string> kGround = {
    "..........", //
    "..........", //
    "..........", //
    "##########", //
    "##########", //
};

// Moves by a set amount at the movement's place in the frame, between the
// adjuster's pre-step and its sweep.
class Mover : public cActWork {
public:
    Mover() { startCoroutine(&Mover::coMoveBy, new QorCoArgscoMoveBy(), 256); }
    CO_FUNC_PROTO(coMoveBy, );
    float dy = 0.0f;
};

CO_FUNC(Mover, coMoveBy) {
    CO_BEGIN(coMoveBy);
    for (;;) {
        mTween.setChannel(QorTween::kPositionY, mTween.getChannel(QorTween::kPositionY) + dy);
        CO_SLEEP(0);
    }
    CO_END;
}

struct AdjWork : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    void TearDown() override {
        stage.reset();
        WorkFixture::TearDown();
    }

    template <class W = cActWork> QorTSharedPointer<W> makeWork(float x, float y) {
        QorTSharedPointer<W> work(new W());
        work->setMaxSpeed(0.0f, 0.0f, 0.0f); // placed, not moved
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().setChannel(QorTween::kPositionY, y);
        return work;
    }
    static cAdjWork::AdjustInitializeParams body(int8_t snap = -1) {
        cAdjWork::AdjustInitializeParams p;
        p.box = {0, 16, 32, 32};
        p.terrainOn = 1;
        p.initialSnap = snap;
        return p;
    }

    QorTSharedPointer<TestChipMap> map{new TestChipMap(kGround, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
};

TEST_F(AdjWork, EdgesOfTheBodyCountTheUpperSidesInclusive) {
    cActWork::SPtr work = makeWork(100, 200);
    cAdjWork::AdjustInitializeParams p = body();
    p.box = {0, 0, 32, 16};
    work->adjustInitialize(p);
    EXPECT_EQ(work->getAdjustEdge(2), 115.99609375f);
    EXPECT_EQ(work->getAdjustEdge(3), 84.0f);
    EXPECT_EQ(work->getAdjustEdge(0), 207.99609375f);
    EXPECT_EQ(work->getAdjustEdge(1), 192.0f);

    p.box = {4, 0, 0, 0}; // no size: the upper edges are the centre
    work->adjustInitialize(p);
    EXPECT_EQ(work->getAdjustEdge(2), 104.0f);
    work->setFlip(0, 1);
    EXPECT_EQ(work->getAdjustPos().x, 96.0f) << "the offset follows the facing";
}

TEST_F(AdjWork, WithoutAnAdjusterEveryQueryAnswersThePositionOrFalse) {
    cActWork::SPtr work = makeWork(40, 70);
    EXPECT_EQ(work->getAdjustEdge(0), 70.0f);
    EXPECT_EQ(work->getAdjustEdge(3), 40.0f);
    EXPECT_EQ(work->getAdjustPos().y, 70.0f);
    EXPECT_EQ(work->getFloorContactPoint().x, 40.0f);
    for (uint8_t side = 0; side < 4; ++side) {
        EXPECT_FALSE(work->isTouchingSide(side));
        EXPECT_FALSE(work->checkSideFlagPair(side));
    }
    EXPECT_FALSE(work->checkFloorFlag3());
    EXPECT_EQ(work->getFloorCode(), 0u);
    EXPECT_FALSE(work->getContactTimeFlag());
    EXPECT_FALSE(work->isPlayerOnTop());
    work->snapDown(0);
    EXPECT_EQ(work->getPos().y, 70.0f);
}

TEST_F(AdjWork, ASecondInitialisationOnlyReplacesTheParametersAndAddsMaskBits) {
    cActWork::SPtr work = makeWork(40, 70);
    const int32_t before = work->getContextCount();
    cAdjWork::AdjustInitializeParams p = body();
    p.mask = 0x10000;
    work->adjustInitialize(p);
    EXPECT_EQ(work->getContextCount(), before + 2);
    OzrcAdjBase* adjuster = work->getAdjuster();
    p.mask = 0x20000;
    p.box = {0, 8, 16, 16};
    work->adjustInitialize(p);
    EXPECT_EQ(work->getContextCount(), before + 2);
    EXPECT_EQ(work->getAdjuster(), adjuster);
    EXPECT_EQ(adjuster->getMask(), 0x30000u);
    EXPECT_EQ(adjuster->getBox().width, 16);
}

TEST_F(AdjWork, AnInitialSnapSettlesOnTheFloorWithinOneCell) {
    struct Case {
        float y;
        int8_t snap;
        float settled;
    };
    const Case cases[] = {{40, 1, 32}, {47, 1, 32}, {40, -1, 40}, {60, 1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.y << " snap " << int(c.snap));
        cActWork::SPtr work = makeWork(40, c.y);
        work->adjustInitialize(body(c.snap));
        EXPECT_EQ(work->getPos().y, c.settled);
        EXPECT_EQ(work->isTouching(), c.settled == 32.0f);
    }
}

TEST_F(AdjWork, EachFrameTheAdjusterKeepsTheWorkOnTheGroundAndReportsItsSides) {
    QorTSharedPointer<Mover> work = makeWork<Mover>(40, 40);
    work->adjustInitialize(body());
    work->dy = -20.0f; // falls into the ground
    work->update();
    EXPECT_EQ(work->getPos().y, 32.0f);
    EXPECT_TRUE(work->isTouching());
    EXPECT_TRUE(work->hasContactKind0(1));
    EXPECT_FALSE(work->isTouchingCeiling());
    EXPECT_EQ(work->getFloorCode() & 0xFF, 0x10u);
    EXPECT_EQ(work->getFloorContactPoint().y, 32.0f);
    EXPECT_EQ(work->getFloorSlopeAngle(), 0.0f);
}

TEST_F(AdjWork, TheContactTimeStopsAt6000) {
    const std::vector<std::string> sinking = {"..........", "ssssssssss", "##########"};
    QorTSharedPointer<TestChipMap> sinkMap(new TestChipMap(sinking, {"o"}));
    stage.reset();
    stage = std::make_unique<TestCollisionStage>(sinkMap.get());
    cActWork::SPtr work = makeWork(40, 32);
    cAdjWork::AdjustInitializeParams p = body();
    work->adjustInitialize(p);
    QorSApplication::getInstance()->speed = 1000.0f;
    for (int frame = 0; frame < 10; ++frame) work->update();
    EXPECT_EQ(work->getAdjuster()->getSinkTimer(), 6000.0f);
    QorSApplication::getInstance()->speed = 1.0f;
}

TEST_F(AdjWork, TheSolidObjectCarriesItsFlagsAndFollowsTheWork) {
    struct Case {
        uint8_t kind;
        uint32_t flags, bits;
    };
    const Case cases[] = {{0, 0, 0x08000010u}, {3, 0, 0x08000310u}, {1, 0xFFFFFFFFu, 0xFFFF0110u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        cActWork::SPtr work = makeWork(0, 0);
        work->objAdjustInitialize(cAdjWork::ObjAdjustInitializeParams(0, 0, 32, 16, c.kind, c.flags));
        EXPECT_EQ(work->getOwnObjAdjust()->getKindBits(), c.bits);
    }

    cActWork::SPtr platform = makeWork(100, 50);
    platform->objAdjustInitialize(cAdjWork::ObjAdjustInitializeParams(0, 8, 64, 16, 0, 0));
    const int32_t contexts = platform->getContextCount();
    platform->objAdjustInitialize(cAdjWork::ObjAdjustInitializeParams(0, 0, 8, 8, 0, 0));
    EXPECT_EQ(platform->getContextCount(), contexts) << "later calls only relink";
    platform->update();
    QorObjAdjust* object = platform->getOwnObjAdjust();
    EXPECT_EQ(object->getX(), 100.0f);
    EXPECT_EQ(object->getY(), 58.0f);
    platform->getTween().setChannel(QorTween::kPositionX, 104);
    platform->update();
    EXPECT_EQ(object->getDeltaX(), 4.0f);
}

TEST_F(AdjWork, AWorkStandingOnAnotherWorksObjectIsOnTop) {
    cActWork::SPtr platform = makeWork(100, 100);
    platform->objAdjustInitialize(cAdjWork::ObjAdjustInitializeParams(0, -8, 64, 16, 0, 0));
    platform->update();
    QorTSharedPointer<Mover> rider = makeWork<Mover>(100, 110);
    cAdjWork::AdjustInitializeParams p = body();
    p.objectsOn = 1;
    rider->adjustInitialize(p);
    EXPECT_FALSE(platform->isWorkOnTop(rider.get()));
    rider->dy = -14.0f; // falls onto it
    rider->update();
    EXPECT_EQ(rider->getPos().y, 100.0f);
    EXPECT_TRUE(platform->isWorkOnTop(rider.get()));
    EXPECT_FALSE(rider->isWorkOnTop(platform.get())) << "no object of its own";
    EXPECT_FALSE(platform->isWorkOnTop(nullptr));

    platform->setObjAdjustEnabled(0);
    QorTSharedPointer<Mover> faller = makeWork<Mover>(100, 110);
    faller->adjustInitialize(p);
    faller->dy = -14.0f;
    faller->update();
    EXPECT_EQ(faller->getPos().y, 96.0f) << "an unlinked object is met by no adjuster";
    platform->setObjAdjustEnabled(1);
    faller->dy = 0.0f;
    faller->getTween().setChannel(QorTween::kPositionY, 110);
    faller->resetAdjust();
    faller->dy = -14.0f;
    faller->update();
    EXPECT_EQ(faller->getPos().y, 100.0f) << "linked again";
}

TEST_F(AdjWork, AWorkOnAnObjectThatIsUnlinkedFallsInsteadOfBeingCarried) {
    cActWork::SPtr platform = makeWork(100, 200);
    platform->objAdjustInitialize(cAdjWork::ObjAdjustInitializeParams(0, -8, 64, 16, 0, 0));
    platform->update();
    QorTSharedPointer<Mover> rider = makeWork<Mover>(100, 203);
    cAdjWork::AdjustInitializeParams p = body();
    p.objectsOn = 1;
    rider->adjustInitialize(p);
    rider->dy = -6.0f;
    rider->update();
    ASSERT_EQ(rider->getPos().y, 200.0f);
    ASSERT_TRUE(platform->isWorkOnTop(rider.get()));

    platform->setObjAdjustEnabled(0);
    EXPECT_FALSE(platform->isWorkOnTop(rider.get()));
    platform->getTween().setChannel(QorTween::kPositionY, 292);
    platform->update();
    rider->dy = -2.0f;
    rider->update();
    EXPECT_EQ(rider->getPos().y, 198.0f) << "the object's move no longer carries it";
}

} // namespace
