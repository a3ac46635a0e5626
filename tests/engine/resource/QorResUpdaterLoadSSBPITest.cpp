#include "engine/graphics/QorResUpdaterLoadSSBPI.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/graphics/SSResourceManager.h"
#include "engine/graphics/SSTextureGL.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tools/SpriteAnimWriter.h"

#include "tests/engine/resource/RecordingLoaderTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;
using LoaderSPtr = QorTSharedPointer<QorResUpdaterLoadSSBPI>;

const uint32_t kDiffuse = calcNameHash("diffuse");

std::string animationData() {
    return tools::writeSpriteAnimData(
        {.imageBaseDir = "recorded", .cellMaps = {{"body", "img/body.png"}, {"face", "img/face.png"}}});
}

// Two images for the two cell maps, and one whose name no cell map has.
tools::SpriteAnimContainer container() {
    tools::SpriteAnimContainer c;
    c.animation = animationData();
    c.extra = "further block";
    c.images = {{.key = calcNameHash("body.png"),
                 .slotKey = kDiffuse,
                 .width = 2,
                 .height = 1,
                 .format = 0,
                 .pixels = std::string(8, 'b')},
                {.key = calcNameHash("face.png"),
                 .slotKey = kDiffuse,
                 .width = 1,
                 .height = 1,
                 .format = 0,
                 .pixels = std::string(4, 'f')},
                {.key = calcNameHash("none.png"),
                 .slotKey = kDiffuse,
                 .width = 1,
                 .height = 1,
                 .format = 0,
                 .pixels = std::string(4, 'n')}};
    return c;
}

struct Upload {
    uint32_t code;
    int32_t width = 0, height = 0;
    std::string pixels;
};

struct SSBPILoader : RecordingLoaderTest {
    void SetUp() override {
        RecordingLoaderTest::SetUp();
        kit = ss::ResourceManager::get();
        ASSERT_EQ(kit->getSetCount(), 0u);
        ssSetNextTextureSlot(0);
    }
    void TearDown() override {
        RecordingLoaderTest::TearDown();
        getCommandLine().dataFolder.clear();
        EXPECT_EQ(kit->getSetCount(), 0u);
    }
    QorResSSBPI::SPtr load(const std::string& bytes, bool* failed = nullptr) {
        QorSharedBuffer::SPtr file(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        LoaderSPtr loader(new QorResUpdaterLoadSSBPI(0x00C0FFEEu, file.get()));
        if (failed) *failed = loader->isFailed();
        return QorResSSBPI::SPtr(loader->getResource());
    }
    std::vector<Upload> uploads() const {
        std::vector<Upload> out;
        engine->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            if (cmd.mCode == G::CmdCreateTex::kCode) {
                const auto& c = static_cast<const G::CmdCreateTex&>(cmd);
                out.push_back({cmd.mCode, c.mWidth, c.mHeight, ""});
            } else if (cmd.mCode == G::CmdWriteTex::kCode) {
                const auto& w = static_cast<const G::CmdWriteTex&>(cmd);
                const auto* bytes = reinterpret_cast<const char*>(w.mPixels.mBuffer->getData());
                EXPECT_EQ(w.mPixels.mOffset, 0u);
                EXPECT_EQ(w.mPixels.mCount, w.mPixels.mBuffer->getSize());
                out.push_back({cmd.mCode, w.mWidth, w.mHeight, std::string(bytes, w.mPixels.mCount)});
            }
        });
        return out;
    }
    ss::ResourceManager* kit = nullptr;
};

