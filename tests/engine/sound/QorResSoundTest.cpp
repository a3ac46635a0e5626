#include "engine/sound/QorResSound.h"
#include "engine/core/QorNameHash.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/sound/QorResUpdaterLoadSound.h"
#include "tools/DataPackWriter.h"
#include "tools/FileTableWriter.h"
#include "tools/LittleEndian.h"
#include "tools/SampleData.h"
#include "tools/SoundArchiveWriter.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tools::SoundBankEntry;

SoundBankEntry wave(uint32_t id, uint32_t frames = 400) {
    SoundBankEntry e;
    e.wave.soundId = id;
    e.wave.body.assign(frames, 6000);
    return e;
}

QorSharedBuffer::SPtr bufferOf(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

QorResKindHandler bankHandler() {
    QorResKindHandler found;
    QorResKindRegistration::forEach([&](const char* extension, QorResKindHandler handler) {
        if (std::strcmp(extension, "bigrp") == 0) found = handler;
    });
    return found;
}

struct QorResSoundTest : ::testing::Test {
    void SetUp() override {
        mRoot = std::string(OZ_BINARY_DIR) + "/scratch/QorResSoundTest/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(mRoot);
        fs::create_directories(mRoot + "/Sounds");
        getEngineSettings().reset();
        getCommandLine().dataFolder = mRoot;
        setupFolders();
        QorSResPool::create();
        sound = QorSSoundEng::create();
    }
    void TearDown() override {
        QorSSoundEng::destroy();
        QorSStorageEng::destroy();
        QorSResPool::destroy();
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
    }
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(platform::writeFileAtomic(mRoot + "/" + name, bytes));
    }

    std::string mRoot;
    QorSSoundEng* sound = nullptr;
};

TEST_F(QorResSoundTest, TheBankKindRegistersItsSoundsUntilTheResourceGoes) {
    QorResKindHandler handler = bankHandler();
    ASSERT_TRUE(handler);
    QorRes::SPtr res = handler(0x1234u, bufferOf(tools::writeSoundBank({wave(7), wave(8)})).get());
    auto* bank = dynamic_cast<QorSSoundEng::QorResSound*>(res.get());
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->isReady());
    EXPECT_FALSE(bank->isFailed());
    EXPECT_EQ(bank->getKey(), 0x1234u);
    EXPECT_NE(sound->findEntry(7), nullptr);
    EXPECT_NE(sound->findEntry(8), nullptr);

    res.reset();
    EXPECT_NE(sound->findEntry(7), nullptr) << "ids stay until the update";
    sound->update();
    EXPECT_EQ(sound->findEntry(7), nullptr);
    EXPECT_EQ(sound->findEntry(8), nullptr);
}

TEST_F(QorResSoundTest, TheLaterOfTwoBanksOwnsASharedIdUntilItGoes) {
    QorResKindHandler handler = bankHandler();
    SoundBankEntry early = wave(5), late = wave(5, 10 * 48000);
    late.wave.priority = 9;
    QorRes::SPtr first = handler(1u, bufferOf(tools::writeSoundBank({early, wave(6)})).get());
    QorRes::SPtr second = handler(2u, bufferOf(tools::writeSoundBank({late})).get());
    const uint8_t* entry = sound->findEntry(5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry[18], 9u) << "the later bank's entry";

    QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
    sound->play(handle, 0, 0, 5);
    ASSERT_EQ(handle->getEntry(), entry);
    second.reset();
    sound->update();
    EXPECT_EQ(sound->findEntry(5), nullptr) << "gone although the first bank is loaded";
    EXPECT_NE(sound->findEntry(6), nullptr);
    // The player holds the bank's bytes itself.
    EXPECT_EQ(handle->getEntry()[18], 9u);
    EXPECT_TRUE(handle->isPlaying());
}

TEST_F(QorResSoundTest, ARefusedBankIsAFailedLoadThatRegistersNothing) {
    const std::string good = tools::writeSoundBank({wave(9)});
    std::string partOutside = good;
    tools::putU32(partOutside, tools::kSoundBankHeaderSize + 48, 0x7FFFFFF0u); // body offset
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"truncated", good.substr(0, good.size() - 1)}, {"part outside", partOutside}};
    for (const auto& c : cases) {
        QorTSharedPointer<QorResUpdaterLoadSound> loader(
            new QorResUpdaterLoadSound(0x99u, bufferOf(c.bytes).get()));
        QorSSoundEng::QorResSound* bank = loader->getResource();
        EXPECT_TRUE(loader->isFailed()) << c.what;
        EXPECT_TRUE(bank->isFailed()) << c.what;
        EXPECT_TRUE(bank->isReady()) << c.what;
        EXPECT_EQ(sound->findEntry(9), nullptr) << c.what;
    }
}

