// The first back end, driven the way the engine drives it: commands recorded
// into a frame buffer, handed over and executed, against the recording device
// (what reached the device) and, end to end, against OpenGL (what reached the
// pixels).

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorResShaderSource.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSORendererSprite.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/graphics/dx9/QorDX9Resources.h"
#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/math/Matrix.h"
#include "engine/platform/RecordingDevice.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "tests/support/GLWindowEngines.h"
#include "tools/TextureFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using namespace platform;
using G = QorSGraEng;

namespace {

RecordingDevice* gDevice = nullptr;
RecordingDevice::Options gOptions;

std::unique_ptr<GraphicsDevice> makeRecordingDevice() {
    auto device = std::make_unique<RecordingDevice>(gOptions);
    gDevice = device.get();
    return device;
}

QorGraCmd::BufferView view(const std::vector<uint8_t>& bytes) {
    QorTSharedPointer<QorSharedBuffer> buffer(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    if (!bytes.empty()) std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    return {buffer, 0, static_cast<uint32_t>(bytes.size())};
}

G::VertexElements positionUvColour() {
    G::VertexElements elements(3);
    elements[0].mFormat = 2; // float3 position
    elements[1].mFormat = 1; // float2 texture coordinate
    elements[1].mUsage = 4;
    elements[2].mFormat = 4; // four bytes of colour
    elements[2].mUsage = 5;
    return elements;
}

// An engine on this back end and the recording device, with display settings
// the test controls. Resources join the pool, so device loss reaches them.
class DX9Commands : public testing::Test {
protected:
    void SetUp() override {
        gOptions = {};
        makeEngine();
    }
    // A new engine on the device options as they stand.
    void makeEngine() {
        G::destroy();
        setGraphicsDeviceFactory(makeRecordingDevice);
        getEngineSettings().reset();
        getEngineSettings().graphicsBackEnd = 0;
        QorSResPool::create();
        engine = G::create();
        impl = dynamic_cast<G::QorImplDX9*>(engine->getImpl());
        ASSERT_TRUE(impl);
        backend().readDisplaySettings = [this] { return mSettings; };
        backend().mainWindow = [] { return nullptr; };
        backend().onDeviceFailure = [this](const std::string& reason) { mFailure = reason; };
    }
    void TearDown() override {
        G::destroy();
        QorSResPool::destroy();
        setGraphicsDeviceFactory(nullptr);
        getEngineSettings().reset();
    }

    QorDX9Backend& backend() { return impl->backend(); }

    // One buffer of the records, handed over and executed as a frame is.
    template <class... Cmds> void run(const Cmds&... cmds) {
        engine->newCmdBuffer();
        (engine->pushCmd(cmds), ...);
        ASSERT_TRUE(engine->submitCmdBuffer());
        EXPECT_FALSE(engine->execute());
    }
    void init() {
        run(G::CmdInit());
        ASSERT_TRUE(backend().device());
    }
    // What the records did on the device.
    template <class... Cmds> std::vector<std::string> calls(const Cmds&... cmds) {
        gDevice->clearCalls();
        run(cmds...);
        return gDevice->calls();
    }

    QorDX9DisplaySettings mSettings{1280, 720, 60, 0, 0};
    std::string mFailure;
    G* engine = nullptr;
    G::QorImplDX9* impl = nullptr;
};

} // namespace

TEST_F(DX9Commands, InitFallsBackToSoftwareThenReportsFailure) {
    struct Case {
        int failures;
        bool d24s8;
        const char* lastCreate;
    } cases[] = {
        {0, true, "create hardware 1280x720 interval 0 depth D24S8"},
        {1, false, "create software 1280x720 interval 0 depth D16"},
        {2, true, nullptr},
    };
    for (const Case& c : cases) {
        gOptions.failCreations = c.failures;
        gOptions.depthStencilD24S8 = c.d24s8;
        mFailure.clear();
        makeEngine();
        run(G::CmdInit());
        EXPECT_EQ(backend().device() != nullptr, c.lastCreate != nullptr);
        EXPECT_EQ(mFailure.empty(), c.lastCreate != nullptr);
        if (c.lastCreate) {
            EXPECT_EQ(gDevice->callsStartingWith("create").back(), c.lastCreate);
            EXPECT_EQ(gDevice->calls().back(), "setViewport 0 0 1280 720 0 0");
            EXPECT_EQ(engine->getScreenWidth(), 1280);
        } else {
            // Every handler does nothing without a device.
            G::QorResTexture::SPtr texture(new G::QorResTexture);
            run(G::CmdBeginScene(), G::CmdClear(1, 1, 1, 1, 1, 0, 7),
                G::CmdCreateTex(*texture, 0, 0, 4, 4, 0, 0), G::CmdSetCurrentTex(*texture, 0, 1),
                G::CmdDraw(2, 1), G::CmdFlip());
            EXPECT_TRUE(backend().hasFailed());
        }
    }
}

TEST_F(DX9Commands, FrameCommandsSetTheirStatesAndPackTheClearColour) {
    init();
    std::vector<std::string> expected = {
        "beginScene",
        "setRenderState ZEnable 0",
        "setRenderState ScissorTestEnable 1",
        "setRenderState AlphaTestEnable 1",
        "setRenderState AlphaFunc 4",
        "setRenderState AlphaRef 0",
        "setRenderState SeparateAlphaBlendEnable 1",
        "setRenderState ZFunc 3",
        "clear 7 FF7FFF00 1 3",
        "endScene",
        "present",
    };
    EXPECT_EQ(calls(G::CmdBeginScene(), G::CmdClear(0.5f, 1.0f, 0.0f, 1.0f, 1.0f, 3, 0xFF), G::CmdEndScene(),
                    G::CmdFlip()),
              expected);
}

TEST_F(DX9Commands, SkippedFramesNeitherClearNorDrawNorPresent) {
    init();
    const auto frame = [&] {
        std::vector<std::string> raster;
        for (const std::string& call :
             calls(G::CmdBeginScene(), G::CmdClear(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0, 7), G::CmdDraw(1, 4),
                   G::CmdDrawIndexed(2, 3), G::CmdFlip()))
            if (call.rfind("clear", 0) == 0 || call.rfind("draw", 0) == 0 || call == "present")
                raster.push_back(call);
        return raster;
    };
    EXPECT_EQ(frame().size(), 4u);
    backend().setDrawsSkipped(true);
    EXPECT_TRUE(frame().empty());
    backend().setDrawsSkipped(false);
    EXPECT_EQ(frame().size(), 4u);

    // The filter decides as each frame's drawing starts, over the fixed switch.
    int asked = 0;
    backend().setDrawsSkipped(true);
    backend().setDrawFilter([&] { return ++asked == 2; });
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(frame().size(), 4u);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(asked, 3);
    backend().setDrawFilter(nullptr);
    backend().setDrawsSkipped(false);
}

TEST_F(DX9Commands, IndexedDrawsTakeTheEnginePrimitiveCount) {
    init();
    std::vector<std::string> draws;
    for (const std::string& call :
         calls(G::CmdDrawIndexed(2, 7), G::CmdDrawIndexed(3, 1), G::CmdDrawIndexed(3, 5),
               G::CmdDrawIndexed(4, 9), G::CmdDrawIndexed(0, -3), G::CmdDraw(1, 4)))
        if (call.rfind("draw", 0) == 0) draws.push_back(call);
    EXPECT_EQ(draws, (std::vector<std::string>{"drawIndexedPrimitive TriangleList 0 0 0 0 2",
                                               "drawIndexedPrimitive TriangleStrip 0 0 0 0 3",
                                               "drawPrimitive LineList 0 4"}));
}

TEST_F(DX9Commands, StateCommandsReachTheDeviceAndInvalidCodesAreIgnored) {
    mSettings.width = 1281;
    init();
    EXPECT_EQ(calls(G::CmdSetCissorRect(-640.5f, -360.0f, 1281.0f, 720.0f)),
              std::vector<std::string>{"setScissorRect 1 0 1281 720"});
    EXPECT_EQ(calls(G::CmdSetCissorRect(-2000.0f, 100.0f, 10.0f, 10.0f)),
              std::vector<std::string>{"setScissorRect 0 250 0 260"});
    EXPECT_EQ(
        calls(G::CmdSetBlendMode(2, 0)),
        (std::vector<std::string>{"setRenderState AlphaBlendEnable 1", "setRenderState ZWriteEnable 0",
                                  "setRenderState BlendOp 0", "setRenderState SrcBlend 4",
                                  "setRenderState DestBlend 5", "setRenderState BlendOpAlpha 0",
                                  "setRenderState SrcBlendAlpha 1", "setRenderState DestBlendAlpha 0"}));
    EXPECT_EQ(calls(G::CmdSetBlendMode(0, 0), G::CmdSetFaceCullingMode(2), G::CmdSetColorMask(1, 0, 1, 0),
                    G::CmdSetRenderState(0, 1), G::CmdSetRenderState(1, 2), G::CmdSetStencilFunc(5, 3, 255),
                    G::CmdSetStencilOp(2, 0, 7, 1, 1, 1), G::CmdSetSamplerState(3, 2, 2, 1),
                    G::CmdSetSamplerState(3, 1, 0, 0)),
              (std::vector<std::string>{"setRenderState AlphaBlendEnable 0", "setRenderState ZWriteEnable 1",
                                        "setRenderState CullMode 2", "setRenderState ColorWriteEnable 5",
                                        "setRenderState StencilEnable 1", "setRenderState ZEnable 0",
                                        "setRenderState StencilFunc 2", "setRenderState StencilRef 3",
                                        "setRenderState StencilMask 255", "setRenderState StencilFail 2",
                                        "setRenderState StencilZFail 0", "setRenderState StencilPass 5",
                                        "setSamplerState 3 AddressU 2", "setSamplerState 3 MagFilter 0"}));
    // Out-of-range codes, and the commands this back end leaves empty.
    EXPECT_TRUE(calls(G::CmdSetBlendMode(11, 1), G::CmdSetStencilFunc(8, 0, 0), G::CmdSetFaceCullingMode(3),
                      G::CmdSetRenderState(2, 1), G::CmdSetSamplerState(0, 5, 0, 0),
                      G::CmdSetStencilOp(0, 0, 8, 0, 0, 0), G::CmdSetCurrentDisplay(1),
                      G::CmdTransferBuffer(), G::CmdDispatchCompute(1, 1, 1))
                    .empty());
}

TEST_F(DX9Commands, FlipResetsOnlyForALossOrChangedSettings) {
    init();
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    auto flip = [&] {
        backend().cache().pixelShader = 7;
        return calls(G::CmdFlip());
    };
    EXPECT_EQ(flip(), std::vector<std::string>{"present"});
    EXPECT_EQ(backend().cache().pixelShader, 7u);
    mSettings.unread = 30;
    EXPECT_EQ(flip(), std::vector<std::string>{"present"});
    mSettings.width = 0; // minimised: no reset, but the cache goes
    mSettings.flags = 1;
    EXPECT_EQ(flip(), std::vector<std::string>{"present"});
    EXPECT_EQ(backend().cache().pixelShader, 0u);
    mSettings.width = 800;
    std::vector<std::string> resetCalls = flip();
    EXPECT_EQ(gDevice->callsStartingWith("reset"),
              std::vector<std::string>{"reset 800x720 interval 1 windowed"});
    EXPECT_EQ(resetCalls.back(), "setViewport 0 0 800 720 0 0");
    EXPECT_EQ(engine->getScreenWidth(), 800);

    // A lost device is reset with the same settings once it can be.
    gDevice->forceDeviceLoss();
    flip();
    EXPECT_EQ(gDevice->callsStartingWith("reset").size(), 1u);
}

TEST_F(DX9Commands, AFailedResetLeavesTheSurfacesReleasedAndRetries) {
    init();
    G::QorResRTarget::SPtr target(new G::QorResRTarget);
    run(G::CmdCreateRTarget(*target, 0, 0, 16, 16));
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 2); // colour texture and depth surface
    gDevice->options().failReset = true;
    gDevice->forceDeviceLoss();
    run(G::CmdFlip());
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 0);
    gDevice->options().failReset = false;
    run(G::CmdFlip());
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 2);
    EXPECT_EQ(gDevice->callsStartingWith("reset").size(), 2u); // the failed one and its retry
}

