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
#include "tests/engine/window/WindowEngines.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Camera and projection of a view centred on its target, no correction.
QorMatrix cameraAndProjection(float width, float height) {
    QorMatrix m;
    m.setTranslation(0.0f, 0.0f, 700.0f);
    QorMatrix p;
    p.setPerspectiveFovLH(2.0f * std::atan(height / 2.0f / 700.0f), width / height, 100.0f, 1900.0f);
    m.multiply(p);
    return m;
}

void expectMatrixNear(const QorMatrix& a, const QorMatrix& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.get(r, c), b.get(r, c), 1e-6f) << r << "," << c;
}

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
    const float* clear = view->getPassContext()->mClearColor;
    EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0.11f, 0.11f, 0.13f, 1.0f}));
    ASSERT_EQ(view->getHandlers().size(), 2u);
    EXPECT_TRUE(dynamic_cast<QorWndViewHandler*>(view->getHandlers().back().get()));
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
    // Bind the back buffer, clear, a run of sprites (the faces, all empty), transfer.
    EXPECT_EQ(drawn, (std::vector<uint32_t>{32, 29, 25, 38, 3, 31, 33}));
    QorSWndEng::destroy();
    EXPECT_EQ(QorFrameRenderer::getViewDrawing(), nullptr);
}

TEST_F(WndViewTest, PixelCentreShiftFollowsTheTargetParityUnderEitherRule) {
    using R = QorWndView::PixelCentres;
    struct Case {
        float targetWidth, targetHeight;
        R rule;
        float dx, dy; // in back-buffer pixels
    } cases[] = {
        {640, 480, R::kWhole, -1, 1}, {641, 480, R::kWhole, 0, 1},  {640, 481, R::kWhole, -1, 0},
        {641, 481, R::kWhole, 0, 0},  {640, 480, R::kHalf, 0, 0},   {641, 480, R::kHalf, -1, 0},
        {640, 481, R::kHalf, 0, -1},  {641, 481, R::kHalf, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetWidth << "x" << c.targetHeight << " rule " << int(c.rule));
        const QorWndView::QorViewGeometry g{
            0, 0, c.targetWidth, c.targetHeight, c.targetWidth, c.targetHeight, 800, 600};
        QorMatrix expected = cameraAndProjection(c.targetWidth, c.targetHeight);
        expected.translate(c.dx / 800.0f, c.dy / 600.0f, 0.0f);
        expectMatrixNear(QorWndView::composeViewProjection(g, c.rule), expected);
    }
    // Our device keeps Direct3D 9's centres; without a device the same rule holds.
    EXPECT_EQ(QorWndView::getDevicePixelCentres(), R::kWhole);
}

TEST_F(WndViewTest, AnOffCentreViewIsScaledAndMovedToItsPlaceOnTheTarget) {
    const QorWndView::QorViewGeometry g{100, -50, 200, 100, 800, 600, 800, 600};
    QorMatrix expected;
    expected.setTranslation(-100.0f, 50.0f, 700.0f);
    QorMatrix p;
    p.setPerspectiveFovLH(2.0f * std::atan(50.0f / 700.0f), 2.0f, 100.0f, 1900.0f);
    expected.multiply(p);
    expected.scale(0.25f, 1.0f / 6.0f, 1.0f);
    expected.translate(0.25f, -1.0f / 6.0f, 0.0f);
    expected.translate(-1.0f / 800.0f, 1.0f / 600.0f, 0.0f);
    expectMatrixNear(QorWndView::composeViewProjection(g, QorWndView::PixelCentres::kWhole), expected);
}

class WndViewEngineTest : public WindowEngines {};

TEST_F(WndViewEngineTest, TheRootViewSeesTheWholeBackBufferOnePixelPerUnit) {
    const float w = float(getEngineSettings().screenWidth), h = float(getEngineSettings().screenHeight);
    QorSceneGraph::QorPassContext* pass = mRoot->getPassContext();
    QorMatrix expected = cameraAndProjection(w, h);
    expected.translate(-1.0f / w, 1.0f / h, 0.0f); // both even
    expectMatrixNear(pass->getProjectionMatrix(), expected);
    EXPECT_EQ(std::vector<float>(pass->mScissorRect, pass->mScissorRect + 4),
              (std::vector<float>{-w / 2, -h / 2, w, h}));
    EXPECT_EQ(mRoot->mBound.right, w / 2);
    // A point at depth 0 on the view's right edge lands on the target's edge (less the shift).
    const math::Matrix& m = pass->getProjectionMatrix().getMatrix();
    const float x = w / 2, clipX = x * m.m[0][0] + m.m[3][0], clipW = x * m.m[0][3] + m.m[3][3];
    EXPECT_NEAR(clipX / clipW, 1.0f - 1.0f / w, 1e-5f);
}

TEST_F(WndViewEngineTest, AViewClipsItsChildrenAtItsEdgeAPlainWindowDoesNot) {
    auto* view = new QorWndView(nullptr);
    view->setRect(100.0f, 0.0f, 200.0f, 100.0f); // x from 0 to 200
    auto* inView = new QorWnd(view);
    inView->setRect(100.0f, 0.0f, 100.0f, 20.0f); // would reach 250
    auto* plain = new QorWnd(nullptr);
    plain->setRect(-300.0f, 0.0f, 100.0f, 100.0f);
    auto* inPlain = new QorWnd(plain);
    inPlain->setRect(100.0f, 0.0f, 100.0f, 20.0f); // past the plain window's right edge at -250
    mWindows->update();
    EXPECT_EQ(inView->mClipRect.left, 150.0f);
    EXPECT_EQ(inView->mClipRect.right, 200.0f);
    EXPECT_EQ(inPlain->mClipRect.right, -150.0f);
    EXPECT_EQ(view->mBound.left, 0.0f);
    // The view's target is the back buffer: its picture is scaled and moved there.
    EXPECT_EQ(view->getPassContext()->mScissorRect[2], 200.0f);
}

} // namespace
