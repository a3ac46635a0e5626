#include "engine/graphics/SSTextureGL.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResSSBP.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/graphics/SSResourceManager.h"
#include "engine/resource/QorSResPool.h"
#include "tools/SpriteAnimWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QorSharedBuffer::SPtr kitBuffer(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

const uint8_t* bytesOf(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

std::string animation(const std::string& baseDir, std::vector<tools::SpriteCellMap> cellMaps) {
    return tools::writeSpriteAnimData({.imageBaseDir = baseDir, .cellMaps = std::move(cellMaps)});
}

// Every test starts from an empty table with the search at slot 0, and hands
// it back so.
struct SpriteKit : ::testing::Test {
    void SetUp() override {
        for (int32_t slot = 0; slot < kSSTextureSlots; ++slot) ASSERT_EQ(ssGetTexture(slot), nullptr);
        ssSetNextTextureSlot(0);
        kit = ss::ResourceManager::get();
        ASSERT_EQ(kit->getSetCount(), 0u);
    }
    void TearDown() override {
        for (int32_t slot = 0; slot < kSSTextureSlots; ++slot) ssReleaseTexture(slot);
        ssSetNextTextureSlot(0);
    }
    ss::ResourceManager* kit = nullptr;
};

TEST_F(SpriteKit, ImagePathsResolveAgainstTheBaseDirectory) {
    const struct {
        const char* path;
        const char* base;
        const char* resolved;
    } cases[] = {
        {"img/a.png", "anim", "anim/img/a.png"},
        {"img/a.png", "anim/", "anim/img/a.png"},
        {"img/a.png", "anim\\", "anim\\img/a.png"},
        {"img/a.png", "", "img/a.png"},
        {"C:/data/a.png", "anim", "C:/data/a.png"},
        {"/data/a.png", "anim", "/data/a.png"},
        {"C:", "anim", "anim/C:"}, // a bare drive is not absolute
    };
    for (const auto& c : cases) {
        ss::CellCache cache;
        const int32_t slot = ssCellCacheAddTexture(cache, c.path, c.base, "");
        ASSERT_GE(slot, 0) << c.path;
        EXPECT_STREQ(ssGetTextureName(slot), c.resolved) << c.path << " in " << c.base;
        ASSERT_EQ(cache.paths.size(), 1u);
        EXPECT_EQ(cache.paths[0], c.resolved);
        EXPECT_TRUE(ssReleaseTexture(slot));
        EXPECT_STREQ(ssGetTextureName(slot), "");
    }
}

TEST_F(SpriteKit, CellMapsAreKeyedByTheirImageFileName) {
    ss::CellCache cache;
    const int32_t a = ssCellCacheAddTexture(cache, "img/a.png", "anim", "");
    const int32_t b = ssCellCacheAddTexture(cache, "b.png", "", "");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(cache.findSlot(calcNameHash("a.png")), a);
    EXPECT_EQ(cache.findSlot(calcNameHash("b.png")), b);
    EXPECT_EQ(cache.findSlot(calcNameHash("img/a.png")), -1);
    ASSERT_EQ(cache.textures.size(), 2u);
    EXPECT_EQ(cache.textures[1].slot, b);
    EXPECT_EQ(cache.textures[1].width, 0);
    EXPECT_EQ(cache.textures[1].height, 0);

    // A second cell map of the same file name takes the name over.
    const int32_t again = ssCellCacheAddTexture(cache, "other/a.png", "", "");
    EXPECT_EQ(cache.findSlot(calcNameHash("a.png")), again);

    int32_t width = -1, height = -1;
    EXPECT_TRUE(ssGetTextureSize(a, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(ssGetTextureSize(7, width, height));
    EXPECT_FALSE(ssReleaseTexture(7));
    EXPECT_FALSE(ssReleaseTexture(-1));
    EXPECT_FALSE(ssReleaseTexture(kSSTextureSlots));
}

TEST_F(SpriteKit, SlotsAreHandedOutCyclicallyAndRunOut) {
    ss::CellCache cache;
    ssSetNextTextureSlot(511);
    EXPECT_EQ(ssCellCacheAddTexture(cache, "a.png", "", ""), 511);
    EXPECT_EQ(ssCellCacheAddTexture(cache, "b.png", "", ""), 0);
    EXPECT_EQ(ssGetNextTextureSlot(), 1);

    // A freed slot is passed over until the search comes round to it again.
    EXPECT_TRUE(ssReleaseTexture(511));
    for (int32_t expected = 1; expected < 511; ++expected)
        ASSERT_EQ(ssCellCacheAddTexture(cache, "c.png", "", ""), expected);
    EXPECT_EQ(ssCellCacheAddTexture(cache, "d.png", "", ""), 511);

    // Full: no slot, and the image is not given anybody's slot.
    EXPECT_EQ(ssCellCacheAddTexture(cache, "full.png", "", ""), -1);
    EXPECT_EQ(cache.textures.back().slot, -1);
    EXPECT_EQ(cache.findSlot(calcNameHash("full.png")), -1);
    EXPECT_EQ(ssGetNextTextureSlot(), 0);

    // Options reserve nothing.
    EXPECT_TRUE(ssReleaseTexture(3));
    EXPECT_EQ(ssCellCacheAddTexture(cache, "e.png", "", "mip"), -1);
    EXPECT_EQ(ssGetTexture(3), nullptr);
}

TEST_F(SpriteKit, RegistryBuildsSetsAndKeepsATakenId) {
    const std::string data = animation("anim", {{"body", "img/body.png"}, {"face", "/abs/face.png"}});
    ASSERT_TRUE(kit->addResourceSet(10, bytesOf(data), uint32_t(data.size()), ""));
    ss::ResourceSet* set = kit->findResourceSet(10);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getImageBaseDir(), "anim"); // the recorded one
    EXPECT_EQ(set->getCellMapNames(), (std::vector<std::string>{"body", "face"}));
    EXPECT_EQ(set->getCellCache().paths, (std::vector<std::string>{"anim/img/body.png", "/abs/face.png"}));
    EXPECT_EQ(set->getCellCache().findSlot(calcNameHash("body.png")), 0);
    EXPECT_EQ(set->getCellCache().findSlot(calcNameHash("face.png")), 1);

    // A taken id keeps its set and reserves nothing for the newcomer.
    const std::string other = animation("", {{"x", "x.png"}});
    EXPECT_FALSE(kit->addResourceSet(10, bytesOf(other), uint32_t(other.size()), "dir"));
    EXPECT_EQ(kit->findResourceSet(10), set);
    EXPECT_EQ(ssGetTexture(2), nullptr);

    // A given directory wins over the recorded one.
    ASSERT_TRUE(kit->addResourceSet(11, bytesOf(other), uint32_t(other.size()), "given/"));
    EXPECT_EQ(kit->findResourceSet(11)->getCellCache().paths[0], "given/x.png");

    kit->removeResourceSet(10);
    EXPECT_EQ(kit->findResourceSet(10), nullptr);
    EXPECT_EQ(ssGetTexture(0), nullptr);
    EXPECT_STREQ(ssGetTextureName(1), "");
    kit->removeResourceSet(11);
    EXPECT_EQ(kit->getSetCount(), 0u);
}

TEST_F(SpriteKit, UnreadableDataMakesNoSet) {
    const std::string good = animation("", {{"body", "body.png"}});
    std::vector<std::string> cases;
    cases.push_back(good.substr(0, 19)); // short header
    std::string id = good;
    id[0] = 'X';
    cases.push_back(id);
    std::string version = good;
    version[4] = 2;
    cases.push_back(version);
    std::string table = good;
    table[12] = char(0xF0);
    cases.push_back(table);
    std::string count = good;
    count[16] = 3;
    cases.push_back(count);
    std::string text = good;
    text.pop_back(); // the image path loses its zero
    cases.push_back(text);
    std::string baseDir = good;
    baseDir[8] = char(0xFF);
    cases.push_back(baseDir);
    for (const std::string& bytes : cases) {
        EXPECT_NE(ss::ResourceSet::checkData(bytesOf(bytes), uint32_t(bytes.size())), nullptr);
        EXPECT_FALSE(kit->addResourceSet(5, bytesOf(bytes), uint32_t(bytes.size()), ""));
    }
    EXPECT_EQ(kit->getSetCount(), 0u);
    EXPECT_EQ(ssGetTexture(0), nullptr);
}

TEST_F(SpriteKit, EngineTexturesAttachToTheCellMapOfTheirImage) {
    const std::string data = animation("", {{"body", "img/body.png"}});
    ASSERT_TRUE(kit->addResourceSet(20, bytesOf(data), uint32_t(data.size()), ""));
    QorSGraEng::QorResTexture::SPtr first(new QorSGraEng::QorResTexture());
    QorSGraEng::QorResTexture::SPtr second(new QorSGraEng::QorResTexture());
    const uint32_t diffuse = calcNameHash("diffuse");

    ssAttachResourceTexture(20, calcNameHash("body.png"), diffuse, first.get());
    QorSGraEng::QorTextureSet* set = ssGetTexture(0)->mTextureSet.get();
    EXPECT_EQ(set->findTexture(diffuse), first.get());
    ssAttachResourceTexture(20, calcNameHash("body.png"), diffuse, second.get());
    EXPECT_EQ(set->findTexture(diffuse), second.get());

    // Unknown set or image: nothing changes.
    ssAttachResourceTexture(21, calcNameHash("body.png"), diffuse, first.get());
    ssAttachResourceTexture(20, calcNameHash("head.png"), diffuse, first.get());
    EXPECT_EQ(set->findTexture(diffuse), second.get());
    EXPECT_EQ(set->getSlots().size(), 1u);
    EXPECT_FALSE(ssAttachEngineTexture(9, diffuse, first.get()));

    // The set's textures go with the set.
    const int32_t before = second->getRefCount();
    kit->removeResourceSet(20);
    EXPECT_EQ(second->getRefCount(), before - 1);
}

TEST_F(SpriteKit, DestroyingTheDataResourceRemovesItsSetFirst) {
    QorSResPool::create();
    {
        QorResSSBP::SPtr res(new QorResSSBP("Anim.ssbpi.ssbp"));
        QorSharedBuffer::SPtr bytes = kitBuffer(animation("", {{"a", "a.png"}, {"b", "b.png"}}));
        const QorSharedBuffer* data = bytes.get();
        res->setData(bytes);
        EXPECT_FALSE(bytes); // moved in
        EXPECT_EQ(res->getData().get(), data);
        ASSERT_TRUE(kit->addResourceSet(res->getKey(), data->getData(), data->getSize(), "anim/"));
        EXPECT_STREQ(ssGetTextureName(1), "anim/b.png");

        // Another resource of the same name never registered its bytes: its
        // end leaves the registered set alone.
        QorResSSBP::SPtr twin(new QorResSSBP("Anim.ssbpi.ssbp"));
        QorSharedBuffer::SPtr twinBytes = kitBuffer(animation("", {}));
        twin->setData(twinBytes);
        twin.reset();
        EXPECT_NE(kit->findResourceSet(res->getKey()), nullptr);

        // No set under the key: the registry stays as it was.
        QorResSSBP::SPtr alone(new QorResSSBP("Alone.ssbp"));
        alone.reset();
        EXPECT_EQ(kit->getSetCount(), 1u);

        res.reset();
        EXPECT_EQ(kit->getSetCount(), 0u);
        for (int32_t slot : {0, 1}) {
            EXPECT_EQ(ssGetTexture(slot), nullptr);
            EXPECT_STREQ(ssGetTextureName(slot), "");
        }
    }
    QorSResPool::destroy();
}

TEST_F(SpriteKit, ContainerResourceDropsItsPartsWithIt) {
    QorSResPool::create();
    {
        QorResSSBP::SPtr animationRes(new QorResSSBP("x.ssbp"));
        QorSharedBuffer::SPtr extra = kitBuffer("extra");
        QorResSSBPI::SPtr container(new QorResSSBPI(0x1234u));
        EXPECT_EQ(container->getSSBP(), nullptr);
        EXPECT_FALSE(container->getExtraData());
        container->setSSBP(animationRes.get());
        container->setExtraData(extra.get());
        EXPECT_EQ(animationRes->getRefCount(), 2);
        EXPECT_EQ(extra->getRefCount(), 2);
        container.reset();
        EXPECT_EQ(animationRes->getRefCount(), 1);
        EXPECT_EQ(extra->getRefCount(), 1);
    }
    QorSResPool::destroy();
}

} // namespace
