#include "engine/math/QorVector.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSScrollEng.h"
#include "engine/scene/QorSSetEng.h"
#include "tests/support/WrittenChipMap.h"

#include <gtest/gtest.h>

namespace {

// The record the game's hook was last given.
QorHitContext* gHitContext = nullptr;

struct SceneContext : ::testing::Test {
    void SetUp() override {
        engine = QorSSceneContext::create();
        QorSSetEng::create();
        QorSScrollEng::create();
        getEngineHooks().setHitContextFn = [](QorHitContext* context) { gHitContext = context; };
        for (QorSSceneContext::QorContext* c : {&first, &second}) {
            c->mViewWidth = 480.0f;
            c->mViewHeight = 270.0f;
        }
    }
    void TearDown() override {
        engine->makeCurrent(nullptr);
        getEngineHooks().setHitContextFn = nullptr;
        QorSScrollEng::destroy();
        QorSSetEng::destroy();
        QorSSceneContext::destroy();
    }

    QorSSceneContext* engine = nullptr;
    QorSSceneContext::QorContext first, second;
};

TEST_F(SceneContext, MakingAContextCurrentRepointsTheSceneEngines) {
    QorHitContext* hit = reinterpret_cast<QorHitContext*>(&second); // any address of the scene's
    second.mHit = hit;
    // Each scene shows its own map: a full chip, or an empty one.
    first.mScroll.mScroll = openScrollMap(tools::writeScrollMap(chipGridFile(1, 1, 1, 1, {16}))).get();
    second.mScroll.mScroll = openScrollMap(tools::writeScrollMap(chipGridFile(1, 1, 1, 1, {0x300}))).get();
    const QorVector3 point(4.0f, 4.0f, 0.0f);

    engine->makeCurrent(&first);
    EXPECT_EQ(engine->getContext(), &first);
    EXPECT_EQ(QorSSetEng::getInstance()->getContext(), &first.mSet);
    EXPECT_EQ(QorSScrollEng::getInstance()->getStage(), &first.mScroll);
    EXPECT_EQ(gHitContext, nullptr);
    EXPECT_EQ(QorSScrollEng::getInstance()->getChipAttr(point), 16u);

    engine->makeCurrent(&second);
    EXPECT_EQ(QorSSetEng::getInstance()->getContext(), &second.mSet);
    EXPECT_EQ(gHitContext, hit);
    EXPECT_EQ(QorSScrollEng::getInstance()->getChipAttr(point), 0x300u);

    engine->makeCurrent(nullptr);
    EXPECT_EQ(QorSScrollEng::getInstance()->getStage(), nullptr);
    EXPECT_EQ(QorSSetEng::getInstance()->getContext(), nullptr);
    EXPECT_EQ(QorSScrollEng::getInstance()->getChipAttr(point), 0u);
}

TEST_F(SceneContext, OutsideDistancesMeasureBeyondHalfTheView) {
    const struct {
        float x, y, both, alongX, alongY;
    } cases[] = {{300, 0, 60, 60, 0},
                 {0, -200, 65, 0, 65},
                 {100, 100, 0, 0, 0},
                 {-300, 200, 65, 60, 65},
                 {240, 135, 0, 0, 0}};
    engine->makeCurrent(&first);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const QorVector3 p(c.x, c.y, 0.0f);
        EXPECT_EQ(engine->getOutsideDistance(p), c.both);
        EXPECT_EQ(engine->getOutsideDistanceX(p), c.alongX);
        EXPECT_EQ(engine->getOutsideDistanceY(p), c.alongY);
    }
    // The camera's matrix takes the point to view space first.
    first.mCamera.mLocalMatrix.setTranslation(-100.0f, 0.0f, 0.0f);
    EXPECT_EQ(engine->getOutsideDistance(QorVector3(400.0f, 0.0f, 0.0f)), 60.0f);
    const QorVector3 view = engine->toView(QorVector3(400.0f, 5.0f, 1.0f));
    EXPECT_EQ(view.x, 300.0f);
    EXPECT_EQ(view.y, 5.0f);

    engine->makeCurrent(nullptr);
    EXPECT_EQ(engine->getOutsideDistance(QorVector3(1000.0f, 0.0f, 0.0f)), 0.0f);
}

TEST_F(SceneContext, TasksGoUnderTheCurrentContextsRoots) {
    QorTSharedPointer<QorTask> a(new QorTask), b(new QorTask), c(new QorTask);
    engine->addTask(a.get(), 3, true); // no context: nothing
    EXPECT_EQ(a->getParentNode(), nullptr);
    EXPECT_EQ(engine->getRootParams(0), nullptr);
    EXPECT_EQ(engine->getDrawList(), nullptr);

    engine->makeCurrent(&first);
    engine->addTask(a.get(), 3, true);
    engine->addTask(b.get(), 3, true);
    engine->addTask(c.get(), 3, false);
    engine->addTask(c.get(), 32, true); // no such root
    QorSSceneContext::QorTaskRoot* root = first.getTaskRoot(3);
    ASSERT_EQ(root->getChildList().size(), 3u);
    // Tasks run in ring order: the one put first, then the appended ones.
    EXPECT_EQ(root->getNext(), c.get());
    EXPECT_EQ(c->getNext(), a.get());
    EXPECT_EQ(a->getNext(), b.get());
    EXPECT_EQ(engine->getRootParams(3), static_cast<QorObjParams*>(root));
    EXPECT_EQ(engine->getRootParams(3)->mParentParams, &first.mCamera);
    EXPECT_EQ(engine->getRootParams(-1), nullptr);
    EXPECT_EQ(engine->getDrawList(), first.mDrawList.get());
    for (QorTask* t : {a.get(), b.get(), c.get()}) t->detach(true);
}

TEST_F(SceneContext, ACollisionObjectMovesToTheFrontOfTheRing) {
    QorTSharedPointer<QorObjAdjustRoot> a(new QorObjAdjustRoot), b(new QorObjAdjustRoot);
    engine->makeCurrent(&second);
    engine->addCollisionObject(*a);
    first.mScroll.mAdjustRoot->linkLast(*b); // in another scene's ring
    engine->addCollisionObject(*b);
    QorObjAdjustRoot* root = second.mScroll.mAdjustRoot.get();
    EXPECT_EQ(root->getRingNext(), b.get());
    EXPECT_EQ(b->getRingNext(), a.get());
    EXPECT_EQ(a->getRingNext(), root);
    EXPECT_EQ(first.mScroll.mAdjustRoot->getRingNext(), first.mScroll.mAdjustRoot.get());
    a->unlink();
    b->unlink();
}

} // namespace
