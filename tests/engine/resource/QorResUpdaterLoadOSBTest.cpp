#include "engine/objseq/QorResUpdaterLoadOSB.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorCipherConstants.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tools/DataPackWriter.h"
#include "tools/LittleEndian.h"
#include "tools/ObjSeqFileWriter.h"

#include "tests/engine/resource/RecordingLoaderTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;
using LoaderSPtr = QorTSharedPointer<QorResUpdaterLoadOSB>;

QorSharedBuffer* bufferOf(const std::string& bytes) {
    return QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()));
}
uint32_t getU32(const std::string& bytes, size_t at) {
    uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
}

tools::ObjSeqWriter sequenceWith(uint32_t headerSize) {
    tools::ObjSeqWriter w;
    w.headerSize = headerSize;
    tools::ObjSeqSequence s;
    s.id = 1;
    s.length = 1.0f;
    s.nodes.resize(1);
    s.nodes[0].name = 7;
    w.sequences = {s};
    w.meshes = {tools::makeQuadMesh(16, 16)};
    return w;
}

// Two textures in one slot, a render target, a vertex and a pixel shader in a
// pass with one set and one short description, and two palette rows.
tools::ObjSeqFileWriter fullFile() {
    tools::ObjSeqFileWriter f;
    f.sequence = sequenceWith(108);
    f.sequence.paletteRows = 2;
    f.textures = {{.slotKey = 0x11, .width = 2, .height = 1, .format = 0, .pixels = std::string(8, 'a')},
                  {.slotKey = 0x11, .width = 1, .height = 1, .format = 0, .pixels = std::string(4, 'b')}};
    f.renderTargets = {{.key = 0x00ab12cd, .width = 64, .height = 32, .format = 0, .depthMode = 1}};
    f.shaders = {{.id = 5,
                  .stage = 0,
                  .elements = {{.format = 2, .usage = 0, .usageIndex = 0, .name = "aPos"}},
                  .description = "vs-layout",
                  .code = "vs code"},
                 {.id = 6, .stage = 1, .elements = {}, .description = "ps", .code = "ps code"}};
    tools::ObjSeqFileShaderMember member{.passName = 0xFFFFFFFD,
                                         .shaders = {5, 6, 99},
                                         .flags = 100,
                                         .faceCulling = 0,
                                         .colorBlend = 3,
                                         .alphaBlend = 103,
                                         .stencilOps = {1, 2, 3, 4, 5, 109},
                                         .stencilFunc = 110,
                                         .stencilRef = 7,
                                         .stencilMask = 9};
    f.shaderSets = {{.key = 0x5E7, .memberSize = 64, .members = {member}}};
    f.passDescs = {std::string("\x01\x02\x03\x04", 4)};
    f.passDescSize = 8;
    f.palette = std::string(2048, 'p');
    return f;
}

struct LoadedRecord {
    uint32_t code;
    uint32_t offset = 0; // of an upload
    uint32_t count = 0;
    const void* buffer = nullptr;
};

struct OSBLoader : RecordingLoaderTest {
    // Runs the file engine's kind handler over the bytes.
    QorResObjSeq::SPtr load(const std::string& bytes, bool* failed = nullptr) {
        file = bufferOf(bytes);
        LoaderSPtr loader(new QorResUpdaterLoadOSB(0x0B5u, file.get()));
        if (failed) *failed = loader->isFailed();
        return QorResObjSeq::SPtr(loader->getResource());
    }
    std::vector<LoadedRecord> records() const {
        std::vector<LoadedRecord> out;
        engine->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            LoadedRecord r{cmd.mCode};
            if (cmd.mCode == G::CmdWriteTex::kCode) {
                const auto& w = static_cast<const G::CmdWriteTex&>(cmd);
                r = {cmd.mCode, w.mPixels.mOffset, w.mPixels.mCount, w.mPixels.mBuffer.get()};
            }
            out.push_back(r);
        });
        return out;
    }
    // Executes what was recorded and starts an empty buffer.
    void flush() {
        EXPECT_TRUE(engine->submitCmdBuffer());
        engine->execute();
        engine->newCmdBuffer();
    }
    std::vector<uint32_t> codes() const {
        std::vector<uint32_t> out;
        for (const LoadedRecord& r : records()) out.push_back(r.code);
        return out;
    }

    G::QorImplRecord::QorScopedSelect recording;
    QorSharedBuffer::SPtr file;
};

} // namespace

