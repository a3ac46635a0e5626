#include "engine/runtime/QorEngineMain.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/effect/cTaskShaderEffect.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneUpdate.h"
#include "game/frame/cTaskCamera.h"
#include "tests/game/work/WorkFixture.h"
#include "tests/support/Replaced.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingScene : public cScene {
public:
    using cScene::cScene;
    bool sceneInit(QorContext& coContext, Stack& coStack) override;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;

    std::vector<const char*> steps;
    bool currentInInit = false;
};

CO_FUNC(RecordingScene, sceneInit) {
    CO_BEGIN(sceneInit);
    steps.push_back("init");
    currentInInit = QorSSceneContext::getInstance()->getContext() == &mContext;
    CO_END;
}

CO_FUNC(RecordingScene, sceneMain) {
    CO_BEGIN(sceneMain);
    for (;;) {
        steps.push_back("main");
        CO_SLEEP(0);
    }
    CO_END;
}

class EndHooked : public QorTask {
public:
    explicit EndHooked(int& ends) : mEnds(ends) {}
    void onDetach() override {
        ++mEnds;
        QorTask::onDetach();
    }
    int& mEnds;
};

template <class T> std::vector<T*> collect(QorTaskNode* top) {
    std::vector<T*> found;
    const QorTaskNode* end = top->getLast()->getNext();
    for (QorTaskNode* node = top->getNext(); node != end; node = node->getNext())
        if (auto* t = dynamic_cast<T*>(node)) found.push_back(t);
    return found;
}

struct Scene : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create();
    }
    void TearDown() override {
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
};

TEST_F(Scene, AFreshSceneRunsInitAndMainInItsFirstFrameAndStaysCurrent) {
    QorTSharedPointer<RecordingScene> fresh(new RecordingScene(application.get()));
    application->setCurrentScene(nullptr);
    fresh->updateTree();
    EXPECT_EQ(fresh->steps, (std::vector<const char*>{"init", "main"}));
    EXPECT_TRUE(fresh->currentInInit) << "the context is current before the scene's own init";
    EXPECT_EQ(application->getCurrentScene(), fresh.get());
    EXPECT_EQ(QorSSceneContext::getInstance()->getContext(), &fresh->mContext);

    EXPECT_EQ(getCurrentRenderingInfo(), fresh->mRenderingInfo.get());

    application->setCurrentScene(nullptr);
    fresh->updateTree();
    EXPECT_EQ(fresh->steps.size(), 3u);
    EXPECT_EQ(application->getCurrentScene(), fresh.get());
}

TEST_F(Scene, HitListsAreClearedAsTheFrameStartsAndBeforeTheWorks) {
    static int clears = 0;
    clears = 0;
    getEngineHooks().setHitContextFn = [](QorHitContext*) { ++clears; };
    QorTSharedPointer<cScene> built(new cScene(application.get()));
    built->updateTree();
    EXPECT_EQ(clears, 3) << "the first step, the main step and the pre-update task";
    built->updateTree();
    EXPECT_EQ(clears, 5);
    getEngineHooks() = QorEngineHooks();
}

TEST_F(Scene, BuildsThirtyTwoRootsUnderTheCameraAndTheUpdateTasks) {
    QorTSharedPointer<cScene> built(new cScene(application.get()));
    const cSceneContext& context = built->mContext;
    EXPECT_EQ(context.mViewWidth, 480.0f);
    EXPECT_EQ(context.mViewHeight, 270.0f);
    EXPECT_EQ(context.mDrawList.get(), built->getWorldSceneGraph());
    EXPECT_EQ(context.mLightList.get(), nullptr);
    EXPECT_EQ(context.mParentParams, static_cast<QorObjParams*>(built->mCamera));
    EXPECT_EQ(built->mCamera->mParentParams, static_cast<QorObjParams*>(built.get()));
    EXPECT_EQ(built->mCamera->getParent(), context.mTaskRoots[29].get());

    const auto& children = built->getChildList();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front().get(), built->mVirtualKeys.get());
    EXPECT_EQ(children.back().get(), built->mRootTask);
    int index = 0;
    for (const auto& root : built->mRootTask->getChildList()) {
        EXPECT_EQ(root.get(), context.mTaskRoots[index].get()) << index;
        EXPECT_EQ(context.mTaskRoots[index]->mParentParams, static_cast<QorObjParams*>(built->mCamera));
        ++index;
    }
    EXPECT_EQ(index, 32);
    EXPECT_NE(dynamic_cast<cScenePreUpdate*>(context.mTaskRoots[0]->getChildList().front().get()), nullptr);
    const auto& last = context.mTaskRoots[31]->getChildList();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_NE(dynamic_cast<cScenePostUpdate*>(last.front().get()), nullptr);
    EXPECT_EQ(last.back().get(), built->getShaderEffect());
    EXPECT_EQ(built->getShaderEffect()->mName, "main");
}