TEST_F(QorResSoundTest, APathLoadReadsTheBankOnceAndAMissingFileFails) {
    put("Sounds/0001abcd.bigrp", tools::writeSoundBank({wave(0x0001ABCDu)}));
    QorTSharedPointer<QorResUpdaterLoadSound> loader(new QorResUpdaterLoadSound("Sounds/0001abcd"));
    QorSSoundEng::QorResSound* bank = loader->getResource();
    ASSERT_NE(bank, nullptr);
    // Without an application the load is stepped to its end at once.
    EXPECT_TRUE(bank->isReady());
    EXPECT_FALSE(loader->isFailed());
    EXPECT_EQ(bank->getKey(), calcNameHash("0001abcd"));
    EXPECT_STREQ(bank->getPath().getText(), "Sounds/0001abcd.bigrp");
    EXPECT_NE(sound->findEntry(0x0001ABCDu), nullptr);

    QorTSharedPointer<QorResUpdaterLoadSound> second(new QorResUpdaterLoadSound("Sounds/0001abcd"));
    EXPECT_TRUE(second->isIdle());
    EXPECT_EQ(second->getResource(), bank);

    QorTSharedPointer<QorResUpdaterLoadSound> missing(new QorResUpdaterLoadSound("Sounds/00000001"));
    EXPECT_TRUE(missing->isFailed());
    EXPECT_TRUE(missing->getResource()->isFailed());
    EXPECT_TRUE(missing->getResource()->isReady());
}

TEST_F(QorResSoundTest, ArchivesLoadFromTheCommonFolderAndMissingOnesAreSkipped) {
    put("Sounds/limits.bisar", tools::writeSoundArchive({{0x70u, 3u}}));
    sound->loadSoundArchive("Sounds/limits");
    ASSERT_NE(sound->findLimitGroup(0x70u), nullptr);
    EXPECT_EQ(sound->findLimitGroup(0x70u)->getMaximum(), 3u);
    const size_t groups = sound->getLimitGroups().size();
    sound->loadSoundArchive("Sounds/none");
    sound->loadSoundArchive(nullptr);
    EXPECT_EQ(sound->getLimitGroups().size(), groups);
}

TEST_F(QorResSoundTest, APlayOfAnUnlistedIdLoadsItsBankAndStartsAtTheNextUpdate) {
    // Long enough to outlast the test on the output's own thread.
    put("Sounds/0001abcd.bigrp", tools::writeSoundBank({wave(0x0001ABCDu, 10 * 48000)}));
    QorTSharedPointer<QorSSoundEng::QorPlayer> first, second;
    sound->play(first, 0, 0, 0x0001ABCDu);
    EXPECT_TRUE(first->isPlaying()) << "a waiting play counts as playing";
    EXPECT_EQ(first->getEntry(), nullptr);
    ASSERT_NE(QorSResPool::getInstance()->find(calcNameHash("0001abcd")), nullptr);
    // Without an application the read ended inside the play: the bank is in.
    sound->play(second, 1, 0, 0x0001ABCDu);
    EXPECT_NE(second->getEntry(), nullptr) << "a listed id starts at once";
    EXPECT_EQ(sound->getPendingCount(), 1u);
    EXPECT_EQ(sound->getPlayers(0).size(), 1u);

    sound->update();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->getSoundId(), 0x0001ABCDu);
    EXPECT_NE(first->getEntry(), nullptr);

    // The started request keeps the bank while its sound plays.
    for (int i = 0; i < 3; ++i) sound->update();
    EXPECT_EQ(sound->getPendingCount(), 1u);
    EXPECT_NE(sound->findEntry(0x0001ABCDu), nullptr);
    first->stop(0.0f, 0.0f);
    for (int i = 0; i < 2; ++i) sound->update();
    EXPECT_EQ(sound->getPendingCount(), 0u);
    EXPECT_EQ(sound->findEntry(0x0001ABCDu), nullptr);
    EXPECT_EQ(QorSResPool::getInstance()->find(calcNameHash("0001abcd")), nullptr);
    // A player started earlier keeps the bank's bytes.
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(second->getEntry()[0], 0xCDu);
}

