#include "engine/graphics/QorResUpdaterLoadTEX.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorResUpdaterLoadSDF.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngHandle.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tools/LittleEndian.h"
#include "tools/ShaderFileWriter.h"
#include "tools/TextureFileWriter.h"

#include "tests/engine/resource/RecordingLoaderTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using G = QorSGraEng;

struct GraphicsLoader : RecordingLoaderTest {
    QorSharedBuffer::SPtr bufferOf(const std::string& bytes) {
        return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    }
    template <class T> std::vector<const T*> recorded() const {
        std::vector<const T*> out;
        engine->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            if (cmd.mCode == T::kCode) out.push_back(static_cast<const T*>(&cmd));
        });
        return out;
    }
    size_t recordedCount() const {
        size_t count = 0;
        engine->getCmdQueue().getRecordingBuffer()->forEach(
            [&](const QorGraCmd::Cmd&, uint32_t) { ++count; });
        return count;
    }
};

// ---- textures ----

TEST_F(GraphicsLoader, ATextureFileIsOneContainerUploadOfTheWholeFile) {
    tools::TextureFile tex{
        .format = 0, .width = 4, .height = 2, .levels = {{16, std::string(32, 'a')}, {8, "bbbbbbbb"}}};
    QorSharedBuffer::SPtr file = bufferOf(tools::writeTextureFile(tex));
    QorTSharedPointer<QorResUpdaterLoadTEX> loader(new QorResUpdaterLoadTEX(0x7E70u, file.get()));
    G::QorResTexture::SPtr texture(loader->getResource());
    EXPECT_FALSE(loader->isFailed());
    EXPECT_EQ(texture->getState(), 1);
    EXPECT_EQ(texture->getKey(), 0x7E70u);
    EXPECT_EQ(texture->mWidth, 4);
    EXPECT_EQ(texture->mHeight, 2);

    const auto creates = recorded<G::CmdCreateTex>();
    const auto writes = recorded<G::CmdWriteTex>();
    ASSERT_EQ(creates.size(), 1u);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(creates[0]->mHandle, texture->getHandle());
    EXPECT_EQ(creates[0]->mDynamic, 0);
    EXPECT_EQ(creates[0]->mFormat, 0);
    EXPECT_EQ(creates[0]->mWidth, 4);
    EXPECT_EQ(creates[0]->mHeight, 2);
    EXPECT_EQ(creates[0]->mFlags, 8u);
    EXPECT_EQ(writes[0]->mHandle, texture->getHandle());
    EXPECT_EQ(writes[0]->mPixels.mBuffer.get(), file.get()); // not copied
    EXPECT_EQ(writes[0]->mPixels.mOffset, 0u);
    EXPECT_EQ(writes[0]->mPixels.mCount, file->getSize());
    EXPECT_EQ(writes[0]->mFormat, 0);
    EXPECT_EQ(writes[0]->mX, 0);
    EXPECT_EQ(writes[0]->mY, 0);
    EXPECT_EQ(writes[0]->mWidth, 4);
    EXPECT_EQ(writes[0]->mHeight, 2);
}

TEST_F(GraphicsLoader, ATextureFileShorterThanItsHeaderFails) {
    const std::string bytes = tools::writeTextureFile({.format = 0, .width = 1, .height = 1, .levels = {}});
    QorSharedBuffer::SPtr file = bufferOf(bytes.substr(0, QorResUpdaterLoadTEX::kHeaderSize - 1));
    QorTSharedPointer<QorResUpdaterLoadTEX> loader(new QorResUpdaterLoadTEX(0x7E71u, file.get()));
    EXPECT_TRUE(loader->isFailed());
    EXPECT_EQ(loader->getResource()->getState(), 1);
    EXPECT_EQ(recordedCount(), 0u);
}

// ---- shader files ----

tools::ObjSeqFileShader vertexShader() {
    tools::ObjSeqFileShader s;
    s.stage = 0;
    s.elements = {{2, 0, 0, "POSITION0"}, {4, 5, 0, "COLOR0"}};
    s.description = "vertex layout";
    s.code = "void main() {}\n";
    return s;
}

tools::ObjSeqFileShader pixelShader() {
    tools::ObjSeqFileShader s;
    s.stage = 1;
    s.description = "pixel layout";
    s.code = "void main() { PIXEL_COLOR = vec4(1.0); }\n";
    return s;
}

struct SDFLoad {
    QorTSharedPointer<QorResUpdaterLoadSDF> loader;
    QorSharedBuffer::SPtr file;
    G::QorResSeparateShader* shader() const { return loader->getResource(); }
};

SDFLoad loadSDF(uint32_t key, const std::string& bytes) {
    SDFLoad load;
    load.file = QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()));
    load.loader = new QorResUpdaterLoadSDF(key, load.file.get());
    return load;
}

const G::VertexElements& elementsOf(const G::QorResSeparateShader& shader) {
    return shader.getHandle()->getImpl()->mElements;
}

