#include "engine/graphics/QorResUpdaterLoadSCB.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorThread.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorResUpdaterLoadSTB.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSetEng.h"
#include "tools/SampleData.h"
#include "tools/ScrollMapWriter.h"
#include "tools/SetDataWriter.h"

#include "tests/support/SampleTreeEngines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;

struct Cmd {
    uint32_t code;
    const QorSGraEng::QorHandleTexture* handle;
    int32_t dynamic = 0, format = 0, width = 0, height = 0;
    uint32_t flags = 0;
    const QorSharedBuffer* buffer = nullptr;
    std::string pixels;
};

// Two chips' worth of distinct bytes for a 4x2 texture.
std::string chips(char seed) {
    std::string out;
    for (int i = 0; i < 4 * 2 * 4; ++i) out += char(seed + i);
    return out;
}

// The writer stores the two 16-byte pixel rows bottom row first.
std::string bottomRowFirst(const std::string& pixels) {
    return pixels.substr(16, 16) + pixels.substr(0, 16);
}

tools::ScrollMapFile mapFile() {
    tools::ScrollMapFile f;
    f.headerSize = 132;
    f.mapBody = "map layers";
    f.width = 4;
    f.height = 2;
    f.diffuseFormat = 0;
    f.normalFormat = 3;
    f.diffuse = chips('a');
    f.normal = chips('A');
    f.paletteRows = 5;
    for (int i = 0; i < 5 * 1024; ++i) f.palette += char(i * 7);
    return f;
}

struct SCBLoader : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        QorSResPool::create();
        engine = G::create();
        engine->newCmdBuffer();
    }
    void TearDown() override {
        G::destroy();
        QorSResPool::destroy();
        getEngineSettings().reset();
    }
    QorResScroll::SPtr load(const std::string& bytes, bool* failed = nullptr) {
        file = QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()));
        QorTSharedPointer<QorResUpdaterLoadSCB> loader(new QorResUpdaterLoadSCB(0x5CB0u, file.get()));
        if (failed) *failed = loader->isFailed();
        return QorResScroll::SPtr(loader->getResource());
    }
    std::vector<Cmd> cmds() const {
        std::vector<Cmd> out;
        engine->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            if (cmd.mCode == G::CmdCreateTex::kCode) {
                const auto& c = static_cast<const G::CmdCreateTex&>(cmd);
                out.push_back({cmd.mCode, c.mHandle.get(), c.mDynamic, c.mFormat, c.mWidth, c.mHeight,
                               c.mFlags, nullptr, ""});
            } else if (cmd.mCode == G::CmdWriteTex::kCode) {
                const auto& w = static_cast<const G::CmdWriteTex&>(cmd);
                const auto* bytes = reinterpret_cast<const char*>(w.mPixels.mBuffer->getData());
                EXPECT_EQ(w.mPixels.mOffset, 0u);
                EXPECT_EQ(w.mPixels.mCount, w.mPixels.mBuffer->getSize());
                EXPECT_EQ(w.mX, 0);
                EXPECT_EQ(w.mY, 0);
                out.push_back({cmd.mCode, w.mHandle.get(), 0, w.mFormat, w.mWidth, w.mHeight, 0,
                               w.mPixels.mBuffer.get(), std::string(bytes, w.mPixels.mCount)});
            }
        });
        return out;
    }
    static G::QorResTexture* slot(const QorResScroll& res, const char* name) {
        return res.mTextureSet->findTexture(calcNameHash(name));
    }
    G* engine = nullptr;
    QorSharedBuffer::SPtr file;
};

TEST_F(SCBLoader, MapDataChipTexturesAndPaletteLoadFromCopies) {
    const tools::ScrollMapFile f = mapFile();
    const std::string bytes = tools::writeScrollMap(f);
    bool failed = true;
    QorResScroll::SPtr res = load(bytes, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(res->getState(), 1);

    // Everything before the diffuse pixels is the map data.
    ASSERT_TRUE(res->mMapData);
    const uint32_t diffuseAt = loadLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + 76);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(res->mMapData->getData()), res->mMapData->getSize()),
              bytes.substr(0, diffuseAt));

    ASSERT_TRUE(res->mTextureSet);
    G::QorResTexture* diffuse = slot(*res, "diffuse");
    G::QorResTexture* normal = slot(*res, "normal");
    G::QorResTexture* palette = slot(*res, "PALETTE");
    ASSERT_TRUE(diffuse && normal && palette);
    EXPECT_EQ(slot(*res, "NormalMap"), nullptr);
    EXPECT_EQ(diffuse->mWidth, 4);
    EXPECT_EQ(diffuse->mHeight, 2);

    const std::vector<Cmd> c = cmds();
    ASSERT_EQ(c.size(), 6u);
    const struct {
        G::QorResTexture* texture;
        int32_t dynamic, format, width, height, writeHeight;
        uint32_t flags;
        std::string pixels;
    } expected[] = {{diffuse, 0, 0, 4, 2, 2, 0, bottomRowFirst(f.diffuse)},
                    {normal, 0, 3, 4, 2, 2, 0, bottomRowFirst(f.normal)},
                    {palette, 1, 0, 256, 8, 5, 1, f.palette}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Cmd& create = c[2 * i];
        const Cmd& write = c[2 * i + 1];
        EXPECT_EQ(create.code, G::CmdCreateTex::kCode);
        EXPECT_EQ(create.handle, expected[i].texture->getHandle().get());
        EXPECT_EQ(create.dynamic, expected[i].dynamic);
        EXPECT_EQ(create.format, expected[i].format);
        EXPECT_EQ(create.width, expected[i].width);
        EXPECT_EQ(create.height, expected[i].height);
        EXPECT_EQ(create.flags, expected[i].flags);
        EXPECT_EQ(write.code, G::CmdWriteTex::kCode);
        EXPECT_EQ(write.handle, create.handle);
        EXPECT_EQ(write.format, expected[i].format);
        EXPECT_EQ(write.width, expected[i].width);
        EXPECT_EQ(write.height, expected[i].writeHeight);
        EXPECT_EQ(write.pixels, expected[i].pixels);
        // A copy of its own: the file goes when the loader ends.
        EXPECT_NE(write.buffer, file.get());
    }
}