TEST_F(OSBLoader, TableLayoutUploadsFromTheFileAndBuildsThePass) {
    const std::string bytes = fullFile().file();
    bool failed = true;
    QorResObjSeq::SPtr res = load(bytes, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(res->getState(), 1);
    ASSERT_TRUE(res->getSequenceData());
    EXPECT_EQ(res->getSequenceData()->getSize(), getU32(bytes, 76)); // up to the texture table
    ASSERT_TRUE(res->getGeometryData());
    EXPECT_EQ(res->getGeometryData()->getSize(), getU32(bytes, 24));

    // Create and upload per texture (the replaced one is deleted); the
    // target; two shaders; the palette.
    EXPECT_EQ(codes(), (std::vector<uint32_t>{19, 20, 21, 19, 20, 28, 42, 42, 19, 20}));
    const std::vector<LoadedRecord> log = records();
    const uint32_t textureTable = getU32(bytes, 76);
    EXPECT_EQ(log[1].offset, getU32(bytes, textureTable));
    EXPECT_EQ(log[1].count, 8u);
    EXPECT_EQ(log[9].offset, getU32(bytes, 100));
    EXPECT_EQ(log[9].count, 2048u);
    for (int i : {1, 4, 9}) EXPECT_EQ(log[i].buffer, file.get()) << "pixels are not copied";

    // The later texture of the slot stays.
    G::QorTextureSet* set = res->getTextureSet();
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->findTexture(0x11), nullptr);
    EXPECT_EQ(set->findTexture(0x11)->mWidth, 1);
    G::QorResTexture* palette = set->findTexture(calcNameHash("PALETTE"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->mWidth, 256);
    EXPECT_EQ(palette->mHeight, 2);

    ASSERT_EQ(res->getRenderTargetCount(), 1u);
    G::QorResRTarget* target = res->getRenderTarget(0);
    EXPECT_EQ(pool->find(0x00ab12cdu), target);
    EXPECT_STREQ(target->getName().getText(), "ManualHash:00ab12cd");
    EXPECT_EQ(target->mDepthMode, 1);

    QorSceneGraph::QorResRenderingPass* pass = res->getRenderingPass();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->getKey(), 0u);
    G::QorResSeparateShader* vs = pass->findShader(5);
    ASSERT_NE(vs, nullptr);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(vs->getLayout()->getData()), vs->getLayout()->getSize()),
        "vs-layout");
    ASSERT_EQ(vs->getHandle()->getImpl()->mElements.size(), 1u);
    EXPECT_STREQ(vs->getHandle()->getImpl()->mElements[0].mName.getText(), "aPos");
    EXPECT_EQ(vs->getHandle()->getImpl()->mElements[0].mFormat, 2);

    QorSceneGraph::QorShaderSet* shaderSet = res->findShaderSet(0x5E7);
    ASSERT_NE(shaderSet, nullptr);
    const QorSceneGraph::QorShaderSetEntry* entry = shaderSet->findEntry(0xFFFFFFFD);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mShaders[0].get(), vs);
    EXPECT_EQ(entry->mShaders[1].get(), pass->findShader(6));
    EXPECT_EQ(entry->mShaders[2].get(), nullptr); // no shader 99 in the file
    EXPECT_EQ(entry->mFlags, 100u);
    EXPECT_EQ(entry->mFaceCullingMode, 0);
    EXPECT_EQ(entry->mAlphaBlendMode, 103);
    EXPECT_EQ(entry->mStencilOps[5], 109);
    EXPECT_EQ(entry->mStencilFunc, 110);
    EXPECT_EQ(entry->mStencilRef, 7);
    EXPECT_EQ(entry->mStencilMask, 9);

    // An 8-byte record: the rest of the description keeps its defaults.
    ASSERT_EQ(pass->getPassDescs().size(), 1u);
    EXPECT_EQ(pass->getPassDescs()[0].mBytes[3], 4);
    EXPECT_EQ(pass->getPassDescs()[0].getFloat(20), 1.0f);
    EXPECT_EQ(pass->getPassDescs()[0].getFloat(44), 256.0f);

    // The loader let go of the file; only the pending records hold it.
    res.reset();
    flush();
    EXPECT_EQ(file->getRefCount(), 1);
}

