#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorThread.h"
#include "engine/graphics/QorResSSBP.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorCipherConstants.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/sDataDecryptionKey.h"
#include "tests/game/event/EventSystemFixture.h"
#include "tools/DataPackWriter.h"
#include "tools/JsonResourceWriter.h"
#include "tools/ObjSeqFileWriter.h"
#include "tools/SpriteAnimWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using NameSet = cEventSystemTask::ResourceNameSet;

// The containers of the tenth demo's kind, 0x6004E.
const std::vector<std::string> kDemo10Containers = {
    "#CgAssets_UI_common_black_black_osb",
    "#CgAssets_OBJ_Demo_Demo_Bs10_Demo_Bs10_osb",
    "#CgAssets_OBJ_Gi_Gi_1001_Gi_1001_osb",
    "#CgAssets_UI_common_pic_pic05_pic05_osb",
};

EvCMD textSetJson(const char* name) {
    EvCMD command(EventCommand::TEXT_SET_JSON);
    command.mText = name;
    return command;
}

EvCMD bootWork(int32_t kind, int32_t number) {
    return EvCMD(EventCommand::BOOT_WORK, 1, kind, number);
}

NameSet names(std::vector<const char*> json, std::vector<const char*> others = {}) {
    NameSet set;
    for (const char* name : json) set.json.emplace(calcNameHash(name), QorString(name));
    for (const char* name : others) set.others.emplace(calcNameHash(name), QorString(name));
    return set;
}