TEST_F(SSBPILoader, FileEngineLoadRegistersTheDataUnderTheKeyNameAndUploadsEveryImage) {
    bool failed = true;
    QorResSSBPI::SPtr res = load(tools::writeSpriteAnimContainer(container()), &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(res->getState(), 1);
    ASSERT_TRUE(res->getExtraData());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(res->getExtraData()->getData()),
                          res->getExtraData()->getSize()),
              "further block");

    QorResSSBP* animation = res->getSSBP();
    ASSERT_NE(animation, nullptr);
    EXPECT_STREQ(animation->getName().getText(), "00c0ffee.ssbp");
    EXPECT_EQ(animation->getKey(), calcNameHash("00c0ffee.ssbp"));
    ASSERT_TRUE(animation->getData());
    EXPECT_EQ(animation->getData()->getSize(), animationData().size());

    // No path: the directory recorded in the data stands.
    ss::ResourceSet* set = kit->findResourceSet(animation->getKey());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getData(), animation->getData()->getData()); // read in place
    EXPECT_EQ(set->getCellCache().paths[0], "recorded/img/body.png");

    const std::vector<Upload> u = uploads();
    ASSERT_EQ(u.size(), 6u);
    EXPECT_EQ(u[0].code, G::CmdCreateTex::kCode);
    EXPECT_EQ(u[1].code, G::CmdWriteTex::kCode);
    EXPECT_EQ(u[1].pixels, std::string(8, 'b'));
    EXPECT_EQ(u[1].width, 2);
    EXPECT_EQ(u[3].pixels, std::string(4, 'f'));

    // The kit holds the textures of its cell maps; the unnamed image went nowhere.
    G::QorResTexture* body = ssGetTexture(0)->mTextureSet->findTexture(kDiffuse);
    G::QorResTexture* face = ssGetTexture(1)->mTextureSet->findTexture(kDiffuse);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(body->mWidth, 2);
    EXPECT_EQ(body->mHeight, 1);

    // The set and its textures live as long as the container resource.
    res.reset();
    EXPECT_EQ(kit->getSetCount(), 0u);
    EXPECT_EQ(ssGetTexture(0), nullptr);
}

TEST_F(SSBPILoader, NoImagesAndWideEntries) {
    tools::SpriteAnimContainer none = container();
    none.images.clear();
    QorResSSBPI::SPtr empty = load(tools::writeSpriteAnimContainer(none));
    ASSERT_NE(empty->getSSBP(), nullptr);
    EXPECT_NE(kit->findResourceSet(empty->getSSBP()->getKey()), nullptr);
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(ssGetTexture(0)->mTextureSet->findTexture(kDiffuse), nullptr);
    empty.reset();

    tools::SpriteAnimContainer wide = container();
    wide.imageEntrySize = 40;
    QorResSSBPI::SPtr res = load(tools::writeSpriteAnimContainer(wide));
    const std::vector<Upload> u = uploads();
    ASSERT_EQ(u.size(), 6u);
    EXPECT_EQ(u[1].pixels, std::string(8, 'b'));
    EXPECT_EQ(u[3].pixels, std::string(4, 'f'));
    EXPECT_EQ(u[5].pixels, std::string(4, 'n'));
}

TEST_F(SSBPILoader, DamagedContainersFailWithNothingMade) {
    const std::string good = tools::writeSpriteAnimContainer(container());
    auto with = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        std::memcpy(&bytes[at], &value, 4);
        return bytes;
    };
    const uint32_t firstEntry = 28;
    const std::vector<std::string> cases = {
        good.substr(0, 27),
        with(12, uint32_t(good.size())),         // animation past the end
        with(8, 0xFFFFFFF0u),                    // animation offset wraps
        with(24, uint32_t(good.size())),         // further block past the end
        with(4, uint32_t(good.size() - 10)),     // image table past the end
        with(2, 24),                             // entries shorter than their fields
        with(firstEntry + 4, 0xFFFFFFFFu),       // pixels past the end
        with(firstEntry, uint32_t(good.size())), // pixels start at the end
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        bool failed = false;
        QorResSSBPI::SPtr res = load(cases[i], &failed);
        EXPECT_TRUE(failed) << "case " << i;
        EXPECT_EQ(res->getState(), 1);
        EXPECT_EQ(res->getSSBP(), nullptr);
        EXPECT_FALSE(res->getExtraData());
    }
    EXPECT_EQ(kit->getSetCount(), 0u);
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(ssGetTexture(0), nullptr);
}