TEST_F(OSBLoader, PassDescriptionsAreCutAtTheirSizeAndAdvanceByTheStride) {
    QorSceneGraph::QorResRenderingPass pass("");
    std::string source(2 * 320, '\x55');
    source[304] = 'x'; // past the first description
    pass.setPasses(reinterpret_cast<const uint8_t*>(source.data()), 320, 2);
    ASSERT_EQ(pass.getPassDescs().size(), 2u);
    EXPECT_EQ(pass.getPassDescs()[0].mBytes[303], 0x55);
    EXPECT_EQ(pass.getPassDescs()[1].mBytes[0], 0x55);
    pass.setPasses(nullptr, 0, 0);
    EXPECT_TRUE(pass.getPassDescs().empty());
}

TEST_F(OSBLoader, SingleTextureLayouts) {
    struct Case {
        uint32_t headerSize;
        std::string diffuse;
        bool normalMap;
        std::vector<uint32_t> codes;
    };
    const Case cases[] = {
        {56, std::string(16, 'd'), true, {19, 20, 19, 20}},
        {52, std::string(16, 'd'), false, {19, 20}},
        {52, "", false, {}}, // the slot is there, nothing is made for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headerSize);
        tools::ObjSeqFileWriter f;
        f.sequence = sequenceWith(c.headerSize);
        f.width = 2;
        f.height = 2;
        f.diffuse = c.diffuse;
        f.normalMap = std::string(16, 'n');
        bool failed = true;
        QorResObjSeq::SPtr res = load(f.file(), &failed);
        EXPECT_FALSE(failed);
        ASSERT_NE(res->getTextureSet(), nullptr);
        EXPECT_NE(res->getTextureSet()->findTexture(calcNameHash("diffuse")), nullptr);
        EXPECT_EQ(res->getTextureSet()->findTexture(calcNameHash("NormalMap")) != nullptr, c.normalMap);
        EXPECT_EQ(codes(), c.codes);
        res.reset();
        flush();
    }
}

TEST_F(OSBLoader, PixelOffsetsPastTheEndUploadFromTheStart) {
    tools::ObjSeqFileWriter f = fullFile();
    f.textures.resize(1);
    f.sequence.paletteRows = 0;
    std::string bytes = f.file();
    const uint32_t entry = getU32(bytes, 76);
    for (uint32_t offset : {uint32_t(bytes.size()), 0xFFFFFFF0u}) {
        SCOPED_TRACE(offset);
        tools::putU32(bytes, entry, offset);
        bool failed = true;
        QorResObjSeq::SPtr res = load(bytes, &failed);
        EXPECT_FALSE(failed);
        const std::vector<LoadedRecord> log = records();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[1].code, G::CmdWriteTex::kCode);
        EXPECT_EQ(log[1].offset, 0u);
        EXPECT_EQ(log[1].count, 8u);
        res.reset();
        flush();
    }
}

