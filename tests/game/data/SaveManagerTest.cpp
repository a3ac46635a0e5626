#include "game/data/SaveManager.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/runtime/QorTaskNode.h"
#include "game/data/KeyboardAssignment.h"
#include "game/data/cIniFile.h"
#include "tests/game/data/UserFolderFixture.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

using Save::cManager;

namespace {

class SaveManager : public UserFolderTest {
protected:
    void SetUp() override {
        UserFolderTest::SetUp();
        save = createSaveManager();
    }
    void TearDown() override {
        cManager::terminate();
        UserFolderTest::TearDown();
    }
    // Frames until the manager is idle again; the writers get time between frames.
    int runUntilIdle() {
        int frames = 0;
        while (save->getState() != cManager::kStateIdle && frames < 100000) {
            save->update(1.0f);
            ++frames;
            if (save->getState() != cManager::kStateIdle)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return frames;
    }
    std::vector<uint8_t> fileBytes(const std::string& path) {
        std::string bytes;
        if (!platform::readFile(path, bytes)) return {};
        return {bytes.begin(), bytes.end()};
    }
    void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(
            platform::writeFileAtomic(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    }

    cManager* save = nullptr;
};

void setLE32(uint8_t* p, uint32_t value) {
    std::memcpy(p, &value, 4);
}

} // namespace

TEST(SaveFile, HeaderAndSumsAreAsStored) {
    EXPECT_EQ(Save::getSaveTag(), 0x3A227A22u);
    std::vector<uint8_t> ones(3072, 0xFF);
    EXPECT_EQ(Save::calcPayloadSum(ones.data(), ones.size()), 0xFE01);

    std::vector<uint8_t> block(Save::kSystemDataSize, 0);
    const std::vector<uint8_t> file = Save::buildSaveFile(block.data(), Save::kSystemDataSize, 1234);
    ASSERT_EQ(file.size(), 4096u);
    const uint8_t header[20] = {0x22,     0x7A,     0x22, 0x3A, 0x00, 0x10, 0, 0, file[8], file[9],
                                file[10], file[11], 0x10, 0xD5, 0x41, 0x01, 0, 0, 0,       0};
    EXPECT_EQ(std::memcmp(file.data(), header, sizeof header), 0);
    // The plain sum covers the two times written into the copy (1234 = 0x04D2, twice).
    EXPECT_EQ(loadLE16(file.data() + 10), 2 * (0xD2 + 0x04));
    EXPECT_EQ(loadLE16(file.data() + 8), Save::calcPayloadSum(file.data() + 1024, 3072));
    for (size_t i = 20; i < 1024; ++i) ASSERT_EQ(file[i], 0) << i;
    EXPECT_EQ(block[8], 0); // the block itself keeps its times
}

TEST(SaveFile, DamageIsRefusedInCheckOrderAndChangesNothing) {
    std::vector<uint8_t> block(Save::kGameDataSize, 0);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 13);
    const std::vector<uint8_t> good = Save::buildSaveFile(block.data(), Save::kGameDataSize, 99);
    const struct {
        const char* name;
        void (*damage)(std::vector<uint8_t>&);
        Save::Result result;
    } cases[] = {
        {"one byte longer", [](std::vector<uint8_t>& f) { f.push_back(0); }, Save::kResultSize},
        {"one byte short", [](std::vector<uint8_t>& f) { f.pop_back(); }, Save::kResultSize},
        {"empty", [](std::vector<uint8_t>& f) { f.clear(); }, Save::kResultSize},
        {"tag, with a bad size too", [](std::vector<uint8_t>& f) { f[0] ^= 1, f[4] ^= 1; }, Save::kResultTag},
        {"size field, with a bad reserved word too", [](std::vector<uint8_t>& f) { f[4] ^= 1, f[16] = 1; },
         Save::kResultSize},
        {"reserved word, with a bad version too", [](std::vector<uint8_t>& f) { f[19] = 1, f[12] ^= 1; },
         Save::kResultReserved},
        {"version, with a bad sum too", [](std::vector<uint8_t>& f) { f[12] ^= 1, f[8] ^= 1; },
         Save::kResultVersion},
        {"stored sum", [](std::vector<uint8_t>& f) { f[1024 + 3] ^= 0x10; }, Save::kResultChecksum},
        {"plain sum", [](std::vector<uint8_t>& f) { f[10] ^= 1; }, Save::kResultChecksum},
        {"left after a first pass", [](std::vector<uint8_t>& f) { f[8] = f[9] = f[10] = f[11] = 0; },
         Save::kResultChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = good;
        c.damage(file);
        std::vector<uint8_t> target(Save::kGameDataSize, 0x5A);
        EXPECT_EQ(Save::readSaveFile(file, target.data(), Save::kGameDataSize), c.result);
        EXPECT_EQ(target, std::vector<uint8_t>(Save::kGameDataSize, 0x5A));
    }
    // Past the summed bytes a change goes unseen.
    std::vector<uint8_t> file = good;
    file[1024 + 600] ^= 0xFF;
    std::vector<uint8_t> target(Save::kGameDataSize);
    EXPECT_EQ(Save::readSaveFile(file, target.data(), Save::kGameDataSize), Save::kResultOk);
    EXPECT_EQ(std::memcmp(target.data() + 16, block.data() + 16, 500), 0);
    // The first-save time was already set; the last-save time is the save's.
    EXPECT_EQ(loadLE64(target.data()), loadLE64(block.data()));
    EXPECT_EQ(loadLE64(target.data() + 8), 99u);
}

TEST_F(SaveManager, SavesWriteEachFileWholeUnderItsName) {
    save->markSystemDirty();
    save->setCurrentSlot(4);
    save->markCurrentSlotDirty();
    save->getGameData(4)[3000] = 42;
    ASSERT_TRUE(save->beginWithAnySave());
    EXPECT_EQ(save->getState(), cManager::kStateSaving);
    runUntilIdle();
    EXPECT_EQ(save->getResult(), Save::kResultOk);
    EXPECT_FALSE(save->isAnyDirty());
    EXPECT_EQ(fileBytes(mFolder + "/zq2sys").size(), 4096u);
    const std::vector<uint8_t> slot = fileBytes(mFolder + "/zq2game04");
    ASSERT_EQ(slot.size(), 17408u);
    EXPECT_NE(loadLE16(slot.data() + 8), 0);
    EXPECT_FALSE(platform::pathExists(mFolder + "/zq2game03"));

    const struct {
        uint32_t current;
        const char* file;
    } cases[] = {{12, "/zq2game12"}, {25, "/zq2game00"}, {19, "/zq2game19"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        save->setCurrentSlot(c.current);
        ASSERT_TRUE(save->beginSlotSave(cManager::kCurrentSlot));
        runUntilIdle();
        EXPECT_EQ(fileBytes(mFolder + c.file).size(), 17408u);
    }
}

TEST_F(SaveManager, BeginsOnlyWhenIdleAndSomethingIsDirty) {
    EXPECT_FALSE(save->beginWithAnySave());
    EXPECT_FALSE(save->beginWithSystemFlag());
    EXPECT_EQ(save->getState(), cManager::kStateIdle);
    ASSERT_TRUE(save->beginLoadAll());
    save->markSystemDirty();
    EXPECT_FALSE(save->beginWithAnySave());
    EXPECT_FALSE(save->beginSlotSave(0));
    EXPECT_EQ(save->getState(), cManager::kStateLoading);
}

TEST_F(SaveManager, AnOperationLastsSixtyFramesOfElapsedTime) {
    ASSERT_TRUE(save->beginLoadAll());
    for (int frame = 1; frame < 60; ++frame) {
        save->update(1.0f);
        ASSERT_EQ(save->getState(), cManager::kStateLoading) << frame;
    }
    save->update(1.0f);
    EXPECT_EQ(save->getState(), cManager::kStateIdle);
    // Missing files, and the blocks keep their defaults.
    EXPECT_EQ(save->getResult(), Save::kResultOpenFailed);

    ASSERT_TRUE(save->beginLoadAll());
    for (int frame = 0; frame < 119; ++frame) save->update(0.5f);
    EXPECT_EQ(save->getState(), cManager::kStateLoading);
    save->update(0.5f);
    EXPECT_EQ(save->getState(), cManager::kStateIdle);
}

TEST_F(SaveManager, AFailedSlotStopsTheWalkAndStaysDirty) {
    // A folder where the file should be: the writer cannot put the file there.
    ASSERT_TRUE(platform::makeFolders(mFolder + "/zq2game05/x"));
    for (uint32_t slot : {3u, 5u, 7u}) {
        save->setCurrentSlot(slot);
        save->markCurrentSlotDirty();
    }
    ASSERT_TRUE(save->beginWithAnySave());
    runUntilIdle();
    EXPECT_EQ(save->getResult(), Save::kResultWriteFailed);
    EXPECT_TRUE(platform::pathExists(mFolder + "/zq2game03"));
    EXPECT_FALSE(save->isSlotDirty(3));
    EXPECT_TRUE(save->isSlotDirty(5));
    EXPECT_TRUE(save->isSlotDirty(7));
    EXPECT_FALSE(platform::pathExists(mFolder + "/zq2game07"));

    std::filesystem::remove_all(mFolder + "/zq2game05");
    ASSERT_TRUE(save->beginWithAnySave());
    runUntilIdle();
    EXPECT_EQ(save->getResult(), Save::kResultOk);
    EXPECT_EQ(fileBytes(mFolder + "/zq2game05").size(), 17408u);
    EXPECT_EQ(fileBytes(mFolder + "/zq2game07").size(), 17408u);
    EXPECT_FALSE(save->isAnyDirty());
}

TEST_F(SaveManager, LoadingRestoresWhatWasSavedAndKeepsTheFirstSaveTime) {
    save->getSystemData()[700] = 9;
    save->getGameData(19)[15000] = 77;
    save->markSystemDirty();
    save->setCurrentSlot(19);
    save->markCurrentSlotDirty();
    ASSERT_TRUE(save->beginWithAnySave());
    runUntilIdle();
    const std::vector<uint8_t> first = fileBytes(mFolder + "/zq2game19");

    save->resetAll();
    ASSERT_TRUE(save->beginLoadAll());
    runUntilIdle();
    EXPECT_EQ(save->getResult(), Save::kResultOk); // slot 19's
    EXPECT_EQ(save->getSystemData()[700], 9);
    EXPECT_EQ(save->getGameData(19)[15000], 77);
    const uint64_t firstSave = loadLE64(save->getGameData(19));
    EXPECT_GE(firstSave, 1u);
    EXPECT_EQ(loadLE64(save->getGameData(19) + 8), firstSave);

    // A later save keeps the first time in the file.
    setLE32(save->getGameData(19) + 8, 0);
    ASSERT_TRUE(save->beginSlotSave(19));
    runUntilIdle();
    save->resetAll();
    ASSERT_TRUE(save->beginLoadAll());
    runUntilIdle();
    EXPECT_EQ(loadLE64(save->getGameData(19)), firstSave);
    EXPECT_GE(loadLE64(save->getGameData(19) + 8), firstSave);
    EXPECT_EQ(first.size(), 17408u);
}

TEST_F(SaveManager, ADamagedFileIsSetAsideAndChangesNothing) {
    save->getGameData(2)[100] = 1;
    ASSERT_TRUE(save->beginSlotSave(2));
    runUntilIdle();
    std::vector<uint8_t> file = fileBytes(mFolder + "/zq2game02");
    file[1024 + 10] ^= 0x40;
    writeBytes(mFolder + "/zq2game02", file);
    writeBytes(mFolder + "/zq2sys", std::vector<uint8_t>(4097, 0));

    save->resetAll();
    save->getGameData(2)[100] = 5;
    ASSERT_TRUE(save->beginLoadAll());
    runUntilIdle();
    EXPECT_EQ(save->getGameData(2)[100], 5);
    EXPECT_TRUE(platform::pathExists(mFolder + "/zq2game02.bad"));
    EXPECT_FALSE(platform::pathExists(mFolder + "/zq2game02"));
    EXPECT_TRUE(platform::pathExists(mFolder + "/zq2sys.bad"));
}

TEST_F(SaveManager, OutOfRangeFieldsAreRepairedOnLoad) {
    uint8_t* system = save->getSystemData();
    setLE32(system + 512, 24);
    setLE32(system + 536, 0xFFFFFFFF);
    setLE32(system + 516, 23);
    system[256] = 13;
    setLE32(system + 132, 2);
    system[581] = 3;
    system[644] = 2;
    system[700] = 200;
    save->getGameData(6)[2176] = 100;
    save->getGameData(7)[2176] = 99;
    writeBytes(mFolder + "/zq2sys", Save::buildSaveFile(system, Save::kSystemDataSize, 5));
    writeBytes(mFolder + "/zq2game06", Save::buildSaveFile(save->getGameData(6), Save::kGameDataSize, 5));
    writeBytes(mFolder + "/zq2game07", Save::buildSaveFile(save->getGameData(7), Save::kGameDataSize, 5));

    save->resetAll();
    const uint8_t language = save->getSystemData()[256];
    ASSERT_TRUE(save->beginLoadAll());
    runUntilIdle();
    EXPECT_EQ(loadLE32(system + 512), 6u);
    EXPECT_EQ(loadLE32(system + 536), 7u);
    EXPECT_EQ(loadLE32(system + 516), 23u);
    EXPECT_EQ(system[256], language);
    EXPECT_EQ(loadLE32(system + 132), 0u);
    EXPECT_EQ(system[581], 2);
    EXPECT_LE(system[644], 1);
    EXPECT_EQ(system[700], 200);
    EXPECT_EQ(save->getGameData(6)[2176], 99);
    EXPECT_EQ(save->getGameData(7)[2176], 99);
    EXPECT_EQ(save->getResult(), Save::kResultOpenFailed); // slot 19 has no file
}

TEST_F(SaveManager, NewSlotsAndSystemDataHoldTheirDefaults) {
    const uint8_t weapon[8] = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    EXPECT_EQ(std::memcmp(save->getGameData(3) + 2184, weapon, 8), 0);
    EXPECT_EQ(std::memcmp(save->getGameData(13) + 2184, weapon, 8), 0);
    EXPECT_EQ(loadLE32(save->getGameData(3) + 2196), 3u);
    EXPECT_EQ(loadLE32(save->getGameData(3) + 2200), 3u);
    EXPECT_EQ(loadLE32(save->getGameData(13) + 2196), 0u);
    EXPECT_EQ(loadLE32(save->getGameData(13) + 2200), 0u);
    const uint8_t* slot = save->getGameData(0);
    EXPECT_EQ(slot[132], 2);
    EXPECT_EQ(slot[2176], 1);
    EXPECT_EQ(loadLE32(slot + 152), 1u);
    EXPECT_EQ(loadLE32(slot + 2192), 1u);
    EXPECT_EQ(loadLE64(slot + 2304 + 8), ~uint64_t(0));
    EXPECT_EQ(loadLE64(slot + 2304 + 639 * 16 + 8), ~uint64_t(0));
    EXPECT_EQ(loadLE32(slot + 2304 + 639 * 16), 0u);
    EXPECT_EQ(loadLE32(slot + 12548), 0xFFFFFFFFu);

    const uint8_t* system = save->getSystemData();
    const uint32_t pad[7] = {6, 4, 8, 9, 10, 11, 7};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(loadLE32(system + 512 + 4 * i), pad[i]);
    EXPECT_EQ(loadLE32(system + 576), 5u);
    EXPECT_EQ(system[581], 2);
    for (int i = 640; i < 644; ++i) EXPECT_EQ(system[i], 8);

    const struct {
        uint8_t language;
        uint8_t column;
    } voices[] = {{10, 0}, {1, 1}, {0, 0}, {12, 1}};
    for (const auto& v : voices) {
        SCOPED_TRACE(int(v.language));
        std::vector<uint8_t> block(Save::kSystemDataSize);
        Save::initSystemData(block.data());
        block[256] = v.language;
        block[644] = 9;
        Save::repairSystemData(block.data());
        EXPECT_EQ(block[644], v.column);
    }
}

TEST_F(SaveManager, SettingAGameFlagMarksTheSlotChangedOnlyForANewBit) {
    save->setCurrentSlot(2);
    setLE32(save->getGameData(2) + 192 + 4, 0x100);
    ASSERT_FALSE(save->isSlotDirty(2));
    setGameFlag(40);
    EXPECT_FALSE(save->isSlotDirty(2)) << "bit 8 of word 1 was set already";
    setGameFlag(0xFFFFFFFFu);
    EXPECT_FALSE(save->isSlotDirty(2)) << "past the slot: nothing";
    setGameFlag(41);
    EXPECT_EQ(loadLE32(save->getGameData(2) + 196), 0x300u);
    EXPECT_TRUE(getGameFlag(41));
    EXPECT_TRUE(save->isSlotDirty(2));
}

TEST_F(SaveManager, QueriesReadTheCurrentSlot) {
    save->setCurrentSlot(12);
    EXPECT_TRUE(isHardMode(true));
    EXPECT_FALSE(isHardMode(false));
    setLE32(save->getGameData(12) + 192, 0);
    EXPECT_EQ(save->getProgressLevel(), 4);

    save->setCurrentSlot(2);
    EXPECT_FALSE(isHardMode(true));
    const struct {
        uint32_t flags;
        int32_t level;
    } levels[] = {{0x300, 2}, {0x100, 1}, {0x2, 3}, {0x202, 3}, {0, 0}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.flags);
        setLE32(save->getGameData(2) + 192, l.flags);
        EXPECT_EQ(save->getProgressLevel(), l.level);
    }
    setLE32(save->getGameData(2) + 192, 0x200);
    EXPECT_TRUE(getGameFlag(9));
    EXPECT_FALSE(getGameFlag(8));
    EXPECT_FALSE(getGameFlag(0xFFFFFFFFu));

    std::memset(save->getGameData(2) + 160, 0x0F, 8);
    save->getGameData(2)[168] = 0x07;
    EXPECT_FALSE(save->isFlagBlockComplete());
    std::memset(save->getGameData(2) + 160, 0xFF, 9);
    EXPECT_TRUE(save->isFlagBlockComplete());

    uint32_t words[2] = {};
    setFlagBit(words, 33);
    EXPECT_EQ(words[1], 2u);

    setLE32(save->getGameData(2) + 2196, 1u << 23);
    setLE32(save->getGameData(2) + 2200, 0);
    EXPECT_FALSE(isAbility23Active());
    setLE32(save->getGameData(2) + 2200, 1u << 23);
    EXPECT_TRUE(isAbility23Active());
    EXPECT_FALSE(isAbility22Active());

    // Slot 20 and beyond read slot 0, whose new abilities are only 0 and 1.
    save->setCurrentSlot(20);
    EXPECT_FALSE(isAbility21Active() || isAbility22Active() || isAbility23Active() || isAbility24Active() ||
                 isAbility25Active());
    setLE32(save->getGameData(0) + 2196, 1u << 25);
    setLE32(save->getGameData(0) + 2200, 1u << 25);
    EXPECT_TRUE(isAbility25Active());

    // Every bit set: only numbers 0-31 name an ability (a shift by 32 would
    // have read bit 0 again).
    setLE32(save->getGameData(0) + 2196, 0xFFFFFFFFu);
    setLE32(save->getGameData(0) + 2200, 0xFFFFFFFFu);
    for (int n : {0, 31}) EXPECT_TRUE(isAbilityActive(n)) << n;
    for (int n : {-1, 32, 33, 64, 1000}) EXPECT_FALSE(isAbilityActive(n)) << n;

    setLE32(save->getSystemData() + 576, 0x8);
    save->getSystemData()[580] = 1;
    EXPECT_FALSE(Save::getOptionBit2());
    EXPECT_TRUE(Save::getOptionBit3());
    EXPECT_EQ(Save::getToggleOption(), 1);
}

TEST_F(SaveManager, PadButtonConfigGivesEachActionOneCalibratedCode) {
    cIniFile ini;
    PadMap map;
    map.mButtons.counts[30] = 3;
    applyPadButtonConfig(reinterpret_cast<const int32_t*>(save->getSystemData() + 512),
                         &ini.getCalibration()->mDeviceId, &map);
    EXPECT_EQ(map.mDeviceId, 16);
    EXPECT_EQ(map.mButtons.counts[30], 1);
    EXPECT_EQ(map.mButtons.codes[30][0], 14); // entry X
    EXPECT_EQ(map.mButtons.codes[30][1], kNoCode);
    EXPECT_EQ(map.mButtons.codes[28][0], 12); // entry A
    EXPECT_EQ(map.mButtons.codes[32][0], 15); // entry Y
}

TEST_F(SaveManager, ResetAndCopyMarkTheCurrentSlot) {
    save->setCurrentSlot(1);
    save->getGameData(4)[2176] = 50;
    save->copyGameData(4, 6);
    EXPECT_EQ(save->getGameData(6)[2176], 50);
    EXPECT_TRUE(save->isSlotDirty(1));
    EXPECT_FALSE(save->isSlotDirty(6));
    save->resetGameData(6);
    EXPECT_EQ(save->getGameData(6)[2176], 1);
    EXPECT_EQ(save->resolveSlotIndex(cManager::kCurrentSlot), 1u);
}

TEST(SaveQueries, WithoutAManagerHardModeHoldsOnlyInAScene) {
    ASSERT_EQ(cManager::getInstance(), nullptr);
    EXPECT_TRUE(isHardMode(true));
    EXPECT_FALSE(isHardMode(false));
    EXPECT_FALSE(isAbility21Active());
    EXPECT_FALSE(getGameFlag(1));
    EXPECT_FALSE(Save::getOptionBit2());
}

TEST_F(SaveManager, ItsTaskRunsTheOperationEachWalkAndLeavesWithIt) {
    struct Root : QorTaskNode {
        bool update() override { return false; }
    };
    cManager::terminate();
    QorTaskNode::SPtr root(new Root());
    save = createSaveManager(root.get());
    EXPECT_EQ(createSaveManager(root.get()), save);
    ASSERT_NE(root->getLast(), root.get());
    ASSERT_TRUE(save->beginLoadAll());
    for (int walk = 0; walk < 59; ++walk) root->updateTree();
    EXPECT_EQ(save->getState(), cManager::kStateLoading);
    root->updateTree();
    EXPECT_EQ(save->getState(), cManager::kStateIdle);

    cManager::terminate();
    save = createSaveManager();
    root->updateTree();
    EXPECT_EQ(root->getLast(), root.get());
}