TEST_F(DX9Commands, FullScreenTakesTheLargestModeAboveTheMinimumRate) {
    struct Case {
        uint32_t flags;
        uint8_t minimum;
        const char* create;
    } cases[] = {
        {2, 144, "create hardware 1920x1080 interval 0 depth D24S8"},
        {2 | 4, 144, "create hardware 1080x1920 interval 0 depth D24S8"},
        {2 | 4, 250, "create hardware 1920x1080 interval 0 depth D24S8"}, // none qualifies: current mode
        {3, 0, "create hardware 1920x1080 interval 1 depth D24S8"},
    };
    gOptions.modes = {{800, 600, 144}, {1920, 1080, 60}, {1080, 1920, 144}, {1280, 720, 240}};
    for (const Case& c : cases) {
        makeEngine();
        mSettings.flags = c.flags;
        mSettings.minRefreshRate = c.minimum;
        init();
        EXPECT_EQ(gDevice->calls().front(), c.create) << c.flags << " " << int(c.minimum);
        EXPECT_FALSE(gDevice->presentParams().windowed);
    }
}

TEST_F(DX9Commands, FixedConstantsGoThroughTheEngineStagingToTheNextDraw) {
    init();
    G::QorResShader::SPtr shader(new G::QorResShader);
    math::Matrix viewProj = math::translation(1, 2, 3);
    // No vertex program bound yet: the staging is too short, nothing is written.
    run(G::CmdSetModColor(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(engine->getStagingCapacity(0), 0u);
    run(G::CmdCreateShader(shader->getHandle(), nullptr, nullptr, 0, 0, "vertex", "vs_2_0", "pixel", "ps_2_0",
                           positionUvColour()),
        G::CmdSetViewProjMat(shader->getHandle(), math::Matrix(), viewProj),
        G::CmdSetModColor(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(engine->getStagingSize(0), 160u);
    // The pixel program has no layout: its stage uploads nothing.
    EXPECT_EQ(calls(G::CmdSetCurrentShader(*shader), G::CmdDraw(2, 1)),
              (std::vector<std::string>{"setPixelShader pixel", "setVertexConstants 0 10",
                                        "drawPrimitive TriangleList 0 1"}));
    const std::vector<float>& c = gDevice->constants(ShaderStage::Vertex);
    EXPECT_EQ(c[3], 1.0f); // translation lands in the fourth column, transposed
    EXPECT_EQ(c[7], 2.0f);
    EXPECT_EQ(c[32], 0.25f);
    EXPECT_EQ(c[35], 1.0f);

    // Named values reach the same staging, and the same upload.
    const float add[4] = {0.5f, 0, 0, 1};
    run(G::CmdSetUniformData(0, calcNameHash("ADD_COLOR"), add, sizeof(add), 0), G::CmdDrawIndexed(2, 3));
    EXPECT_EQ(gDevice->constants(ShaderStage::Vertex)[36], 0.5f);
}

TEST_F(DX9Commands, CompiledSourcesKeepTheCompilerLog) {
    init();
    G::QorResShaderSource::SPtr broken(new G::QorResShaderSource("#error broken", "ps_2_0", 1, nullptr));
    G::QorResShaderSource::SPtr refused(new G::QorResShaderSource("#reject", "ps_2_0", 1, nullptr));
    G::QorResShaderSource::SPtr good(new G::QorResShaderSource("vertex", "vs_2_0", 0, nullptr));
    run(G::CmdCompileShader(*broken), G::CmdCompileShader(*refused), G::CmdCompileShader(*good));
    EXPECT_TRUE(broken->isFailed() && broken->isCompiled());
    EXPECT_NE(std::string(broken->getLog().getText()).find("broken"), std::string::npos);
    EXPECT_FALSE(broken->getCode());
    EXPECT_TRUE(refused->isFailed());
    EXPECT_STREQ(refused->getLog().getText(), "the device refused the program");
    ASSERT_FALSE(good->isFailed());

    // A compiled vertex stage without a layout takes the built-in one when current.
    EXPECT_EQ(calls(G::CmdSetCurrentSeparateShader(*good->getSeparateShader())),
              std::vector<std::string>{"setVertexShader vertex"});
    EXPECT_EQ(engine->getStagingSize(0), 160u);
    EXPECT_EQ(backend().currentSeparateShader(0), good->getSeparateShader()->getHandle());
}

TEST_F(DX9Commands, BindingsAreSkippedUntilAFlipResets) {
    init();
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    run(G::CmdCreateTex(*texture, 0, 0, 4, 4, 0, 0));
    auto bindCount = [&] {
        return calls(G::CmdSetCurrentTex(*texture, 3, 1), G::CmdSetCurrentTex(*texture, 3, 0),
                     G::CmdSetCurrentTex(*texture, 16, 1))
            .size();
    };
    EXPECT_EQ(bindCount(), 1u);
    run(G::CmdFlip());
    EXPECT_EQ(bindCount(), 0u);
    gDevice->forceDeviceLoss();
    run(G::CmdFlip());
    EXPECT_EQ(bindCount(), 1u);
}

TEST_F(DX9Commands, BuffersAreMadeWrittenBoundAndRebuiltAfterALoss) {
    init();
    G::QorResIB::SPtr indices(new G::QorResIB);
    G::QorResVB::SPtr vertices(new G::QorResVB);
    std::vector<uint8_t> data(96);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
    run(G::CmdCreateIB(*indices, 0, 0, 100, 0), G::CmdCreateVB(*vertices, 1, positionUvColour(), 4, 1),
        G::CmdWriteVB(*vertices, view(data)), G::CmdWriteVB(*vertices, {view(data).mBuffer, 8, 96}));
    EXPECT_EQ(gDevice->callsStartingWith("createIndexBuffer").back(),
              "createIndexBuffer 200 usage 0 Index16 managed");
    EXPECT_EQ(gDevice->callsStartingWith("createVertexLayout").back(),
              "createVertexLayout 0:2:0:0 12:1:4:0 20:4:5:0");
    auto* vb = static_cast<G::QorHandleVB::QorImplDX9*>(vertices->getHandle()->getImpl());
    EXPECT_EQ(vb->getStride(), 24u);
    EXPECT_EQ(RecordingDevice::bytes(*vb->getBuffer()), data); // the short second write wrote nothing

    std::vector<std::string> binds;
    for (const std::string& call :
         calls(G::CmdSetCurrentIB(*indices), G::CmdSetCurrentVB(*vertices, 0, 0),
               G::CmdSetCurrentIB(*indices), G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDrawIndexed(2, 6)))
        binds.push_back(call.rfind("draw", 0) == 0 ? call : call.substr(0, call.find(' ')));
    // The vertex count of the bound buffer is the vertex range of the draw.
    EXPECT_EQ(binds, (std::vector<std::string>{"setIndices", "setVertexLayout", "setStreamSource",
                                               "drawIndexedPrimitive TriangleList 0 0 4 0 2"}));

    // The pool hands the loss to the dynamic buffer; its copy comes back.
    gDevice->forceDeviceLoss();
    run(G::CmdFlip());
    EXPECT_EQ(RecordingDevice::bytes(*vb->getBuffer()), data);

    // Deleting releases the device objects; the handles live on in the resources.
    run(G::CmdDeleteIB(indices->getHandle()), G::CmdDeleteVB(vertices->getHandle()));
    EXPECT_FALSE(vb->getBuffer());
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 0);
}

TEST_F(DX9Commands, TextureWritesAreClippedAndWidened) {
    init();
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    G::QorResTexture::SPtr rgb(new G::QorResTexture);
    std::vector<uint8_t> source(4 * 3 * 4);
    for (size_t i = 0; i < source.size(); i += 4) source[i] = static_cast<uint8_t>(i / 4); // pixel index
    std::vector<uint8_t> pixels = {10, 20, 30, 40, 50, 60};
    run(G::CmdCreateTex(*texture, 0, 0, 4, 4, 1, 0), G::CmdWriteTex(*texture, view(source), 0, -2, -1, 4, 3),
        G::CmdWriteTex(*texture, view(source), 1, 0, 0, 4, 3), // another format: ignored
        G::CmdCreateTex(*rgb, 0, 1, 2, 1, 1, 0), G::CmdWriteTex(*rgb, view(pixels), 1, 0, 0, 2, 1));
    auto* impl = static_cast<G::QorHandleTexture::QorImplDX9*>(texture->getHandle()->getImpl());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(gDevice->readTexture(*impl->getTexture(), bytes));
    auto at = [&](int x, int y) { return bytes[static_cast<size_t>(y * 4 + x) * 4]; };
    // Source pixel (column, row) has index row * 4 + column.
    EXPECT_EQ(at(0, 0), 1 * 4 + 2);
    EXPECT_EQ(at(1, 0), 1 * 4 + 3);
    EXPECT_EQ(at(0, 1), 2 * 4 + 2);
    EXPECT_EQ(at(1, 1), 2 * 4 + 3);
    EXPECT_EQ(at(2, 0), 0);
    EXPECT_EQ(impl->getCpuCopy(), bytes);

    auto* widened = static_cast<G::QorHandleTexture::QorImplDX9*>(rgb->getHandle()->getImpl());
    ASSERT_TRUE(gDevice->readTexture(*widened->getTexture(), bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}));
    EXPECT_EQ(widened->getCpuCopy(), bytes);
}

// A container whose words lead outside it, or whose level rows are narrower
// than the texture, writes nothing.
TEST_F(DX9Commands, ABrokenTextureContainerWritesNothing) {
    init();
    const std::string good = tools::writeTextureFile(
        {.format = 0, .width = 2, .height = 2, .levels = {{8, std::string(16, '\x11')}}});
    auto bytesOf = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    std::vector<uint8_t> farDirectory = bytesOf(good);
    farDirectory[1] = 0x7f;
    std::vector<uint8_t> narrowRows = bytesOf(good);
    narrowRows[good.size() - 16 - 12 + 8] = 7; // level 0's pitch
    const std::vector<uint8_t> cases[] = {bytesOf(good.substr(0, good.size() - 1)), farDirectory, narrowRows};
    for (const std::vector<uint8_t>& file : cases) {
        G::QorResTexture::SPtr texture(new G::QorResTexture);
        run(G::CmdCreateTex(*texture, 0, 0, 2, 2, 8 | 1, 0),
            G::CmdWriteTex(*texture, view(file), 0, 0, 0, 2, 2));
        auto* impl = static_cast<G::QorHandleTexture::QorImplDX9*>(texture->getHandle()->getImpl());
        EXPECT_EQ(impl->getCpuCopy(), std::vector<uint8_t>(16, 0));
    }
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    run(G::CmdCreateTex(*texture, 0, 0, 2, 2, 8 | 1, 0),
        G::CmdWriteTex(*texture, view(bytesOf(good)), 0, 0, 0, 2, 2));
    auto* impl = static_cast<G::QorHandleTexture::QorImplDX9*>(texture->getHandle()->getImpl());
    EXPECT_EQ(impl->getCpuCopy(), std::vector<uint8_t>(16, 0x11));
}

TEST_F(DX9Commands, TexturesReplaceTheirPredecessorAndRefuseUnknownFormats) {
    init();
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    run(G::CmdCreateTex(*texture, 1, 0, 4, 4, 0, 0), G::CmdCreateTex(*texture, 1, 0, 8, 8, 0, 0));
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 1);
    auto* impl = static_cast<G::QorHandleTexture::QorImplDX9*>(texture->getHandle()->getImpl());
    for (int32_t format : {7, 13, 29, 32, -1}) {
        run(G::CmdCreateTex(*texture, 0, format, 4, 4, 1, 0));
        EXPECT_FALSE(impl->getTexture()) << format;
        EXPECT_TRUE(impl->getCpuCopy().empty());
    }
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 0);
}

