#include "engine/graphics/dx11/QorImplDX11.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorResShaderSource.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/math/Matrix.h"
#include "engine/platform/RecordingDevice.h"
#include "tests/support/GLWindowEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace platform;
using G = QorSGraEng;
using namespace QorDX11;

namespace {

QorGraCmd::BufferView view(const void* data, size_t size) {
    QorTSharedPointer<QorSharedBuffer> buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    std::memcpy(buffer->getData(), data, size);
    return {buffer, 0, static_cast<uint32_t>(size)};
}

G::VertexElements positionColour() {
    G::VertexElements elements(2);
    elements[0].mFormat = 2; // three floats, position 0
    elements[1].mFormat = 3; // four floats, colour 0
    elements[1].mUsage = 5;
    return elements;
}

// Clip-space position and colour; the colour comes through when it is fed.
const char* kVertexSource = "in vec3 POSITION0; in vec4 COLOR0; out vec4 colour;\n"
                            "void main() { gl_Position = vec4(POSITION0, 1.0); colour = COLOR0; }\n";
const char* kPixelSource = "in vec4 colour; void main() { PIXEL_COLOR = colour; }\n";

class DX11OnGL : public testing::Test, public GLWindowEngines {
protected:
    static constexpr int kWidth = 32, kHeight = 16;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open(1, "dx11", kWidth, kHeight));
        impl = dynamic_cast<G::QorImplDX11*>(engine->getImpl());
        ASSERT_TRUE(impl);
        show(*impl);
        impl->onDeviceFailure = [this](const std::string&) { ++failures; };
        impl->setCaptureFlips(true);
        shader = new G::QorResShader;
        vertices = new G::QorResVB;
    }
    void TearDown() override {
        shader.reset();
        vertices.reset();
        close();
    }
    template <class... Cmds> void run(const Cmds&... cmds) {
        engine->newCmdBuffer();
        (engine->pushCmd(cmds), ...);
        ASSERT_TRUE(engine->submitCmdBuffer());
        engine->execute();
    }
    std::array<int, 4> pixel(int x, int y) const { return ::pixel(impl->lastFlip(), x, y); }
    // A quad over the whole target in one colour, as four strip vertices.
    QorGraCmd::BufferView quad(float r, float g, float b) {
        const float v[4][7] = {{-1, -1, 0.5f, r, g, b, 1},
                               {-1, 1, 0.5f, r, g, b, 1},
                               {1, -1, 0.5f, r, g, b, 1},
                               {1, 1, 0.5f, r, g, b, 1}};
        return view(v, sizeof(v));
    }
    // The record carries the two programs as code.
    G::CmdCreateShader program(const char* vertex, const char* pixel) {
        return G::CmdCreateShader(
            shader->getHandle(), vertex, pixel, static_cast<uint32_t>(std::strlen(vertex)),
            static_cast<uint32_t>(std::strlen(pixel)), "", "", "", "", positionColour());
    }
    void makeProgram() { run(G::CmdInit(), program(kVertexSource, kPixelSource)); }

    G::QorImplDX11* impl = nullptr;
    int failures = 0;
    // Made once back end 1 is selected: a handle's implementation is the selected back end's.
    G::QorResShader::SPtr shader;
    G::QorResVB::SPtr vertices;
};

const std::array<int, 4> kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

TEST_F(DX11OnGL, VertexBuffersDescribeTheirElementsInterleavedOrPlanar) {
    const uint32_t position = G::getVertexSemanticHash(0, 0), colour = G::getVertexSemanticHash(5, 0);
    struct Case {
        uint32_t flags;
        std::vector<ElementRecord> records;
    };
    for (const Case& c :
         {Case{0, {{position, 0, 28}, {colour, 12, 28}}}, Case{4, {{position, 0, 12}, {colour, 48, 16}}}}) {
        G::QorResVB::SPtr vb(new G::QorResVB);
        run(G::CmdCreateVB(*vb, 0, positionColour(), 4, c.flags));
        auto* records = static_cast<G::QorHandleVB::QorImplDX11*>(vb->getHandle()->getImpl());
        EXPECT_EQ(records->records(), c.records) << c.flags;
        EXPECT_EQ(records->byteSize(), 112u) << c.flags;
    }
}

TEST_F(DX11OnGL, DrawsCountVerticesByTopology) {
    makeProgram();
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionColour(), 4, 0), G::CmdWriteVB(*vertices, quad(0, 1, 0)),
        G::CmdSetCurrentShader(*shader), G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(impl->lastVertexCount(), 4u);
    EXPECT_EQ(pixel(0, 0), kGreen);
    EXPECT_EQ(pixel(kWidth - 1, kHeight - 1), kGreen);
    run(G::CmdDraw(7, 2));
    EXPECT_EQ(impl->lastVertexCount(), 0u);
}