TEST_F(GraphicsLoader, TheLaterShaderOfAKeyHoldsThePoolAndTheDefaultPass) {
    QorSSceneGraphEng* sceneGraph = QorSSceneGraphEng::create();
    QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass(""));
    sceneGraph->setDefaultRenderingPass(pass.get());

    const uint32_t key = 0x5DF00001u;
    SDFLoad first = loadSDF(key, tools::writeShaderFile(vertexShader()));
    ASSERT_TRUE(first.shader());
    EXPECT_TRUE(first.loader->isDone());
    EXPECT_STREQ(first.shader()->getName().getText(), "ManualHash:5df00001");
    EXPECT_EQ(first.shader()->getKey(), key);
    ASSERT_EQ(elementsOf(*first.shader()).size(), 2u);
    EXPECT_EQ(elementsOf(*first.shader())[1].mFormat, 4);
    EXPECT_EQ(elementsOf(*first.shader())[1].mUsage, 5);
    EXPECT_STREQ(elementsOf(*first.shader())[1].mName.getText(), "COLOR0");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.shader()->getLayout()->getData()),
                          first.shader()->getLayout()->getSize()),
              "vertex layout");
    EXPECT_EQ(pass->findShader(key), first.shader());

    SDFLoad later = loadSDF(key, tools::writeShaderFile(pixelShader()));
    ASSERT_TRUE(later.shader());
    EXPECT_EQ(pool->find(key), later.shader());
    EXPECT_EQ(pass->findShader(key), later.shader());
    EXPECT_EQ(later.shader()->getState(), 1);

    // Without a default pass the shader still loads.
    sceneGraph->setDefaultRenderingPass(nullptr);
    SDFLoad alone = loadSDF(0x5DF00002u, tools::writeShaderFile(pixelShader()));
    EXPECT_FALSE(alone.loader->isFailed());
    EXPECT_EQ(pool->find(0x5DF00002u), alone.shader());
    EXPECT_EQ(pass->findShader(0x5DF00002u), nullptr);
}

TEST_F(GraphicsLoader, APixelShaderBuildsNoElementListWhateverByteFiveHolds) {
    std::string bytes = tools::writeShaderFile(pixelShader());
    bytes[5] = 3;
    tools::putU32(bytes, 8, 0xFFFFFF00u); // an element table nowhere
    SDFLoad load = loadSDF(0x5DF00003u, bytes);
    EXPECT_FALSE(load.loader->isFailed());
    ASSERT_TRUE(load.shader());
    EXPECT_TRUE(elementsOf(*load.shader()).empty());
}

TEST_F(GraphicsLoader, TheCodeIsUploadedFromTheFileItself) {
    const std::string base = tools::writeShaderFile(pixelShader());
    const uint32_t codeAt = uint32_t(base.size() - pixelShader().code.size());
    const uint32_t size = uint32_t(base.size());
    const struct {
        const char* what;
        uint32_t codeSize, codeOffset;
        uint32_t offset, count;
    } cases[] = {
        {"as stored", uint32_t(pixelShader().code.size()), codeAt, codeAt, size - codeAt},
        {"size 0 at 0: the whole file", 0, 0, 0, size},
        {"size 0: the rest of the file", 0, 20, 20, size - 20},
        {"offset outside: from 0", 10, size, 0, 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        engine->newCmdBuffer();
        std::string bytes = base;
        tools::putU32(bytes, 20, k.codeSize);
        tools::putU32(bytes, 24, k.codeOffset);
        SDFLoad load = loadSDF(0x5DF00004u, bytes);
        ASSERT_FALSE(load.loader->isFailed());
        const auto creates = recorded<G::CmdCreateSeparateShader>();
        ASSERT_EQ(creates.size(), 1u);
        EXPECT_EQ(creates[0]->mHandle, load.shader()->getHandle());
        EXPECT_EQ(creates[0]->mCode.mBuffer.get(), load.file.get());
        EXPECT_EQ(creates[0]->mCode.mOffset, k.offset);
        EXPECT_EQ(creates[0]->mCode.mCount, k.count);
    }
}

TEST_F(GraphicsLoader, AShaderFileWithABlockOutsideItFailsAndMakesNoShader) {
    const std::string vertex = tools::writeShaderFile(vertexShader());
    auto with = [&](size_t at, uint32_t value) {
        std::string bytes = vertex;
        tools::putU32(bytes, at, value);
        return bytes;
    };
    const uint32_t size = uint32_t(vertex.size());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header", vertex.substr(0, QorResUpdaterLoadSDF::kHeaderSize - 1)},
        {"description", with(16, size - 2)},
        {"element table", with(8, size - 20)},
        {"element name", with(28 + 16 + 12, size)},
        {"code", with(20, size)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        engine->newCmdBuffer();
        SDFLoad load = loadSDF(0x5DF00005u, k.bytes);
        EXPECT_TRUE(load.loader->isFailed());
        EXPECT_EQ(load.shader(), nullptr);
        EXPECT_EQ(pool->find(0x5DF00005u), nullptr);
        EXPECT_EQ(recordedCount(), 0u);
    }
}

} // namespace
