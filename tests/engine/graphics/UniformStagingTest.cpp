#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorResShaderSource.h"
#include "engine/runtime/QorEngineSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using G = QorSGraEng;

struct Uniform {
    const char* name;
    uint32_t offset, kind, elementSize, stride, count;
};

void put(std::vector<uint8_t>& block, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A uniform layout block: header, entry table (a search tree rooted at entry
// 0, in the order given) and descriptors.
QorTSharedPointer<QorSharedBuffer> makeLayout(uint32_t stagingSize, const std::vector<Uniform>& uniforms) {
    const uint32_t n = static_cast<uint32_t>(uniforms.size()), entries = 36, descriptors = entries + 16 * n;
    std::vector<uint8_t> block(descriptors + 24 * n, 0);
    put(block, 12, stagingSize);
    put(block, 16, n);
    put(block, 20, entries);
    put(block, 24, descriptors);
    for (uint32_t i = 0; i < n; ++i) {
        const Uniform& u = uniforms[i];
        uint32_t hash = calcNameHash(u.name), at = entries + 16 * i, d = descriptors + 24 * i;
        put(block, at, hash);
        put(block, at + 4, 0xFFFFFFFF);
        put(block, at + 8, 0xFFFFFFFF);
        put(block, at + 12, d);
        uint32_t fields[] = {hash, u.offset, u.kind, u.elementSize, u.stride, u.count};
        for (int f = 0; f < 6; ++f) put(block, d + 4 * f, fields[f]);
        for (uint32_t node = 0; i != 0;) {
            uint32_t nodeHash = calcNameHash(uniforms[node].name);
            size_t link = entries + 16 * node + (hash < nodeHash ? 4 : 8);
            uint32_t next =
                block[link] | block[link + 1] << 8 | block[link + 2] << 16 | uint32_t(block[link + 3]) << 24;
            if (next == 0xFFFFFFFF) {
                put(block, link, i);
                break;
            }
            node = next;
        }
    }
    QorTSharedPointer<QorSharedBuffer> buffer(new QorSharedBuffer(static_cast<uint32_t>(block.size())));
    std::memcpy(buffer->getData(), block.data(), block.size());
    return buffer;
}

std::vector<float> floatsAt(const G& engine, int32_t stage, uint32_t offset, uint32_t count) {
    std::vector<float> out(count);
    std::memcpy(out.data(), engine.getStagingData(stage) + offset, count * sizeof(float));
    return out;
}

struct UniformStagingFixture : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        engine = G::create();
        engine->newCmdBuffer();
    }
    void TearDown() override { G::destroy(); }
    void run() {
        ASSERT_TRUE(engine->submitCmdBuffer());
        engine->execute();
    }
    G::QorImplRecord::QorScopedSelect recording;
    G* engine = nullptr;
};

} // namespace

