// Frames the two back ends share: a point-sampled map-chip frame into a target
// with depth, cleared to black, drawn the same through either back end.

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorScroll.h"
#include "engine/graphics/dx11/QorImplDX11.h"
#include "engine/runtime/QorSApplication.h"
#include "tests/support/GLWindowEngines.h"
#include "tests/support/WrittenChipMap.h"
#include "tools/ScrollMapWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace platform;
using G = QorSGraEng;

namespace {

constexpr int kWidth = 64, kHeight = 48;

G::QorTextureSet::SPtr chipTextureSet(G& engine) {
    return diffuseTextureSet(engine, fourChipPixels(), kFourChipSide, kFourChipSide);
}

// Draws what `build` puts into a scene graph through back end 0 or 1, into
// the back buffer with its depth, cleared to black; `build` returns what has
// to live until the frame is drawn.
template <class Build> Image drawFrame(int32_t backEnd, Build build) {
    Image image;
    GLWindowEngines gl;
    gl.open(backEnd, "shared frame", kWidth, kHeight);
    if (!gl.engine) return image;
    G::QorImplDX11* second = dynamic_cast<G::QorImplDX11*>(gl.engine->getImpl());
    G::QorImplDX9* first = dynamic_cast<G::QorImplDX9*>(gl.engine->getImpl());
    if (second) {
        gl.show(*second);
        second->setCaptureFlips(true);
    } else if (first) {
        gl.show(first->backend());
        first->backend().setKeepPresentedFrame(true);
    }
    gl.startScenes();
    {
        QorSceneGraph::SPtr graph(new QorSceneGraph);
        const auto keep = build(*gl.engine, *graph);
        QorSceneGraph::QorPassContext::SPtr pass = gl.windowPass();
        pass->mNameHash = calcNameHash("Diffuse");
        gl.drawFrame([&] {
            gl.engine->pushCmd(G::CmdSetRenderState(1, 1));
            graph->render(pass.get());
        });
        if (second) image = second->lastFlip();
        if (first && first->backend().device()) first->backend().device()->readPresentedFrame(image);
    }
    gl.close();
    // The frame as shown: the first back end's back buffer keeps no alpha.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// The two layers with the camera at (40, 40.25): the chips' edges lie
// between rows where both pixel-centre rules cover the same pixels.
std::shared_ptr<void> twoLayers(G& engine, QorSceneGraph& graph) {
    struct Keep {
        QorObjParams camera;
        QorScroll::SPtr scroll;
    };
    auto keep = std::make_shared<Keep>();
    QorSharedBuffer::SPtr data = scrollMapData(tools::writeScrollMap(twoLayerFile()));
    G::QorTextureSet::SPtr set = chipTextureSet(engine);
    keep->scroll = new QorScroll(data.get(), set.get(), -1.0f / 32.0f, 0.75f);
    QorScroll& scroll = *keep->scroll;
    keep->camera.mLocalMatrix.setTranslation(-40, -40.25f, 0);
    keep->camera.mLocalMatrix.scale(1, -1, 1);
    scroll.mParams.mParentParams = &keep->camera;
    scroll.mDrawList = &graph;
    scroll.getLayer(1)->getMapChip()->mColorBlendMode = 0;
    scroll.frame();
    const uint32_t stale = QorSApplication::getFrameCounter() - 1;
    for (QorObjParams* params :
         {&keep->camera, &scroll.mParams, static_cast<QorObjParams*>(scroll.getLayer(0)->getMapChip()),
          static_cast<QorObjParams*>(scroll.getLayer(1)->getMapChip())})
        params->mWorldMatrixFrame = stale;
    return keep;
}

// The chip texture as one point-sampled sprite at its own size, its edges
// three quarters of a pixel past whole coordinates, where both pixel-centre
// rules cover the same pixels.
std::shared_ptr<void> oneSprite(G& engine, QorSceneGraph& graph) {
    auto sprite = std::make_shared<QorSOSprite::SPtr>(new QorSOSprite);
    QorSOSprite& s = **sprite;
    const float white[4] = {1, 1, 1, 1};
    s.setWholeTexture(white, chipTextureSet(engine).get());
    s.mMinFilter = s.mMagFilter = 0;
    s.mLocalMatrix.setTranslation(5.75f, -3.75f, 0);
    s.mWorldMatrixFrame = QorSApplication::getFrameCounter() - 1;
    graph.addSOByPriority(&s, 0);
    return sprite;
}

} // namespace

// Point-sampled frames whose edges lie away from both back ends' pixel
// centres are drawn the same by both; each is kept as a golden image.
TEST(SharedGolden, BothBackEndsDrawTheSamePointSampledFrames) {
    const struct {
        const char* name;
        std::shared_ptr<void> (*build)(G&, QorSceneGraph&);
    } frames[] = {{"shared_map_chip_frame", twoLayers}, {"shared_sprite_frame", oneSprite}};
    for (const auto& f : frames)
        for (const int32_t backEnd : {0, 1}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(backEnd));
            const Image frame = drawFrame(backEnd, f.build);
            ASSERT_EQ(frame.width, uint32_t(kWidth));
            ASSERT_NO_FATAL_FAILURE(
                expectGoldenFrame(frame, std::string(f.name) + "_" + std::to_string(backEnd) + ".png",
                                  std::string("tests/engine/graphics/dx11/") + f.name + ".png"));
        }
}
