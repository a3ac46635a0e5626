// The builders scripts author passes and shader sets with: the description
// bytes each method writes, the names behind the hashes, and the reflected
// entry points that take the script's values.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorPassGenerator.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorScriptBuildLoader.h"
#include "engine/script/QorTaskScript.h"
#include "tools/ScriptBuildWriter.h"
#include "tools/ScriptCodeEmitter.h"
#include "tools/TypeDescriptions.h"

#include "tests/engine/graphics/SceneGraphEngines.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using PassDesc = QorSceneGraph::QorPassDesc;
using ShaderSetDesc = QorSceneGraph::QorShaderSetDesc;
using Generator = QorSceneGraph::QorPassGenerator;
using ShaderSetGenerator = QorSceneGraph::QorShaderSetGenerator;

uint32_t descWord(const PassDesc& d, uint32_t offset) {
    return loadLE32(d.mBytes + offset);
}

uint32_t flagsOf(const Generator& g) {
    return descWord(g.mDesc, PassDesc::kFlags);
}

std::vector<float> floats(const PassDesc& d, uint32_t offset, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(loadLEF32(d.mBytes + offset + 4 * i));
    return out;
}

uint32_t targetHash(const std::string& name) {
    return calcNameHash(("RTarget" + name).c_str());
}

TEST(PassGenerator, SetRenderTargetNamesBothTargetsAndEmptyNamesLeaveOneAsItWas) {
    Generator g;
    g.setRenderTarget("Main");
    EXPECT_EQ(descWord(g.mDesc, PassDesc::kColorTarget), targetHash("Main"));
    EXPECT_EQ(descWord(g.mDesc, PassDesc::kDepthTarget), targetHash("Main"));
    EXPECT_EQ(flagsOf(g), 0x1800u);
    EXPECT_EQ(g.mColorTargetName, "Main");
    EXPECT_EQ(g.mDepthTargetName, "Main");

    g.setRenderTargetEx(7, "", "Shadow");
    EXPECT_EQ(descWord(g.mDesc, PassDesc::kColorTarget), targetHash("Main"));
    EXPECT_EQ(descWord(g.mDesc, PassDesc::kDepthTarget), targetHash("Shadow"));
    EXPECT_EQ(g.mColorTargetName, "Main");
    EXPECT_EQ(g.mDepthTargetName, "Shadow");

    Generator depthOnly;
    depthOnly.setRenderTargetEx(0, "", "Shadow");
    EXPECT_EQ(descWord(depthOnly.mDesc, PassDesc::kColorTarget), 0u);
    EXPECT_EQ(descWord(depthOnly.mDesc, PassDesc::kDepthTarget), targetHash("Shadow"));
    EXPECT_EQ(flagsOf(depthOnly), 0x1000u);
    EXPECT_TRUE(depthOnly.mColorTargetName.isEmpty());

    Generator none;
    none.setRenderTargetEx(0, "", "");
    EXPECT_EQ(std::memcmp(none.mDesc.mBytes, PassDesc().mBytes, PassDesc::kSize), 0);
}

