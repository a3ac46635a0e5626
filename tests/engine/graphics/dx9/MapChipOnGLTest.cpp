// A scroll map's layers drawn end to end: written by the map writer, laid out
// by the scroll map, drawn by the map-chip renderer through the first back end
// on OpenGL, and read back from the presented frame.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorScroll.h"
#include "engine/runtime/QorSApplication.h"
#include "tests/support/GLWindowEngines.h"
#include "tests/support/WrittenChipMap.h"
#include "tools/ScrollMapWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace platform;
using G = QorSGraEng;

namespace {

constexpr int kWidth = 64, kHeight = 48;

class MapChipOnGL : public testing::Test, public GLWindowEngines {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openFirst("map chips", kWidth, kHeight));
        startScenes();
    }
    void TearDown() override { close(); }
};

} // namespace

// Point sampling, the back layer behind the front one by depth: clear chips
// of the front layer let the back layer through and a chip at alpha 1/255 is
// drawn.
TEST_F(MapChipOnGL, TwoLayersOfTheWriterDrawAtTheirDepths) {
    G::QorTextureSet::SPtr set = diffuseTextureSet(*engine, fourChipPixels(), kFourChipSide, kFourChipSide);

    QorSharedBuffer::SPtr data = scrollMapData(tools::writeScrollMap(twoLayerFile()));
    QorScroll::SPtr scroll(new QorScroll(data.get(), set.get(), -1.0f / 32.0f, 0.75f));
    // The camera looks at (40, 40) of the map, y downwards on the screen.
    QorObjParams camera;
    camera.mLocalMatrix.setTranslation(-40, -40, 0);
    camera.mLocalMatrix.scale(1, -1, 1);
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    scroll->mParams.mParentParams = &camera;
    scroll->mDrawList = graph.get();
    // The front layer draws without blending: only the discard keeps clear
    // texels off the back layer.
    scroll->getLayer(1)->getMapChip()->mColorBlendMode = 0;
    scroll->frame();
    ASSERT_EQ(scroll->getDrawnCount(), 2);
    // Outside the task update world matrices hold for the frame: make them stale.
    const uint32_t stale = QorSApplication::getFrameCounter() - 1;
    for (QorObjParams* params :
         {&camera, &scroll->mParams, static_cast<QorObjParams*>(scroll->getLayer(0)->getMapChip()),
          static_cast<QorObjParams*>(scroll->getLayer(1)->getMapChip())})
        params->mWorldMatrixFrame = stale;

    QorSceneGraph::QorPassContext::SPtr pass = windowPass();
    pass->mNameHash = calcNameHash("Diffuse");
    ASSERT_TRUE(drawFrame([&] {
        engine->pushCmd(G::CmdSetRenderState(1, 1));
        graph->render(pass.get());
    }));

    Image image;
    ASSERT_TRUE(backend->device()->readPresentedFrame(image));
    ASSERT_EQ(image.width, uint32_t(kWidth));
    // Map x 16k lies at screen x 16k - 8; map y 16r at screen y 16r - 16.
    const struct {
        int x, y;
        std::array<int, 4> colour;
    } probes[] = {{4, 4, {255, 0, 0, 255}},  {20, 4, {0, 0, 255, 255}},  {36, 4, {0, 255, 0, 255}},
                  {4, 20, {0, 0, 255, 255}}, {20, 20, {0, 255, 0, 255}}, {60, 40, {255, 0, 0, 255}}};
    for (const auto& p : probes) EXPECT_EQ(pixel(image, p.x, p.y), p.colour) << p.x << "," << p.y;

    expectGoldenFrame(image, "map_chip_two_layers.png", "tests/engine/graphics/dx9/map_chip_two_layers.png");
}