TEST_F(DX11OnGL, StateCommandsEditTheDescriptions) {
    run(G::CmdInit(), G::CmdBeginScene(), G::CmdSetBlendMode(0, 3), G::CmdSetSamplerState(0, 0, 0, 1));
    const TargetBlendDesc& target = impl->blendDesc().targets[0];
    EXPECT_TRUE(target.blendEnable);
    EXPECT_TRUE(impl->depthStencilDesc().depthWrite);
    EXPECT_EQ(target.src, kBlendOne);
    EXPECT_EQ(target.srcAlpha, kBlendSrcAlpha);
    EXPECT_EQ(target.dstAlpha, kBlendOne);
    EXPECT_EQ(impl->samplerDesc(1, 0).filter, 5u);
    // Out of the tables: ignored.
    run(G::CmdSetBlendMode(11, 0), G::CmdSetSamplerState(0, 1, 9, 3), G::CmdSetFaceCullingMode(3));
    EXPECT_TRUE(impl->blendDesc().targets[0].blendEnable);
    EXPECT_EQ(impl->samplerDesc(1, 0).filter, 5u);
    EXPECT_EQ(impl->rasterizerDesc().cull, kCullBack);
    // Colour mode 2 blends and stops depth writes.
    run(G::CmdSetBlendMode(2, 2));
    EXPECT_FALSE(impl->depthStencilDesc().depthWrite);
}

TEST_F(DX11OnGL, EveryFrameStartsFromTheSameState) {
    run(G::CmdInit(), G::CmdBeginScene(), G::CmdSetFaceCullingMode(1), G::CmdSetBlendMode(3, 3),
        G::CmdSetRenderState(1, 1), G::CmdSetStencilFunc(3, 7, 0x0F), G::CmdFlip(), G::CmdBeginScene());
    EXPECT_EQ(impl->rasterizerDesc().cull, kCullBack);
    EXPECT_FALSE(impl->blendDesc().targets[0].blendEnable);
    EXPECT_FALSE(impl->depthStencilDesc().depthEnable);
    EXPECT_EQ(impl->depthStencilDesc().readMask, 0xFF);
    EXPECT_EQ(impl->stencilReference(), 0u);
}

// The stencil-only clear marks the left half; a draw passing only where the
// stencil equals the mark paints green there and leaves the red elsewhere.
TEST_F(DX11OnGL, AStencilClearWritesOnlyTheStencilInsideTheScissor) {
    makeProgram();
    run(G::CmdBeginScene(), G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1), G::CmdClear(1, 0, 0, 1, 1, 0, 7),
        G::CmdSetCissorRect(-kWidth / 2.0f, -kHeight / 2.0f, kWidth / 2.0f, kHeight),
        G::CmdClear(0, 1, 1, 1, 0, 5, 4),
        G::CmdSetCissorRect(-kWidth / 2.0f, -kHeight / 2.0f, kWidth, kHeight), G::CmdSetRenderState(0, 1),
        G::CmdSetStencilFunc(3, 5, 0xFF), G::CmdCreateVB(*vertices, 0, positionColour(), 4, 0),
        G::CmdWriteVB(*vertices, quad(0, 1, 0)), G::CmdSetCurrentShader(*shader),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(pixel(1, 1), kGreen);
    EXPECT_EQ(pixel(kWidth / 2 - 1, kHeight - 1), kGreen);
    EXPECT_EQ(pixel(kWidth / 2, 0), kRed);
    EXPECT_EQ(pixel(kWidth - 1, kHeight - 1), kRed);
    // Nor does it touch the depth: a draw behind the depth cleared to 0 fails.
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 0, 0, 3), G::CmdClear(0, 1, 1, 1, 1, 5, 4),
        G::CmdSetRenderState(1, 1), G::CmdSetCurrentShader(*shader), G::CmdSetCurrentVB(*vertices, 0, 0),
        G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), kRed);
}

TEST_F(DX11OnGL, AnInputNoBufferProvidesReadsAnEmptySlot) {
    makeProgram();
    G::VertexElements positionOnly(1);
    positionOnly[0].mFormat = 2;
    const float v[4][3] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}};
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionOnly, 4, 0), G::CmdWriteVB(*vertices, view(v, sizeof(v))),
        G::CmdSetCurrentShader(*shader), G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), kBlack);
}

// Every input has a slot of its own, so the colours' array after the
// positions' reaches the program.
TEST_F(DX11OnGL, APlanarBufferFeedsEachInputFromItsOwnArray) {
    makeProgram();
    struct Planar {
        float positions[4][3];
        float colours[4][4];
    } planar{{{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}},
             {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}}};
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionColour(), 4, 4),
        G::CmdWriteVB(*vertices, view(&planar, sizeof(planar))), G::CmdSetCurrentShader(*shader),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(pixel(1, 1), kGreen);
    EXPECT_EQ(pixel(kWidth - 2, kHeight - 2), kGreen);
}

