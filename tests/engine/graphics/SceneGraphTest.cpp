#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"
#include "tools/LittleEndian.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using SO = QorSceneGraph::QorSO;
using Log = std::vector<std::string>;

constexpr uint32_t kArenaFree = 1048504;

// Records every call as text, objects by the names the test gave them.
class RecordingRenderer : public QorSceneGraph::QorSORenderer {
public:
    RecordingRenderer(int32_t kind, Log& log, const std::vector<std::pair<const SO*, std::string>>& names)
        : QorSORenderer(kind), mLog(log), mNames(names) {}
    void begin(QorSceneGraph::QorPassContext*) override {
        mLog.push_back("begin " + std::to_string(getKind()));
    }
    void draw(QorSceneGraph::QorPassContext*, SO* object) override {
        for (const auto& [so, name] : mNames)
            if (so == object) mLog.push_back(name);
    }
    void end(QorSceneGraph::QorPassContext*) override { mLog.push_back("end " + std::to_string(getKind())); }

private:
    Log& mLog;
    const std::vector<std::pair<const SO*, std::string>>& mNames;
};

class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        QorSSceneGraphEng* engine = QorSSceneGraphEng::create();
        for (int32_t kind : {2, 3, 6}) engine->registerRenderer(new RecordingRenderer(kind, mLog, mNames));
        mDiffuse->getOrCreateEntry(calcNameHash("Diffuse"));
        mPass->mNameHash = calcNameHash("Diffuse");
    }
    void TearDown() override {
        mObjects.clear();
        QorSSceneGraphEng::destroy();
    }

    SO* add(const std::string& name, int32_t kind, uint32_t priority) {
        SO::SPtr object(new SO(kind));
        object->mShaderSet = mDiffuse.get();
        mGraph->addSOByPriority(object.get(), priority);
        mNames.emplace_back(object.get(), name);
        mObjects.push_back(object);
        return object.get();
    }
    Log render() {
        mLog.clear();
        mGraph->render(mPass.get());
        return mLog;
    }

    Log mLog;
    std::vector<std::pair<const SO*, std::string>> mNames;
    std::vector<SO::SPtr> mObjects;
    QorSceneGraph::SPtr mGraph{new QorSceneGraph};
    QorSceneGraph::QorShaderSet::SPtr mDiffuse{new QorSceneGraph::QorShaderSet};
    QorSceneGraph::QorPassContext::SPtr mPass{new QorSceneGraph::QorPassContext};
};

TEST_F(SceneGraphTest, OneDrawListDrawsOldestFirstAndReAddingMovesToTheEnd) {
    SO* a = add("A", 2, 5);
    add("B", 2, 5);
    add("C", 2, 5);
    EXPECT_EQ(render(), (Log{"begin 2", "A", "B", "C", "end 2"}));
    mGraph->addSOByPriority(a, 5);
    EXPECT_EQ(render(), (Log{"begin 2", "B", "C", "A", "end 2"}));

    // Destroying one unlinks it; the rest keep their order.
    mObjects[1].reset();
    EXPECT_EQ(render(), (Log{"begin 2", "C", "A", "end 2"}));
}

TEST_F(SceneGraphTest, PrioritiesAreUnsignedAndAscending) {
    add("last", 2, 0xFFFFFFFFu);
    add("two", 2, 2);
    add("first", 2, 0);
    add("one", 2, 1);
    EXPECT_EQ(render(), (Log{"begin 2", "first", "one", "two", "last", "end 2"}));
    EXPECT_EQ(mGraph->getDrawLists().size(), 4u);

    // Moving between graphs takes the object out of the first.
    QorSceneGraph other;
    other.addSOByPriority(mObjects[0].get(), 0);
    EXPECT_EQ(render(), (Log{"begin 2", "first", "one", "two", "end 2"}));
}

TEST_F(SceneGraphTest, RunsOfOneKindShareOneBeginAndEnd) {
    add("s1", 2, 0);
    add("s2", 2, 0);
    add("mesh", 6, 0);
    add("s3", 2, 1);
    EXPECT_EQ(render(),
              (Log{"begin 2", "s1", "s2", "end 2", "begin 6", "mesh", "end 6", "begin 2", "s3", "end 2"}));
}

