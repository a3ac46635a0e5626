#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cActWork.h"
#include "game/work/cUiWork.h"
#include "tests/game/work/WorkFixture.h"

#include <cfloat>
#include <string>

namespace {

using WorkBase = WorkFixture;

TEST_F(WorkBase, FreshWorkHasNoMotionsNoPendingVelocitiesAndClearState) {
    cActWork::SPtr work(new cActWork(1, 2, 3, 4));
    for (int32_t channel = 0; channel < cWork::kChannelCount; ++channel) {
        EXPECT_FALSE(work->hasTween(channel)) << channel;
        EXPECT_EQ(work->getPendingVelocity(channel), FLT_MAX) << channel;
    }
    EXPECT_EQ(work->mWorkFlags, 0u);
    EXPECT_EQ(work->mFlips[0], 0);
    EXPECT_EQ(work->mFlips[1], 0);
    EXPECT_EQ(work->mCreateArg3, 4);
    // The scene that ran when the work was made.
    EXPECT_EQ(work->mScene, scene.get());
    EXPECT_EQ(work->mAttenuationStart, 230.0f);
    EXPECT_EQ(work->mAttenuationRange, 180.0f);
}

TEST_F(WorkBase, StartTweenAcceleratesToTheEndVelocityAndKeepsIt) {
    cWork::SPtr work(new cWork());
    work->startTween(1, 0.0f, -0.375f, -8.0f);
    const QorTween::Motion& motion = work->getTween().getMotion(1);
    EXPECT_NEAR(motion.duration, 21.333f, 1e-3f);
    EXPECT_EQ(motion.acceleration, -0.375f);
    EXPECT_EQ(work->getPendingVelocity(1), -8.0f);

    // The pending velocity waits while the motion runs, then runs without end.
    work->applyPendingTweens();
    EXPECT_EQ(work->getPendingVelocity(1), -8.0f);
    work->getTween().stop(1);
    work->applyPendingTweens();
    EXPECT_EQ(work->getTweenValue(1), -8.0f);
    EXPECT_EQ(work->getTween().getMotion(1).duration, FLT_MAX);
    EXPECT_EQ(work->getPendingVelocity(1), FLT_MAX);

    // A pending 0 is spent without leaving a motion of speed 0.
    work->startTween(2, 4.0f, 1.0f, 0.0f);
    work->getTween().stop(2);
    work->applyPendingTweens();
    EXPECT_FALSE(work->hasTween(2));
    EXPECT_EQ(work->getPendingVelocity(2), FLT_MAX);

    work->setTweenVelocity(6, 2.0f, 10.0f);
    EXPECT_EQ(work->getTweenValue(6), 2.0f);
    work->stopRotTween();
    work->stopPosTween();
    EXPECT_FALSE(work->hasTween(6));
    EXPECT_FALSE(work->hasTween(1));
    EXPECT_EQ(work->getTweenValue(1), 0.0f);
}

TEST_F(WorkBase, StartTweenEdgesEndAtOnceOrNever) {
    struct Case {
        float start, acceleration, end;
        float velocityAfterTwoSteps;
    };
    // Equal velocities: duration 0, ended by the next step, then the end
    // velocity. No acceleration: the end test never passes.
    for (const Case& c :
         {Case{2.0f, 1.0f, 2.0f, 2.0f}, Case{0.0f, 0.0f, 0.0f, 0.0f}, Case{1.0f, 0.0f, 5.0f, 1.0f}}) {
        SCOPED_TRACE(c.end);
        cWork::SPtr work(new cWork());
        work->startTween(0, c.start, c.acceleration, c.end);
        for (int step = 0; step < 2; ++step) {
            work->getTween().update();
            work->applyPendingTweens();
        }
        EXPECT_EQ(work->getTweenValue(0), c.velocityAfterTwoSteps);
        EXPECT_EQ(work->hasTween(0), c.acceleration == 0.0f || c.end != 0.0f);
    }
}

TEST_F(WorkBase, SetFlipMirrorsTheScaleOfItsAxisOnly) {
    cActWork::SPtr work(new cActWork());
    work->getTween().setChannel(QorTween::kScaleX, 2.0f);
    work->setFlip(0, 1);
    EXPECT_EQ(work->getTween().getChannel(QorTween::kScaleX), -2.0f);
    EXPECT_EQ(work->mFlips[0], 1);
    work->setFlip(0, 0);
    EXPECT_EQ(work->getTween().getChannel(QorTween::kScaleX), 2.0f);
    work->setFlip(1, 1);
    EXPECT_EQ(work->getTween().getChannel(QorTween::kScaleY), -1.0f);
    work->setFlip(2, 1);
    EXPECT_EQ(work->getTween().getChannel(QorTween::kScaleZ), 1.0f);
    EXPECT_EQ(work->mFlips[0], 0);
    EXPECT_EQ(work->mFlips[1], 1);
}

TEST_F(WorkBase, WorkFlagsTakeBitNumbersUpTo31) {
    cWork::SPtr work(new cWork());
    work->setWorkFlag(31);
    work->setWorkFlag(2);
    work->resetWorkFlag(31);
    work->setWorkFlag(32);
    EXPECT_EQ(work->mWorkFlags, 0x4u);
    EXPECT_TRUE(work->checkWorkFlag(2));
    EXPECT_FALSE(work->checkWorkFlag(40));
}

TEST_F(WorkBase, InputLockHoldsBackTheButtonsOfPlayButNotVirtualKeys) {
    cWork::SPtr work(new cWork());
    for (int32_t id = 0; id < 50; ++id) application->held.insert(id);
    work->setWorkFlag(cWork::kFlagInputLock);
    struct Case {
        int32_t id;
        bool on;
    };
    for (const Case& c : {Case{24, false}, Case{32, false}, Case{33, true}, Case{34, false}, Case{36, false},
                          Case{37, true}, Case{0, true}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(work->isButtonOn(c.id), c.on);
        EXPECT_EQ(work->isButtonAllowed(c.id), c.on);
    }
    // A key the scene presses counts for every id, through the lock too.
    scene->mVirtualKeys->mEntries[24].timeLeft = 3.0f;
    EXPECT_TRUE(work->isButtonOn(24));
    scene->mVirtualKeys->mEntries[26].trigger = 1;
    EXPECT_TRUE(work->isButtonTriggered(26));
    EXPECT_FALSE(work->isButtonTriggered(27));

    // A scene that takes no input blocks the application's buttons only.
    work->resetWorkFlag(cWork::kFlagInputLock);
    scene->mContext.mInputBlocked = 1;
    EXPECT_FALSE(work->isButtonOn(5));
    EXPECT_TRUE(work->isButtonOn(24));
    scene->mContext.mInputBlocked = 0;
    application->repeated.insert(7);
    EXPECT_TRUE(work->isButtonRepeated(7));
    EXPECT_FALSE(work->isButtonRepeated(24));
}

TEST_F(WorkBase, RandomNumbersNeedASceneAndTheApplication) {
    cWork::SPtr work(new cWork());
    EXPECT_EQ(work->randRangeS32(5, 5), 5);
    QorRand reference;
    const uint32_t first = reference.next();
    EXPECT_EQ(work->randBool(), first & 1u);
    const uint32_t second = reference.next();
    EXPECT_EQ(work->randRangeS32(-3, 3), int32_t(-3 + second % 7));
    EXPECT_EQ(work->randRangeS32Ordered(7, 3), 3);
    const float angle = work->randAngle();
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 6.2831855f);

    application->setCurrentScene(nullptr);
    EXPECT_EQ(work->randRangeS32(5, 9), 0);
    EXPECT_EQ(work->randRangeFloat(1.0f, 2.0f), 0.0f);
    EXPECT_EQ(work->findSceneTask(&cWork::sMyDTI, 0), nullptr);
    EXPECT_EQ(work->getCamera(), nullptr);
}

TEST_F(WorkBase, CameraPositionComesFromTheScenesCamera) {
    cWork::SPtr work(new cWork());
    camera->mPos = {10.0f, 20.0f, 30.0f};
    EXPECT_EQ(work->getCamera(), camera.get());
    EXPECT_EQ(work->getCameraPos().y, 20.0f);
    scene->mCamera = nullptr;
    EXPECT_EQ(work->getCameraPos().y, 0.0f);
}

TEST_F(WorkBase, ForcedDeletionEndsTheWorkAndOtherActionsAreIgnored) {
    cWork::SPtr work(new cWork());
    cWork::EventActionParams params;
    params.actionId = calcNameHash("登場");
    work->requestEventAction(params);
    EXPECT_EQ(work->mEnd, 0);
    EXPECT_EQ(work->getEventStatus(), 0u);
    EXPECT_FALSE(work->isEventActionBusy());
    params.actionId = calcNameHash("強制削除");
    work->requestEventAction(params);
    EXPECT_EQ(work->mEnd, 1);
}

TEST_F(WorkBase, PostProcessingWritesTheTweenAndTheDamageFlash) {
    cWork::SPtr work(new cWork());
    work->getTween().setChannel(QorTween::kPositionX, 12.7f);
    work->getTween().setChannel(QorTween::kAddColorA, 0.5f);
    for (int32_t key = 0; key < 3; ++key) work->startColorCycle(key, 1);
    const float expected[] = {0.0f, 0.75f, 0.75f, 0.0f};
    for (int frame = 1; frame <= 13; ++frame) {
        SCOPED_TRACE(frame);
        work->update();
        const float red = frame == 13 ? 0.0f : expected[(frame - 1) % 4];
        EXPECT_EQ(work->mAddColor.r, red);
        EXPECT_EQ(work->mAddColor.b, red);
        EXPECT_EQ(work->mAddColor.a, 0.5f);
    }
    EXPECT_FALSE(work->getColorCycle().contains(0));
    EXPECT_EQ(work->mLocalMatrix.getPosition().x, 12.0f);
}

TEST_F(WorkBase, WorldPositionGoesThroughTheParentsUpToTheSceneRoot) {
    cActWork::SPtr work(new cActWork());
    work->getTween().setChannel(QorTween::kPositionX, 5.0f);
    EXPECT_EQ(work->getWorldPos().x, 5.0f);
    QorObjParams parent;
    parent.mLocalMatrix.translate(100.0f, 0.0f, 0.0f);
    work->mParentParams = &parent;
    EXPECT_EQ(work->getWorldPos().x, 105.0f);
    application->setCurrentScene(nullptr);
    EXPECT_EQ(work->getWorldPos().x, 5.0f);
}

TEST_F(WorkBase, LayerControlDataIsTheLinkedRecord) {
    cActWork::SPtr work(new cActWork());
    EXPECT_EQ(work->getLayerControlData(), nullptr);
    QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
    EXPECT_EQ(record->mVital, -1.0f);
    work->mSetLayerControlData = record.get();
    EXPECT_EQ(work->getLayerControlData(), record.get());
    record.reset();
    EXPECT_EQ(work->getLayerControlData(), nullptr);
}

TEST_F(WorkBase, ClassesOfTheChainAreMadeByNameAndKnowTheirKinds) {
    QorDTI::buildTree();
    struct Case {
        const char* name;
        const char* parent;
    };
    for (const Case& c :
         {Case{"cWork", "QorTaskNode"}, Case{"cAdjWork", "cWork"}, Case{"cHitWork", "cAdjWork"},
          Case{"cActWork", "cHitWork"}, Case{"cUiWork", "cWork"}}) {
        SCOPED_TRACE(c.name);
        const cWorkDTI* dti = cWorkDTI::fromDTI(QorDTI::findByName(c.name));
        ASSERT_NE(dti, nullptr);
        EXPECT_STREQ(dti->getParent()->getName(), c.parent);
        QorTSharedPointer<cWork> made(QorDTI::castTo<cWork>(dti->createWithArgs(7, 0, 0, 0)));
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made->getDTI(), dti);
        EXPECT_EQ(made->mCreateArg0, 7);
        EXPECT_TRUE(made->getDTI()->isKindOf(&cWork::sMyDTI));
    }
    cWork::SPtr plain(new cWork());
    EXPECT_EQ(QorDTI::castTo<cActWork>(static_cast<QorObjectBase*>(plain.get())), nullptr);
}