// The left half is drawn wound clockwise (front faces), the right half
// counter-clockwise: only the front operations mark the stencil, and a
// second draw passing where the mark is paints the left half alone.
TEST_F(DX11OnGL, StencilOperationsFollowTheFaceWinding) {
    makeProgram();
    const float g[4] = {0, 1, 0, 1};
    auto at = [&](float x, float y) { return std::array<float, 7>{x, y, 0.5f, g[0], g[1], g[2], g[3]}; };
    const std::array<float, 7> halves[12] = {at(-1, -1), at(-1, 1), at(0, 1), at(-1, -1),
                                             at(0, 1),   at(0, -1), at(1, 1), at(0, 1),
                                             at(0, -1),  at(1, -1), at(1, 1), at(0, -1)};
    G::QorResVB::SPtr whole(new G::QorResVB);
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 7), G::CmdSetFaceCullingMode(0),
        G::CmdCreateVB(*vertices, 0, positionColour(), 12, 0),
        G::CmdWriteVB(*vertices, view(halves, sizeof(halves))),
        G::CmdCreateVB(*whole, 0, positionColour(), 4, 0), G::CmdWriteVB(*whole, quad(0, 1, 0)),
        G::CmdSetCurrentShader(*shader), G::CmdSetRenderState(0, 1), G::CmdSetStencilFunc(8, 1, 0xFF),
        G::CmdSetStencilOp(1, 1, 3, 1, 1, 1), G::CmdSetColorMask(0, 0, 0, 0),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(2, 4), G::CmdSetColorMask(1, 1, 1, 1),
        G::CmdSetStencilFunc(3, 1, 0xFF), G::CmdSetStencilOp(1, 1, 1, 1, 1, 1),
        G::CmdSetCurrentVB(*whole, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(pixel(2, kHeight / 2), kGreen);
    EXPECT_EQ(pixel(kWidth / 2 - 2, 2), kGreen);
    EXPECT_EQ(pixel(kWidth / 2 + 2, kHeight / 2), kRed);
    EXPECT_EQ(pixel(kWidth - 2, kHeight - 2), kRed);
}

// Without a layout a vertex program's constants are the built-in layout's
// 16544 bytes, bone matrices included: the last bone's diagonal is green.
TEST_F(DX11OnGL, AProgramWithoutALayoutReadsTheBoneMatricesFromItsConstantBuffer) {
    run(G::CmdInit());
    G::QorResShaderSource::SPtr vs(
        new G::QorResShaderSource("in vec3 POSITION0; out vec4 colour;\n"
                                  "void main() { gl_Position = vec4(POSITION0, 1.0);\n"
                                  "    colour = vec4(vc[1030].x, vc[1031].y, vc[1032].z, vc[1033].w); }\n",
                                  "", 0, nullptr));
    G::VertexElements positionOnly(1);
    positionOnly[0].mFormat = 2;
    vs->setVertexElements(positionOnly);
    G::QorResShaderSource::SPtr ps(new G::QorResShaderSource(kPixelSource, "", 1, nullptr));
    run(G::CmdCompileShader(*vs), G::CmdCompileShader(*ps));
    ASSERT_FALSE(vs->isFailed()) << vs->getLog().getText();
    const float v[4][3] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}};
    const float bone[16] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionOnly, 4, 0), G::CmdWriteVB(*vertices, view(v, sizeof(v))),
        G::CmdSetCurrentSeparateShader(*vs->getSeparateShader()),
        G::CmdSetCurrentSeparateShader(*ps->getSeparateShader()),
        G::CmdSetUniformData(0, calcNameHash("BONE_MATRIX"), bone, sizeof(bone), 255),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(engine->getStagingSize(0), G::QorImplDX11::kBuiltinConstantSize);
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), kGreen);
}

std::unique_ptr<GraphicsDevice> recordingDevice() {
    return std::make_unique<RecordingDevice>();
}

// Without independent blending every colour target blends as the first.
TEST_F(DX11OnGL, EveryColourTargetBlendsAsTheFirst) {
    setGraphicsDeviceFactory(recordingDevice);
    makeProgram();
    setGraphicsDeviceFactory(nullptr);
    auto* device = dynamic_cast<RecordingDevice*>(impl->device());
    ASSERT_TRUE(device);
    run(G::CmdBeginScene(), G::CmdSetBlendMode(3, 3), G::CmdSetColorMask(1, 0, 1, 0),
        G::CmdCreateVB(*vertices, 0, positionColour(), 4, 0), G::CmdWriteVB(*vertices, quad(0, 1, 0)),
        G::CmdSetCurrentShader(*shader), G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2));
    TargetBlend expected;
    expected.enable = true;
    expected.src = expected.srcAlpha = BlendFactor::SrcAlpha;
    expected.dst = expected.dstAlpha = BlendFactor::One;
    expected.writeMask = kWriteRed | kWriteBlue;
    for (uint32_t target = 1; target < kMaxColorTargets; ++target)
        EXPECT_TRUE(device->targetBlend(target) == expected) << target;
    EXPECT_EQ(device->renderState(RenderState::ColorWriteEnable), uint32_t(kWriteRed | kWriteBlue));
}