TEST_F(DX9Commands, RenderTargetsSetTheViewportToTheirTextureAndComeBackAfterALoss) {
    init();
    G::QorResRTarget::SPtr target(new G::QorResRTarget);
    run(G::CmdCreateRTarget(*target, 0, 0, 256, 128));
    EXPECT_EQ(gDevice->callsStartingWith("createDepthStencilSurface").back(),
              "createDepthStencilSurface 256x128 D24S8 discard");
    EXPECT_EQ(calls(G::CmdSetCurrentRTarget(target.get(), nullptr, 1, 0)),
              (std::vector<std::string>{"setRenderTarget surface", "setDepthStencilSurface null",
                                        "setViewport 0 0 256 128 0 0"}));
    EXPECT_EQ(calls(G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1)).back(), "setViewport 0 0 1280 720 0 0");

    gDevice->forceDeviceLoss();
    run(G::CmdFlip());
    auto* impl = static_cast<G::QorHandleRTarget::QorImplDX9*>(target->getHandle()->getImpl());
    EXPECT_TRUE(impl->getColorSurface() && impl->getDepthSurface());
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 2);
    run(G::CmdDeleteRTarget(target->getHandle()));
    EXPECT_FALSE(impl->getColorSurface() || impl->getDepthSurface());
}

TEST_F(DX9Commands, ADeadResourceReleasesItsDeviceObjectThroughItsDeleteRecord) {
    init();
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    run(G::CmdCreateTex(*texture, 1, 0, 4, 4, 0, 0));
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 1);
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdSetCurrentTex(*texture, 0, 1));
    QorTWeakPointer<G::QorHandleTexture> handle(texture->getHandle().get());
    texture.reset(); // records the delete behind the binding
    ASSERT_TRUE(engine->submitCmdBuffer());
    engine->execute();
    EXPECT_EQ(gDevice->callsStartingWith("setTexture").size(), 1u);
    // The draw-time binding ran first, then the delete, whose record held the
    // handle's last reference.
    EXPECT_TRUE(handle.isNull());
}