TEST(PassGenerator, EachMethodWritesItsFieldAndFlag) {
    struct Case {
        const char* name;
        void (*call)(Generator&);
        uint32_t flags;
        void (*check)(const Generator&);
    };
    const Case cases[] = {
        {"clearStencil", [](Generator& g) { g.clearStencil(0x1234); }, 0x4,
         [](const Generator& g) { EXPECT_EQ(g.mDesc.mBytes[PassDesc::kClearStencil], 0x34); }},
        {"setScissorRect", [](Generator& g) { g.setScissorRect(-8, 4, 16, 32); }, 0x80,
         [](const Generator& g) {
             EXPECT_EQ(floats(g.mDesc, PassDesc::kScissor, 4), (std::vector<float>{-8, 4, 16, 32}));
         }},
        {"setForceColorBlendMode", [](Generator& g) { g.setForceColorBlendMode("Add"); }, 0x20,
         [](const Generator& g) { EXPECT_EQ(descWord(g.mDesc, PassDesc::kForceColorBlend), 3u); }},
        {"setForceAlphaBlendMode", [](Generator& g) { g.setForceAlphaBlendMode("Sub"); }, 0x40,
         [](const Generator& g) { EXPECT_EQ(descWord(g.mDesc, PassDesc::kForceAlphaBlend), 4u); }},
        {"createSprite", [](Generator& g) { g.createSprite("Keep"); }, 0x10,
         [](const Generator& g) { EXPECT_EQ(descWord(g.mDesc, PassDesc::kResultBlend), 10u); }},
        {"setSpriteScale", [](Generator& g) { g.setSpriteScale(2, 3, 4); }, 0,
         [](const Generator& g) {
             EXPECT_EQ(floats(g.mDesc, PassDesc::kResultScale, 3), (std::vector<float>{2, 3, 4}));
         }},
        {"setSpriteRotate", [](Generator& g) { g.setSpriteRotate(0.5f, 1, 1.5f); }, 0,
         [](const Generator& g) {
             EXPECT_EQ(floats(g.mDesc, PassDesc::kResultRotation, 3), (std::vector<float>{0.5f, 1, 1.5f}));
         }},
        {"setSpriteTranslate", [](Generator& g) { g.setSpriteTranslate(-1, -2, -3); }, 0,
         [](const Generator& g) {
             EXPECT_EQ(floats(g.mDesc, PassDesc::kResultTranslation, 3), (std::vector<float>{-1, -2, -3}));
         }},
        {"setSpriteTexture", [](Generator& g) { g.setSpriteTexture("Source"); }, 0x200,
         [](const Generator& g) {
             EXPECT_EQ(descWord(g.mDesc, PassDesc::kResultTexture), targetHash("Source"));
             EXPECT_EQ(g.mSpriteTextureName, "Source");
         }},
        {"setSpriteDepthTexture", [](Generator& g) { g.setSpriteDepthTexture("Source"); }, 0x600,
         [](const Generator& g) {
             EXPECT_EQ(descWord(g.mDesc, PassDesc::kResultTexture), targetHash("Source"));
             EXPECT_EQ(g.mSpriteTextureName, "Source");
         }},
        {"setSpriteShaderSet", [](Generator& g) { g.setSpriteShaderSet("Blur"); }, 0,
         [](const Generator& g) {
             EXPECT_EQ(descWord(g.mDesc, PassDesc::kResultShaderSet), calcNameHash("Blur"));
             EXPECT_EQ(g.mSpriteShaderSetName, "Blur");
         }},
        {"setEditorBGColor", [](Generator& g) { g.setEditorBGColor(); }, 0x2000, [](const Generator&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generator g;
        c.call(g);
        EXPECT_EQ(flagsOf(g), c.flags);
        c.check(g);
        // The generator never names the pass.
        EXPECT_EQ(descWord(g.mDesc, PassDesc::kNameHash), 0u);
    }
}

TEST(PassGenerator, SeventeenExtraTexturesFillTheSixteenEntriesInOrder) {
    Generator g;
    for (int i = 0; i < 16; ++i) {
        const std::string target = "T" + std::to_string(i), slot = "S" + std::to_string(i);
        g.setSpriteTextureEx(target.c_str(), slot.c_str(), i % 2 == 1);
    }
    for (uint32_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const uint32_t at = PassDesc::kExtraTextures + i * PassDesc::kExtraTextureSize;
        EXPECT_EQ(descWord(g.mDesc, at), targetHash("T" + std::to_string(i)));
        EXPECT_EQ(descWord(g.mDesc, at + 4), calcNameHash(("S" + std::to_string(i)).c_str()));
        EXPECT_EQ(descWord(g.mDesc, at + 8), i % 2);
    }
    EXPECT_EQ(flagsOf(g), 0x200u);

    const PassDesc before = g.mDesc;
    g.setSpriteTextureEx("T16", "S16", true);
    EXPECT_EQ(std::memcmp(before.mBytes, g.mDesc.mBytes, PassDesc::kSize), 0);
    EXPECT_EQ(flagsOf(g), 0x200u);
}

TEST(PassGenerator, ShadowMapKeepsFourBitsOfIndexAndCount) {
    struct Case {
        int32_t index, num;
        uint8_t stored;
    };
    for (const Case& c : {Case{3, 2, 0x23}, Case{17, 1, 0x11}, Case{-1, -1, 0xFF}, Case{0, 16, 0x00}}) {
        SCOPED_TRACE(c.index);
        Generator g;
        g.setShadowMap(c.index, c.num);
        EXPECT_EQ(g.mDesc.mBytes[PassDesc::kShadowMap], c.stored);
        EXPECT_EQ(flagsOf(g), 0u);
    }
}

TEST(PassGenerator, BlendModeNamesAreComparedExactly) {
    const char* names[] = {"Normal",        "Alpha",   "AlphaNoZWrite", "Add",    "Sub", "Modulate",
                           "ModulateAlpha", "Lighten", "Exclusion",     "Invert", "Keep"};
    for (int32_t code = 0; code < 11; ++code) EXPECT_EQ(parseBlendMode(names[code]), code) << names[code];
    for (const char* other : {"alpha", "Alpha ", "", "Keeper", "ADD"})
        EXPECT_EQ(parseBlendMode(other), 0) << other;
    EXPECT_EQ(parseBlendMode(nullptr), 0);
}

TEST(PassGenerator, PassInfoIsACopyAndTheGeneratorStaysAsItWas) {
    Generator g;
    g.clearColor(1, 0, 0, 1);
    g.clearDepth(0.5f);
    const PassDesc kept = g.mDesc;
    QorSceneGraph::GeneratedPassInfo info = g.getPassInfo();
    EXPECT_EQ(descWord(info.mDesc, PassDesc::kFlags), 3u);
    EXPECT_EQ(floats(info.mDesc, PassDesc::kClearColor, 5), (std::vector<float>{1, 0, 0, 1, 0.5f}));

    info.mDesc.mBytes[PassDesc::kClearStencil] = 9;
    info.mColorTargetName = "Elsewhere";
    EXPECT_EQ(std::memcmp(kept.mBytes, g.mDesc.mBytes, PassDesc::kSize), 0);
    EXPECT_TRUE(g.mColorTargetName.isEmpty());
}

TEST(ShaderSetGenerator, ANewRecordDrawsWithNoShadersAndTheDefaultSettings) {
    ShaderSetGenerator g;
    const QorSceneGraph::GeneratedShaderSetInfo info = g.getShaderSetInfo();
    const uint8_t* r = info.mRecord;
    for (uint32_t offset :
         {ShaderSetDesc::kPassName, ShaderSetDesc::kVertexShader, ShaderSetDesc::kPixelShader,
          ShaderSetDesc::kFlags, ShaderSetDesc::kColorBlendMode, ShaderSetDesc::kComputeShader})
        EXPECT_EQ(loadLE32(r + offset), 0u) << offset;
    EXPECT_EQ(loadLE32(r + ShaderSetDesc::kFaceCullingMode), 2u);
    EXPECT_EQ(loadLE32(r + ShaderSetDesc::kAlphaBlendMode), 7u);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(loadLE32(r + ShaderSetDesc::kStencilOps + 4 * i), 0u);
    EXPECT_EQ(loadLE32(r + ShaderSetDesc::kStencilFunc), 7u);
    EXPECT_EQ(r[ShaderSetDesc::kStencilRef], 0);
    EXPECT_EQ(r[ShaderSetDesc::kStencilMask], 0xFF);
    EXPECT_EQ(r[62], 0);
    EXPECT_EQ(r[63], 0);
}

TEST(ShaderSetGenerator, StoresNamesOnlyAndTheFullScreenFlag) {
    ShaderSetGenerator g;
    const QorSceneGraph::GeneratedShaderSetInfo fresh;
    g.setComputeShader("Particles");
    g.setVertexShader("EmitVS");
    g.setPixelShader("EmitPS");
    g.setFullScreen();
    const QorSceneGraph::GeneratedShaderSetInfo info = g.getShaderSetInfo();
    EXPECT_EQ(info.mComputeShaderName, "Particles");
    EXPECT_EQ(info.mVertexShaderName, "EmitVS");
    EXPECT_EQ(info.mPixelShaderName, "EmitPS");
    EXPECT_EQ(loadLE32(info.mRecord + ShaderSetDesc::kFlags), 1u);
    // Every other byte, the hashes included, is as it was.
    uint8_t expected[ShaderSetDesc::kSize];
    std::memcpy(expected, fresh.mRecord, sizeof expected);
    expected[ShaderSetDesc::kFlags] = 1;
    EXPECT_EQ(std::memcmp(info.mRecord, expected, sizeof expected), 0);
}

// ---- as scripts reach them ----

class GeneratorReflection : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

TEST_F(GeneratorReflection, TheFourTypesAreRegisteredUnderTheirFullNames) {
    EXPECT_EQ(findOVKTypeInfo("QorSceneGraph::QorPassGenerator"), &Generator::getOVKStaticTypeInfo());
    EXPECT_EQ(findOVKTypeInfo("QorSceneGraph::GeneratedPassInfo"),
              &QorSceneGraph::GeneratedPassInfo::getOVKStaticTypeInfo());
    EXPECT_EQ(findOVKTypeInfo("QorSceneGraph::QorShaderSetGenerator"),
              &ShaderSetGenerator::getOVKStaticTypeInfo());
    EXPECT_EQ(findOVKTypeInfo("QorSceneGraph::GeneratedShaderSetInfo"),
              &QorSceneGraph::GeneratedShaderSetInfo::getOVKStaticTypeInfo());

    expectBoundFunctions(Generator::getOVKStaticTypeInfo(),
                         {{"setRenderTarget", {"sint8"}, "void", false},
                          {"setRenderTargetEx", {"sint32", "sint8", "sint8"}, "void", false},
                          {"clearColor", {"float32", "float32", "float32", "float32"}, "void", false},
                          {"clearDepth", {"float32"}, "void", false},
                          {"clearStencil", {"sint32"}, "void", false},
                          {"setScissorRect", {"float32", "float32", "float32", "float32"}, "void", false},
                          {"setForceColorBlendMode", {"sint8"}, "void", false},
                          {"setForceAlphaBlendMode", {"sint8"}, "void", false},
                          {"createSprite", {"sint8"}, "void", false},
                          {"setSpriteScale", {"float32", "float32", "float32"}, "void", false},
                          {"setSpriteRotate", {"float32", "float32", "float32"}, "void", false},
                          {"setSpriteTranslate", {"float32", "float32", "float32"}, "void", false},
                          {"setSpriteTexture", {"sint8"}, "void", false},
                          {"setSpriteTextureEx", {"sint8", "sint8", "bool"}, "void", false},
                          {"setSpriteDepthTexture", {"sint8"}, "void", false},
                          {"setSpriteShaderSet", {"sint8"}, "void", false},
                          {"setShadowMap", {"sint32", "sint32"}, "void", false},
                          {"setEditorBGColor", {}, "void", false},
                          {"getPassInfo", {}, "QorSceneGraph::GeneratedPassInfo", false}});
    expectBoundFunctions(ShaderSetGenerator::getOVKStaticTypeInfo(),
                         {{"setComputeShader", {"sint8"}, "void", false},
                          {"setVertexShader", {"sint8"}, "void", false},
                          {"setPixelShader", {"sint8"}, "void", false},
                          {"setFullScreen", {}, "void", false},
                          {"getShaderSetInfo", {}, "QorSceneGraph::GeneratedShaderSetInfo", false}});
}

TEST_F(GeneratorReflection, ScriptCallsReachTheMemberOperations) {
    const QorOVKTypeInfo& type = Generator::getOVKStaticTypeInfo();
    auto* g = static_cast<Generator*>(type.newValue());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(std::memcmp(g->mDesc.mBytes, PassDesc().mBytes, PassDesc::kSize), 0);

    char main[] = "Main", source[] = "Source", slot[] = "normal";
    float r = 0.25f, gr = 0.5f, b = 0.75f, a = 1.0f;
    uint8_t depth = 1;
    int32_t index = 3, num = 2;
    callBound(type, g, "setRenderTarget", nullptr, {{"sint8", main}});
    callBound(type, g, "clearColor", nullptr,
              {{"float32", &r}, {"float32", &gr}, {"float32", &b}, {"float32", &a}});
    callBound(type, g, "setSpriteTextureEx", nullptr, {{"sint8", source}, {"sint8", slot}, {"bool", &depth}});
    callBound(type, g, "setShadowMap", nullptr, {{"sint32", &index}, {"sint32", &num}});

    QorSceneGraph::GeneratedPassInfo info;
    callBound(type, g, "getPassInfo", &info);
    EXPECT_EQ(info.mColorTargetName, "Main");
    EXPECT_EQ(descWord(info.mDesc, PassDesc::kColorTarget), targetHash("Main"));
    EXPECT_EQ(floats(info.mDesc, PassDesc::kClearColor, 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(descWord(info.mDesc, PassDesc::kExtraTextures), targetHash("Source"));
    EXPECT_EQ(descWord(info.mDesc, PassDesc::kExtraTextures + 4), calcNameHash("normal"));
    EXPECT_EQ(descWord(info.mDesc, PassDesc::kExtraTextures + 8), 1u);
    EXPECT_EQ(info.mDesc.mBytes[PassDesc::kShadowMap], 0x23);
    EXPECT_EQ(descWord(info.mDesc, PassDesc::kFlags), 0x1A01u);

    // The info is a value type: a copy is a whole, separate record.
    const QorOVKTypeInfo& infoType = QorSceneGraph::GeneratedPassInfo::getOVKStaticTypeInfo();
    QorSceneGraph::GeneratedPassInfo copy;
    infoType.copyValue(&copy, &info);
    EXPECT_EQ(copy.mColorTargetName, "Main");
    EXPECT_EQ(std::memcmp(copy.mDesc.mBytes, info.mDesc.mBytes, PassDesc::kSize), 0);
    type.deleteValue(g);

    const QorOVKTypeInfo& setType = ShaderSetGenerator::getOVKStaticTypeInfo();
    ShaderSetGenerator shaders;
    char vs[] = "EmitVS";
    callBound(setType, &shaders, "setVertexShader", nullptr, {{"sint8", vs}});
    callBound(setType, &shaders, "setFullScreen", nullptr);
    QorSceneGraph::GeneratedShaderSetInfo setInfo;
    callBound(setType, &shaders, "getShaderSetInfo", &setInfo);
    EXPECT_EQ(setInfo.mVertexShaderName, "EmitVS");
    EXPECT_EQ(loadLE32(setInfo.mRecord + ShaderSetDesc::kFlags), 1u);
}

// A script's main that declares a generator, takes its info record through
// the native-call path with the record's registered type, then marks the task.
TEST_F(GeneratorReflection, ScriptsTakeTheInfoRecordsThroughTheNativeCall) {
    using Scope = QorResTaskScriptScope;
    constexpr uint32_t kUInt32 = constNameHash("OVKUInt32");
    constexpr uint32_t kVoid = constNameHash("void");
    QorString published;
    describeOVKTypes(published);
    tools::TypeDescriptions types;
    ASSERT_TRUE(types.parse(published.getText()));
    const uint64_t setType = types.functionIndex("QorTNodeBase", "setType", {"OVKUInt32"});
    ASSERT_NE(setType, 0u);
    struct Case {
        const char* generator;
        const char* function;
        const QorOVKTypeInfo& info;
    };
    const Case cases[] = {
        {"QorSceneGraph::QorPassGenerator", "getPassInfo",
         QorSceneGraph::GeneratedPassInfo::getOVKStaticTypeInfo()},
        {"QorSceneGraph::QorShaderSetGenerator", "getShaderSetInfo",
         QorSceneGraph::GeneratedShaderSetInfo::getOVKStaticTypeInfo()},
    };
    Scope::QorClassTable* defaults = getTaskScriptClassTable(calcNameHash(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const uint64_t get = types.functionIndex(c.generator, c.function);
        ASSERT_NE(get, 0u);
        const QorOVKTypeInfo* generator = findOVKTypeInfo(c.generator);
        ASSERT_NE(generator, nullptr);

        tools::ScriptCodeEmitter main;
        main.declareLocal(generator->getNameHash(), 1, 0);
        main.callNative(get, tools::ScriptCodeEmitter::kNoMember, c.info.getNameHash(), 0, 0, false, false);
        main.clearStack();
        main.pushThis();
        main.pushConstInt(kUInt32, 12);
        main.callNative(setType, tools::ScriptCodeEmitter::kNoMember, kVoid, 0, 1, false, false);
        main.clearStack();
        main.popLocals(1);
        main.ret();

        tools::ScriptBuildFunction function;
        function.name = "main";
        function.slotIndex = 1;
        function.code = main.take();
        function.temporarySize = (c.info.getSize() + 15) / 16 * 16;
        function.variableSize = (generator->getSize() + 15) / 16 * 16;
        function.signature = {{kVoid, 0, 0, 0}};
        tools::ScriptBuildClass cls;
        cls.name = std::string("test::PassGenerator::") + c.function;
        cls.bases = {"QorTask"};
        cls.functions.push_back(function);
        tools::ScriptBuild build;
        build.modules.push_back({{cls}});

        std::set<uint32_t> before;
        for (const auto& [hash, type] : defaults->mTypes) before.insert(hash);
        ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), *defaults));
        auto* scriptClass =
            dynamic_cast<Scope::QorClass*>(defaults->mTypes.at(calcNameHash(cls.name.c_str())).get());
        ASSERT_NE(scriptClass, nullptr);
        QorTSharedPointer<Scope::QorTaskScript> task(new Scope::QorTaskScript());
        task->setClass(defaults, scriptClass);
        task->update();
        EXPECT_EQ(task->mNodeType, 12u) << "the call was refused";
        task.reset();
        defaults->mClasses.remove(scriptClass);
        for (auto it = defaults->mTypes.begin(); it != defaults->mTypes.end();)
            it = before.count(it->first) ? std::next(it) : defaults->mTypes.erase(it);
    }
}

// ---- the description in use ----

class GeneratedPass : public SceneGraphEngines {};

TEST_F(GeneratedPass, AStoredDescriptionBecomesAPassIntoItsTarget) {
    QorSGraEng::QorResRTarget::SPtr target(new QorSGraEng::QorResRTarget);
    target->mWidth = 320;
    target->mHeight = 240;
    target->setManualHash(targetHash("Main"));

    Generator g;
    g.setRenderTarget("Main");
    g.clearColor(0, 0, 1, 1);
    g.setShadowMap(1, 2);
    QorSceneGraph::GeneratedPassInfo info = g.getPassInfo();
    storeUnaligned(info.mDesc.mBytes + PassDesc::kNameHash, calcNameHash("Diffuse"));
    QorSceneGraph::QorResRenderingPass::SPtr rendering(new QorSceneGraph::QorResRenderingPass("Authored"));
    rendering->setPasses(info.mDesc.mBytes, PassDesc::kSize, 1);

    QorSceneGraph::SPtr graph(new QorSceneGraph);
    QorSceneGraph::QorSOPassList::SPtr list(createSOPassList(rendering.get(), nullptr, nullptr, graph.get()));
    QorSceneGraph::QorPassContext* pass = list->findPassContext(calcNameHash("Diffuse"));
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->mColorTarget.get(), target.get());
    EXPECT_EQ(pass->mDepthTarget.get(), target.get());
    EXPECT_EQ(pass->mFlags, 0x1801u);
    EXPECT_EQ((std::vector<float>(pass->mClearColor, pass->mClearColor + 4)),
              (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(pass->mShadowMapIndex, 1);
    EXPECT_EQ(pass->mShadowMapCount, 2);
}

} // namespace