// The vertex stage's samplers follow the pixel stage's on the device.
TEST_F(DX11OnGL, VertexStageSamplersReachTheDevice) {
    setGraphicsDeviceFactory(recordingDevice);
    makeProgram();
    setGraphicsDeviceFactory(nullptr);
    auto* device = dynamic_cast<RecordingDevice*>(impl->device());
    ASSERT_TRUE(device);
    device->clearCalls();
    run(G::CmdBeginScene(), G::CmdSetSamplerState(2, 1, 0, 0), G::CmdSetSamplerState(2, 2, 2, 1),
        G::CmdSetCurrentShader(*shader), G::CmdDraw(3, 2));
    const auto calls = device->callsStartingWith("setSamplerState");
    auto has = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(has("setSamplerState 18 MagFilter 0"));
    EXPECT_TRUE(has("setSamplerState 18 MinFilter 1"));
    EXPECT_TRUE(
        has("setSamplerState 2 AddressU " + std::to_string(static_cast<uint32_t>(AddressMode::Mirror))));
    EXPECT_TRUE(has("setSamplerState 2 MagFilter 1"));
}

G::QorHandleTexture::QorImplDX11& textureOf(const G::QorResTexture& texture) {
    return *static_cast<G::QorHandleTexture::QorImplDX11*>(texture.getHandle()->getImpl());
}

// A packed container of the levels given (value v fills level i with bytes
// v + i), saying it holds `count` levels and giving `entries` directory entries.
std::string container(uint32_t width, uint32_t height, uint32_t levels, uint8_t count, uint32_t tableEntries,
                      uint32_t directoryEntries, uint8_t v) {
    std::string out(64, '\0');
    auto put = [&out](size_t at, uint32_t value) { std::memcpy(&out[at], &value, 4); };
    put(0, 40);               // the directory
    put(8, directoryEntries); // its entries
    out[34] = static_cast<char>(count);
    put(40, 48); // the level table
    put(48, 12); // its first entry, right after its header
    put(52, 12); // stride
    put(56, tableEntries);
    out.resize(48 + 12 + 12 * levels, '\0');
    for (uint32_t i = 0; i < levels; ++i) {
        const uint32_t w = std::max(width >> i, 1u), h = std::max(height >> i, 1u);
        put(48 + 12 + 12 * i, static_cast<uint32_t>(out.size() - 48));
        put(48 + 12 + 12 * i + 8, w * 4);
        out.append(static_cast<size_t>(w) * h * 4, static_cast<char>(v + i));
    }
    return out;
}

TEST_F(DX11OnGL, AFullChainIsFilledFromContainersAsFarAsTheirCountsGo) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    run(G::CmdInit(), G::CmdCreateTex(*texture, 0, 0, 300, 20, 8, 0));
    G::QorHandleTexture::QorImplDX11& impl11 = textureOf(*texture);
    ASSERT_EQ(impl11.levels(), 9u);
    const std::string first = container(300, 20, 3, 3, 3, 1, 10);
    const std::string second = container(300, 20, 3, 3, 2, 1, 20);
    const std::string none = container(300, 20, 3, 3, 3, 0, 30);
    run(G::CmdWriteTex(*texture, view(first.data(), first.size()), 0, 0, 0, 300, 20),
        G::CmdWriteTex(*texture, view(second.data(), second.size()), 0, 0, 0, 300, 20),
        G::CmdWriteTex(*texture, view(none.data(), none.size()), 0, 0, 0, 300, 20));
    for (const auto& [level, value] : {std::pair{0u, 20}, std::pair{1u, 21}, std::pair{2u, 12}}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(impl->device()->readTextureLevel(*impl11.texture(), level, bytes)) << level;
        EXPECT_EQ(bytes.size(), std::max(300u >> level, 1u) * std::max(20u >> level, 1u) * 4) << level;
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), value), static_cast<std::ptrdiff_t>(bytes.size()))
            << level;
    }
}