// ---- end to end on OpenGL, headless ----

namespace {

class DX9OnGL : public testing::Test, public GLWindowEngines {
protected:
    static constexpr int kWidth = 64, kHeight = 48;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openFirst("dx9", kWidth, kHeight));
        run(G::CmdInit());
        ASSERT_TRUE(backend->device());
    }
    void TearDown() override { close(); }
    template <class... Cmds> void run(const Cmds&... cmds) {
        engine->newCmdBuffer();
        (engine->pushCmd(cmds), ...);
        ASSERT_TRUE(engine->submitCmdBuffer());
        engine->execute();
    }
};

} // namespace

TEST_F(DX9OnGL, AFrameOfCommandsReachesThePresentedPixels) {
    // A triangle over the top-left corner, in clip space, on a cleared frame.
    static const char* vs = "in vec2 POSITION0; in vec4 COLOR0; out vec4 colour;\n"
                            "void main() { gl_Position = vec4(POSITION0, 0.5, 1.0) * constantMatrix(0);"
                            " colour = COLOR0; }\n";
    static const char* ps = "in vec4 colour; void main() { PIXEL_COLOR = colour; }\n";
    G::VertexElements elements(2);
    elements[0].mFormat = 1;
    elements[1].mFormat = 3;
    elements[1].mUsage = 5;
    const float triangle[18] = {-1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, -1, 0, 0, 0, 1, 1};
    std::vector<uint8_t> bytes(sizeof(triangle));
    std::memcpy(bytes.data(), triangle, sizeof(triangle));
    G::QorResShader::SPtr shader(new G::QorResShader);
    G::QorResVB::SPtr vertices(new G::QorResVB);
    run(G::CmdBeginScene(), G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1), G::CmdSetFaceCullingMode(0),
        G::CmdClear(0.5f, 1.0f, 0.0f, 1.0f, 1.0f, 0, 7),
        G::CmdCreateShader(shader->getHandle(), nullptr, nullptr, 0, 0, vs, "vs_3_0", ps, "ps_3_0", elements),
        G::CmdCreateVB(*vertices, 0, elements, 3, 0), G::CmdWriteVB(*vertices, view(bytes)),
        G::CmdSetCurrentShader(*shader),
        G::CmdSetViewProjMat(shader->getHandle(), math::Matrix(), math::Matrix()),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(2, 1), G::CmdEndScene(), G::CmdFlip());
    Image image;
    ASSERT_TRUE(backend->device()->readPresentedFrame(image));
    ASSERT_EQ(image.width, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(pixel(image, 2, 2), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, kWidth - 2, kHeight - 2), (std::array<int, 4>{127, 255, 0, 255}));
}

