#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cRenderingInfo.h"
#include "game/work/cActWork.h"
#include "game/work/cObjSeq.h"
#include "game/work/cPhantomTask.h"
#include "game/work/cTweenedObjSeq.h"
#include "game/work/cWorkInfoStorage.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/ObjSeqWriter.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kRes = 0x5100;
constexpr uint32_t kAttack = 0x11; // 30 frames long
constexpr uint32_t kIdle = 0x22;
constexpr uint32_t kNode = 1;

// A work in the application's tree with one object sequence of a small
// resource; the sequence stands still unless the test sets its time.
struct WorkSequence : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSResPool::create();
        tools::ObjSeqWriter writer;
        tools::ObjSeqNode node;
        node.name = kNode;
        node.tracks = {{7,
                        false,
                        0,
                        {tools::ObjSeqKey::value(0, 0), tools::ObjSeqKey::value(10, 5),
                         tools::ObjSeqKey::value(11, 5)}}};
        writer.sequences = {{kAttack, 30, 72, {node}}, {kIdle, 10, 72, {node}}};
        res = new QorResObjSeq(kRes);
        const std::string data = writer.sequenceData();
        ASSERT_EQ(res->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
                  nullptr);
        app = QorSApplication::getInstance();
        app->update();
        work = new cActWork(0, 0, 0, 0);
        app->addTask(work);
        seq = work->createObjSeqStage(kRes, nullptr);
        play(kAttack);
    }
    void TearDown() override {
        QorSApplication::getInstance()->rootTask->removeAllChildren();
        res.reset();
        QorSResPool::destroy();
        WorkFixture::TearDown();
    }
    void play(uint32_t anime) {
        ASSERT_NE(seq->playSequence(anime, QorString("main")), nullptr);
        seq->pause();
    }
    // One frame with the sequence at the frame.
    void at(float frame) {
        seq->getPlayer()->mTime = frame;
        app->update();
    }
    // The frames among those walked at which the handler ran.
    std::vector<int> firingFrames(int from, int to) {
        std::vector<int> fired;
        for (int frame = from; frame <= to; ++frame) {
            const int before = calls;
            at(float(frame));
            if (calls != before) fired.push_back(frame);
        }
        return fired;
    }
    void listen(float frame = 12.0f) {
        work->setSeqNotification({seq});
        ASSERT_TRUE(work->addSeqNotificationHandler(seq, {kAttack, frame, 1, 6.0f}, [this] { ++calls; }));
        work->startSeqNotification();
    }

    QorResObjSeq::SPtr res;
    QorSApplication* app = nullptr;
    cActWork* work = nullptr;
    QorObjSeq* seq = nullptr;
    int calls = 0;
};

TEST_F(WorkSequence, ALoopingKeyFiresOncePerPassAtOrAfterItsFrame) {
    listen();
    // Passes of 31 frames; past the first the loop offset moves the frame.
    EXPECT_EQ(firingFrames(0, 100), (std::vector<int>{12, 37, 68, 99}));
}

TEST_F(WorkSequence, LeavingAndReenteringTheAnimationRearmsAHandler) {
    listen();
    EXPECT_EQ(firingFrames(0, 14), (std::vector<int>{12}));
    play(kIdle);
    at(12.0f);
    EXPECT_EQ(calls, 1) << "a handler of an animation that is not playing never fires";
    play(kAttack);
    EXPECT_EQ(firingFrames(12, 13), (std::vector<int>{12}));
}

TEST_F(WorkSequence, AKeyWithoutTheLoopFlagFiresAtTheFirstStepOfItsAnimationsRun) {
    work->setSeqNotification({seq});
    ASSERT_TRUE(work->addSeqNotificationHandler(seq, {kAttack, 12.0f, 0, 0.0f}, [this] { ++calls; }));
    work->startSeqNotification();
    EXPECT_EQ(firingFrames(3, 40), (std::vector<int>{3}));
    play(kIdle);
    play(kAttack);
    EXPECT_EQ(firingFrames(13, 14), (std::vector<int>{})) << "begun past its frame";
}

