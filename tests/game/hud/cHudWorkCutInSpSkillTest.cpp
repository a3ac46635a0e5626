#include "game/hud/cHudWorkCutInSpSkill.h"
#include "engine/core/QorDTI.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "tests/game/work/WorkFixture.h"

namespace {

struct CutInSpSkill : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
        sGameManager::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        scene->mSceneManager = manager.get();
        setCurrentRenderingInfo(info.get());
    }
    void TearDown() override {
        setCurrentRenderingInfo(nullptr);
        manager->removeAllChildren();
        sGameManager::destroy();
        WorkFixture::TearDown();
    }

    QorTSharedPointer<cSceneManager> manager;
    cRenderingInfo::SPtr info{new cRenderingInfo};
};

TEST_F(CutInSpSkill, EachStartMakesACutInUnderTheManagerWhichLinksTheLatest) {
    sGameManager::getInstance()->mTimeDelayingCtrl.mRate = 0.25f;
    cActWork::SPtr starter(new cActWork());
    starter->mNodeType = 77;

    CutIn::cPlayer::SPtr first = starter->startCutInSpSkill(11);
    CutIn::cPlayer::SPtr second = starter->startCutInSpSkill(12);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(sGameManager::getInstance()->mTimeDelayingCtrl.getRate(), 1.0f) << "time delaying ended";

    auto* cutIn = QorDTI::castTo<cHudWorkCutInSpSkill>(second->getCutIn());
    ASSERT_NE(cutIn, nullptr);
    EXPECT_NE(first->getCutIn(), second->getCutIn());
    EXPECT_EQ(manager->mSPSkillCutIn.get(), cutIn);
    EXPECT_EQ(cutIn->getParent(), manager.get());
    EXPECT_EQ(first->getCutIn()->getParent(), manager.get());
    EXPECT_EQ(cutIn->getKind(), 12);
    EXPECT_EQ(cutIn->mNodeType, 77u);
    EXPECT_EQ(cutIn->mHandle.get(), second.get());
    EXPECT_EQ(second->getRefCount(), 2) << "the cut-in's reference and ours";
    EXPECT_EQ(cutIn->mParentParams, info->getInterfacePassParams());
    EXPECT_EQ(cutIn->mInheritFlags & QorObjParams::kInheritVisible, 0);
    EXPECT_TRUE(second->isPlaying());

    cutIn->end();
    EXPECT_FALSE(second->isPlaying());
    manager->removeAllChildren();
    EXPECT_EQ(second->getCutIn(), nullptr);
    EXPECT_TRUE(manager->mSPSkillCutIn.isNull());
}

} // namespace