TEST_F(DX9OnGL, ADynamicTextureWithACopyComesBackAfterALoss) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    run(G::CmdCreateTex(*texture, 1, 0, 2, 2, 1, 0), G::CmdWriteTex(*texture, view(pixels), 0, 0, 0, 2, 2));
    backend->device()->forceDeviceLoss();
    run(G::CmdFlip());
    EXPECT_EQ(backend->device()->testCooperativeLevel(), DeviceResult::Ok);
    auto* impl = static_cast<G::QorHandleTexture::QorImplDX9*>(texture->getHandle()->getImpl());
    ASSERT_TRUE(impl->getTexture());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(backend->device()->readTexture(*impl->getTexture(), bytes));
    EXPECT_EQ(bytes, pixels);
}

// A container upload takes level 0 at its own row pitch; the later levels and
// the padding at each row's end stay out.
TEST_F(DX9OnGL, AContainerTextureTakesLevelZeroAtItsPitch) {
    std::vector<uint8_t> level0;
    std::string stored;
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 0; x < 4 * 4; ++x) {
            const uint8_t value = static_cast<uint8_t>(y * 16 + x + 1);
            level0.push_back(value);
            stored += static_cast<char>(value);
        }
        stored += "pad!";
    }
    const std::string file = tools::writeTextureFile(
        {.format = 0, .width = 4, .height = 3, .levels = {{20, stored}, {8, std::string(16, '\x77')}}});
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    run(G::CmdCreateTex(*texture, 0, 0, 4, 3, 8, 0),
        G::CmdWriteTex(*texture, view(std::vector<uint8_t>(file.begin(), file.end())), 0, 0, 0, 4, 3));
    auto* impl = static_cast<G::QorHandleTexture::QorImplDX9*>(texture->getHandle()->getImpl());
    ASSERT_TRUE(impl->getTexture());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(backend->device()->readTexture(*impl->getTexture(), bytes));
    EXPECT_EQ(bytes, level0);
}