// Source pixel n holds the bytes n, n, n, 255.
TEST_F(DX11OnGL, WritesSkipTheHiddenColumnsAndRows) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    std::vector<uint8_t> source;
    for (uint8_t n = 0; n < 9; ++n) source.insert(source.end(), {n, n, n, 255});
    const std::vector<uint8_t> zeros(64, 0);
    run(G::CmdInit(), G::CmdCreateTex(*texture, 0, 0, 4, 4, 0, 0),
        G::CmdWriteTex(*texture, view(zeros.data(), zeros.size()), 0, 0, 0, 4, 4),
        G::CmdWriteTex(*texture, view(source.data(), source.size()), 0, -1, -1, 3, 3),
        // Wholly outside, or of another format: nothing.
        G::CmdWriteTex(*texture, view(source.data(), source.size()), 0, 4, 0, 3, 3),
        G::CmdWriteTex(*texture, view(source.data(), source.size()), 0, -3, 0, 3, 3),
        G::CmdWriteTex(*texture, view(source.data(), source.size()), 2, 0, 0, 3, 3));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(impl->device()->readTexture(*textureOf(*texture).texture(), bytes));
    auto at = [&](int x, int y) { return bytes[(static_cast<size_t>(y) * 4 + static_cast<size_t>(x)) * 4]; };
    EXPECT_EQ(at(0, 0), 4);
    EXPECT_EQ(at(1, 0), 5);
    EXPECT_EQ(at(0, 1), 7);
    EXPECT_EQ(at(1, 1), 8);
    EXPECT_EQ(at(2, 0), 0);
    EXPECT_EQ(at(0, 2), 0);
}

// Half floats 1.0, 0.5, 0.0, 2.0 (red, green, blue, alpha) come back as blue,
// green, red, alpha bytes; a view too small for the rectangle gets nothing.
TEST_F(DX11OnGL, AnExportTurnsFloatPixelsIntoBytes) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    const uint16_t halves[2][4] = {{0x3C00, 0x3800, 0x0000, 0x4000}, {0x0000, 0x3C00, 0x3C00, 0xBC00}};
    run(G::CmdInit(), G::CmdCreateTex(*texture, 0, 30, 2, 1, 0, 0),
        G::CmdWriteTex(*texture, view(halves, sizeof halves), 30, 0, 0, 2, 1));
    QorTSharedPointer<QorSharedBuffer> out(new QorSharedBuffer(8)), small(new QorSharedBuffer(7));
    std::memset(out->getData(), 9, 8);
    std::memset(small->getData(), 9, 7);
    run(G::CmdExportTex({out, 0, 8}, texture->getHandle(), 0, 0, 2, 1),
        G::CmdExportTex({small, 0, 7}, texture->getHandle(), 0, 0, 2, 1));
    const std::vector<uint8_t> written(out->getData(), out->getData() + 8);
    EXPECT_EQ(written, (std::vector<uint8_t>{0, 127, 255, 255, 255, 255, 0, 0}));
    EXPECT_EQ(std::count(small->getData(), small->getData() + 7, 9), 7);

    // Packed floats: red 1.0 in bits 0-10, green 0.5 in 11-21, blue 0 in 22-31.
    G::QorResTexture::SPtr packed(new G::QorResTexture);
    const uint32_t pixelBits = 0x3C0u | (0x380u << 11);
    run(G::CmdCreateTex(*packed, 0, 29, 1, 1, 0, 0),
        G::CmdWriteTex(*packed, view(&pixelBits, 4), 29, 0, 0, 1, 1),
        G::CmdExportTex({out, 0, 8}, packed->getHandle(), 0, 0, 1, 1));
    EXPECT_EQ(std::vector<uint8_t>(out->getData(), out->getData() + 4),
              (std::vector<uint8_t>{0, 127, 255, 255}));
}

// Three-byte pixels (red first) are widened with alpha 255.
TEST_F(DX11OnGL, ThreeBytePixelsAreWidened) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    const uint8_t rgb[6] = {10, 20, 30, 40, 50, 60};
    run(G::CmdInit(), G::CmdCreateTex(*texture, 0, 1, 2, 1, 0, 0),
        G::CmdWriteTex(*texture, view(rgb, 6), 1, 0, 0, 2, 1));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(impl->device()->readTexture(*textureOf(*texture).texture(), bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}));
}

// A block-compressed texture is written through a container only: one level
// of 4x4 blocks whose two end colours are both pure green.
TEST_F(DX11OnGL, BlockCompressedTexturesTakeTheirLevelsFromContainers) {
    const char* sampler = "in vec4 colour;\n"
                          "void main() { PIXEL_COLOR = texture(samplers[0], vec2(0.5)) + colour * 0.0; }\n";
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    std::string packed = container(8, 8, 1, 1, 1, 1, 0);
    packed.resize(60 + 12);
    const uint8_t block[8] = {0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) packed.append(reinterpret_cast<const char*>(block), 8);
    const uint32_t pitch = 16;
    std::memcpy(&packed[60 + 8], &pitch, 4);
    run(G::CmdInit(), program(kVertexSource, sampler), G::CmdCreateTex(*texture, 0, 7, 8, 8, 8, 0),
        G::CmdWriteTex(*texture, view(packed.data(), packed.size()), 7, 0, 0, 8, 8));
    ASSERT_TRUE(textureOf(*texture).texture());
    EXPECT_EQ(textureOf(*texture).levels(), 4u);
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionColour(), 4, 0), G::CmdWriteVB(*vertices, quad(0, 0, 0)),
        G::CmdSetCurrentShader(*shader), G::CmdSetSamplerState(0, 0, 0, 1), G::CmdSetSamplerState(0, 1, 0, 1),
        G::CmdSetCurrentTex(*texture, 0, 1), G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2),
        G::CmdFlip());
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), kGreen);
}

