#include "engine/graphics/dx9/QorDX9Backend.h"
#include "engine/graphics/dx9/QorDX9Resources.h"
#include "engine/math/Matrix.h"
#include "engine/platform/RecordingDevice.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

RecordingDevice* gDevice = nullptr;
RecordingDevice::Options gOptions;

std::unique_ptr<GraphicsDevice> makeRecordingDevice() {
    auto device = std::make_unique<RecordingDevice>(gOptions);
    gDevice = device.get();
    return device;
}

// A back end on the recording device with settings the test controls.
class DX9Backend : public testing::Test {
protected:
    void SetUp() override {
        gOptions = {};
        setGraphicsDeviceFactory(makeRecordingDevice);
        mSettings = {1280, 720, 60, 0, 0};
    }
    void TearDown() override { setGraphicsDeviceFactory(nullptr); }

    std::unique_ptr<QorDX9Backend> start() {
        auto backend = std::make_unique<QorDX9Backend>();
        backend->readDisplaySettings = [this] { return mSettings; };
        backend->mainWindow = [] { return nullptr; };
        backend->onDeviceFailure = [this](const std::string& reason) { mFailure = reason; };
        backend->lostDevicePass = [this] {
            mPasses.push_back("lost");
            for (QorDX9Texture* t : mTextures) t->onLostDevice();
        };
        backend->resetDevicePass = [this, b = backend.get()] {
            mPasses.push_back("reset");
            for (QorDX9Texture* t : mTextures) t->onResetDevice(*b);
        };
        backend->init();
        return backend;
    }

    QorDX9DisplaySettings mSettings;
    std::string mFailure;
    std::vector<std::string> mPasses;
    std::vector<QorDX9Texture*> mTextures;
};

TEST_F(DX9Backend, DeviceCreationFallsBackToSoftwareThenReportsFailure) {
    struct Case {
        int failures;
        bool d24s8;
        const char* lastCreate;
        bool created;
    } cases[] = {
        {0, true, "create hardware 1280x720 interval 0 depth D24S8", true},
        {1, false, "create software 1280x720 interval 0 depth D16", true},
        {2, true, "", false},
    };
    for (const Case& c : cases) {
        gOptions.failCreations = c.failures;
        gOptions.depthStencilD24S8 = c.d24s8;
        mFailure.clear();
        auto backend = start();
        EXPECT_EQ(backend->device() != nullptr, c.created);
        EXPECT_EQ(mFailure.empty(), c.created);
        if (c.created) {
            EXPECT_EQ(gDevice->callsStartingWith("create").back(), c.lastCreate);
            EXPECT_EQ(gDevice->calls().back(), "setViewport 0 0 1280 720 0 0");
        } else {
            // Every handler does nothing without a device.
            backend->beginScene();
            backend->clear(1, 1, 1, 1, 1, 0, 7);
            backend->flip();
            EXPECT_TRUE(backend->hasFailed());
        }
    }
}

TEST_F(DX9Backend, FrameCommandsSetTheirStatesAndPackTheClearColour) {
    auto backend = start();
    gDevice->clearCalls();
    backend->beginScene();
    backend->clear(0.5f, 1.0f, 0.0f, 1.0f, 1.0f, 3, 0xFF);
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
    };
    EXPECT_EQ(gDevice->calls(), expected);
}

