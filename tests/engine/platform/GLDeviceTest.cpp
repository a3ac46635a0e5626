#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace platform;

namespace {

// A hidden window with an OpenGL device on it (llvmpipe when headless).
class GLDeviceTest : public testing::Test {
protected:
    static constexpr uint32_t kWidth = 64, kHeight = 48;

    void SetUp() override {
        ASSERT_TRUE(initVideo(true));
        ASSERT_TRUE(mWindow.create("gl", {0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight)}));
        mDevice = createGLDevice();
        PresentParams params;
        params.backBufferWidth = kWidth;
        params.backBufferHeight = kHeight;
        params.backBufferFormat = DeviceFormat::X8R8G8B8;
        params.windowed = true;
        params.autoDepthStencil = true;
        params.depthStencilFormat = DeviceFormat::D24S8;
        params.window = &mWindow;
        mParams = params;
        ASSERT_TRUE(mDevice->create(params, VertexProcessing::Hardware)) << mDevice->error();
        mDevice->setRenderState(RenderState::ZEnable, 0);
    }
    void TearDown() override {
        mDevice.reset();
        mWindow.destroy();
    }

    Image frame() {
        Image image;
        EXPECT_TRUE(mDevice->readSurface(*mDevice->backBuffer(), image));
        return image;
    }
    static std::array<int, 4> pixel(const Image& image, uint32_t x, uint32_t y) {
        const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::shared_ptr<DeviceShader> shader(ShaderStage stage, const std::string& text) {
        std::vector<uint8_t> code;
        std::string messages;
        EXPECT_TRUE(
            mDevice->compileShader(text, stage == ShaderStage::Vertex ? "vs_3_0" : "ps_3_0", code, messages))
            << messages;
        std::string log;
        auto s = mDevice->createShader(stage, code, log);
        EXPECT_TRUE(s) << log;
        return s;
    }

    // Positions in clip space and a colour per vertex, drawn as a triangle list.
    void drawTriangles(const std::vector<float>& xyrgba) {
        static const char* vs = "in vec2 POSITION0; in vec4 COLOR0; out vec4 colour;\n"
                                "void main() { gl_Position = vec4(POSITION0, 0.5, 1.0) * constantMatrix(0);"
                                " colour = COLOR0; }\n";
        static const char* ps = "in vec4 colour; void main() { PIXEL_COLOR = colour * pc[0]; }\n";
        auto v = shader(ShaderStage::Vertex, vs);
        auto p = shader(ShaderStage::Pixel, ps);
        const VertexElement elements[] = {{0, VertexElementType::Float2, VertexUsage::Position, 0},
                                          {8, VertexElementType::Float4, VertexUsage::Color, 0}};
        auto layout = mDevice->createVertexLayout(elements);
        uint32_t bytes = static_cast<uint32_t>(xyrgba.size() * 4);
        auto buffer =
            mDevice->createVertexBuffer(bytes, kUsageDynamic | kUsageWriteOnly, ResourcePool::Default);
        ASSERT_TRUE(layout && buffer);
        uint8_t* dst = buffer->lock(0, bytes, true);
        ASSERT_TRUE(dst);
        std::memcpy(dst, xyrgba.data(), bytes);
        buffer->unlock();
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const float white[4] = {1, 1, 1, 1};
        mDevice->setShaderConstants(ShaderStage::Vertex, 0, identity, 4);
        mDevice->setShaderConstants(ShaderStage::Pixel, 0, white, 1);
        mDevice->setShader(ShaderStage::Vertex, v);
        mDevice->setShader(ShaderStage::Pixel, p);
        mDevice->setVertexLayout(layout);
        mDevice->setStreamSource(buffer, 0, 24);
        mDevice->drawPrimitive(PrimitiveType::TriangleList, 0, static_cast<uint32_t>(xyrgba.size() / 18));
    }

    Window mWindow;
    std::unique_ptr<GraphicsDevice> mDevice;
    PresentParams mParams;
};

TEST_F(GLDeviceTest, ClearFillsTheViewportWithThePackedColour) {
    mDevice->clear(kClearTarget | kClearDepth | kClearStencil, 0xFF7FFF00u, 1.0f, 0);
    Image image = frame();
    ASSERT_EQ(image.width, kWidth);
    EXPECT_EQ(pixel(image, 0, 0), (std::array<int, 4>{127, 255, 0, 255}));
    EXPECT_EQ(pixel(image, kWidth - 1, kHeight - 1), (std::array<int, 4>{127, 255, 0, 255}));

    // Rows grow downwards: a viewport on the top-left quadrant clears only that.
    mDevice->clear(kClearTarget, 0xFF000000u, 1.0f, 0);
    mDevice->setViewport({0, 0, kWidth / 2, kHeight / 2, 0.0f, 1.0f});
    mDevice->clear(kClearTarget, 0xFFFF0000u, 1.0f, 0);
    // ...narrowed further by the scissor rectangle while that test is on.
    mDevice->setViewport({0, 0, kWidth, kHeight, 0.0f, 1.0f});
    mDevice->setRenderState(RenderState::ScissorTestEnable, 1);
    mDevice->setScissorRect({kWidth - 4, kHeight - 4, kWidth, kHeight});
    mDevice->clear(kClearTarget, 0xFF0000FFu, 1.0f, 0);
    image = frame();
    EXPECT_EQ(pixel(image, 1, 1), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, kWidth / 2 + 1, 1), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 1, kHeight / 2 + 1), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(image, kWidth - 1, kHeight - 1), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, kWidth - 5, kHeight - 1), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST_F(GLDeviceTest, PresentKeepsTheFrameAtTheWindowSize) {
    mDevice->setKeepPresentedFrame(true);
    mDevice->clear(kClearTarget, 0xFF102030u, 1.0f, 0);
    ASSERT_EQ(mDevice->present(), DeviceResult::Ok);
    Image image;
    ASSERT_TRUE(mDevice->readPresentedFrame(image));
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow.handle(), &w, &h);
    EXPECT_EQ(image.width, static_cast<uint32_t>(w));
    EXPECT_EQ(image.height, static_cast<uint32_t>(h));
    EXPECT_EQ(pixel(image, 0, 0), (std::array<int, 4>{0x10, 0x20, 0x30, 255}));

    std::string path = std::string(OZ_BINARY_DIR) + "/tests/engine/platform/frame.png";
    std::string error;
    EXPECT_TRUE(writePng(path, image, error)) << error;
    EXPECT_FALSE(writePng("/nonexistent/folder/frame.png", image, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(GLDeviceTest, DrawsWithRowVectorMatricesTopRowsFirst) {
    mDevice->clear(kClearTarget, 0xFF000000u, 1.0f, 0);
    mDevice->setRenderState(RenderState::CullMode, static_cast<uint32_t>(CullMode::None));
    // A triangle over the upper half of clip space, red.
    drawTriangles({-1, 0.1f, 1, 0, 0, 1, -1, 1,    1, 0, 0, 1, 1, 1, 1, 0, 0, 1,
                   1,  0.1f, 1, 0, 0, 1, -1, 0.1f, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1});
    Image image = frame();
    EXPECT_EQ(pixel(image, 2, 2), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 2, kHeight - 2), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST_F(GLDeviceTest, AlphaTestAndCullingFollowTheirStates) {
    // Clockwise on the target (rows down): top-left, top-right, bottom-left.
    const std::vector<float> clockwise = {-1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, -1, -1, 0, 1, 0, 1};
    const std::vector<float> transparent = {-1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, -1, -1, 0, 0, 1, 0};
    struct Case {
        CullMode cull;
        bool alphaTest;
        const std::vector<float>* triangle;
        std::array<int, 4> expected;
    } cases[] = {
        {CullMode::None, false, &clockwise, {0, 255, 0, 255}},
        {CullMode::Clockwise, false, &clockwise, {0, 0, 0, 255}},
        {CullMode::CounterClockwise, false, &clockwise, {0, 255, 0, 255}},
        {CullMode::None, true, &transparent, {0, 0, 0, 255}},
        {CullMode::None, false, &transparent, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        mDevice->clear(kClearTarget, 0xFF000000u, 1.0f, 0);
        mDevice->setRenderState(RenderState::CullMode, static_cast<uint32_t>(c.cull));
        mDevice->setRenderState(RenderState::AlphaTestEnable, c.alphaTest ? 1 : 0);
        mDevice->setRenderState(RenderState::AlphaFunc, static_cast<uint32_t>(CompareFunc::Greater));
        drawTriangles(*c.triangle);
        EXPECT_EQ(pixel(frame(), 2, 2), c.expected) << static_cast<int>(c.cull) << " " << c.alphaTest;
    }
}

TEST_F(GLDeviceTest, TexturesKeepTheBytesOfEveryFormat) {
    for (DeviceFormat format :
         {DeviceFormat::A8R8G8B8, DeviceFormat::A1R5G5B5, DeviceFormat::R5G6B5, DeviceFormat::A4R4G4B4,
          DeviceFormat::A8, DeviceFormat::A2R10G10B10, DeviceFormat::A16B16G16R16}) {
        auto texture = mDevice->createTexture(4, 2, 0, format, ResourcePool::Managed);
        ASSERT_TRUE(texture) << static_cast<int>(format);
        uint32_t bpp = formatBytesPerPixel(format);
        std::vector<uint8_t> expected(4 * 2 * bpp);
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<uint8_t>(i * 37 + 11);
        LockedRect locked;
        ASSERT_TRUE(texture->lockRect({0, 0, 4, 2}, locked));
        for (uint32_t row = 0; row < 2; ++row)
            std::memcpy(locked.bits + row * locked.pitch, expected.data() + row * 4 * bpp, 4 * bpp);
        texture->unlockRect();
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(mDevice->readTexture(*texture, bytes));
        EXPECT_EQ(bytes, expected) << static_cast<int>(format);
    }
    EXPECT_FALSE(mDevice->createTexture(4, 4, 0, DeviceFormat::Unknown, ResourcePool::Managed));
    EXPECT_FALSE(mDevice->createTexture(4, 4, 0, DeviceFormat::D24S8, ResourcePool::Managed));
    EXPECT_FALSE(mDevice->createTexture(0, 4, 0, DeviceFormat::A8R8G8B8, ResourcePool::Managed));
    auto texture = mDevice->createTexture(4, 4, 0, DeviceFormat::A8R8G8B8, ResourcePool::Managed);
    LockedRect locked;
    EXPECT_FALSE(texture->lockRect({2, 2, 5, 3}, locked));
}

// A reference of 0xFF through a write mask of 0x0F leaves 0x0F: a draw
// passing where the stencil equals 0x0F covers the target.
TEST_F(GLDeviceTest, TheStencilWriteMaskKeepsTheOtherBits) {
    mDevice->clear(kClearTarget | kClearStencil, 0xFF000000u, 1.0f, 0);
    mDevice->setRenderState(RenderState::StencilEnable, 1);
    mDevice->setRenderState(RenderState::StencilPass, static_cast<uint32_t>(StencilOp::Replace));
    mDevice->setRenderState(RenderState::StencilRef, 0xFF);
    mDevice->setRenderState(RenderState::StencilWriteMask, 0x0F);
    mDevice->setRenderState(RenderState::ColorWriteEnable, 0);
    mDevice->setRenderState(RenderState::CullMode, static_cast<uint32_t>(CullMode::None));
    const std::vector<float> cover = {-1, -1, 0, 1, 0, 1, -1, 3, 0, 1, 0, 1, 3, -1, 0, 1, 0, 1};
    drawTriangles(cover);
    mDevice->setRenderState(RenderState::StencilFunc, static_cast<uint32_t>(CompareFunc::Equal));
    mDevice->setRenderState(RenderState::StencilPass, static_cast<uint32_t>(StencilOp::Keep));
    mDevice->setRenderState(RenderState::StencilRef, 0x0F);
    mDevice->setRenderState(RenderState::ColorWriteEnable,
                            kWriteRed | kWriteGreen | kWriteBlue | kWriteAlpha);
    drawTriangles(cover);
    EXPECT_EQ(pixel(frame(), kWidth / 2, kHeight / 2), (std::array<int, 4>{0, 255, 0, 255}));
}

// Programs compiled for constant buffers read them, their inputs come from
// slots of their own, and vertex shaders sample through the vertex samplers.
TEST_F(GLDeviceTest, ConstantBufferProgramsReadTheirBuffersSlotsAndVertexSamplers) {
    mDevice->setConstantBufferPrograms(true);
    auto v = shader(ShaderStage::Vertex,
                    "in vec2 POSITION0; out vec4 colour;\n"
                    "void main() { gl_Position = vec4(POSITION0, 0.5, 1.0);\n"
                    "    colour = textureLod(vertexSamplers[0], vec2(vc[0].x, 0.5), 0.0) * vc[1]; }\n");
    auto p = shader(ShaderStage::Pixel, "in vec4 colour; void main() { PIXEL_COLOR = colour * pc[0]; }\n");
    auto texture = mDevice->createTexture(2, 1, 0, DeviceFormat::A8R8G8B8, ResourcePool::Managed);
    LockedRect locked;
    ASSERT_TRUE(texture && texture->lockRect({0, 0, 2, 1}, locked));
    const uint8_t texels[8] = {0, 0, 255, 255, 0, 255, 0, 255}; // red, green
    std::memcpy(locked.bits, texels, sizeof texels);
    texture->unlockRect();
    mDevice->setTexture(kVertexSamplerFirst, texture);
    mDevice->setSamplerState(kVertexSamplerFirst, SamplerState::MinFilter, 0);
    mDevice->setSamplerState(kVertexSamplerFirst, SamplerState::MagFilter, 0);

    const float cover[3][2] = {{-1, -1}, {-1, 3}, {3, -1}};
    auto buffer = mDevice->createVertexBuffer(sizeof cover, kUsageWriteOnly, ResourcePool::Managed);
    ASSERT_TRUE(buffer);
    std::memcpy(buffer->lock(0, sizeof cover, true), cover, sizeof cover);
    buffer->unlock();
    const InputSlot slots[] = {{buffer, 0, 8, VertexElementType::Float2, VertexUsage::Position, 0}};
    ASSERT_TRUE(mDevice->setInputSlots(slots));

    auto vertexConstants = mDevice->createConstantBuffer(32);
    auto pixelConstants = mDevice->createConstantBuffer(16);
    ASSERT_TRUE(vertexConstants && pixelConstants);
    const float white[4] = {1, 1, 1, 1};
    ASSERT_TRUE(mDevice->updateConstantBuffer(*pixelConstants, white, sizeof white));
    mDevice->setShader(ShaderStage::Vertex, v);
    mDevice->setShader(ShaderStage::Pixel, p);
    mDevice->setConstantBuffer(ShaderStage::Vertex, vertexConstants);
    mDevice->setConstantBuffer(ShaderStage::Pixel, pixelConstants);
    mDevice->setRenderState(RenderState::CullMode, static_cast<uint32_t>(CullMode::None));
    for (const auto& [u, expected] : {std::pair{0.75f, std::array<int, 4>{0, 255, 0, 255}},
                                      std::pair{0.25f, std::array<int, 4>{255, 0, 0, 255}}}) {
        const float values[8] = {u, 0, 0, 0, 1, 1, 1, 1};
        ASSERT_TRUE(mDevice->updateConstantBuffer(*vertexConstants, values, sizeof values));
        mDevice->drawPrimitive(PrimitiveType::TriangleList, 0, 1);
        EXPECT_EQ(pixel(frame(), kWidth / 2, kHeight / 2), expected) << u;
    }
}

TEST_F(GLDeviceTest, ShaderErrorsReturnTheDriverLog) {
    std::vector<uint8_t> code;
    std::string messages;
    EXPECT_FALSE(mDevice->compileShader("void main() { undefined_thing = 1; }", "ps_2_0", code, messages));
    EXPECT_NE(messages.find("undefined_thing"), std::string::npos) << messages;
    EXPECT_TRUE(code.empty());
    EXPECT_FALSE(mDevice->compileShader("void main() {}", "gs_4_0", code, messages));
    EXPECT_NE(messages.find("gs_4_0"), std::string::npos);
}

TEST_F(GLDeviceTest, ForcedLossWaitsForAReset) {
    EXPECT_EQ(mDevice->testCooperativeLevel(), DeviceResult::Ok);
    mDevice->forceDeviceLoss();
    EXPECT_EQ(mDevice->present(), DeviceResult::DeviceLost);
    EXPECT_EQ(mDevice->testCooperativeLevel(), DeviceResult::DeviceNotReset);
    mParams.backBufferWidth = 32;
    ASSERT_TRUE(mDevice->reset(mParams));
    EXPECT_EQ(mDevice->testCooperativeLevel(), DeviceResult::Ok);
    EXPECT_EQ(mDevice->backBuffer()->width(), 32u);
    EXPECT_EQ(mDevice->present(), DeviceResult::Ok);
}

} // namespace
