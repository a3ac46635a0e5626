#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorFrameRenderer.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndView.h"

#include "tests/engine/graphics/SceneGraphEngines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using G = QorSGraEng;

class WndViewTest : public SceneGraphEngines {
protected:
    void SetUp() override {
        SceneGraphEngines::SetUp();
        mEngine->init();
    }
    void TearDown() override {
        QorSWndEng::destroy();
        SceneGraphEngines::TearDown();
    }
    std::vector<uint32_t> codes() const { return recordedCodes(*mGraphics); }

    G::QorImplRecord::QorScopedSelect mRecording;
};

TEST_F(WndViewTest, AViewDrawsItsOwnGraphThroughTheDefaultPass) {
    QorWndView::SPtr view(new QorWndView(nullptr));
    QorSceneGraph::QorSOPassList* list = view->getPassList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getSceneGraph(), view->getSceneGraph());
    EXPECT_EQ(list->mParentParams, static_cast<QorObjParams*>(view.get()));
    EXPECT_FALSE(list->isLinked());
    ASSERT_TRUE(view->getPassContext());
    EXPECT_EQ(view->getPassContext()->mNameHash, calcNameHash("Diffuse"));
    EXPECT_EQ(list->getRenderingPass(), QorSSceneGraphEng::getInstance()->getDefaultRenderingPass());
}

TEST_F(WndViewTest, TheFrameDrawsTheRootViewWhileTheWindowEngineLives) {
    EXPECT_EQ(QorFrameRenderer::getViewDrawing(), nullptr);
    QorSWndEng::create()->start();
    ASSERT_TRUE(QorSWndEng::getInstance()->getRootView());
    QorFrameRenderer::DrawFn draw = QorFrameRenderer::getViewDrawing();
    ASSERT_TRUE(draw);
    const size_t before = codes().size();
    draw();
    std::vector<uint32_t> drawn = codes();
    drawn.erase(drawn.begin(), drawn.begin() + long(before));
    // Bind the back buffer, clear, transfer: the root graph is empty.
    EXPECT_EQ(drawn, (std::vector<uint32_t>{32, 29, 25, 38, 3, 33}));
    QorSWndEng::destroy();
    EXPECT_EQ(QorFrameRenderer::getViewDrawing(), nullptr);
}

} // namespace