TEST_F(WorkSequence, NothingRunsAtTimeFactorZeroAndTheNextStepCatchesUp) {
    listen();
    at(11.0f);
    work->mSpeed = 0.0f;
    at(12.0f);
    EXPECT_EQ(calls, 0);
    work->mSpeed = 1.0f;
    at(14.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(WorkSequence, HiddenOrDestroyedSequencesNotifyNothing) {
    listen();
    seq->mVisible = 0;
    at(12.0f);
    EXPECT_EQ(calls, 0);
    seq->mEnded = 1;
    app->update(); // the sequence leaves the tree and is destroyed
    ASSERT_EQ(work->mSeqNotifications.size(), 1u);
    EXPECT_EQ(work->mSeqNotifications[0]->getSequence(), nullptr);
    app->update();
    EXPECT_EQ(calls, 0);
}

TEST_F(WorkSequence, HandlerRegistrationFollowsTheListenedSequences) {
    work->setSeqNotification({nullptr, seq, nullptr});
    ASSERT_EQ(work->mSeqNotifications.size(), 1u);
    int second = 0;
    EXPECT_TRUE(work->addSeqNotificationHandler(seq, {kAttack, 12.0f, 1, 6.0f}, [this] { ++calls; }));
    EXPECT_FALSE(work->addSeqNotificationHandler(seq, {kAttack, 12.0f, 1, 0.0f}, [&] { ++second; }))
        << "same animation and frame";
    EXPECT_TRUE(work->addSeqNotificationHandler(seq, {kIdle, 12.0f, 1, 6.0f}, [&] { ++second; }));
    QorObjSeq* other = work->createObjSeqStage(kRes, nullptr);
    EXPECT_FALSE(work->addSeqNotificationHandler(other, {kAttack, 3.0f, 1, 6.0f}, [&] { ++second; }));
    work->startSeqNotification();
    at(12.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 0);

    // An empty list drops every notification and handler.
    work->setSeqNotification({});
    EXPECT_TRUE(work->mSeqNotifications.empty());
    play(kIdle);
    play(kAttack);
    at(12.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(WorkSequence, NotificationsStartOnlyInAScene) {
    work->setSeqNotification({seq});
    const int32_t contexts = work->getContextCount();
    application->setCurrentScene(nullptr);
    work->startSeqNotification();
    EXPECT_EQ(work->getContextCount(), contexts);
    application->setCurrentScene(scene.get());
    work->startSeqNotification();
    EXPECT_EQ(work->getContextCount(), contexts + 1);
    work->stopSeqNotification();
    app->update();
    EXPECT_EQ(work->getContextCount(), contexts);
}

TEST_F(WorkSequence, DestroyingAWorkEndsItsNotificationsWithoutRunningHandlers) {
    listen();
    at(5.0f);
    const int32_t liveContexts = QorTask::QorContext::getLiveCount();
    cWorkSeqNotification::SPtr kept = work->mSeqNotifications[0];
    work->requestDestroy();
    at(12.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(QorTask::QorContext::getLiveCount(), liveContexts);
    EXPECT_EQ(kept->getRefCount(), 1) << "the work released its notifications";
    kept->step();
    EXPECT_EQ(calls, 0) << "the work's sequence went with it";
}

TEST_F(WorkSequence, SequencesHangUnderTheWorkAndFollowIt) {
    EXPECT_EQ(seq->getParent(), work);
    EXPECT_EQ(seq->mParentParams, static_cast<QorObjParams*>(work));
    EXPECT_EQ(seq->getSampler1(), 0);
    EXPECT_EQ(seq->getSampler2(), 0);
    QorObjParams block;
    EXPECT_EQ(work->createObjSeq(kRes, &block, 2)->mParentParams, &block);

    work->getTween().setChannel(QorTween::kPositionX, 20.0f);
    work->getTween().setChannel(QorTween::kPositionY, -8.0f);
    app->update();
    cObjSeq handle;
    math::Vector3 position;
    EXPECT_FALSE(handle.getNodeWorldPos(kNode, &position)) << "an empty handle";
    handle.mSeq = seq;
    EXPECT_FALSE(handle.getNodeWorldPos(0x999, &position));
    seq->getPlayer()->seek(10.0f);
    ASSERT_TRUE(handle.getNodeWorldPos(kNode, &position));
    EXPECT_EQ(position.x, 25.0f);
    EXPECT_EQ(position.y, -8.0f);
    EXPECT_TRUE(handle.getNodeWorldPos(kNode, nullptr));
}

TEST_F(WorkSequence, InterfaceSequencesAndWorksUseTheInterfacePass) {
    QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    QorSSceneContext::getInstance()->makeCurrent(&context);
    cRenderingInfo::SPtr info(new cRenderingInfo);
    info->mGraphs[1].mGraph = new QorSceneGraph;
    setCurrentRenderingInfo(info.get());

    EXPECT_EQ(work->createObjSeqStage(kRes, nullptr)->getDrawList(), context.mDrawList.get());
    QorObjSeq* ui = work->createObjSeqUi(kRes, nullptr);
    EXPECT_EQ(ui->getDrawList(), info->getInterfaceGraph());
    EXPECT_EQ(ui->getSampler1(), 1);
    EXPECT_EQ(ui->getSampler2(), 1);

    cActWork::SPtr hud(new cActWork(0, 0, 0, 0));
    hud->attachToUiRoot(19);
    EXPECT_EQ(hud->getParent(), context.getTaskRoot(19));
    EXPECT_EQ(hud->mParentParams, info->getInterfacePassParams());

    setCurrentRenderingInfo(nullptr);
    context.getTaskRoot(19)->removeAllChildren();
    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    QorSSceneContext::destroy();
}

TEST_F(WorkSequence, ATweenedSequenceMovesOnlyWhenItsOwnerStepsIt) {
    cWork::cTweenedObjSeq* tweened = work->createTweenedObjSeq(kRes, nullptr);
    EXPECT_EQ(tweened->getParent(), work);
    tweened->mTween.setMotion(QorTween::kPositionX, 3.0f, QorTween::kEndless);
    app->update();
    app->update();
    EXPECT_EQ(tweened->mLocalMatrix.getPosition().x, 0.0f);
    tweened->updateTween();
    tweened->updateTween();
    EXPECT_EQ(tweened->mLocalMatrix.getPosition().x, 6.0f);
}

TEST_F(WorkSequence, APhantomFadesThroughItsColourSetsAndEndsTheSequence) {
    struct Case {
        float fadeIn, fadeOut;
        int stepsToEnd; // the fade-out starts in the fade-in's last step
        float finalAlpha;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 1, 1.0f}, Case{2.0f, 0.0f, 2, 1.0f}, Case{2.0f, 3.0f, 4, 0.0f}}) {
        SCOPED_TRACE(c.stepsToEnd);
        cWork::cTweenedObjSeq* tweened = work->createTweenedObjSeq(kRes, nullptr);
        QorTSharedPointer<cPhantomTask> phantom(new cPhantomTask);
        phantom->mSeq = tweened;
        phantom->mFadeInTime = c.fadeIn;
        phantom->mFadeOutTime = c.fadeOut;
        phantom->mStart.values[3] = 0.0f;
        phantom->mEnd.values[3] = 0.0f;
        int steps = 1;
        while (!phantom->update() && steps < 10) {
            if (steps == 1 && c.fadeIn > 0.0f) {
                EXPECT_FLOAT_EQ(tweened->mModColor.a, 0.5f);
            }
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsToEnd);
        EXPECT_EQ(tweened->mEnded, 1);
        EXPECT_NEAR(tweened->mModColor.a, c.finalAlpha, 1e-6f);
        EXPECT_TRUE(phantom->mSeq.isNull());
    }
}

TEST_F(WorkSequence, InfoStorageKeepsAWorksIdentityAndPlace) {
    cWorkInfoStorage::SPtr storage(static_cast<cWorkInfoStorage*>(cWorkInfoStorage::sMyDTI.create()));
    EXPECT_FALSE(storage->store(nullptr));
    EXPECT_EQ(storage->mClass, nullptr);
    cActWork::SPtr stored(new cActWork(1, 2, 3, 4));
    stored->mNodeType = 9;
    stored->getTween().setChannel(QorTween::kPositionY, 7.0f);
    stored->getTween().update();
    ASSERT_TRUE(storage->store(stored.get()));
    EXPECT_EQ(storage->mClass, &cActWork::sMyDTI);
    EXPECT_EQ(storage->mNodeType, 9u);
    EXPECT_EQ(storage->mCreateArgs[0], 2);
    EXPECT_EQ(storage->mCreateArgs[2], 4);
    EXPECT_EQ(storage->mMove.y, 7.0f);
    EXPECT_EQ(storage->mPos.y, 0.0f);
}

} // namespace