TEST_F(WorkBase, ReflectionTypesNameEachClassFromEveryBase) {
    initOVKTypeSystem();
    for (const char* name : {"cWork", "cAdjWork", "cHitWork", "cActWork"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(findOVKTypeInfo(name), nullptr);
        ASSERT_NE(findOVKTypeInfo((std::string(name) + "::SPtr").c_str()), nullptr);
    }
    EXPECT_EQ(findOVKTypeInfo("cAdjWork")->getParent(), findOVKTypeInfo("cWork"));
    cActWork::SPtr work(new cActWork());
    const QorOVKTypeInfo* type = findOVKTypeInfo("cActWork");
    EXPECT_EQ(static_cast<QorTaskNode*>(work.get())->getOVKTypeInfo(), type);
    EXPECT_EQ(static_cast<QorObjParams*>(work.get())->getOVKTypeInfo(), type);
    EXPECT_EQ(static_cast<cDebugPrint*>(work.get())->getOVKTypeInfo(), type);

    // Assignment through the type copies the work's values.
    cActWork::SPtr copy(new cActWork());
    work->startTween(0, 1.0f, 1.0f, 3.0f);
    work->mWorkType = 35;
    type->copyValue(copy.get(), work.get());
    EXPECT_EQ(copy->mWorkType, 35);
    EXPECT_TRUE(copy->hasTween(0));
    EXPECT_EQ(copy->getPendingVelocity(0), 3.0f);
}

} // namespace