// The sprite renderer's built-in pair compiles on the device and draws a
// white texture times the sprite's colour, in view units centred on the screen.
TEST_F(DX9OnGL, TheSpriteRendererDrawsThroughItsBuiltInShaders) {
    engine->newCmdBuffer();
    QorSOSprite::QorSORendererSprite::SPtr renderer(new QorSOSprite::QorSORendererSprite);
    G::QorTextureSet::SPtr set = diffuseTextureSet(*engine, std::vector<uint8_t>(16, 255), 2, 2);

    QorSOSprite::SPtr sprite(new QorSOSprite);
    const float opaque[4] = {1, 1, 1, 1};
    sprite->setWholeTexture(opaque, set.get());
    sprite->mLocalMatrix.setScaling(8, 8, 1);
    sprite->mLocalMatrix.translate(-8, 0, 0);
    sprite->mModColor = QorColor{1, 0, 0, 1};
    const uint32_t stale = QorSApplication::getFrameCounter() - 1;
    sprite->mWorldMatrixFrame = sprite->mModColorFrame = sprite->mAddColorFrame = stale;

    QorSceneGraph::QorPassContext::SPtr pass = windowPass();

    engine->pushCmd(G::CmdBeginScene());
    engine->pushCmd(G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1));
    engine->pushCmd(G::CmdClear(0, 0, 1, 1, 1, 0, 7));
    renderer->begin(pass.get());
    renderer->draw(pass.get(), sprite.get());
    renderer->end(pass.get());
    engine->pushCmd(G::CmdEndScene());
    engine->pushCmd(G::CmdFlip());
    ASSERT_TRUE(engine->submitCmdBuffer());
    engine->execute();

    Image image;
    ASSERT_TRUE(backend->device()->readPresentedFrame(image));
    // The quad spans x -16..0 and y -8..8 around the centre (32, 24); y grows upward.
    EXPECT_EQ(pixel(image, 20, 24), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 16, 17), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 15, 24), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, 32, 24), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, 20, 15), (std::array<int, 4>{0, 0, 255, 255}));
}

