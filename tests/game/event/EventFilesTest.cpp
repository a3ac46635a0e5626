#include "game/event/system/EvCMD.h"

#include "engine/core/QorNameHash.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tools/EventFileWriter.h"
#include "tools/SampleData.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

using EvCMD = cEventSystemTask::EvCMD;
using tools::EventDataRecord;
using tools::EventListRecord;

std::span<const uint8_t> bytesOf(const std::string& file) {
    return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

// The files are read from a data root of the test's own.
struct EventFiles : ::testing::Test {
    void SetUp() override {
        root = std::string(OZ_BINARY_DIR) + "/scratch/EventFilesTest/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        ASSERT_TRUE(platform::makeFolders(root + "/Event"));
        getEngineSettings().reset();
        getCommandLine().dataFolder = root;
        setupFolders();
    }
    void TearDown() override {
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
    }
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(platform::writeFileAtomic(root + "/" + name, bytes));
    }
    void putData(const std::string& event, const std::vector<EventDataRecord>& records) {
        put(tools::eventDataFileName(event), tools::writeEventData(records));
    }

    std::string root;
    cEventSystemTask::SPtr files{new cEventSystemTask};
};

TEST(EventFileWriter, WritesTheHeaderAndRecordsAtTheirSizes) {
    const std::string empty = tools::writeEventList({});
    const uint8_t header[] = {0xB7, 0xBA, 0x49, 0x46, 0x01, 0x23, 0x06, 0x20, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(empty, std::string(reinterpret_cast<const char*>(header), sizeof header));
    EXPECT_EQ(tools::writeEventList({{7, "Test"}}).size(), 16u + 24u);
    EXPECT_EQ(tools::writeEventData({{2, "abc"}}).size(), 16u + 55u);
    EXPECT_EQ(tools::writeEventData({}).substr(0, 4), "\xA3\x9E\x24\x7C");
}

// Bytes laid out by hand, so the reader and the writer cannot share a
// misreading.
TEST(EventFileCache, ReadsRecordsLaidOutByHand) {
    const uint8_t list[] = {0xB7, 0xBA, 0x49, 0x46, 0, 0, 0, 0, 0,    0,    0,    0,
                            1,    0,    0,    0,                                         // header, count 1
                            7,    0,    0,    0,    4, 0, 0, 0, 'T',  'e',  's',  't',   // id 7, "Test"
                            1,    0,    0,    0,    2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}; // 1, 2, -1
    std::map<uint32_t, cEventSystemTask::EventListEntry> entries;
    std::map<uint32_t, uint32_t> ids;
    ASSERT_TRUE(cEventSystemTask::parseEventList(list, entries, ids));
    ASSERT_EQ(entries.count(7), 1u);
    EXPECT_STREQ(entries[7].mName.getText(), "Test");
    EXPECT_EQ(entries[7].mValue0, 1);
    EXPECT_EQ(entries[7].mValue1, 2);
    EXPECT_EQ(entries[7].mValue2, -1);
    EXPECT_EQ(ids[calcNameHash("Test")], 7u);

    std::vector<uint8_t> data = {0xA3, 0x9E, 0x24, 0x7C, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const uint8_t fixed[] = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0}; // code 2, word 0 -1, word 1 5
    data.insert(data.end(), fixed, fixed + sizeof fixed);
    data.resize(data.size() + 4 * 9, 0);
    data[16 + 16] = 0x00, data[16 + 17] = 0x00, data[16 + 18] = 0x20, data[16 + 19] = 0x40; // word 3 2.5
    const uint8_t text[] = {2, 0, 0, 0, 'h', 'i'};
    data.insert(data.end(), text, text + sizeof text);
    std::vector<EvCMD> out;
    ASSERT_TRUE(cEventSystemTask::parseEventData(data, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mCode, 2);
    EXPECT_EQ(out[0].getInt(0), -1);
    EXPECT_EQ(out[0].getInt(1), 5);
    EXPECT_EQ(out[0].getFloat(3), 2.5f);
    EXPECT_STREQ(out[0].mText.getText(), "hi");
}

TEST_F(EventFiles, ListKeepsNamedRecordsTheLaterOneWinning) {
    std::vector<EventListRecord> records = {
        {1, "First", {1, 2, 3}},
        {2, "", {}, 0},  // no name: read, not kept
        {3, "", {}, 63}, // too long: no name bytes follow
        {4, std::string("ab\0cd", 5), {4, 4, 4}},
        {1, "Again", {5, 6, 7}}, // the same id: the later record stands
        {6, "Again", {8, 8, 8}}, // the same name: it maps to the later id
    };
    put(tools::kEventListFileName, tools::writeEventList(records));
    ASSERT_TRUE(files->readEventList());

    ASSERT_EQ(files->eventList.size(), 3u);
    EXPECT_STREQ(files->eventList[1].mName.getText(), "Again");
    EXPECT_EQ(files->eventList[1].mValue0, 5);
    EXPECT_EQ(files->eventList[1].mValue2, 7);
    EXPECT_STREQ(files->eventList[4].mName.getText(), "ab") << "a name ends at its first zero byte";
    EXPECT_STREQ(files->eventList[6].mName.getText(), "Again");
    EXPECT_EQ(files->eventList.count(2) + files->eventList.count(3), 0u);

    EXPECT_EQ(files->eventIdByName.size(), 3u);
    EXPECT_EQ(files->eventIdByName[calcNameHash("Again")], 6u);
    EXPECT_EQ(files->eventIdByName[calcNameHash("ab")], 4u);
    EXPECT_EQ(files->eventIdByName[calcNameHash("First")], 1u);
}

TEST_F(EventFiles, OnlyTheMagicDecidesWhetherAFileIsRead) {
    const struct {
        const char* name;
        tools::EventFileHeader header;
        bool read;
    } cases[] = {
        {"count 0", {.count = 0}, true},
        {"another version and reserved word", {.version = 0x12345678, .reserved = 9}, true},
        {"the data file's magic", {.magic = tools::kEventDataMagic}, false},
        {"no magic", {.magic = 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files->eventList.clear();
        files->eventList[99].mName = "Kept";
        put(tools::kEventListFileName, tools::writeEventList({{1, "Listed"}}, c.header));
        EXPECT_EQ(files->readEventList(), c.read);
        EXPECT_EQ(files->eventList.size(), c.read && !c.header.count ? 2u : 1u);

        std::vector<EvCMD> out(1);
        auto dataHeader = c.header;
        if (dataHeader.magic == tools::kEventDataMagic) dataHeader.magic = tools::kEventListMagic;
        put(tools::eventDataFileName("Ev"), tools::writeEventData({{2}}, dataHeader));
        EXPECT_EQ(cEventSystemTask::readEventData("Ev", out), c.read);
        EXPECT_EQ(out.size(), c.read && !c.header.count ? 2u : 1u);
    }
    std::filesystem::remove(root + "/" + tools::kEventListFileName);
    EXPECT_FALSE(files->readEventList()) << "no file";
    put(tools::kEventListFileName, "\xB7\xBA\x49\x46");
    EXPECT_FALSE(files->readEventList()) << "no whole header";
}

TEST_F(EventFiles, DataRecordsKeepTheirWordsBitForBitAndTheirTexts) {
    putData("Ev", {
                      EventDataRecord{2, "abc"}.setInt(0, -1).setFloat(3, 2.5f).setInt(1, 3),
                      EventDataRecord{21}.setInt(1, 3), EventDataRecord{21}.setInt(1, 0),
                      EventDataRecord{21}.setInt(1, 6), EventDataRecord{21}.setInt(1, 0x12345678),
                      EventDataRecord{25, "", 63}.setInt(0, 1), // too long: no text bytes follow
                      EventDataRecord{26, std::string("ab\0cd", 5)},
                      EventDataRecord{99}.setFloat(10, -0.0f), // no command: kept as it is
                  });
    std::vector<EvCMD> out(1);
    ASSERT_TRUE(cEventSystemTask::readEventData("Ev", out));
    ASSERT_EQ(out.size(), 9u) << "appended after what was there";
    EXPECT_EQ(out[1].mCode, 2);
    EXPECT_EQ(out[1].getWord(0), 0xFFFFFFFFu);
    EXPECT_EQ(out[1].getWord(1), 3u) << "only ACTION_WORK's word 1 is rewritten";
    EXPECT_EQ(out[1].getWord(3), std::bit_cast<uint32_t>(2.5f));
    EXPECT_STREQ(out[1].mText.getText(), "abc");
    EXPECT_EQ(out[1].mZero, 0u);
    EXPECT_EQ(out[1].mIndex, 0);

    EXPECT_EQ(out[2].getWord(1), 0xD1DDA32Bu) << "3 names 退場";
    EXPECT_EQ(out[2].getWord(1), calcNameHash("退場"));
    EXPECT_EQ(out[3].getWord(1), 0xDC8FB8FAu) << "0 names 強制削除";
    EXPECT_EQ(out[4].getWord(1), 6u) << "6 and above are hashes already";
    EXPECT_EQ(out[5].getWord(1), 0x12345678u);
    EXPECT_EQ(out[6].mCode, 25);
    EXPECT_TRUE(out[6].mText.isEmpty());
    EXPECT_EQ(out[6].getInt(0), 1);
    EXPECT_STREQ(out[7].mText.getText(), "ab");
    EXPECT_EQ(out[8].mCode, 99);
    EXPECT_EQ(out[8].getWord(10), 0x80000000u);
}

TEST(EventFileCache, ActionNamesBecomeTheirHashes) {
    const char* names[] = {"強制削除", "テスト用", "登場", "退場", "変身開始", "戦闘開始"};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(cEventSystemTask::resolveActionId(i), calcNameHash(names[i])) << i;
    EXPECT_EQ(cEventSystemTask::resolveActionId(0xFFFFFFFFu), 0xFFFFFFFFu);
}

// A file that ends inside a record keeps the complete records before it.
TEST(EventFileCache, AFileThatEndsInsideARecordKeepsTheRecordsBeforeIt) {
    const std::string list = tools::writeEventList({{1, "One"}, {2, "Two"}, {3, ""}, {4, "Four"}});
    // Records of 23, 23, 20 and 24 bytes after the 16-byte header.
    const struct {
        size_t cut;
        size_t kept;
    } listCases[] = {{16 + 23 + 4, 1},  {16 + 23 + 10, 1}, {16 + 23 + 22, 1},
                     {16 + 46 + 19, 2}, {16 + 66 + 23, 2}, {list.size(), 3}};
    for (const auto& c : listCases) {
        SCOPED_TRACE(c.cut);
        std::map<uint32_t, cEventSystemTask::EventListEntry> entries;
        std::map<uint32_t, uint32_t> ids;
        EXPECT_TRUE(cEventSystemTask::parseEventList(bytesOf(list.substr(0, c.cut)), entries, ids));
        EXPECT_EQ(entries.size(), c.kept);
        EXPECT_EQ(ids.size(), c.kept);
    }

    const std::string data = tools::writeEventData({{2, "abc"}, {3}, {4, "text"}});
    // Records of 55, 52 and 56 bytes.
    const struct {
        size_t cut;
        size_t kept;
    } dataCases[] = {{16 + 51, 0}, {16 + 53, 0}, {16 + 55 + 51, 1}, {16 + 107 + 55, 2}, {data.size(), 3}};
    for (const auto& c : dataCases) {
        SCOPED_TRACE(c.cut);
        std::vector<EvCMD> out;
        EXPECT_TRUE(cEventSystemTask::parseEventData(bytesOf(data.substr(0, c.cut)), out));
        EXPECT_EQ(out.size(), c.kept);
    }

    // A count above the records there are reads what is there.
    std::vector<EvCMD> out;
    EXPECT_TRUE(cEventSystemTask::parseEventData(
        bytesOf(tools::writeEventData({{2}, {3}}, {.count = 0xFFFFFFFFu})), out));
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(EventFiles, FilesAreNamedInTheEventFolder) {
    EXPECT_STREQ(cEventSystemTask::getEventListFileName().getText(), "Event/_eventList.evlist");
    EXPECT_STREQ(cEventSystemTask::getEventDataFileName("St01").getText(), "Event/St01.evdata");
    // The formatted name stops at 1023 characters.
    const std::string longName(2000, 'x');
    EXPECT_EQ(cEventSystemTask::getEventDataFileName(longName.c_str()).getByteLength(), 1023u);
}

TEST_F(EventFiles, LoadingReadsTheFileOnceAndCachesItUnderTheLoadedName) {
    putData("Ev", {EventDataRecord{2}.setFloat(3, 30.0f), {1}});
    cEventSystemTask::EventListEntry entry;
    entry.mName = "Listed";
    entry.mValue0 = 7;
    entry.mValue2 = 9;
    std::vector<EvCMD> out;
    ASSERT_TRUE(files->loadEventData("Ev", &out, &entry));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].getFloat(3), 30.0f);

    ASSERT_EQ(files->eventDataCache.count(calcNameHash("Ev")), 1u);
    const cEventSystemTask::EventData& cached = files->eventDataCache[calcNameHash("Ev")];
    EXPECT_STREQ(cached.mEntry.mName.getText(), "Ev");
    EXPECT_EQ(cached.mEntry.mValue0, 7);
    EXPECT_EQ(cached.mEntry.mValue2, 9);
    EXPECT_EQ(cached.mCommands.size(), 2u);

    // The second load comes from the cache: the file is gone.
    std::filesystem::remove(root + "/" + tools::eventDataFileName("Ev"));
    ASSERT_TRUE(files->loadEventData("Ev", &out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[2], out[0]);
    EXPECT_TRUE(files->loadEventData("Ev")) << "no output wanted";

    // A missing file caches nothing and leaves the output alone.
    EXPECT_FALSE(files->loadEventData("Missing", &out));
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(files->eventDataCache.size(), 1u);
    EXPECT_FALSE(files->loadEventData(nullptr, &out));
    // Without an entry the cached one is empty but for the name.
    putData("Unlisted", {{3}});
    ASSERT_TRUE(files->loadEventData("Unlisted"));
    EXPECT_STREQ(files->eventDataCache[calcNameHash("Unlisted")].mEntry.mName.getText(), "Unlisted");
    EXPECT_EQ(files->eventDataCache[calcNameHash("Unlisted")].mEntry.mValue0, 0);
}

// The sample tree's events, read as the task reads them at start-up.
TEST_F(EventFiles, StartUpCachesEveryListedEventOfTheSampleTree) {
    for (const auto& [path, bytes] : tools::makeSampleEventFiles()) put(path, bytes);
    files->eventList[99].mName = "Stale";
    files->readEventFiles();

    ASSERT_EQ(files->eventList.size(), std::size(tools::kSampleEvents));
    EXPECT_STREQ(files->eventList[1].mName.getText(), "SampleWait");
    EXPECT_STREQ(files->eventList[2].mName.getText(), "SampleText");
    EXPECT_EQ(files->eventIdByName[calcNameHash("SampleText")], 2u);

    ASSERT_EQ(files->eventDataCache.size(), std::size(tools::kSampleEvents));
    // The demo's requests and statuses stay name hashes.
    const std::vector<EvCMD>& demo = files->eventDataCache[calcNameHash("SampleDemo01")].mCommands;
    ASSERT_EQ(demo.size(), 9u);
    EXPECT_EQ(demo[0], EvCMD(EventCommand::BOOT_WORK, 3, 6, 0x4D));
    EXPECT_EQ(uint32_t(demo[1].getInt(1)), calcNameHash("デモ01_1開始"));
    EXPECT_EQ(uint32_t(demo[7].getInt(1)), calcNameHash("デモ01_2終了"));
    const std::vector<EvCMD>& wait = files->eventDataCache[calcNameHash("SampleWait")].mCommands;
    ASSERT_EQ(wait.size(), 2u);
    EXPECT_EQ(wait[0], EvCMD(EventCommand::WAIT_FRAME, 0, 0, 0, 30.0f));
    EXPECT_EQ(wait[1], EvCMD(EventCommand::TEST_EVENT));
    const std::vector<EvCMD>& text = files->eventDataCache[calcNameHash("SampleText")].mCommands;
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].mCode, EventCommand::TEXT_SET_TEXT);
    EXPECT_EQ(text[0].getInt(0), 1);
    EXPECT_STREQ(text[0].mText.getText(), "Sample");
    EXPECT_EQ(text[1], EvCMD(EventCommand::WAIT_TEXT));
    // The demo's ids come back as the words they were written as.
    const std::vector<EvCMD>& demo10 = files->eventDataCache[calcNameHash("SampleDemo10")].mCommands;
    ASSERT_EQ(demo10.size(), 1u + 2u * std::size(tools::kSampleDemo10Actions) + 2u);
    EXPECT_EQ(demo10[0].mCode, EventCommand::BOOT_WORK);
    EXPECT_EQ(demo10[0].getWord(2), 0x4Eu);
    EXPECT_EQ(demo10[1].mCode, EventCommand::ACTION_WORK);
    EXPECT_EQ(demo10[1].getWord(1), 0xA7999384u);
    EXPECT_EQ(demo10[2], EvCMD(EventCommand::WAIT_WORK, int32_t(tools::kSampleDemo10WorkNo)));

    // A listed event without its file is left out.
    put(tools::kEventListFileName, tools::writeEventList({{1, "SampleWait"}, {3, "NoFile"}}));
    cEventSystemTask::SPtr fresh(new cEventSystemTask);
    fresh->readEventFiles();
    EXPECT_EQ(fresh->eventList.size(), 2u);
    EXPECT_EQ(fresh->eventDataCache.size(), 1u);
}

} // namespace