// The target's depth, cleared to 0.25, read as a texture by the pixel stage.
TEST_F(DX11OnGL, ARenderTargetsDepthIsATextureShadersRead) {
    G::QorResRTarget::SPtr target(new G::QorResRTarget), flat(new G::QorResRTarget);
    const char* depthReader = "in vec4 colour;\n"
                              "void main() { PIXEL_COLOR = vec4(texture(samplers[0], vec2(0.5)).rrr, 1.0)"
                              " + colour * 0.0; }\n";
    run(G::CmdInit(), program(kVertexSource, depthReader), G::CmdCreateRTarget(*target, 0, 0, 8, 8),
        G::CmdCreateRTarget(*flat, 0, 1, 8, 8));
    EXPECT_TRUE(textureOf(*target->getDepthTexture()).texture());
    EXPECT_EQ(target->getDepthTexture()->mWidth, 8);
    EXPECT_FALSE(textureOf(*flat->getDepthTexture()).texture());
    run(G::CmdBeginScene(), G::CmdSetCurrentRTarget(target.get(), target.get(), 1, 1),
        G::CmdClear(0, 0, 0, 1, 0.25f, 0, 3), G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1),
        G::CmdClear(1, 0, 0, 1, 1, 0, 3), G::CmdCreateVB(*vertices, 0, positionColour(), 4, 0),
        G::CmdWriteVB(*vertices, quad(0, 0, 0)), G::CmdSetCurrentShader(*shader),
        G::CmdSetCurrentTex(*target->getDepthTexture(), 0, 1), G::CmdSetCurrentVB(*vertices, 0, 0),
        G::CmdDraw(3, 2), G::CmdFlip());
    const std::array<int, 4> read = pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(read[0], 64, 1);
    EXPECT_EQ(read[0], read[1]);
}

G::VertexElements oneColour() {
    G::VertexElements elements(1);
    elements[0].mFormat = 3;
    elements[0].mUsage = 5;
    return elements;
}

// Bound for writing at compute slot 2 and then read by the pixel stage, a
// structured buffer first leaves the compute slot; slots past 15 do nothing.
TEST_F(DX11OnGL, AStructuredBufferLeavesItsComputeSlotBeforeAPixelStageBinding) {
    setGraphicsDeviceFactory(recordingDevice);
    run(G::CmdInit());
    setGraphicsDeviceFactory(nullptr);
    auto* device = dynamic_cast<RecordingDevice*>(impl->device());
    ASSERT_TRUE(device);
    G::QorResVB::SPtr structured(new G::QorResVB);
    run(G::CmdCreateVB(*structured, 0, oneColour(), 4, 16));
    auto* buffer = static_cast<G::QorHandleVB::QorImplDX11*>(structured->getHandle()->getImpl());
    ASSERT_TRUE(buffer->buffer());
    device->clearCalls();
    run(G::CmdSetCurrentVB(*structured, 2, 2), G::CmdSetCurrentVB(*structured, 16, 2));
    EXPECT_EQ(impl->computeSlotSerial(2), static_cast<uint32_t>(structured->getHandle()->getSerial()));
    run(G::CmdSetCurrentVB(*structured, 3, 1));
    char name[32];
    std::snprintf(name, sizeof name, "%p", static_cast<const void*>(buffer->buffer().get()));
    EXPECT_EQ(
        device->callsStartingWith("setShaderBuffer"),
        (std::vector<std::string>{"setShaderBuffer 2 2 " + std::string(name), "setShaderBuffer 2 2 null",
                                  "setShaderBuffer 1 3 " + std::string(name)}));
    EXPECT_EQ(impl->computeSlotSerial(2), 0u);
    EXPECT_EQ(buffer->mUavSlot, -1);
}