TEST_F(SceneGraphTest, SkippedObjectsDoNotSplitARun) {
    add("s1", 2, 0);
    add("hidden", 6, 0)->mVisible = 0;
    add("no entry", 6, 0)->mShaderSet = new QorSceneGraph::QorShaderSet; // shows its renderer's bracket
    add("beyond the table", 16, 0);
    add("negative", -1, 0);
    add("s2", 2, 0);
    EXPECT_EQ(render(), (Log{"begin 2", "s1", "end 2", "begin 6", "end 6", "begin 2", "s2", "end 2"}));

    mObjects[2].reset();
    EXPECT_EQ(render(), (Log{"begin 2", "s1", "s2", "end 2"}));
}

TEST_F(SceneGraphTest, OnlyPassesTheShaderSetNamesDrawAnObject) {
    add("sprite", 2, 0);
    add("light", 4, 0);
    EXPECT_EQ(render(), (Log{"begin 2", "sprite", "end 2"})) << "kind 4 has no renderer";
    for (const char* name : {"Filter", "Other"}) {
        mPass->mNameHash = calcNameHash(name);
        EXPECT_EQ(render(), (Log{"begin 2", "end 2"})) << name;
    }
    mObjects[0]->mShaderSet.reset(); // the engine's default set, not built here
    mPass->mNameHash = calcNameHash("Diffuse");
    EXPECT_EQ(render(), (Log{"begin 2", "end 2"}));

    mLog.clear();
    mGraph->render(nullptr);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(SceneGraphTest, DrawingAnObjectCopiesItsEntryIntoThePass) {
    QorSceneGraph::QorShaderSetEntry& entry = mDiffuse->getOrCreateEntry(calcNameHash("Diffuse"));
    entry.mFaceCullingMode = 0;
    entry.mStencilRef = 3;
    add("sprite", 2, 0);
    render();
    EXPECT_EQ(mPass->mShaderSetEntry.mFaceCullingMode, 0);
    EXPECT_EQ(mPass->mShaderSetEntry.mStencilRef, 3);
}

TEST_F(SceneGraphTest, DrawObjectUsesTheRendererOfTheKindWithoutAPass) {
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    SO* sprite = add("sprite", 2, 0);
    SO* light = add("light", 4, 0);
    engine->drawObject(sprite);
    engine->drawObject(light);
    EXPECT_EQ(mLog, (Log{"sprite"}));
    QorSceneGraph::QorSORenderer::SPtr outside(new RecordingRenderer(16, mLog, mNames));
    engine->registerRenderer(outside.get());
    EXPECT_EQ(engine->getRenderer(16), nullptr);
    EXPECT_EQ(outside->getRefCount(), 1);
}

// ---------------------------------------------------------------------------

TEST_F(SceneGraphTest, SetValueMakesBlocksForNewUniformsAndStoresOneElement) {
    QorSceneGraph::QorUniformValueMap map;
    const uint32_t colour[4] = {1, 2, 3, 4};
    uint32_t* stored = map.setValue(7, colour, 4, 3);
    const QorSceneGraph::QorUniformValueBlock* block = map.findBlock(7);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->mElementSize, 4u);
    EXPECT_EQ(block->mElementCount, 4u);
    EXPECT_EQ(block->mRefCount, 1);
    EXPECT_EQ(stored, block->getValues() + 12);
    EXPECT_EQ(std::vector<uint32_t>(stored, stored + 4), (std::vector<uint32_t>{1, 2, 3, 4}));

    // Within the block only.
    EXPECT_NE(map.setValue(7, colour, 4, 0), nullptr);
    EXPECT_EQ(map.setValue(7, colour, 4, 4), nullptr);
    EXPECT_EQ(map.findBlock(7), block);
    // An index with no count above it.
    EXPECT_EQ(map.setValue(8, colour, 4, UINT32_MAX), nullptr);
    EXPECT_EQ(map.findBlock(8), nullptr);
}