TEST_F(DX9Backend, IndexCountsBecomePrimitiveCounts) {
    struct Case {
        int32_t type, indices;
        uint32_t primitives;
    } cases[] = {{0, 5, 5}, {1, 5, 2}, {2, 7, 2}, {3, 1, 0}, {3, 2, 0}, {3, 5, 3}, {4, 9, 0}, {2, -3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(QorDX9Backend::primitiveCountOfIndices(c.type, c.indices), c.primitives)
            << c.type << " " << c.indices;

    auto backend = start();
    gDevice->clearCalls();
    backend->drawIndexed(2, 0, 7);
    backend->drawIndexed(3, 0, 1);
    EXPECT_EQ(gDevice->callsStartingWith("draw"),
              std::vector<std::string>{"drawIndexedPrimitive TriangleList 0 0 0 0 2"});
}

TEST_F(DX9Backend, ScissorRectanglesAreClampedToTheViewport) {
    mSettings.width = 1281;
    auto backend = start();
    backend->setScissorRect(-640.5f, -360.0f, 1281.0f, 720.0f);
    EXPECT_EQ(gDevice->calls().back(), "setScissorRect 1 0 1281 720");
    backend->setScissorRect(-2000.0f, 100.0f, 10.0f, 10.0f);
    EXPECT_EQ(gDevice->calls().back(), "setScissorRect 0 250 0 260");
}

TEST_F(DX9Backend, BlendModesSetColourAndAlphaFactorsApart) {
    auto backend = start();
    gDevice->clearCalls();
    backend->setBlendMode(2, 0);
    std::vector<std::string> expected = {
        "setRenderState AlphaBlendEnable 1", "setRenderState ZWriteEnable 0",
        "setRenderState BlendOp 0",          "setRenderState SrcBlend 4",
        "setRenderState DestBlend 5",        "setRenderState BlendOpAlpha 0",
        "setRenderState SrcBlendAlpha 1",    "setRenderState DestBlendAlpha 0"};
    EXPECT_EQ(gDevice->calls(), expected);
    gDevice->clearCalls();
    backend->setBlendMode(0, 0);
    backend->setBlendMode(11, 1);
    backend->setStencilFunc(8, 0, 0);
    backend->setFaceCullingMode(3);
    EXPECT_EQ(gDevice->calls(), (std::vector<std::string>{"setRenderState AlphaBlendEnable 0",
                                                          "setRenderState ZWriteEnable 1"}));
}

TEST_F(DX9Backend, FlipResetsOnlyForALossOrChangedSettings) {
    auto backend = start();
    auto flipAndCount = [&] {
        gDevice->clearCalls();
        backend->cache().pixelShader = 7;
        backend->flip();
        return gDevice->callsStartingWith("reset");
    };
    EXPECT_TRUE(flipAndCount().empty());
    EXPECT_EQ(backend->cache().pixelShader, 7u);
    mSettings.unread = 30;
    EXPECT_TRUE(flipAndCount().empty());
    mSettings.width = 0; // minimised: the cache still goes
    mSettings.flags = 1;
    EXPECT_TRUE(flipAndCount().empty());
    EXPECT_EQ(backend->cache().pixelShader, 0u);
    mSettings.width = 800;
    EXPECT_EQ(flipAndCount(), std::vector<std::string>{"reset 800x720 interval 1 windowed"});
    EXPECT_EQ(gDevice->calls().back(), "setViewport 0 0 800 720 0 0");
    EXPECT_EQ(backend->getScreenWidth(), 800);

    gDevice->forceDeviceLoss();
    EXPECT_EQ(flipAndCount().size(), 1u);
    EXPECT_EQ(mPasses, (std::vector<std::string>{"lost", "reset", "lost", "reset"}));
}

TEST_F(DX9Backend, AFailedResetLeavesTheSurfacesReleasedAndRetries) {
    auto backend = start();
    gOptions.failReset = true;
    gDevice->options().failReset = true;
    gDevice->forceDeviceLoss();
    backend->flip();
    EXPECT_EQ(mPasses, std::vector<std::string>{"lost"});
    gDevice->options().failReset = false;
    backend->flip();
    EXPECT_EQ(mPasses, (std::vector<std::string>{"lost", "lost", "reset"}));
}

TEST_F(DX9Backend, FullScreenTakesTheLargestModeAboveTheMinimumRate) {
    gOptions.modes = {{800, 600, 144}, {1920, 1080, 60}, {1080, 1920, 144}, {1280, 720, 240}};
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
    for (const Case& c : cases) {
        mSettings.flags = c.flags;
        mSettings.minRefreshRate = c.minimum;
        auto backend = start();
        EXPECT_EQ(gDevice->calls().front(), c.create) << c.flags << " " << int(c.minimum);
        EXPECT_FALSE(gDevice->presentParams().windowed);
    }
}

TEST_F(DX9Backend, FixedConstantsReachTheDeviceAtTheNextDraw) {
    auto backend = start();
    auto shader = std::make_shared<QorDX9Shader>(5);
    shader->create(*backend, "vertex", "vs_2_0", "pixel", "ps_2_0", {});
    math::Matrix viewProj = math::translation(1, 2, 3);
    float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    backend->setModColor(colour); // no staging yet: nothing written
    EXPECT_TRUE(backend->staging(0).bytes.empty());
    backend->setViewProjMat(shader.get(), math::Matrix(), viewProj);
    backend->setModColor(colour);
    gDevice->clearCalls();
    backend->draw(2, 0, 1);
    EXPECT_EQ(gDevice->calls(),
              (std::vector<std::string>{"setVertexConstants 0 10", "drawPrimitive TriangleList 0 1"}));
    const std::vector<float>& c = gDevice->constants(ShaderStage::Vertex);
    EXPECT_EQ(c[3], 1.0f); // translation lands in the fourth column, transposed
    EXPECT_EQ(c[7], 2.0f);
    EXPECT_EQ(c[32], 0.25f);
    EXPECT_EQ(c[35], 1.0f);
}

TEST_F(DX9Backend, ShaderErrorsKeepTheCompilerLog) {
    auto backend = start();
    QorDX9ShaderSource source;
    source.source = "#error broken";
    source.profile = "ps_2_0";
    source.stage = 1;
    source.compile(*backend);
    EXPECT_TRUE(source.failed && source.compiled);
    EXPECT_NE(source.log.find("broken"), std::string::npos);
    EXPECT_FALSE(source.code);
    EXPECT_FALSE(source.separateShader->hasProgram());

    source.source = "#reject";
    source.compile(*backend);
    EXPECT_TRUE(source.failed);
    EXPECT_EQ(source.log, "the device refused the program");
}

TEST_F(DX9Backend, BindingsAreSkippedUntilAFlipResets) {
    auto backend = start();
    QorDX9Texture texture(9);
    texture.create(*backend, 0, 0, 4, 4, 0);
    auto bindCount = [&] {
        gDevice->clearCalls();
        texture.bind(*backend, 3);
        texture.bind(*backend, 3);
        texture.bind(*backend, 16);
        return gDevice->callsStartingWith("setTexture").size();
    };
    EXPECT_EQ(bindCount(), 1u);
    backend->flip();
    EXPECT_EQ(bindCount(), 0u);
    gDevice->forceDeviceLoss();
    backend->flip();
    EXPECT_EQ(bindCount(), 1u);
}

TEST_F(DX9Backend, BuffersKeepCpuCopiesAcrossAReset) {
    auto backend = start();
    QorDX9IndexBuffer indices(1);
    indices.create(*backend, 0, 0, 100, 0);
    EXPECT_EQ(gDevice->calls().back(), "createIndexBuffer 200 usage 0 Index16 managed");

    QorDX9VertexBuffer vertices(2);
    std::vector<QorDX9VertexElement> elements = {
        {2, 0, 0, "POSITION"}, {1, 4, 0, "TEX_COORD"}, {4, 5, 0, "COLOR"}};
    vertices.create(*backend, 1, elements, 4, 1);
    EXPECT_EQ(vertices.stride(), 24u);
    EXPECT_EQ(gDevice->callsStartingWith("createVertexLayout").back(),
              "createVertexLayout 0:2:0:0 12:1:4:0 20:4:5:0");
    std::vector<uint8_t> data(96);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
    vertices.write({&data, 0, 96});
    vertices.write({&data, 8, 96}); // reaches past its source: nothing
    EXPECT_EQ(RecordingDevice::bytes(*vertices.buffer()), data);
    vertices.onLostDevice();
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 0);
    vertices.onResetDevice(*backend);
    EXPECT_EQ(RecordingDevice::bytes(*vertices.buffer()), data);
}

TEST_F(DX9Backend, TextureWritesAreClippedAndWidened) {
    auto backend = start();
    QorDX9Texture texture(3);
    texture.create(*backend, 0, 0, 4, 4, 1);
    std::vector<uint8_t> source(4 * 3 * 4);
    for (size_t i = 0; i < source.size(); i += 4) source[i] = static_cast<uint8_t>(i / 4); // pixel index
    texture.write(0, {&source, 0, static_cast<uint32_t>(source.size())}, -2, -1, 4, 3);
    std::vector<uint8_t> bytes;
    gDevice->readTexture(*texture.texture(), bytes);
    auto at = [&](int x, int y) { return bytes[static_cast<size_t>(y * 4 + x) * 4]; };
    // Source pixel (column, row) has index row * 4 + column.
    EXPECT_EQ(at(0, 0), 1 * 4 + 2);
    EXPECT_EQ(at(1, 0), 1 * 4 + 3);
    EXPECT_EQ(at(0, 1), 2 * 4 + 2);
    EXPECT_EQ(at(1, 1), 2 * 4 + 3);
    EXPECT_EQ(at(2, 0), 0);
    EXPECT_EQ(texture.cpuCopy(), bytes);
    texture.write(1, {&source, 0, 48}, 0, 0, 4, 3); // another format: ignored
    EXPECT_EQ(texture.cpuCopy(), bytes);

    QorDX9Texture rgb(4);
    rgb.create(*backend, 0, 1, 2, 1, 1);
    std::vector<uint8_t> pixels = {10, 20, 30, 40, 50, 60};
    rgb.write(1, {&pixels, 0, 6}, 0, 0, 2, 1);
    gDevice->readTexture(*rgb.texture(), bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}));
    EXPECT_EQ(rgb.cpuCopy(), bytes);
}

