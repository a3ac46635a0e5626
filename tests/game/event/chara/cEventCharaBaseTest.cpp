#include "game/event/chara/cEventCharaBase.h"

#include "game/event/chara/cEventCharaCommands.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/event/chara/EventCharaFixture.h"

#include <algorithm>
#include <cstring>

GMK_DEFINE_DTI(TestEventChara, cEventCharaBase)

namespace {

const uint32_t kWaitStatus = 0xF26B5806u; // "wait"
const uint32_t kMoveStatus = 0x092F16D4u; // "move"

bool inGimmickGroup(const QorWorkBase* work) {
    const auto& list = getGmkWorkGroup().getWorkList();
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.mWork == work; });
}

using EventChara = EventCharaFixture;

TEST_F(EventChara, DescriptorsAndTheInertDefault) {
    EXPECT_EQ(QorDTI::findByName("cEventCharaBase"), &cEventCharaBase::sMyDTI);
    EXPECT_EQ(cEventCharaBase::sMyDTI.getParent(), &cGmkWork::sMyDTI);
    const QorDTI& base = cEventCharaBase::cCommand_Base::sMyDTI;
    EXPECT_STREQ(base.getName(), "cEventCharaBase::cCommand_Base");
    EXPECT_EQ(base.getParent(), &QorObject::sMyDTI);
    EXPECT_EQ(base.create(), nullptr);
    const QorDTI* commands[] = {&cCommand_Move::sMyDTI,
                                &cCommand_End::sMyDTI,
                                &cCommand_CharaFadeOut::sMyDTI,
                                &cCommand_CharaFadeIn::sMyDTI,
                                &cCommand_Pray::sMyDTI,
                                &cCommand_BlockNoise::sMyDTI,
                                &cCommand_FlowerGarden::sMyDTI,
                                &cCommand_Fall::sMyDTI,
                                &cCommand_Outage::sMyDTI,
                                &cCommand_WarmHoleIn::sMyDTI,
                                &cCommand_WarmHoleScreenCenter::sMyDTI};
    for (const QorDTI* dti : commands) {
        SCOPED_TRACE(dti->getName());
        EXPECT_EQ(std::strncmp(dti->getName(), "cCommand_", 9), 0);
        EXPECT_EQ(dti->getParent(), &base);
        EXPECT_EQ(dti->getExtra(), 1u);
        EXPECT_EQ(dti->create(), nullptr);
        EXPECT_EQ(QorDTI::findByName(dti->getName()), dti);
    }
    EXPECT_STREQ(cCommand_WarmHoleScreenCenter::sMyDTI.getName(), "cCommand_WarmHoleScreenCenter");

    // create: no coroutines beyond a plain work's, no group, no model ever.
    QorTSharedPointer<cGmkWork> plain(new cGmkWork());
    QorTSharedPointer<cEventCharaBase> inert(
        QorDTI::castTo<cEventCharaBase>(cEventCharaBase::sMyDTI.create()));
    ASSERT_FALSE(inert.isNull());
    EXPECT_EQ(inert->getContextCount(), plain->getContextCount());
    EXPECT_FALSE(inGimmickGroup(inert.get()));
    QorTSharedPointer<cEventCharaBase> full(
        QorDTI::castTo<cEventCharaBase>(cEventCharaBase::sMyDTI.createWithArgs(0, 0, 0, 0)));
    EXPECT_TRUE(inGimmickGroup(full.get()));
    EXPECT_EQ(full->getContextCount(), plain->getContextCount() + 2);
}

TEST_F(EventChara, BootedCharacterBuildsItsModelAndTakesAnEarlyRequestInItsFirstUpdate) {
    QorTSharedPointer<TestEventChara> left = makeChara(1);
    QorTSharedPointer<TestEventChara> right = makeChara(0);
    EXPECT_TRUE(inGimmickGroup(left.get()));
    EXPECT_EQ(left->mFlips[0], 1);
    EXPECT_EQ(right->mFlips[0], 0);
    right->requestEventAction(charaRequest("move", -90.0f));
    frames(1);
    // The wait motion played in coActionWait's first step needs the model.
    EXPECT_EQ(shownMotion(*left), calcNameHash("vez_待機"));
    EXPECT_EQ(left->getEventStatus(), kWaitStatus);
    EXPECT_EQ(right->getEventStatus(), kMoveStatus);
    EXPECT_EQ(shownMotion(*right), calcNameHash("vez_走り"));
    EXPECT_FLOAT_EQ(right->getPos().x, kStartX - 3.0f);
    EXPECT_TRUE(right->getPendingCommand().isNull());
}