// ---- sprites through a pass list into a render target, read back ----

namespace {

// One pass "Diffuse" into a 64x64 target that is its own depth-stencil, over
// a graph of sprites; the engine draws it as the frame draws a view's list.
class PassListOnGL : public DX9OnGL {
protected:
    static constexpr int kSize = 64;
    using RGBA = std::array<int, 4>;

    void SetUp() override {
        DX9OnGL::SetUp();
        if (HasFatalFailure()) return;
        engine->newCmdBuffer();
        scenes = QorSSceneGraphEng::create();
        scenes->init();
        target = new G::QorResRTarget;
        target->setManualHash(calcNameHash("RTargetGolden"));
        engine->pushCmd(G::CmdCreateRTarget(*target, 0, 0, kSize, kSize));
        ASSERT_TRUE(engine->submitCmdBuffer());
        engine->execute();

        QorSceneGraph::QorPassDesc desc;
        uint8_t* d = desc.mBytes;
        storeUnaligned(d + QorSceneGraph::QorPassDesc::kNameHash, calcNameHash("Diffuse"));
        storeUnaligned(d + QorSceneGraph::QorPassDesc::kFlags, uint32_t(0x7)); // clear all three
        storeUnaligned(d + 4, target->getKey());
        storeUnaligned(d + 300, target->getKey());
        rendering = new QorSceneGraph::QorResRenderingPass("Golden");
        rendering->setPasses(d, QorSceneGraph::QorPassDesc::kSize, 1);
        graph = new QorSceneGraph;
        list = createSOPassList(rendering.get(), nullptr, nullptr, graph.get());
    }
    void TearDown() override {
        sprites.clear();
        list.reset();
        graph.reset();
        rendering.reset();
        target.reset();
        QorSSceneGraphEng::destroy();
        DX9OnGL::TearDown();
    }

    // A sprite showing the whole texture (BGRA rows from the top) in the graph.
    QorSOSprite* addSprite(int width, int height, const std::vector<uint8_t>& bgra) {
        G::QorResTexture::SPtr texture(new G::QorResTexture);
        run(G::CmdCreateTex(*texture, 0, 0, width, height, 0, 0),
            G::CmdWriteTex(*texture, view(bgra), 0, 0, 0, width, height));
        G::QorTextureSet::SPtr set(new G::QorTextureSet);
        set->setTexture(QorSOSprite::getDiffuseKey(), texture.get());
        QorSOSprite::SPtr sprite(new QorSOSprite);
        const float white[4] = {1, 1, 1, 1};
        sprite->setWholeTexture(white, set.get());
        graph->addSOByPriority(sprite.get(), 0);
        sprites.push_back(sprite);
        return sprite.get();
    }
    // One frame drawing the list; the target's pixels, RGBA rows from the top.
    Image drawAndRead() {
        engine->newCmdBuffer();
        engine->pushCmd(G::CmdBeginScene());
        scenes->drawObject(list.get());
        engine->pushCmd(G::CmdEndScene());
        EXPECT_TRUE(engine->submitCmdBuffer());
        engine->execute();
        auto* impl = static_cast<G::QorHandleRTarget::QorImplDX9*>(target->getHandle()->getImpl());
        Image image;
        EXPECT_TRUE(impl->getColorSurface() &&
                    backend->device()->readSurface(*impl->getColorSurface(), image));
        return image;
    }