TEST_F(SceneGraphTest, AnotherElementSizeReplacesTheBlockByOneElement) {
    QorSceneGraph::QorUniformValueMap map;
    uint32_t matrix[16] = {};
    ASSERT_NE(map.setValue(7, matrix, 16, 0), nullptr);
    const uint32_t colour[4] = {5, 6, 7, 8};
    ASSERT_NE(map.setValue(7, colour, 4, 0), nullptr);
    const QorSceneGraph::QorUniformValueBlock* block = map.findBlock(7);
    EXPECT_EQ(block->mElementSize, 4u);
    EXPECT_EQ(block->mElementCount, 1u);
    EXPECT_EQ(block->getValues()[3], 8u);

    ASSERT_NE(map.setValue(7, matrix, 16, 0), nullptr);
    EXPECT_EQ(map.setValue(7, colour, 4, 1), nullptr) << "the new block has one element";
    EXPECT_EQ(map.findBlock(7)->mElementSize, 4u);
}

TEST_F(SceneGraphTest, ResizeMatrixArrayKeepsABlockOfTheSameCount) {
    SO object(6);
    uint32_t matrix[16];
    for (uint32_t i = 0; i < 16; ++i) matrix[i] = 100 + i;
    ASSERT_NE(object.setUniform(9, matrix, 16, 1), nullptr);
    const QorSceneGraph::QorUniformValueBlock* block = object.getUniformMap()->findBlock(9);
    object.resizeUniformMatrixArray(9, 2);
    EXPECT_EQ(object.getUniformMap()->findBlock(9), block);
    EXPECT_EQ(block->getValues()[16 + 15], 115u);

    object.resizeUniformMatrixArray(9, 5);
    EXPECT_EQ(object.getUniformMap()->findBlock(9)->mElementCount, 5u);
    object.resizeUniformMatrixArray(10, 1);
    EXPECT_EQ(object.getUniformMap()->findBlock(10)->mElementSize, 16u);
}

TEST_F(SceneGraphTest, UniformBlocksGoBackToTheArenaWithTheirLastReference) {
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    {
        QorSceneGraph::QorUniformValueMap map;
        uint32_t matrix[16] = {};
        map.setValue(1, matrix, 16, 0);
        map.setValue(1, matrix, 4, 0); // the first block is returned here
        map.resizeMatrixArray(2, 3);
        EXPECT_EQ(engine->getFreeBlockSizes().size(), 2u);
    }
    EXPECT_EQ(engine->getFreeBlockSizes(), (std::vector<uint32_t>{kArenaFree}));
}

TEST_F(SceneGraphTest, ArenaBlocksSplitAndMerge) {
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    EXPECT_EQ(engine->getFreeBlockSizes(), (std::vector<uint32_t>{kArenaFree}));

    QorSceneGraph::QorUniformValueBlock* one = engine->allocValueBlock(16, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->mRefCount, 0);
    EXPECT_EQ(one->mElementSize, 16u);
    EXPECT_EQ(one->mElementCount, 1u);
    EXPECT_EQ(engine->getFreeBlockSizes(), (std::vector<uint32_t>{kArenaFree - 128}));
    engine->freeValueBlock(one);
    EXPECT_EQ(engine->getFreeBlockSizes(), (std::vector<uint32_t>{kArenaFree}));

    for (const bool firstBeforeSecond : {true, false}) {
        SCOPED_TRACE(firstBeforeSecond);
        QorSceneGraph::QorUniformValueBlock* a = engine->allocValueBlock(16, 1);
        QorSceneGraph::QorUniformValueBlock* b = engine->allocValueBlock(16, 1);
        QorSceneGraph::QorUniformValueBlock* c = engine->allocValueBlock(16, 1);
        EXPECT_EQ(reinterpret_cast<uint8_t*>(b) - reinterpret_cast<uint8_t*>(a), 128);
        engine->freeValueBlock(firstBeforeSecond ? a : b);
        engine->freeValueBlock(firstBeforeSecond ? b : a);
        EXPECT_EQ(engine->getFreeBlockSizes(), (std::vector<uint32_t>{256, kArenaFree - 384}));
        engine->freeValueBlock(c);
        EXPECT_EQ(engine->getFreeBlockSizes(), (std::vector<uint32_t>{kArenaFree}));
    }
}