TEST_F(DX9Backend, TexturesReplaceTheirPredecessorAndRefuseUnknownFormats) {
    auto backend = start();
    QorDX9Texture texture(3);
    texture.create(*backend, 1, 0, 4, 4, 0);
    texture.create(*backend, 1, 0, 8, 8, 0);
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 1);
    for (int32_t format : {7, 13, 29, 32, -1}) {
        texture.create(*backend, 0, format, 4, 4, 1);
        EXPECT_FALSE(texture.texture()) << format;
        EXPECT_TRUE(texture.cpuCopy().empty());
    }
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 0);
}

TEST_F(DX9Backend, RenderTargetsSetTheViewportToTheirTexture) {
    auto backend = start();
    auto colour = std::make_shared<QorDX9Texture>(11);
    QorDX9RTarget target(10, colour);
    target.create(*backend, 0, 0, 256, 128);
    EXPECT_EQ(gDevice->callsStartingWith("createDepthStencilSurface").back(),
              "createDepthStencilSurface 256x128 D24S8 discard");
    gDevice->clearCalls();
    backend->setCurrentRTarget(&target, nullptr, 1, 0);
    EXPECT_EQ(gDevice->calls(),
              (std::vector<std::string>{"setRenderTarget surface", "setDepthStencilSurface null",
                                        "setViewport 0 0 256 128 0 0"}));
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 2);
    backend->setCurrentRTarget(nullptr, nullptr, 1, 1);
    EXPECT_EQ(gDevice->calls().back(), "setViewport 0 0 1280 720 0 0");
    colour->onLostDevice();
    target.onLostDevice();
    EXPECT_EQ(gDevice->liveDefaultPoolObjects(), 0);
    target.onResetDevice(*backend);
    EXPECT_TRUE(target.colourSurface() && target.depthSurface());
}