    // Pixels further than the tolerance from the expected colours; the first
    // few are reported.
    static int mismatches(const Image& image, const std::function<RGBA(int, int)>& expected, int tolerance) {
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const RGBA got = pixel(image, x, y), want = expected(x, y);
                bool near = true;
                for (int k = 0; k < 4; ++k) near = near && std::abs(got[k] - want[k]) <= tolerance;
                if (!near && wrong++ < 4)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << got[0] << " " << got[1] << " "
                                  << got[2] << " " << got[3] << ", expected " << want[0] << " " << want[1]
                                  << " " << want[2] << " " << want[3];
            }
        return wrong;
    }

    QorSSceneGraphEng* scenes = nullptr;
    G::QorResRTarget::SPtr target;
    QorSceneGraph::QorResRenderingPass::SPtr rendering;
    QorSceneGraph::SPtr graph;
    QorSceneGraph::QorSOPassList::SPtr list;
    std::vector<QorSOSprite::SPtr> sprites;
};

} // namespace

// A whole-texture sprite the size of the target lands texel for texel: point
// sampling gives the texture back, rows the right way up; linear filtering of
// a one-pixel checkerboard gives the blend of Direct3D 9 pixel centres (whole
// coordinates) under the pass's shift of -0.5/w, +0.5/h in clip space.
TEST_F(PassListOnGL, AWholeTextureSpriteFillsTheTargetAsPixelCentresPredict) {
    auto gradient = [](int x, int y) { return RGBA{x * 4, y * 4, (x * 7 + y * 13) & 0xFF, 255}; };
    auto checker = [](int x, int y) {
        const int v = (x + y) % 2 ? 255 : 0;
        return RGBA{v, v, v, 255};
    };
    // The shift in pixels: clip x moves -0.5/w, w/2 pixels a unit; clip y
    // moves 0.5/h up, rows growing downwards.
    const float shiftX = -0.5f / kSize * (kSize / 2.0f), shiftRows = -(0.5f / kSize * (kSize / 2.0f));
    // Direct3D 9 samples pixel (x, y) at its whole coordinates, (x - shiftX)
    // texels into the quad; bilinear filtering blends the texel centres
    // around it, clamped at the edges.
    auto bilinear = [&](int x, int y) {
        const float sx = float(x) - shiftX - 0.5f, sy = float(y) - shiftRows - 0.5f;
        const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
        const float fx = sx - float(x0), fy = sy - float(y0);
        auto at = [&](int u, int v) {
            return float(checker(std::clamp(u, 0, kSize - 1), std::clamp(v, 0, kSize - 1))[0]);
        };
        const float v = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
                        fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
        const int c = int(std::lround(v));
        return RGBA{c, c, c, 255};
    };
    // The device rounds filtering weights: one step either way.
    struct Case {
        const char* name;
        int32_t filter;
        std::function<RGBA(int, int)> texture, expected;
        int tolerance;
    } cases[] = {{"point", 0, gradient, gradient, 0}, {"linear", 1, checker, bilinear, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bgra;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const RGBA p = c.texture(x, y);
                bgra.insert(bgra.end(), {uint8_t(p[2]), uint8_t(p[1]), uint8_t(p[0]), uint8_t(p[3])});
            }
        sprites.clear();
        QorSOSprite* sprite = addSprite(kSize, kSize, bgra);
        sprite->mMinFilter = sprite->mMagFilter = c.filter;
        const Image image = drawAndRead();
        ASSERT_EQ(image.width * image.height, uint32_t(kSize * kSize));
        EXPECT_EQ(mismatches(image, c.expected, c.tolerance), 0);
    }
}

// A sprite whose stencil test never passes and whose failures replace the
// stencil, with colour writes off, leaves its shape (the texels alpha test
// keeps) only in the stencil; an equal-stencil sprite then draws only there.
TEST_F(PassListOnGL, AStencilShapeLimitsTheNextSprite) {
    constexpr int kSquare = 32;
    auto inShape = [](int x, int y) { return x >= y; }; // the upper-right half, diagonal included
    std::vector<uint8_t> shape, red;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            shape.insert(shape.end(), {0, 255, 0, uint8_t(inShape(x, y) ? 255 : 0)});
    for (int i = 0; i < kSquare * kSquare; ++i) red.insert(red.end(), {0, 0, 255, 255});

    QorSOSprite* mask = addSprite(kSize, kSize, shape);
    mask->mMinFilter = mask->mMagFilter = 0;
    mask->mStencilTest = 1;
    mask->mStencilFunc = 0; // never
    mask->mStencilRef = 1;
    mask->mStencilFailOp = 2; // replace
    mask->mColorWriteMask = 0;
    QorSOSprite* masked = addSprite(kSquare, kSquare, red);
    masked->mStencilTest = 1;
    masked->mStencilFunc = 5; // equal
    masked->mStencilRef = 1;

    // Red where the centred square and the shape meet; the clear colour elsewhere.
    const Image image = drawAndRead();
    ASSERT_EQ(image.width * image.height, uint32_t(kSize * kSize));
    const int first = (kSize - kSquare) / 2, last = first + kSquare - 1;
    auto expected = [&](int x, int y) {
        const bool inside = x >= first && x <= last && y >= first && y <= last && inShape(x, y);
        return inside ? RGBA{255, 0, 0, 255} : RGBA{0, 0, 0, 255};
    };
    EXPECT_EQ(mismatches(image, expected, 0), 0);
}
