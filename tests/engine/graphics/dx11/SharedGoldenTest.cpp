// Frames the two back ends share: a point-sampled map-chip frame into a target
// with depth, cleared to black, drawn the same through either back end.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorScroll.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/graphics/dx11/QorImplDX11.h"
#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "tests/support/WrittenChipMap.h"
#include "tools/ScrollMapWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using namespace platform;
using G = QorSGraEng;

namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr uint32_t kSide = 32;

// Four 16x16 chips on a 32x32 texture, BGRA: 0 clear, 1 red, 2 green, 3 blue
// at alpha 1/255. Memory rows run bottom row first.
std::vector<uint8_t> chipPixels() {
    static const uint8_t kColours[4][4] = {{0, 0, 0, 0}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 1}};
    std::vector<uint8_t> pixels;
    for (uint32_t m = 0; m < kSide; ++m)
        for (uint32_t x = 0; x < kSide; ++x) {
            const uint32_t imageRow = kSide - 1 - m;
            const uint32_t chip = (imageRow / 16) * 2 + x / 16;
            pixels.insert(pixels.end(), kColours[chip], kColours[chip] + 4);
        }
    return pixels;
}

// A back layer (flag bit 7) of green chips and a front layer of clear, red
// and blue chips along the diagonals, both 8x8.
tools::ScrollMapFile twoLayerFile() {
    tools::ScrollMapFile f;
    f.headerSize = 132;
    f.width = f.height = kSide;
    for (uint16_t chip = 0; chip < 4; ++chip) {
        f.chipTexCoords.push_back({float(chip % 2) * 0.5f, 1.0f - float(chip / 2) * 0.5f});
        f.chipAttrs.push_back(0);
        f.blocks.push_back({chip});
    }
    tools::ScrollMapLayer back{8, 8, 0x80, std::vector<uint16_t>(64, 2), 0};
    tools::ScrollMapLayer front{8, 8, 0x00, {}, 0};
    static const uint16_t kPattern[3] = {0, 1, 3};
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) front.cells.push_back(kPattern[(k + r) % 3]);
    f.layers = {back, front};
    return f;
}

// The chip texture as a texture resource, written in the frame's commands.
G::QorTextureSet::SPtr chipTextureSet(G& engine) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    const std::vector<uint8_t> pixels = chipPixels();
    QorTSharedPointer<QorSharedBuffer> bytes(
        QorSharedBuffer::createCopy(pixels.data(), uint32_t(pixels.size())));
    engine.pushCmd(G::CmdCreateTex(*texture, 0, 0, kSide, kSide, 0, 0));
    engine.pushCmd(G::CmdWriteTex(*texture, {bytes, 0, bytes->getSize()}, 0, 0, 0, kSide, kSide));
    G::QorTextureSet::SPtr set(new G::QorTextureSet);
    set->setTexture(calcNameHash("diffuse"), texture.get());
    return set;
}

// Draws what `build` puts into a scene graph through back end 0 or 1, into
// the back buffer with its depth, cleared to black; `build` returns what has
// to live until the frame is drawn.
template <class Build> Image drawFrame(int32_t backEnd, Build build) {
    Image image;
    Window window;
    if (!initVideo(true) || !window.create("shared frame", {0, 0, kWidth, kHeight})) return image;
    getEngineSettings().reset();
    getEngineSettings().graphicsBackEnd = backEnd;
    QorSResPool::create();
    G* engine = G::create();
    G::QorImplDX11* second = dynamic_cast<G::QorImplDX11*>(engine->getImpl());
    G::QorImplDX9* first = dynamic_cast<G::QorImplDX9*>(engine->getImpl());
    if (second) {
        second->readDisplaySettings = [] { return QorDX11::DisplaySettings{kWidth, kHeight, 60, 0, 0}; };
        second->mainWindow = [&window] { return &window; };
        second->setCaptureFlips(true);
    } else if (first) {
        first->backend().readDisplaySettings = [] {
            return QorDX9DisplaySettings{kWidth, kHeight, 60, 0, 0};
        };
        first->backend().mainWindow = [&window] { return &window; };
        first->backend().setKeepPresentedFrame(true);
    }
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdInit());
    QorSSceneGraphEng::create()->init();
    {
        QorSceneGraph::SPtr graph(new QorSceneGraph);
        const auto keep = build(*engine, *graph);
        QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext);
        pass->mNameHash = calcNameHash("Diffuse");
        pass->getProjectionMatrix().setScaling(2.0f / kWidth, 2.0f / kHeight, 1);
        pass->mViewProjStale = 1;
        const float scissor[4] = {-kWidth / 2.0f, -kHeight / 2.0f, kWidth, kHeight};
        std::memcpy(pass->mScissorRect, scissor, sizeof scissor);
        engine->pushCmd(G::CmdBeginScene());
        engine->pushCmd(G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1));
        engine->pushCmd(G::CmdClear(0, 0, 0, 1, 1, 0, 7));
        engine->pushCmd(G::CmdSetRenderState(1, 1));
        graph->render(pass.get());
        engine->pushCmd(G::CmdEndScene());
        engine->pushCmd(G::CmdFlip());
        if (engine->submitCmdBuffer()) engine->execute();
        if (second) image = second->lastFlip();
        if (first && first->backend().device()) first->backend().device()->readPresentedFrame(image);
    }
    QorSSceneGraphEng::destroy();
    G::destroy();
    QorSResPool::destroy();
    getEngineSettings().reset();
    window.destroy();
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

std::string goldenFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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
            const std::string written =
                std::string(OZ_BINARY_DIR) + "/" + f.name + "_" + std::to_string(backEnd) + ".png";
            std::string error;
            ASSERT_TRUE(writePng(written, frame, error)) << error;
            const std::string golden = goldenFileBytes(std::string(OZ_SOURCE_DIR) +
                                                       "/tests/engine/graphics/dx11/" + f.name + ".png");
            EXPECT_FALSE(golden.empty());
            EXPECT_TRUE(goldenFileBytes(written) == golden) << written << " differs from the golden image";
        }
}