TEST_F(Scene, RebuildingTheContextKeepsOneOfEachAndTheSameFilterController) {
    QorTSharedPointer<cScene> built(new cScene(application.get()));
    int ends = 0;
    built->mContext.mTaskRoots[5]->addChild(new EndHooked(ends));
    built->mContext.mCameraArea[0] = 10.0f;
    built->mContext.mInputBlocked = 1;
    built->mContext.mSceneFlags = 3;
    cTaskShaderEffect* filter = built->getShaderEffect();
    const QorTWeakPointer<cTaskShaderEffect> filterLink(filter);
    const QorTWeakPointer<cTaskCamera> oldCamera(built->mCamera);
    built->mContext.mDefaultParams = new QorJSONValue("stage", "1");

    built->initSceneContext();
    built->initSceneContext();
    EXPECT_EQ(ends, 1) << "works under the old roots end";
    EXPECT_TRUE(isReplaced(oldCamera, built->mCamera));
    ASSERT_FALSE(filterLink.isNull()) << "the filter controller lives on";
    EXPECT_EQ(collect<cTaskCamera>(built.get()).size(), 1u);
    EXPECT_EQ(collect<cScenePreUpdate>(built.get()).size(), 1u);
    EXPECT_EQ(collect<cScenePostUpdate>(built.get()).size(), 1u);
    EXPECT_EQ(collect<cTaskShaderEffect>(built.get()), std::vector<cTaskShaderEffect*>{filter});
    EXPECT_EQ(built->getShaderEffect(), filter);
    EXPECT_EQ(built->mContext.mCameraArea[0], -FLT_MAX);
    EXPECT_EQ(built->mContext.mSceneFlags, 0u);
    EXPECT_EQ(built->mContext.mInputBlocked, 1) << "input blocking survives a rebuild";
    ASSERT_TRUE(built->mContext.mParams);
    EXPECT_NE(built->mContext.mParams, built->mContext.mDefaultParams) << "a fresh copy";
    EXPECT_TRUE(built->mContext.mParams->getName() == "stage");
}

TEST_F(Scene, FindsTheFirstTaskOfAClassWithTheNodeValue) {
    QorTSharedPointer<cScene> built(new cScene(application.get()));
    cTaskShaderEffect* nested = new cTaskShaderEffect;
    nested->mNodeType = 7;
    QorTask* holder = new QorTask;
    built->mContext.mTaskRoots[3]->addChild(holder);
    holder->addChild(nested);
    EXPECT_EQ(built->findTask(&cTaskShaderEffect::sMyDTI, 7), nested) << "searched below the roots' children";
    EXPECT_EQ(built->findTask(&cTaskShaderEffect::sMyDTI, 0), built->getShaderEffect());
    EXPECT_EQ(built->findTask(&cTaskShaderEffect::sMyDTI, 8), nullptr);
    EXPECT_EQ(built->findTask(&QorTaskNode::sMyDTI, 7), nested) << "a kind test, not the exact class";
}

TEST_F(Scene, LeavingEndsTheFilterControllerAndDestroyingEndsWorksAndPlayTime) {
    QorTSharedPointer<cScene> built(new cScene(application.get()));
    QorTSharedPointer<cTaskShaderEffect> filter(built->getShaderEffect());
    built->onLeave();
    EXPECT_EQ(filter->mEnd, 1);
    EXPECT_EQ(built->getShaderEffect(), nullptr);

    int ends = 0;
    built->mContext.mTaskRoots[12]->addChild(new EndHooked(ends));
    QorTSharedPointer<QorTask> playTime(new QorTask);
    built->mPlayTime = playTime;
    built->makeCurrent();
    built.reset();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(playTime->mEnd, 1);
    EXPECT_EQ(QorSSceneContext::getInstance()->getContext(), nullptr) << "no engine serves a gone context";
    EXPECT_EQ(application->getCurrentScene(), nullptr);
}

} // namespace