// The same back end on OpenGL, headless.
class DX9BackendOnGL : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(initVideo(true));
        ASSERT_TRUE(mWindow.create("dx9", {0, 0, 64, 48}));
        mBackend.readDisplaySettings = [] { return QorDX9DisplaySettings{64, 48, 60, 0, 0}; };
        mBackend.mainWindow = [this] { return &mWindow; };
        mBackend.onDeviceFailure = [](const std::string& reason) { FAIL() << reason; };
        mBackend.init();
        ASSERT_TRUE(mBackend.device());
    }
    QorDX9Backend mBackend;
    Window mWindow;
};

TEST_F(DX9BackendOnGL, ClearShowsInTheFrame) {
    mBackend.beginScene();
    mBackend.clear(0.5f, 1.0f, 0.0f, 1.0f, 1.0f, 0, 7);
    mBackend.endScene();
    Image image;
    ASSERT_TRUE(mBackend.device()->readSurface(*mBackend.device()->backBuffer(), image));
    EXPECT_EQ(image.rgba[0], 127);
    EXPECT_EQ(image.rgba[1], 255);
    EXPECT_EQ(image.rgba[2], 0);
}

TEST_F(DX9BackendOnGL, ADynamicTextureWithACopyComesBackAfterALoss) {
    QorDX9Texture texture(1);
    texture.create(mBackend, 1, 0, 2, 2, 1);
    std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    texture.write(0, {&pixels, 0, 16}, 0, 0, 2, 2);
    mBackend.lostDevicePass = [&] { texture.onLostDevice(); };
    mBackend.resetDevicePass = [&] { texture.onResetDevice(mBackend); };
    mBackend.device()->forceDeviceLoss();
    mBackend.flip();
    EXPECT_EQ(mBackend.device()->testCooperativeLevel(), DeviceResult::Ok);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(texture.texture());
    ASSERT_TRUE(mBackend.device()->readTexture(*texture.texture(), bytes));
    EXPECT_EQ(bytes, pixels);
}

} // namespace