template <class Map> std::vector<uint32_t> keysOf(const Map& map) {
    std::vector<uint32_t> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

std::vector<uint32_t> hashesOf(std::vector<std::string> texts) {
    std::vector<uint32_t> hashes;
    for (const std::string& text : texts) hashes.push_back(calcNameHash(text.c_str()));
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

// The JSON texts "EvText" and "EvText2", an empty one and one that does not
// parse, enciphered as the game keeps them, with a file engine and a pool.
struct EventResources : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
        QorSResPool::create();
        QorSFileEng::create();
        writeJson("EvText", R"({"title":{"text":"one"}})");
        writeJson("EvText2", R"({"title":{"text":"two"}})");
        writeJson("Broken", R"({"title":)");
        ASSERT_TRUE(platform::writeFileAtomic(dataRoot + "/Empty.bin", ""));
    }
    void TearDown() override {
        EventSystemFixture::TearDown();
        QorSFileEng::destroy();
        QorSStorageEng::destroy();
        QorSResPool::destroy();
        sDataDecryptionKey::destroy();
        EXPECT_TRUE(QorThread::waitForAllThreads(10000));
    }

    void writeJson(const std::string& name, const std::string& text) {
        ASSERT_TRUE(
            platform::writeFileAtomic(dataRoot + "/" + name + ".bin", tools::encipherGameResource(text)));
    }
    // Frames until the load has ended, waiting a little for the threads
    // between them; false when it has not ended by then.
    bool loadEnds() {
        for (int i = 0; i < 2000 && has(cEventSystemTask::kLoading); ++i) {
            frame();
            if (has(cEventSystemTask::kLoading)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !has(cEventSystemTask::kLoading);
    }
    cEventSystemTask::ResourceLevel& level(int32_t index) { return task()->resourceLevels[index]; }
};

TEST_F(EventResources, CollectingFoldsEqualNamesAndPassesOverTextsAlreadyLoaded) {
    cEventSystemTask* system = boot();
    level(0).json[calcNameHash("EvText")] = new QorJSONValue();
    NameSet set;
    system->collectResources(set, {textSetJson("EvText"), textSetJson("EvText2"), textSetJson("EvText2"),
                                   textSetJson(""), bootWork(6, 0x6004E), bootWork(6, 0x4E), bootWork(1, 60),
                                   waitFrame(1)});
    EXPECT_EQ(keysOf(set.json), std::vector<uint32_t>{calcNameHash("EvText2")});
    EXPECT_EQ(set.json.begin()->second.getText(), std::string("EvText2"));
    EXPECT_EQ(keysOf(set.others), hashesOf(kDemo10Containers)) << "split at the separator, each once";

    system->stateFlags |= cEventSystemTask::kLoading;
    NameSet whileLoading;
    system->collectResources(whileLoading, {textSetJson("EvText2"), bootWork(2, 20)});
    EXPECT_TRUE(whileLoading.json.empty() && whileLoading.others.empty());
}

TEST_F(EventResources, AListWithNothingToLoadStartsNoLoadAndRunsInItsFirstFrame) {
    for (int32_t loadedIn : {0, 1}) {
        SCOPED_TRACE(loadedIn);
        cEventSystemTask* system = boot();
        level(loadedIn).json[calcNameHash("EvText")] = new QorJSONValue();
        const int32_t contexts = system->getContextCount();
        submit({textSetJson("EvText"), waitFrame(5)});
        frame();
        EXPECT_EQ(system->runningIndex, 1u);
        EXPECT_FALSE(has(cEventSystemTask::kLoading));
        EXPECT_EQ(system->getContextCount(), contexts + 2) << "the list and its skip check, no loader";
        endEventSystem();
    }
}

TEST_F(EventResources, JsonTextsLoadIntoLevel2UnderTheirNamesAndBadFilesStoreNothing) {
    cEventSystemTask* system = boot();
    system->startLoadResource(2, names({"EvText", "EvText2", "Missing", "Empty", "Broken"}));
    EXPECT_TRUE(has(cEventSystemTask::kLoading));
    ASSERT_TRUE(loadEnds());
    EXPECT_EQ(keysOf(level(2).json), hashesOf({"EvText", "EvText2"}));
    QorJSONValue* text = system->findJSONResource("EvText2");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getName().getText(), "EvText2") << "the root is renamed to the resource name";
    EXPECT_STREQ(text->getChild("title")->getChild("text")->getValue().getText(), "two");
    EXPECT_TRUE(level(0).json.empty() && level(1).json.empty());
}

TEST_F(EventResources, FindingPrefersLevel2ToLevel1ToLevel0) {
    cEventSystemTask* system = boot();
    QorJSONValue::SPtr values[3] = {new QorJSONValue(), new QorJSONValue(), new QorJSONValue()};
    for (int32_t i = 0; i < 3; ++i) level(i).json[calcNameHash("EvText")] = values[i];
    for (int32_t i = 2; i >= 0; --i) {
        EXPECT_EQ(system->findJSONResource("EvText"), values[i].get()) << i;
        level(i).json.clear();
    }
    EXPECT_EQ(system->findJSONResource("EvText"), nullptr);
    EXPECT_EQ(system->findJSONResource(nullptr), nullptr);
}

TEST_F(EventResources, StartingWithAnEmptySetOrWhileLoadingChangesNothing) {
    cEventSystemTask* system = boot();
    const int32_t contexts = system->getContextCount();
    system->startLoadResource(2, {});
    EXPECT_FALSE(has(cEventSystemTask::kLoading));
    EXPECT_EQ(system->getContextCount(), contexts);

    system->startLoadResource(2, names({"EvText"}));
    system->startLoadResource(2, names({"EvText2"}, {"#Other"}));
    EXPECT_EQ(system->getContextCount(), contexts + 1);
    ASSERT_TRUE(loadEnds());
    EXPECT_EQ(keysOf(level(2).json), std::vector<uint32_t>{calcNameHash("EvText")});
    EXPECT_TRUE(level(2).containers.empty());
}

TEST_F(EventResources, Level2IsEmptiedWhenAMainListStartsAndEndsButNotWhileALoadRuns) {
    cEventSystemTask* system = boot();
    const uint32_t kept = calcNameHash("Kept");
    level(2).json[kept] = new QorJSONValue();
    Request noPreload;
    noPreload.preloadResources = 0;
    submit({waitFrame(2)}, noPreload);
    frame();
    EXPECT_TRUE(level(2).json.empty()) << "at the start";
    level(2).json[kept] = new QorJSONValue();
    frame(2);
    EXPECT_FALSE(isEventRunning());
    EXPECT_TRUE(level(2).json.empty()) << "at the end";

    level(0).json[kept] = new QorJSONValue();
    level(2).json[kept] = new QorJSONValue();
    system->startLoadResource(2, names({"EvText"}));
    system->clearEventResources();
    EXPECT_EQ(level(2).json.count(kept), 1u) << "a load runs";
    ASSERT_TRUE(loadEnds());
    system->clearEventResources();
    EXPECT_TRUE(level(2).json.empty());
    EXPECT_EQ(level(0).json.size(), 1u) << "levels 0 and 1 stay";
}

TEST_F(EventResources, BootingAWorkLoadsEachContainerOfItsKindBeforeTheFirstCommand) {
    cEventSystemTask* system = boot();
    submit({waitFrame(0), bootWork(6, 0x6004E), waitFrame(100)});
    frame();
    EXPECT_TRUE(has(cEventSystemTask::kLoading));
    EXPECT_EQ(system->runningIndex, 0u) << "no command runs while the list loads";
    ASSERT_TRUE(loadEnds());
    EXPECT_EQ(system->runningIndex, 2u) << "then they run at once";
    const auto& containers = level(2).containers;
    EXPECT_EQ(keysOf(containers), hashesOf(kDemo10Containers)) << "kept under the names with '#'";
    for (const std::string& name : kDemo10Containers) {
        const auto found = containers.find(calcNameHash(name.c_str()));
        ASSERT_NE(found, containers.end()) << name;
        EXPECT_EQ(found->second->getKeys(), std::vector<uint32_t>{calcNameHash(name.c_str() + 1)})
            << "requested without the '#'";
        EXPECT_TRUE(found->second->isLoaded()) << name;
    }
}

TEST_F(EventResources, ObjectSequencesAndSpriteAnimationsLoadByTheirExtensionInAnyCase) {
    ASSERT_TRUE(platform::makeFolders(dataRoot + "/Win"));
    tools::ObjSeqFileWriter osb;
    osb.sequence.sequences.resize(1);
    osb.sequence.sequences[0].id = 1;
    osb.sequence.sequences[0].nodes.resize(1);
    ASSERT_TRUE(platform::writeFileAtomic(
        dataRoot + "/Win/X.OSB",
        *tools::encodeStoredRegion(osb.file(), tools::StoredForm::EncipheredDeflated, kObjSeqTag)));
    tools::SpriteAnimContainer anim;
    anim.animation = tools::writeSpriteAnimData({.imageBaseDir = "", .cellMaps = {{"body", "body.png"}}});
    ASSERT_TRUE(
        platform::writeFileAtomic(dataRoot + "/Win/Anim.ssbpi", tools::writeSpriteAnimContainer(anim)));

    cEventSystemTask* system = boot();
    system->startLoadResource(2, names({}, {"X.OSB", "Anim.ssbpi", "notes.txt"}));
    ASSERT_TRUE(loadEnds());
    ASSERT_EQ(level(2).objSeqs.count(calcNameHash("X.OSB")), 1u);
    EXPECT_TRUE(level(2).objSeqs.at(calcNameHash("X.OSB"))->getSequenceData());
    ASSERT_EQ(level(2).spriteAnims.count(calcNameHash("Anim.ssbpi")), 1u);
    EXPECT_NE(level(2).spriteAnims.at(calcNameHash("Anim.ssbpi"))->getSSBP(), nullptr);
    EXPECT_TRUE(level(2).containers.empty()) << "any other name is passed over";
}

TEST_F(EventResources, EndingTheTaskWhileATextIsParsedLetsTheParseFinishAlone) {
    std::string big = "[";
    for (int i = 0; i < 200000; ++i) big += "12345,";
    big += "0]";
    writeJson("Big", big);
    cEventSystemTask::SPtr system(boot());
    const int32_t threads = QorThread::getRunningCount();
    system->startLoadResource(2, names({"Big"}));
    frame();
    ASSERT_TRUE(has(cEventSystemTask::kLoading));
    endEventSystem();
    frame();
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(system->stateFlags & cEventSystemTask::kLoading, 0u) << "the loader's end cleared it";
    for (int i = 0; i < 10000 && QorThread::getRunningCount() > threads; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(QorThread::getRunningCount(), threads) << "the parse ended on its own thread";
}

} // namespace