// A compute program writes its constant into a structured buffer, which the
// pixel stage then reads.
TEST_F(DX11OnGL, AComputeDispatchWritesAStructuredBufferThePixelStageReads) {
    const char* reader = "layout(std430, binding = 16) buffer In { vec4 colours[]; };\n"
                         "in vec4 colour; void main() { PIXEL_COLOR = colours[0] + colour * 0.0; }\n";
    run(G::CmdInit(), program(kVertexSource, reader));
    // A layout with the one uniform "COLOUR", 16 bytes at 0.
    const uint32_t hash = calcNameHash("COLOUR");
    const uint32_t words[] = {0,           0,           0,  16,   1, 36, 52, 0,  76, hash,
                              0xFFFFFFFFu, 0xFFFFFFFFu, 52, hash, 0, 3,  16, 16, 1};
    QorTSharedPointer<QorSharedBuffer> layout(new QorSharedBuffer(sizeof words));
    std::memcpy(layout->getData(), words, sizeof words);
    G::QorResSeparateShader::SPtr compute(new G::QorResSeparateShader(2, layout.get()));
    G::QorResShaderSource::SPtr cs(
        new G::QorResShaderSource("layout(std430, binding = 32) buffer Out { vec4 colours[]; };\n"
                                  "layout(local_size_x = 1) in; void main() { colours[0] = cc[0]; }\n",
                                  "", 2, compute.get()));
    run(G::CmdCompileShader(*cs));
    ASSERT_FALSE(cs->isFailed()) << cs->getLog().getText();
    G::QorResVB::SPtr structured(new G::QorResVB);
    const float green[4] = {0, 1, 0, 1};
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*structured, 0, oneColour(), 1, 16), G::CmdSetCurrentSeparateShader(*compute),
        G::CmdSetUniformData(2, hash, green, sizeof green, 0), G::CmdSetCurrentVB(*structured, 0, 2),
        G::CmdDispatchCompute(1, 1, 1), G::CmdSetCurrentVB(*structured, 0, 1),
        G::CmdCreateVB(*vertices, 0, positionColour(), 4, 0), G::CmdWriteVB(*vertices, quad(0, 0, 0)),
        G::CmdSetCurrentShader(*shader), G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), kGreen);
}

// The first index list covers the left half, the second the right half.
TEST_F(DX11OnGL, AnIndexBufferWrittenAgainIsBoundAgain) {
    makeProgram();
    G::QorResIB::SPtr indices(new G::QorResIB);
    const uint16_t left[6] = {0, 1, 4, 1, 4, 5}, right[6] = {4, 5, 2, 5, 2, 3};
    const float v[6][7] = {{-1, -1, 0.5f, 0, 1, 0, 1}, {-1, 1, 0.5f, 0, 1, 0, 1}, {1, -1, 0.5f, 0, 1, 0, 1},
                           {1, 1, 0.5f, 0, 1, 0, 1},   {0, -1, 0.5f, 0, 1, 0, 1}, {0, 1, 0.5f, 0, 1, 0, 1}};
    run(G::CmdBeginScene(), G::CmdSetFaceCullingMode(0), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionColour(), 6, 0), G::CmdWriteVB(*vertices, view(v, sizeof(v))),
        G::CmdCreateIB(*indices, 0, 0, 6, 0), G::CmdWriteIB(*indices, view(left, sizeof(left))),
        G::CmdSetCurrentShader(*shader), G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdSetCurrentIB(*indices),
        G::CmdDrawIndexed(2, 6), G::CmdFlip());
    EXPECT_EQ(pixel(2, 2), kGreen);
    EXPECT_EQ(pixel(kWidth - 2, 2), kRed);
    // The clear leaves its own buffers current: bind ours again, draw the left
    // half, then rewrite the list for the right half within the same frame.
    run(G::CmdClear(1, 0, 0, 1, 1, 0, 3), G::CmdSetCurrentShader(*shader),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdSetCurrentIB(*indices), G::CmdDrawIndexed(2, 6),
        G::CmdWriteIB(*indices, view(right, sizeof(right))), G::CmdDrawIndexed(2, 6), G::CmdFlip());
    EXPECT_EQ(pixel(2, 2), kGreen);
    EXPECT_EQ(pixel(kWidth - 2, 2), kGreen);
}

TEST_F(DX11OnGL, CompilerMessagesStayInTheSourcesLog) {
    run(G::CmdInit());
    G::QorResShaderSource::SPtr broken(
        new G::QorResShaderSource("void main() { undeclared = 1; }", "", 1, nullptr));
    G::QorResShaderSource::SPtr good(new G::QorResShaderSource(kPixelSource, "", 1, nullptr));
    run(G::CmdCompileShader(*broken), G::CmdCompileShader(*good));
    EXPECT_TRUE(broken->isFailed());
    EXPECT_NE(std::string(broken->getLog().getText()).find("undeclared"), std::string::npos);
    EXPECT_FALSE(good->isFailed());
    EXPECT_TRUE(good->isCompiled());
}

// A frame of this back end's own rules: a triangle's edges under half-pixel
// centres, and a half-transparent quad blended inside a scissor rectangle.
TEST_F(DX11OnGL, AFrameMatchesItsGolden) {
    makeProgram();
    const float triangle[3][7] = {
        {-1, -1, 0.5f, 0, 1, 0, 1}, {-0.3f, 1, 0.5f, 0, 1, 0, 1}, {0.4f, -1, 0.5f, 0, 1, 0, 1}};
    const float square[4][7] = {{-1, -1, 0.5f, 1, 0, 0, 0.5f},
                                {-1, 1, 0.5f, 1, 0, 0, 0.5f},
                                {1, -1, 0.5f, 1, 0, 0, 0.5f},
                                {1, 1, 0.5f, 1, 0, 0, 0.5f}};
    G::QorResVB::SPtr second(new G::QorResVB);
    run(G::CmdBeginScene(), G::CmdSetFaceCullingMode(0), G::CmdClear(0, 0, 1, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionColour(), 3, 0),
        G::CmdWriteVB(*vertices, view(triangle, sizeof(triangle))),
        G::CmdCreateVB(*second, 0, positionColour(), 4, 0),
        G::CmdWriteVB(*second, view(square, sizeof(square))), G::CmdSetCurrentShader(*shader),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(2, 1), G::CmdSetBlendMode(1, 1),
        G::CmdSetCissorRect(-4, -4, 12, 8), G::CmdSetCurrentVB(*second, 0, 0), G::CmdDraw(3, 2),
        G::CmdFlip());
    expectGoldenFrame(impl->lastFlip(), "dx11_blended_frame.png",
                      "tests/engine/graphics/dx11/dx11_blended_frame.png");
}

