// A scroll map's layers drawn end to end: written by the map writer, laid out
// by the scroll map, drawn by the map-chip renderer through the first back end
// on OpenGL, and read back from the presented frame.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorScroll.h"
#include "engine/graphics/QorTextureSet.h"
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

class MapChipOnGL : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(initVideo(true));
        ASSERT_TRUE(mWindow.create("map chips", {0, 0, kWidth, kHeight}));
        getEngineSettings().reset();
        getEngineSettings().graphicsBackEnd = 0;
        QorSResPool::create();
        engine = G::create();
        auto* impl = dynamic_cast<G::QorImplDX9*>(engine->getImpl());
        ASSERT_TRUE(impl);
        backend = &impl->backend();
        backend->readDisplaySettings = [] { return QorDX9DisplaySettings{kWidth, kHeight, 60, 0, 0}; };
        backend->mainWindow = [this] { return &mWindow; };
        backend->onDeviceFailure = [](const std::string& reason) { FAIL() << reason; };
        backend->setKeepPresentedFrame(true);
        engine->newCmdBuffer();
        engine->pushCmd(G::CmdInit());
        QorSSceneGraphEng::create()->init();
    }
    void TearDown() override {
        QorSSceneGraphEng::destroy();
        G::destroy();
        QorSResPool::destroy();
        getEngineSettings().reset();
        mWindow.destroy();
    }

    Window mWindow;
    G* engine = nullptr;
    QorDX9Backend* backend = nullptr;
};

std::array<int, 4> pixel(const Image& image, int x, int y) {
    const uint8_t* p =
        image.rgba.data() + (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Point sampling, the back layer behind the front one by depth: clear chips
// of the front layer let the back layer through and a chip at alpha 1/255 is
// drawn.
TEST_F(MapChipOnGL, TwoLayersOfTheWriterDrawAtTheirDepths) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    const std::vector<uint8_t> pixels = chipPixels();
    QorTSharedPointer<QorSharedBuffer> bytes(
        QorSharedBuffer::createCopy(pixels.data(), uint32_t(pixels.size())));
    engine->pushCmd(G::CmdCreateTex(*texture, 0, 0, kSide, kSide, 0, 0));
    engine->pushCmd(G::CmdWriteTex(*texture, {bytes, 0, bytes->getSize()}, 0, 0, 0, kSide, kSide));
    G::QorTextureSet::SPtr set(new G::QorTextureSet);
    set->setTexture(calcNameHash("diffuse"), texture.get());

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
    ASSERT_TRUE(engine->submitCmdBuffer());
    engine->execute();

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

    const std::string written = std::string(OZ_BINARY_DIR) + "/map_chip_two_layers.png";
    std::string error;
    ASSERT_TRUE(writePng(written, image, error)) << error;
    const std::string golden =
        fileBytes(std::string(OZ_SOURCE_DIR) + "/tests/engine/graphics/dx9/map_chip_two_layers.png");
    EXPECT_FALSE(golden.empty());
    EXPECT_TRUE(fileBytes(written) == golden) << written << " differs from the golden image";
}