TEST_F(OSBLoader, PassAndPaletteNeedTheirHeaderFieldsAndAllThreeTables) {
    tools::ObjSeqFileWriter f = fullFile();
    f.shaderSets.clear();
    f.sequence.headerSize = 100;
    f.sequence.paletteRows = 0;
    std::string bytes = f.file();
    // Palette fields that a header below 108 does not have.
    bytes[96] = 1;
    bytes[97] = 0;
    bool failed = true;
    QorResObjSeq::SPtr res = load(bytes, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(res->getRenderingPass(), nullptr);
    EXPECT_EQ(res->getTextureSet()->findTexture(calcNameHash("PALETTE")), nullptr);
    EXPECT_EQ(codes(), (std::vector<uint32_t>{19, 20, 21, 19, 20, 28})); // no shader made
}

TEST_F(OSBLoader, DataPastTheEndFailsWithNothingFilled) {
    const std::string good = fullFile().file();
    const uint32_t textures = getU32(good, 76), shaders = getU32(good, 88), sets = getU32(good, 92);
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"texture table", 56, 0x0001FFFFu},
        {"texture pixels", textures + 4, 0x10000},
        {"render-target table", 80, uint32_t(good.size())},
        {"shader code", shaders + 20, 0xFFFFFFFFu},
        {"vertex elements", shaders + 8, 0x7FFFFFFFu},
        {"shader-set members", sets + 8, 0xFFFFFF00u},
        {"pass descriptions", 84, uint32_t(good.size()) - 2},
        {"palette", 100, uint32_t(good.size()) - 1024},
        {"geometry", 24, 0x7FFFFFFFu},
        {"header copy", 76, uint32_t(good.size()) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        tools::putU32(bytes, c.at, c.value);
        bool failed = false;
        QorResObjSeq::SPtr res = load(bytes, &failed);
        EXPECT_TRUE(failed);
        EXPECT_EQ(res->getState(), 1);
        EXPECT_FALSE(res->getSequenceData());
        EXPECT_EQ(res->getTextureSet(), nullptr);
        EXPECT_EQ(res->getRenderTargetCount(), 0u);
        EXPECT_TRUE(codes().empty());
    }
    // Every cut of the file ends inside something it still names.
    for (size_t length = 0; length < good.size(); ++length) {
        bool failed = false;
        load(good.substr(0, length), &failed);
        ASSERT_TRUE(failed) << length;
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(OSBLoader, PathLoadDescramblesAndInflatesThroughStorage) {
    const std::string root = std::string(OZ_BINARY_DIR) + "/scratch/OSBLoader";
    std::filesystem::create_directories(root + "/Win/fx");
    getCommandLine().dataFolder = root;
    setupFolders();
    const std::string plain = fullFile().file();
    std::ofstream(root + "/Win/fx/Effect.osb", std::ios::binary)
        << *tools::encodeStoredRegion(plain, tools::StoredForm::EncipheredDeflated, kObjSeqTag);

    LoaderSPtr loader(new QorResUpdaterLoadOSB("fx/Effect.osb", false));
    QorResObjSeq* res = loader->getResource();
    EXPECT_FALSE(loader->isFailed());
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(pool->find(calcNameHash("Effect.osb")), res);
    EXPECT_EQ(res->getRenderTargetCount(), 1u);
    EXPECT_NE(res->getRenderingPass(), nullptr);

    // A second loader of the name only holds the resource.
    LoaderSPtr again(new QorResUpdaterLoadOSB("Other/Effect.osb", false));
    EXPECT_TRUE(again->isIdle());
    EXPECT_EQ(again->getResource(), res);

    LoaderSPtr missing(new QorResUpdaterLoadOSB("fx/Missing.osb", false));
    EXPECT_TRUE(missing->isFailed());
    EXPECT_EQ(missing->getResource()->getState(), 1);
    EXPECT_FALSE(missing->getResource()->getSequenceData());
    getCommandLine().dataFolder.clear();
}

TEST_F(OSBLoader, TheFileEngineDecodesOsbFilesWithThisLoader) {
    QorSFileEng::create();
    const QorResKindHandler* handler = QorSFileEng::getInstance()->findHandler(calcNameHash("osb"));
    ASSERT_NE(handler, nullptr);
    file = bufferOf(fullFile().file());
    QorRes::SPtr res = (*handler)(0x0B5u, file.get());
    auto* sequence = dynamic_cast<QorResObjSeq*>(res.get());
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->getRenderTargetCount(), 1u);
    res.reset();
    QorSFileEng::destroy();
}