// Separately compiled stages; the vertex stage reads MOD_COLOR from its
// constant buffer (the built-in layout puts it in register 8).
TEST_F(DX11OnGL, SeparateProgramsTakeTheirConstantsAtEachDraw) {
    run(G::CmdInit());
    // A text the driver has not seen: a program from its cache comes back without warnings.
    const std::string source = "in vec3 POSITION0; out vec4 colour;\n"
                               "void main() { float unset; gl_Position = vec4(POSITION0, 1.0); colour = "
                               "vc[8] + vec4(unset * 0.0); }\n"
                               "// " +
                               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                               "\n";
    G::QorResShaderSource::SPtr vs(new G::QorResShaderSource(source.c_str(), "", 0, nullptr));
    G::VertexElements positionOnly(1);
    positionOnly[0].mFormat = 2;
    vs->setVertexElements(positionOnly);
    G::QorResShaderSource::SPtr ps(new G::QorResShaderSource(kPixelSource, "", 1, nullptr));
    const float v[4][3] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}};
    run(G::CmdCompileShader(*vs), G::CmdCompileShader(*ps));
    ASSERT_FALSE(vs->isFailed());
    ASSERT_FALSE(ps->isFailed());
    run(G::CmdBeginScene(), G::CmdClear(1, 0, 0, 1, 1, 0, 3),
        G::CmdCreateVB(*vertices, 0, positionOnly, 4, 0), G::CmdWriteVB(*vertices, view(v, sizeof(v))),
        G::CmdSetCurrentSeparateShader(*vs->getSeparateShader()),
        G::CmdSetCurrentSeparateShader(*ps->getSeparateShader()), G::CmdSetModColor(0, 1, 0, 1),
        G::CmdSetCurrentVB(*vertices, 0, 0), G::CmdDraw(3, 2), G::CmdFlip());
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), kGreen);
    // The compiler's warning about the unset value outlives the good compile.
    EXPECT_NE(std::string(vs->getLog().getText()).find("unset"), std::string::npos) << vs->getLog().getText();
}

// A flip takes a new size from the settings; the next frame has it whole.
TEST_F(DX11OnGL, AFlipResizesTheBackBuffer) {
    run(G::CmdInit());
    impl->readDisplaySettings = [] { return DisplaySettings{40, 20, 60, 0, 0}; };
    run(G::CmdFlip());
    EXPECT_EQ(impl->getScreenWidth(), 40);
    EXPECT_EQ(impl->getScreenHeight(), 20);
    run(G::CmdBeginScene(), G::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1), G::CmdClear(0, 1, 0, 1, 1, 0, 3),
        G::CmdFlip());
    ASSERT_EQ(impl->lastFlip().width, 40u);
    EXPECT_EQ(pixel(39, 19), kGreen);
}

std::unique_ptr<GraphicsDevice> noDevice() {
    return nullptr;
}

TEST_F(DX11OnGL, AFailedStartIsReportedOnceAndLeavesEveryCommandIdle) {
    setGraphicsDeviceFactory(noDevice);
    run(G::CmdInit(), G::CmdBeginScene(), G::CmdSetFaceCullingMode(0), G::CmdClear(1, 0, 0, 1, 1, 0, 7),
        G::CmdDraw(3, 2), G::CmdFlip(), G::CmdInit());
    setGraphicsDeviceFactory(nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(impl->device());
    EXPECT_EQ(impl->rasterizerDesc().cull, kCullBack);
}

// On its own thread: the frames run there and the read-back comes from there.
TEST_F(DX11OnGL, FramesRunOnTheRenderThread) {
    engine->startRenderThread();
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdInit());
    engine->pushCmd(G::CmdBeginScene());
    engine->pushCmd(G::CmdClear(0, 1, 0, 1, 1, 0, 1));
    engine->pushCmd(G::CmdEndScene());
    engine->pushCmd(G::CmdFlip());
    ASSERT_TRUE(engine->submitCmdBuffer());
    engine->newCmdBuffer();
    ASSERT_TRUE(engine->submitCmdBuffer());
    engine->waitForExecution();
    EXPECT_EQ(pixel(3, 3), kGreen);
}

} // namespace