TEST_F(QorResSoundTest, AnIdTheFileTableListsLoadsThroughAContainer) {
    constexpr uint32_t kId = 0x00C0FFEEu;
    tools::DataPackWriter pack;
    auto region = pack.add(tools::writeSoundBank({wave(kId, 10 * 48000)}), tools::StoredForm::Enciphered,
                           "00c0ffee/pkg");
    ASSERT_TRUE(region);
    ASSERT_TRUE(pack.writeFile(mRoot + "/pack.bin"));
    FileTableWriter writer;
    writer.add({kId, 0, "pack.bin", calcNameHash("bigrp"), region->offset, region->size, 0, 0, true, 0});
    std::vector<uint8_t> image;
    ASSERT_TRUE(writer.write(image));
    tFileTableWin table;
    ASSERT_TRUE(table.bindImage(image));
    QorSFileEng* files = QorSFileEng::create();
    files->setFileTable(&table);
    files->setPackageName("pkg");

    QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
    sound->play(handle, 0, 0, kId);
    EXPECT_TRUE(handle->isPlaying());
    // No loader of its own: the bank came through the file engine's kind.
    EXPECT_EQ(QorSResPool::getInstance()->find(calcNameHash("00c0ffee")), nullptr);
    sound->update();
    EXPECT_NE(handle->getEntry(), nullptr);
    EXPECT_EQ(handle->getSoundId(), kId);
    handle->stop(0.0f, 0.0f);
    sound->update();
    EXPECT_EQ(sound->getPendingCount(), 0u);
    files->setFileTable(nullptr);
    QorSFileEng::destroy();
}

TEST_F(QorResSoundTest, TheSampleTreeSoundsPlayWithinTheirGroup) {
    std::string error;
    ASSERT_TRUE(tools::writeSampleData(mRoot, error)) << error;
    sound->loadSoundArchive(tools::kSampleSoundArchive);
    ASSERT_NE(sound->findLimitGroup(tools::kSampleSoundLimitKey), nullptr);
    EXPECT_EQ(sound->findLimitGroup(tools::kSampleSoundLimitKey)->getMaximum(), tools::kSampleSoundLimit);

    QorTSharedPointer<QorSSoundEng::QorPlayer> handles[3];
    for (auto& handle : handles) sound->play(handle, 0, 0, tools::kSampleSoundIds[0]);
    sound->update();
    EXPECT_NE(handles[0]->getEntry(), nullptr);
    int playing = 0;
    for (const auto& handle : handles) playing += handle->isPlaying();
    EXPECT_EQ(playing, 2) << "three in a group of two";
}

TEST_F(QorResSoundTest, TheSampleMelodyPlaysItsNotesFromItsOwnBank) {
    std::string error;
    ASSERT_TRUE(tools::writeSampleData(mRoot, error)) << error;
    QorTSharedPointer<QorSSoundEng::QorPlayer> melody;
    sound->play(melody, 0, 0, tools::kSampleMelodySoundId);
    sound->update();
    ASSERT_NE(melody->getEntry(), nullptr);
    EXPECT_TRUE(melody->isPlaying());
    // The sequencer thread starts the first note within a few of its steps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sound->getPlayers(15).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::vector<QorSSoundEng::QorPlayer*> notes = sound->getPlayers(15);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0]->getSoundId(), tools::kSampleInstrumentToneId);
    melody->stop(0.0f, 0.0f);
    EXPECT_FALSE(melody->isPlaying());
}

TEST_F(QorResSoundTest, AWaitingPlayEndsWhenItsBankFailsOrLacksTheId) {
    put("Sounds/00000020.bigrp", tools::writeSoundBank({wave(0x21u)}));
    for (uint32_t id : {0x10u, 0x20u}) { // no file; a bank without the id
        QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
        sound->play(handle, 2, 0, id);
        EXPECT_TRUE(handle->isPlaying()) << id;
        sound->update();
        EXPECT_FALSE(handle->isPlaying()) << id;
        EXPECT_TRUE(sound->getPlayers(2).empty()) << id;
        EXPECT_EQ(sound->getPendingCount(), 0u) << id;
    }
}

} // namespace