TEST_F(SCBLoader, PaletteHeightIsThePowerOfTwoOfItsRowsAndNeedsTheLongHeader) {
    const struct {
        uint32_t headerSize, rows;
        int32_t height; // 0: no palette
    } cases[] = {{132, 1, 1}, {132, 5, 8}, {132, 16, 16}, {132, 17, 32}, {131, 5, 0}, {132, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.headerSize << " " << k.rows);
        engine->newCmdBuffer();
        tools::ScrollMapFile f = mapFile();
        f.headerSize = k.headerSize;
        f.normal.clear();
        f.paletteRows = k.rows;
        f.palette.clear();
        QorResScroll::SPtr res = load(tools::writeScrollMap(f));
        ASSERT_TRUE(res->mTextureSet);
        // No normal-map offset: no slot.
        EXPECT_EQ(slot(*res, "normal"), nullptr);
        const std::vector<Cmd> c = cmds();
        if (k.height == 0) {
            EXPECT_EQ(slot(*res, "PALETTE"), nullptr);
            EXPECT_EQ(c.size(), 2u);
            continue;
        }
        ASSERT_NE(slot(*res, "PALETTE"), nullptr);
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[2].height, k.height);
        EXPECT_EQ(c[3].height, int32_t(k.rows));
        EXPECT_EQ(c[3].pixels.size(), k.rows * 1024);
    }
}

TEST_F(SCBLoader, ABlockPastTheFileFailsAndMakesNothing) {
    const std::string whole = tools::writeScrollMap(mapFile());
    tools::ScrollMapFile noPalette = mapFile();
    noPalette.paletteRows = 0;
    const std::string paletteFree = tools::writeScrollMap(noPalette);
    tools::ScrollMapFile shortHeader = mapFile();
    shortHeader.headerSize = 100;
    shortHeader.paletteRows = 0;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header", whole.substr(0, 85)},
        {"palette words", whole.substr(0, 119)},
        {"palette rows", whole.substr(0, whole.size() - 1)},
        {"normal map", paletteFree.substr(0, paletteFree.size() - 1)},
        {"diffuse",
         paletteFree.substr(0, loadLE32(reinterpret_cast<const uint8_t*>(paletteFree.data()) + 76) + 31)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        engine->newCmdBuffer();
        bool failed = false;
        QorResScroll::SPtr res = load(k.bytes, &failed);
        EXPECT_TRUE(failed);
        EXPECT_EQ(res->getState(), 1);
        EXPECT_FALSE(res->mMapData);
        EXPECT_FALSE(res->mTextureSet);
        EXPECT_TRUE(cmds().empty());
    }
    // A short header without palette words needs only the base words.
    bool failed = true;
    load(tools::writeScrollMap(shortHeader), &failed);
    EXPECT_FALSE(failed);
}

TEST(STBLoader, KeepsTheFileBufferItself) {
    QorSResPool::create();
    const std::string bytes = tools::writeSetData({}, {{"Start", 64.0f, 200.0f}});
    QorSharedBuffer::SPtr file(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    QorTSharedPointer<QorResUpdaterLoadSTB> loader(new QorResUpdaterLoadSTB(0x57B0u, file.get()));
    QorResSetData::SPtr res(loader->getResource());
    EXPECT_FALSE(loader->isFailed());
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(res->getData(), file->getData());
    EXPECT_EQ(QorSResPool::getInstance()->find(0x57B0u), res.get());
    loader.reset();
    res.reset();
    QorSResPool::destroy();
}

// The sample area, loaded by the file engine for the set engine's context.
TEST(STBLoader, TheSetEngineFindsTheSampleAreaAndItsStartPoint) {
    SampleTreeEngines engines;
    std::string error;
    ASSERT_TRUE(engines.start("STBLoader", error)) << error;
    // Ends before the engines it loads through.
    struct SetEngine {
        QorSSetEng* sets = QorSSetEng::create();
        ~SetEngine() { QorSSetEng::destroy(); }
    } setEngine;
    QorSSetEng* sets = setEngine.sets;

    QorSSetEng::QorContext context;
    sets->setContext(&context);
    ASSERT_TRUE(context.requestSetData(calcNameHash("Showcase/Area.stb")));
    ASSERT_TRUE(engines.runUntil([&] { return context.isSetDataLoaded(); }));
    QorResSetData* data = sets->getSetData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, QorSResPool::getInstance()->find(calcNameHash("Showcase/Area.stb")));
    const auto start = data->findByName("Start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->x, 64.0f);
    EXPECT_EQ(start->y, 200.0f);
    sets->setContext(nullptr);
}

} // namespace