TEST_F(UniformStagingFixture, TheBuiltInVertexLayoutPlacesTheEngineConstants) {
    G::QorResSeparateShader::SPtr vertex(new G::QorResSeparateShader(0, nullptr));
    G::QorResSeparateShader::SPtr pixel(new G::QorResSeparateShader(1, nullptr));
    math::Matrix viewProj = math::translation(1, 2, 3);
    engine->pushCmd(G::CmdSetCurrentSeparateShader(*vertex));
    engine->pushCmd(G::CmdSetCurrentSeparateShader(*pixel));
    engine->pushCmd(G::CmdSetModColor(0.1f, 0.2f, 0.3f, 0.4f));
    engine->pushCmd(G::CmdSetAddColor(0.5f, 0.6f, 0.7f, 0.8f));
    engine->pushCmd(G::CmdSetViewProjMat(G::QorHandleShader::SPtr(), math::Matrix(), viewProj));
    const float bone[16] = {9};
    engine->pushCmd(G::CmdSetUniformData(0, calcNameHash("BONE_MATRIX"), bone, sizeof(bone), 0));
    run();

    EXPECT_EQ(engine->getStagingSize(0), 160u);
    EXPECT_EQ(engine->getStagingCapacity(0), 160u); // bone matrices find no room
    EXPECT_EQ(floatsAt(*engine, 0, 128, 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(floatsAt(*engine, 0, 144, 4), (std::vector<float>{0.5f, 0.6f, 0.7f, 0.8f}));
    // Matrices are stored transposed: the translation ends the first three rows.
    EXPECT_EQ(floatsAt(*engine, 0, 0, 4), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(floatsAt(*engine, 0, 4 * 4, 4), (std::vector<float>{0, 1, 0, 2}));
    EXPECT_EQ(floatsAt(*engine, 0, 64, 4), (std::vector<float>{1, 0, 0, 0}));
    // A pixel shader without a layout uploads nothing, and the colour names
    // mean nothing on its stage.
    EXPECT_EQ(engine->getStagingSize(1), 0u);
    const float color[4] = {1, 1, 1, 1};
    engine->setUniformData(1, calcNameHash("MOD_COLOR"), color, 16, 0);
    EXPECT_EQ(engine->getStagingCapacity(1), 0u);
}

TEST_F(UniformStagingFixture, WritesFollowTheLayoutBlockAndStayInsideTheUniform) {
    auto layout =
        makeLayout(128, {{"COLORS", 32, 3, 16, 16, 3}, {"ROT", 80, 1, 64, 48, 1}, {"AAA", 0, 2, 64, 32, 1}});
    engine->setUniformLayout(1, layout.get());
    EXPECT_EQ(engine->getStagingSize(1), 128u);
    const float colors[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const uint32_t hash = calcNameHash("COLORS");
    struct Case {
        uint32_t bytes, first;
        std::vector<float> expected; // the 12 floats of COLORS afterwards
    } cases[] = {
        {64, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, // cut to the three elements
        {20, 1, {0, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}},    // a part element at the end
        {16, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},    // first element past the count
    };
    for (const Case& c : cases) {
        std::memset(const_cast<uint8_t*>(engine->getStagingData(1)), 0, 128);
        engine->setUniformData(1, hash, colors, c.bytes, c.first);
        EXPECT_EQ(floatsAt(*engine, 1, 32, 12), c.expected) << c.bytes << " " << c.first;
    }

    // Kinds 1 and 2: the 3x3 and 2x2 parts of a matrix, transposed, rows
    // padded to four floats; nothing is written past those rows.
    const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    engine->setUniformData(1, calcNameHash("ROT"), m, 64, 0);
    EXPECT_EQ(floatsAt(*engine, 1, 80, 12), (std::vector<float>{1, 5, 9, 0, 2, 6, 10, 0, 3, 7, 11, 0}));
    engine->setUniformData(1, calcNameHash("AAA"), m, 64, 0);
    EXPECT_EQ(floatsAt(*engine, 1, 0, 8), (std::vector<float>{1, 5, 0, 0, 2, 6, 0, 0}));
    EXPECT_EQ(floatsAt(*engine, 1, 32, 4), (std::vector<float>{0, 0, 0, 0}));

    // A name the layout lacks writes nothing; neither does the built-in table here.
    std::vector<uint8_t> before(engine->getStagingData(1), engine->getStagingData(1) + 128);
    engine->setUniformData(1, calcNameHash("MOD_COLOR"), colors, 16, 0);
    EXPECT_EQ(std::vector<uint8_t>(engine->getStagingData(1), engine->getStagingData(1) + 128), before);
}

TEST_F(UniformStagingFixture, BrokenLayoutBlocksNeverWriteOutsideTheStaging) {
    const float value[4] = {1, 2, 3, 4};
    // A descriptor whose offset lies past the staging area.
    auto far = makeLayout(16, {{"X", 4096, 3, 16, 16, 1}});
    engine->setUniformLayout(2, far.get());
    engine->setUniformData(2, calcNameHash("X"), value, 16, 0);
    EXPECT_EQ(engine->getStagingCapacity(2), 16u);

    // An entry table pointing outside the block, a cycle, a huge staging size.
    auto broken = makeLayout(0xFFFFFFF0u, {{"X", 0, 3, 16, 16, 1}, {"Y", 16, 3, 16, 16, 1}});
    uint8_t* bytes = broken->getData();
    std::memset(bytes + 36 + 16 + 4, 0, 8); // both of Y's links lead back to entry 0
    engine->setUniformLayout(2, broken.get());
    EXPECT_EQ(engine->getStagingSize(2), 0x10000u);
    engine->setUniformData(2, calcNameHash("Z"), value, 16, 0); // walks the cycle, finds nothing
    std::memset(bytes + 20, 0xFF, 4);
    engine->setUniformLayout(2, broken.get());
    engine->setUniformData(2, calcNameHash("X"), value, 16, 0);
    // A block too short for its header.
    QorTSharedPointer<QorSharedBuffer> tiny(new QorSharedBuffer(8));
    engine->setUniformLayout(0, tiny.get());
    EXPECT_EQ(engine->getStagingSize(0), 0u);
}

TEST_F(UniformStagingFixture, ShaderSourcesCompileOnTheExecutingSide) {
    G::VertexElements elements(1);
    elements[0].mFormat = 2;
    elements[0].mName = "pos";
    G::QorResShaderSource::SPtr good(new G::QorResShaderSource("void main() {}", "vs_2_0", 0, nullptr));
    good->setVertexElements(elements);
    G::QorResShaderSource::SPtr bad(new G::QorResShaderSource("", "ps_2_0", 1, nullptr));
    engine->pushCmd(G::CmdCompileShader(*good));
    engine->pushCmd(G::CmdCompileShader(*bad));
    EXPECT_FALSE(good->isCompiled()); // only recorded so far
    run();

    EXPECT_TRUE(good->isCompiled());
    EXPECT_FALSE(good->isFailed());
    ASSERT_NE(good->getCode(), nullptr);
    EXPECT_EQ(good->getCode()->getSize(), 14u);
    G::QorResSeparateShader* separate = good->getSeparateShader();
    ASSERT_NE(separate, nullptr);
    auto* impl = separate->getHandle()->getImpl();
    EXPECT_EQ(impl->mStage, 0);
    EXPECT_EQ(impl->mLayout.get(), nullptr); // a compiled vertex stage takes the built-in layout
    ASSERT_EQ(impl->mElements.size(), 1u);
    EXPECT_EQ(impl->mElements[0].mName, "pos");

    EXPECT_TRUE(bad->isCompiled());
    EXPECT_TRUE(bad->isFailed());
    EXPECT_EQ(bad->getCode(), nullptr);
    EXPECT_EQ(bad->getLog(), "empty shader source");

    // Compiling again keeps the separate shader.
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdCompileShader(*good));
    run();
    EXPECT_EQ(good->getSeparateShader(), separate);
}

TEST_F(UniformStagingFixture, AProgramMadeFromTextsLaysOutBothStagesWhenCurrent) {
    G::QorResShader::SPtr shader(new G::QorResShader);
    engine->pushCmd(G::CmdCreateShader(shader->getHandle(), nullptr, nullptr, 0, 0, "void main() {}",
                                       "vs_2_0", "void main() {}", "ps_2_0", G::VertexElements()));
    engine->pushCmd(G::CmdSetCurrentShader(*shader));
    run();
    EXPECT_EQ(engine->getStagingSize(0), 160u);
    EXPECT_EQ(engine->getStagingSize(1), 0u);
}

TEST(VertexSemantics, HashesJoinTheUsageNameAndIndex) {
    EXPECT_EQ(G::getVertexSemanticHash(4, 0), calcNameHash("TEX_COORD0"));
    EXPECT_EQ(G::getVertexSemanticHash(2, 1), calcNameHash("BLEND_INDEX1"));
    EXPECT_EQ(G::getVertexSemanticHash(7, 0), 0u);
    G::VertexElements elements(3);
    elements[0].mFormat = 2;
    elements[1].mFormat = 4;
    elements[2].mFormat = 1;
    EXPECT_EQ(getVertexStride(elements), 24u);
}