TEST_F(SceneGraphTest, ArenaRequestsBeyondItsFreeBlockFailAndChangeNothing) {
    QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance();
    // (4 x 262110 + 27) rounded down to 8, + 40 = 1048504: the whole free block.
    QorSceneGraph::QorUniformValueBlock* whole = engine->allocValueBlock(1, 262110);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(engine->getFreeBlockSizes().empty());
    EXPECT_EQ(engine->allocValueBlock(1, 1), nullptr);
    engine->freeValueBlock(whole);

    const std::pair<uint32_t, uint32_t> tooLarge[] = {
        {1, 262112},     // 1048512 bytes
        {0x40000000, 4}, // 2^34 bytes of values, which 32 bits would wrap to 0
        {UINT32_MAX, UINT32_MAX},
    };
    for (const auto& [size, count] : tooLarge) {
        EXPECT_EQ(engine->allocValueBlock(size, count), nullptr) << size << " x " << count;
        EXPECT_EQ(engine->getFreeBlockSizes(), (std::vector<uint32_t>{kArenaFree}));
    }
}

// ---------------------------------------------------------------------------

// A shader-set record of `size` bytes followed by bytes that must not be read.
std::string shaderSetRecord(uint32_t size, uint32_t pass) {
    std::string record(64, '\x11');
    const auto put = [&record](size_t at, uint32_t value) { tools::putU32(record, at, value); };
    put(0, pass);
    put(4, 1);  // vertex shader
    put(8, 2);  // pixel shader
    put(12, 5); // flags
    put(16, 0); // culling
    put(20, 3);
    put(24, 4);
    put(28, 9); // compute shader
    for (uint32_t k = 0; k < 6; ++k) put(32 + 4 * k, 1 + k);
    put(56, 4);
    record[60] = 1;
    record[61] = 0x0F;
    record.resize(size);
    record += std::string(64, '\x22');
    return record;
}

TEST(ShaderSetRecords, TheStrideDecidesWhichFieldsAreRead) {
    using G = QorSGraEng;
    QorSceneGraph::QorResRenderingPass pass("");
    G::QorResSeparateShader::SPtr shaders[3] = {new G::QorResSeparateShader(0, nullptr),
                                                new G::QorResSeparateShader(1, nullptr),
                                                new G::QorResSeparateShader(2, nullptr)};
    pass.setShader(1, shaders[0].get());
    pass.setShader(2, shaders[1].get());
    pass.setShader(9, shaders[2].get());

    struct Case {
        uint32_t stride;
        bool modes, compute, stencil;
    };
    for (const Case& c : {Case{16, false, false, false}, Case{28, true, false, false},
                          Case{32, true, true, false}, Case{64, true, true, true}}) {
        SCOPED_TRACE(c.stride);
        const std::string record = shaderSetRecord(c.stride, 0xD1);
        pass.setShaderSet(c.stride, c.stride, reinterpret_cast<const uint8_t*>(record.data()), 1);
        const QorSceneGraph::QorShaderSet* set = pass.findShaderSet(c.stride);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->getEntries().size(), 1u);
        const QorSceneGraph::QorShaderSetEntry* e = set->findEntry(0xD1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->mShaders[0], shaders[0]);
        EXPECT_EQ(e->mShaders[1], shaders[1]);
        EXPECT_EQ(e->mFlags, 5u);
        EXPECT_EQ(e->mFaceCullingMode, c.modes ? 0 : 2);
        EXPECT_EQ(e->mColorBlendMode, c.modes ? 3 : 0);
        EXPECT_EQ(e->mAlphaBlendMode, c.modes ? 4 : 0);
        EXPECT_EQ(e->mShaders[2].get(), c.compute ? shaders[2].get() : nullptr);
        EXPECT_EQ(e->mStencilOps[5], c.stencil ? 6 : 0);
        EXPECT_EQ(e->mStencilFunc, c.stencil ? 4 : 7);
        EXPECT_EQ(e->mStencilRef, c.stencil ? 1 : 0);
        EXPECT_EQ(e->mStencilMask, c.stencil ? 0x0F : 0xFF);
    }

    // A shorter record updates an entry in place: what it lacks stays.
    const std::string shorter = shaderSetRecord(16, 0xD1);
    pass.setShaderSet(64, 16, reinterpret_cast<const uint8_t*>(shorter.data()), 1);
    const QorSceneGraph::QorShaderSetEntry* e = pass.findShaderSet(64)->findEntry(0xD1);
    EXPECT_EQ(e->mStencilFunc, 4);
    EXPECT_EQ(e->mShaders[2], shaders[2]);
}

} // namespace