TEST_F(SSBPILoader, PathLoadNamesTheDataAfterTheFileAndLooksForImagesBesideIt) {
    const std::string root = std::string(OZ_BINARY_DIR) + "/scratch/SSBPILoader";
    std::filesystem::create_directories(root + "/Win/chara");
    getCommandLine().dataFolder = root;
    setupFolders();
    tools::SpriteAnimContainer c = container();
    c.animation = tools::writeSpriteAnimData({.imageBaseDir = "", .cellMaps = {{"body", "img/body.png"}}});
    std::ofstream(root + "/Win/chara/Hero.ssbpi", std::ios::binary) << tools::writeSpriteAnimContainer(c);
    std::ofstream(root + "/Win/Flat.ssbpi", std::ios::binary) << tools::writeSpriteAnimContainer(c);

    LoaderSPtr loader(new QorResUpdaterLoadSSBPI("chara/Hero.ssbpi", false));
    QorResSSBPI* res = loader->getResource();
    EXPECT_FALSE(loader->isFailed());
    EXPECT_TRUE(loader->isResourceReady());
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(pool->find(calcNameHash("Hero.ssbpi")), res);
    ASSERT_NE(res->getSSBP(), nullptr);
    EXPECT_STREQ(res->getSSBP()->getName().getText(), "Hero.ssbpi.ssbp");
    ss::ResourceSet* set = kit->findResourceSet(calcNameHash("Hero.ssbpi.ssbp"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getImageBaseDir(), "chara/");
    EXPECT_EQ(set->getCellCache().paths[0], "chara/img/body.png");

    // The same file name again: the pooled resource, nothing read.
    LoaderSPtr again(new QorResUpdaterLoadSSBPI("other/Hero.ssbpi", false));
    EXPECT_TRUE(again->isIdle());
    EXPECT_EQ(again->getResource(), res);

    // No directory in the path: none for the images either, so the kit uses
    // what the data record (nothing here).
    LoaderSPtr flat(new QorResUpdaterLoadSSBPI("Flat.ssbpi", false));
    ASSERT_NE(flat->getResource()->getSSBP(), nullptr);
    ss::ResourceSet* flatSet = kit->findResourceSet(calcNameHash("Flat.ssbpi.ssbp"));
    ASSERT_NE(flatSet, nullptr);
    EXPECT_EQ(flatSet->getCellCache().paths[0], "img/body.png");

    LoaderSPtr missing(new QorResUpdaterLoadSSBPI("chara/Missing.ssbpi", false));
    EXPECT_TRUE(missing->isFailed());
    EXPECT_EQ(missing->getResource()->getState(), 1);
    EXPECT_EQ(missing->getResource()->getSSBP(), nullptr);
    EXPECT_FALSE(missing->getResource()->getExtraData());
    EXPECT_EQ(kit->getSetCount(), 2u);

    loader.reset();
    again.reset();
    flat.reset();
    missing.reset();
}

TEST_F(SSBPILoader, BareAnimationFileRegistersTheReadBytes) {
    const std::string root = std::string(OZ_BINARY_DIR) + "/scratch/SSBPLoader";
    std::filesystem::create_directories(root + "/Win/chara");
    getCommandLine().dataFolder = root;
    setupFolders();
    std::ofstream(root + "/Win/chara/Bare.ssbp", std::ios::binary)
        << tools::writeSpriteAnimData({.imageBaseDir = "", .cellMaps = {{"body", "body.png"}}});

    QorTSharedPointer<QorResUpdaterLoadSSBP> loader(new QorResUpdaterLoadSSBP("chara/Bare.ssbp", false));
    QorResSSBP::SPtr res(loader->getResource());
    EXPECT_FALSE(loader->isFailed());
    EXPECT_EQ(res->getState(), 1);
    ASSERT_TRUE(res->getData());
    ss::ResourceSet* set = kit->findResourceSet(calcNameHash("Bare.ssbp"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getData(), res->getData()->getData());
    EXPECT_EQ(set->getCellCache().paths[0], "chara/body.png");
    loader.reset();
    res.reset();
    EXPECT_EQ(kit->getSetCount(), 0u);

    QorTSharedPointer<QorResUpdaterLoadSSBP> missing(new QorResUpdaterLoadSSBP("chara/None.ssbp", false));
    EXPECT_TRUE(missing->isFailed());
    EXPECT_FALSE(missing->getResource()->getData());
}

TEST_F(SSBPILoader, TheFileEngineDecodesSsbpiFilesWithThisLoader) {
    QorSFileEng::create();
    const QorResKindHandler* handler = QorSFileEng::getInstance()->findHandler(calcNameHash("ssbpi"));
    ASSERT_NE(handler, nullptr);
    const std::string bytes = tools::writeSpriteAnimContainer(container());
    QorSharedBuffer::SPtr file(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    QorRes::SPtr res = (*handler)(0x55u, file.get());
    auto* anim = dynamic_cast<QorResSSBPI*>(res.get());
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->getSSBP(), nullptr);
    res.reset();
    QorSFileEng::destroy();
}

} // namespace