TEST_F(EventChara, MoveWalksThreeUnitsAFrameAndEndsExactlyOnTheTarget) {
    struct Case {
        float distance;
        float timeScale;
        int frames; // the arrival frame
        uint8_t flipped;
    };
    const Case cases[] = {{-90.0f, 1.0f, 30, 1},
                          {90.0f, 1.0f, 30, 0},
                          {-90.0f, 0.5f, 60, 1},
                          {0.0f, 1.0f, 1, 1},
                          {100.0f, 1.0f, 34, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " at " << c.timeScale);
        QorTSharedPointer<TestEventChara> chara = makeChara();
        chara->mSpeed = c.timeScale;
        frames(1);
        chara->requestEventAction(charaRequest("move", c.distance));
        for (int frame = 1; frame < c.frames; ++frame) {
            frames(1);
            ASSERT_EQ(chara->getEventStatus(), kMoveStatus) << frame;
            EXPECT_FLOAT_EQ(chara->getPos().x,
                            kStartX + (c.distance < 0 ? -3.0f : 3.0f) * c.timeScale * frame);
        }
        frames(1);
        EXPECT_EQ(chara->getPos().x, kStartX + c.distance);
        EXPECT_EQ(chara->getPos().y, kStartY);
        EXPECT_EQ(chara->mFlips[0], c.flipped);
        // Without a stop motion the idle action starts in the arrival's update.
        EXPECT_EQ(chara->getEventStatus(), kWaitStatus);
        frames(1);
        EXPECT_EQ(chara->getPos().x, kStartX + c.distance);
        EXPECT_EQ(shownMotion(*chara), calcNameHash("vez_待機"));
        chara->end();
        frames(1);
    }
}

TEST_F(EventChara, TheStopMotionKeepsTheMoveGoingUntilItHasFinished) {
    QorTSharedPointer<TestEventChara> chara = makeChara();
    chara->stopping = true;
    frames(1);
    chara->requestEventAction(charaRequest("move", 30.0f));
    frames(10);
    EXPECT_EQ(chara->getPos().x, kStartX + 30.0f);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("vez_停止"));
    EXPECT_EQ(chara->getPhase(), cEventCharaBase::kPhaseStopping);
    int frames = 0;
    while (chara->getEventStatus() == kMoveStatus && frames < 40) {
        this->frames(1);
        ++frames;
    }
    // The motion started in the arrival's frame; it reports its end once its
    // 8 frames have passed, and the idle action starts in that update.
    EXPECT_EQ(frames, int(tools::kSampleDemoBs13StopFrames) + 1);
    EXPECT_EQ(chara->getEventStatus(), kWaitStatus);
    EXPECT_EQ(chara->getPrevStatus(), cEventCharaBase::kStatusMove);
}

TEST_F(EventChara, FootstepsFollowTheStepCounterAndItsLoop) {
    QorTSharedPointer<TestEventChara> chara = makeChara();
    frames(1);
    TestEventChara::sFrame = 0;
    chara->requestEventAction(charaRequest("move", 300.0f));
    frames(100);
    // Counter 29 and 50 in frames 30 and 51; 54 goes back to 12 in frame 55
    // without counting, so 29 comes again in frame 73 and 50 in frame 94.
    EXPECT_EQ(chara->steps, (std::vector<int>{30, 51, 73, 94}));
}

TEST_F(EventChara, TheLastRequestOfAFrameWins) {
    QorTSharedPointer<TestEventChara> chara = makeChara();
    frames(1);
    chara->requestEventAction(charaRequest("move", -90.0f));
    QorTWeakPointer<cEventCharaBase::cCommand_Base> first = chara->getPendingCommand().get();
    chara->requestEventAction(charaRequest("end"));
    EXPECT_TRUE(first.isNull());
    frames(1);
    EXPECT_EQ(chara->getPos().x, kStartX);
    EXPECT_EQ(chara->getEventStatus(), kWaitStatus);
    EXPECT_TRUE(chara->isEndRequested());
    EXPECT_EQ(chara->mEnd, 0);
    frames(1);
    EXPECT_EQ(chara->mEnd, 1);
}

TEST_F(EventChara, WarpMovesAtOnceButTheWalkStillSnapsToItsFirstTarget) {
    QorTSharedPointer<TestEventChara> chara = makeChara();
    frames(1);
    chara->requestEventAction(charaRequest("move", -90.0f));
    frames(10);
    chara->requestEventAction(charaRequest("warp", 500.0f, 50.0f, 1.0f));
    EXPECT_EQ(chara->getPos().x, 500.0f);
    EXPECT_EQ(chara->getEventStatus(), kMoveStatus);
    frames(1);
    EXPECT_FLOAT_EQ(chara->getPos().x, 497.0f);
    EXPECT_EQ(chara->getPos().y, 50.0f);
    frames(19);
    EXPECT_EQ(chara->getPos().x, kStartX - 90.0f);
    EXPECT_EQ(chara->getPos().y, 50.0f);
}

TEST_F(EventChara, RequestsThatActAtOnceOrNotAtAll) {
    QorTSharedPointer<TestEventChara> chara = makeChara();
    frames(1);
    chara->requestEventAction(charaRequest("move", 90.0f));
    frames(2);
    EXPECT_FALSE(chara->isEventActionBusy());
    // Unknown names change nothing; an unknown kind is dropped untaken.
    chara->requestEventAction(charaRequest("pray"));
    EXPECT_TRUE(chara->getPendingCommand().isNull());
    frames(1);
    chara->postCommand(new cCommand_Pray());
    frames(1);
    EXPECT_TRUE(chara->getPendingCommand().isNull());
    EXPECT_EQ(chara->getEventStatus(), kMoveStatus);
    EXPECT_EQ(chara->mActionHash, calcNameHash("coActionMove"));
    EXPECT_FLOAT_EQ(chara->getPos().x, kStartX + 12.0f);

    chara->requestEventAction(charaRequest("強制削除"));
    EXPECT_EQ(chara->mEnd, 1);
}

} // namespace
