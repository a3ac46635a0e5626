#include "engine/core/QorDTI.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorStringTable.h"
#include "game/data/LvDB.h"
#include "game/data/MissionRankDB.h"
#include "game/data/cCollMaterialDB.h"
#include "game/data/cDataTables.h"
#include "game/data/cEMHitParamDB.h"
#include "game/data/cImagePulseDB.h"
#include "game/data/cZakoRushDB.h"
#include "game/data/cZakoRushStageDB.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t word(const uint8_t* bytes, size_t at) {
    return loadLE32(bytes + at);
}

TEST(DataTableWriter, LaysOutTheCompiledForm) {
    // Fields: two strings and a byte, 9 bytes in a 12-byte stride.
    TableImageWriter writer = TableImageWriter::forDataTable(9);
    EXPECT_EQ(writer.getRecordSize(), 12u);
    const uint32_t a = writer.addRecord("ALPHA");
    const uint32_t b = writer.addRecord("BETA");
    // Called out of order: the pool still follows record, then field.
    writer.putString(b, 4, "shared");
    writer.putString(b, 0, "second");
    writer.putString(a, 4, "first");
    writer.putString(a, 0, "shared");
    const uint8_t byte = 7;
    writer.putBytes(b, 8, &byte, 1);
    const std::vector<uint8_t> image = writer.write();

    // Header by hand: 2 records of 12, index at 20, records at 52, strings
    // right after the last record's 9 field bytes.
    EXPECT_EQ(word(image.data(), 0), 2u);
    EXPECT_EQ(word(image.data(), 4), 12u);
    EXPECT_EQ(word(image.data(), 8), 20u);
    EXPECT_EQ(word(image.data(), 12), 52u);
    EXPECT_EQ(word(image.data(), 16), 52u + 12 + 9);
    const char pool[] = "shared\0first\0second";
    EXPECT_EQ(std::memcmp(image.data() + 73, pool, sizeof pool), 0);
    EXPECT_EQ(image.size(), 96u); // 73 + 20 bytes of strings, to 16
    EXPECT_EQ(word(image.data(), 52), 0u);
    EXPECT_EQ(word(image.data(), 56), 7u);
    EXPECT_EQ(word(image.data(), 64), 13u);
    EXPECT_EQ(word(image.data(), 68), 0u);
    EXPECT_EQ(image[72], 7);

    // Two records: the greater hash at the root, the smaller as its left child.
    const uint32_t hi = std::max(calcNameHash("ALPHA"), calcNameHash("BETA"));
    const uint32_t lo = std::min(calcNameHash("ALPHA"), calcNameHash("BETA"));
    EXPECT_EQ(word(image.data(), 20), hi);
    EXPECT_EQ(word(image.data(), 24), 1u);
    EXPECT_EQ(word(image.data(), 28), 0xFFFFFFFFu);
    EXPECT_EQ(word(image.data(), 36), lo);

    cDataTableImage table;
    ASSERT_TRUE(table.setup(image.data(), image.size()));
    EXPECT_STREQ(table.readString(table.findByName("BETA"), 0), "second");
    EXPECT_STREQ(table.readString(table.findByName("ALPHA"), 4), "first");
}

TEST(DataTableWriter, RefusesUnlabelledRecordsAndEmptyTables) {
    std::vector<uint8_t> image;
    TableImageWriter empty = TableImageWriter::forDataTable(4);
    EXPECT_FALSE(empty.write(image));
    TableImageWriter unlabelled = TableImageWriter::forDataTable(4);
    unlabelled.addRecord("A");
    unlabelled.addRecord(std::nullopt);
    EXPECT_FALSE(unlabelled.write(image));
}

TEST(DataTables, EveryTableIsCompiledIn) {
    struct Case {
        const cDataTableImage& table;
        uint32_t count;
        uint32_t recordSize;
    };
    const Case cases[] = {
        {cDataTables::getCollMaterialDB(), 72, 36}, {cDataTables::getEMHitParamDB(), 114, 88},
        {cDataTables::getImagePulseDB(), 2, 32},    {cDataTables::getLvDB(), 100, 12},
        {cDataTables::getMissionRankDB(), 64, 32},  {cDataTables::getZakoRushCmdListDB(), 61, 44},
        {cDataTables::getZakoRushDB(), 5, 16},      {cDataTables::getZakoRushStageDB(), 26, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_TRUE(c.table.isValid());
        EXPECT_EQ(c.table.size(), c.count);
        EXPECT_EQ(c.table.getRecordSize(), c.recordSize);
        EXPECT_EQ(c.table.get(c.count), nullptr);
    }
    const char* labels[] = {"INVALID", "TEST_00", "TEST_01", "ST_06", "ST_04"};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(cZakoRushDB::findByLabel(labels[i]), cZakoRushDB::getRecord(i)) << labels[i];
        EXPECT_STREQ(cDataTables::getZakoRushDB().readString(cZakoRushDB::getRecord(i).data(), 0), "-");
    }
    EXPECT_STREQ(cDataTables::getZakoRushCmdListDB().readString(cZakoRushCmdListDB::getRecord(60).data(), 0),
                 "-");
}

TEST(DataTables, CollMaterialStringsStartInsideTheLastRecordsPadding) {
    const cDataTableImage& table = cDataTables::getCollMaterialDB();
    const uint8_t* header = table.get(0) - 0x494;
    EXPECT_EQ(word(header, 12), 0x494u);
    EXPECT_EQ(word(header, 16), 0xEB2u);
    EXPECT_STREQ(table.readString(cCollMaterialDB::getRecord(71).data(), 0), "H8");
    EXPECT_STREQ(reinterpret_cast<const char*>(header + 0xEB2), "NG");

    // Hashes below or above every label find nothing.
    uint32_t lowest = 0xFFFFFFFFu, highest = 0;
    for (uint32_t node = 0; node < 72; ++node) {
        const uint32_t hash = word(header, 20 + 16 * node);
        lowest = std::min(lowest, hash);
        highest = std::max(highest, hash);
        EXPECT_EQ(table.getByLabelHash(hash), table.get(word(header, 20 + 16 * node + 12)));
    }
    EXPECT_EQ(table.getByLabelHash(lowest - 1), nullptr);
    EXPECT_EQ(table.getByLabelHash(highest + 1), nullptr);
}

TEST(DataTables, ImagePulseRecordZeroHasTheSmallerHash) {
    const cDataTableImage& table = cDataTables::getImagePulseDB();
    const uint8_t* header = table.get(0) - (20 + 32);
    EXPECT_EQ(word(header, 20 + 4), 1u);          // root's left child
    EXPECT_EQ(word(header, 20 + 8), 0xFFFFFFFFu); // no right child
    EXPECT_EQ(word(header, 20 + 12), 1u);         // the root carries record 1
    EXPECT_EQ(word(header, 36 + 12), 0u);
    EXPECT_LT(word(header, 36), word(header, 20));
    const uint8_t* second = cImagePulseDB::getRecord(1).data();
    EXPECT_STREQ(table.readString(second, 0), "TEST_01");
    EXPECT_EQ(cDataTableImage::readU32(second, 4), 0x00060001u);
    EXPECT_STREQ(table.readString(second, 20), "Explanation_TEXT_01");
    EXPECT_STREQ(table.readString(second, 28), "Menu.obj");
}

TEST(EMHitParamDB, FindsRecordsByParameterName) {
    const auto bs15 = cEMHitParamDB::findByName("BS15_HARD");
    ASSERT_TRUE(bs15);
    EXPECT_STREQ(cEMHitParamDB::getName(bs15), "BS15HARD");
    EXPECT_FALSE(cEMHitParamDB::findByName("BS15HARD"));
    EXPECT_FALSE(cEMHitParamDB::findByName("DUMMY"));
    EXPECT_FALSE(cEMHitParamDB::findByName(nullptr));
    EXPECT_STREQ(cEMHitParamDB::getParamNameOrDefault("DUMMY"), "DEFAULT_00");
    EXPECT_STREQ(cEMHitParamDB::getParamNameOrDefault("ZK01"), "ZK01");
    EXPECT_EQ(cEMHitParamDB::findByName("DEFAULT_00").data(), cDataTables::getEMHitParamDB().get(0));
}

TEST(EMHitParamDB, TellingRecordsHoldTheirValues) {
    const auto fallback = cEMHitParamDB::findByName("DEFAULT_00");
    const float damages[15] = {60, 60, 30, 30, 30, 50, 340, 20, 5, 0, 30, 40, 80, 1, 1200};
    for (uint32_t i = 0; i < 15; ++i) EXPECT_EQ(cEMHitParamDB::getDamage(fallback, i), damages[i]) << i;
    EXPECT_EQ(cEMHitParamDB::getDamage(fallback, 15), 0.0f);

    struct Case {
        const char* name;
        uint32_t gauges;
        float vital;
        uint8_t mode;
        int32_t exp;
        int32_t dropRow;
    };
    const Case cases[] = {
        {"ZK05", 1, 70, 0, 3, 1},   {"BS01", 3, 1800, 0, 30, 0},     {"BS01_HARD", 3, 2000, 0, 30, 0},
        {"GM08", 1, 2, 1, 3, 0},    {"BS13", 3, 2400, 0, 120, 0},    {"MBS01", 1, 3000, 0, 15, 0},
        {"ZK27_01", 1, 0, 0, 3, 1}, {"BS09_A_HARD", 3, 0, 0, 15, 0}, {"BS15_HARD", 3, 0, 0, 100, 0},
        {"BS13_01", 1, 0, 0, 3, 0}, {"TEST07", 1, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = cEMHitParamDB::findByName(c.name);
        ASSERT_TRUE(record);
        float maxima[3] = {};
        EXPECT_EQ(cEMHitParamDB::getGaugeMaxima(record, maxima), c.gauges);
        if (c.vital > 0) {
            EXPECT_EQ(maxima[0], c.vital);
        }
        for (uint32_t g = 1; g < c.gauges; ++g) EXPECT_EQ(maxima[g], maxima[0]);
        EXPECT_EQ(cEMHitParamDB::getDamageMode(record), c.mode);
        EXPECT_EQ(cEMHitParamDB::getExp(record), c.exp);
        EXPECT_EQ(cEMHitParamDB::getDropRow(record), c.dropRow);
    }
    const auto zk05 = cEMHitParamDB::findByName("ZK05");
    for (uint32_t i = 0; i < 15; ++i)
        EXPECT_EQ(cEMHitParamDB::getDamage(zk05, i), i == 11 ? 70.0f : -1.0f) << i;
    EXPECT_EQ(cEMHitParamDB::getDamage(cEMHitParamDB::findByName("BS13"), 9), -1.0f);
    EXPECT_EQ(cEMHitParamDB::getDamage(cEMHitParamDB::findByName("BS01_HARD"), 14), 900.0f);
    // A null record reads as zeros.
    float maxima[3] = {};
    EXPECT_EQ(cEMHitParamDB::getGaugeMaxima({}, maxima), 0u);
    EXPECT_EQ(cEMHitParamDB::getExp({}), 0);
}

TEST(LvDB, VitalityAndExperienceByLevel) {
    EXPECT_EQ(LvDB::getVitality(1), 200.0f);
    EXPECT_EQ(LvDB::getVitality(10), 245.0f);
    EXPECT_EQ(LvDB::getVitality(99), 690.0f);
    uint32_t total = 0;
    for (uint32_t level = 1; level <= 99; ++level) total += LvDB::getNextExp(level);
    EXPECT_EQ(total, 39120u);
    EXPECT_EQ(LvDB::getNextExp(99), 0u);
    EXPECT_STREQ(cDataTables::getLvDB().readString(LvDB::getRecord(0).data(), 0), "DEFAULT_00");
    EXPECT_EQ(LvDB::getRecord(0).data(), cDataTables::getLvDB().findByName("INVALID"));
    // A damaged save's level reads past nothing.
    EXPECT_FALSE(LvDB::getRecord(100));
    EXPECT_EQ(LvDB::getVitality(255), 0.0f);
    EXPECT_EQ(LvDB::getNextExp(200), 0u);
}

TEST(LvDB, WithoutALevelTableExperienceGainsNoLevel) {
    const cDataTableImage none;
    LvDB::LvStatus status;
    status.mLevel = 5;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(status.addExp(1000, none));
    EXPECT_FALSE(status.addExp(1000, none));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status.mLevel, 5);
    EXPECT_EQ(status.mExp, 2000u);
    const size_t first = message.find("no level table");
    EXPECT_NE(first, std::string::npos) << message;
    EXPECT_EQ(message.find("no level table", first + 1), std::string::npos) << "said once";
}

TEST(LvDB, AddingExperienceRaisesTheLevel) {
    struct Case {
        uint8_t level;
        uint32_t exp;
        uint32_t amount;
        uint8_t newLevel;
        uint32_t newExp;
        bool gained;
    };
    const Case cases[] = {
        {1, 0, 80, 2, 0, true},
        {1, 0, 79, 1, 79, false},
        {9, 70, 120, 11, 10, true},
        {98, 2999, 5, 99, 0, true},
        {99, 0, 5, 99, 0, false},
        {97, 0, 10000, 99, 0, true},
        {1, 0xFFFFFFF0u, 0x20, 99, 0, true},
        {5, 0xFFFFFFF0u, 0x20, 99, 0, true},
        {0, 0, 0, 1, 0, true},
        {0, 0, 85, 2, 5, true},
        {120, 7, 1000, 120, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << "/" << c.exp << " +" << c.amount);
        LvDB::LvStatus status;
        status.mLevel = c.level;
        status.mExp = c.exp;
        EXPECT_EQ(status.addExp(c.amount), c.gained);
        EXPECT_EQ(status.getLevel(), c.newLevel);
        EXPECT_EQ(status.getExp(), c.newExp);
    }
    LvDB::LvStatus status;
    status.mLevel = LvDB::kMaxLevel;
    status.mExp = 5;
    status.init();
    EXPECT_EQ(status.getLevel(), 1);
    EXPECT_EQ(status.getExp(), 0u);
}

TEST(MissionRankDB, CriteriaInPlayTimeUnits) {
    struct Case {
        uint32_t mission;
        bool hard;
        MissionRankDB::RankCriteria criteria;
    };
    const Case cases[] = {
        {1, false, {680000, 590000, 240000, 25200, 43200}},
        {1, true, {270000, 210000, 90000, 27600, 43200}},
        {23, true, {3000000, 2800000, 900000, 256800, 288000}},
        {28, false, {210000, 160000, 120000, 14400, 19200}},
        {29, false, {}},
        {0, true, {}},
        {40, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mission << (c.hard ? " hard" : ""));
        const MissionRankDB::RankCriteria got = MissionRankDB::getRankCriteria(c.mission, c.hard);
        EXPECT_EQ(got.mRank4Score, c.criteria.mRank4Score);
        EXPECT_EQ(got.mRank3Score, c.criteria.mRank3Score);
        EXPECT_EQ(got.mRank2Score, c.criteria.mRank2Score);
        EXPECT_EQ(got.mTimeA, c.criteria.mTimeA);
        EXPECT_EQ(got.mTimeB, c.criteria.mTimeB);
    }
    const cDataTableImage& table = cDataTables::getMissionRankDB();
    EXPECT_STREQ(table.readString(MissionRankDB::getRecord(32).data(), 0), "INVALID_H");
    EXPECT_EQ(MissionRankDB::getRecord(33).data(), table.findByName("MISSION_H_01"));
}

TEST(ZakoRushStageDB, RecordsNameTheirRush) {
    EXPECT_EQ(cZakoRushStageDB::findRush(cZakoRushStageDB::getRecord(8)), cZakoRushDB::getRecord(4));
    EXPECT_EQ(cZakoRushStageDB::findRush(cZakoRushStageDB::getRecord(12)), cZakoRushDB::getRecord(3));
    EXPECT_STREQ(cZakoRushStageDB::getRushLabel(cZakoRushStageDB::getRecord(0)), "-");
    EXPECT_FALSE(cZakoRushStageDB::findRush(cZakoRushStageDB::getRecord(0)));
    EXPECT_EQ(cZakoRushStageDB::findRush(cZakoRushStageDB::getRecord(1)), cZakoRushDB::getRecord(2));
    EXPECT_STREQ(cZakoRushStageDB::getStageLabel(cZakoRushStageDB::getRecord(25)), "ST12_02");

    // Each text once, in order of first use.
    const uint8_t* header = cZakoRushStageDB::getRecord(0).data() - (20 + 16 * 26);
    const char expected[] = "-\0TEST_STAGE\0TEST_01\0ST01_01\0ST01_02\0ST02_01\0ST02_02\0ST03_01\0ST03_02\0"
                            "ST04_01\0ST_04\0ST04_02\0ST05_01\0ST05_02\0ST06_01\0ST_06\0ST06_02\0";
    EXPECT_EQ(std::memcmp(header + word(header, 16), expected, sizeof expected - 1), 0);
}

TEST(DataTableObjects, NameTheirFilesAndAreMadeByName) {
    QorDTI::buildTree();
    QorString name("kept");
    cDataBaseBase().getFileName(name);
    EXPECT_STREQ(name.getText(), "kept");

    struct Case {
        const char* table;
        const char* record;
        const char* file;
    };
    const Case cases[] = {
        {"cCollMaterialDB", "cCollMaterialData", "CollMaterialDB.json"},
        {"cEMHitParamDB", "cEMHitParamData", "EMHitParamDB.json"},
        {"cImagePulseDB", "cImagePulseData", "ImagePulseDB.json"},
        {"cLvDB", "cLvData", "LvDB.json"},
        {"cMissionRankDB", "cMissionRankData", "MissionRankDB.json"},
        {"cZakoRushCmdListDB", "cZakoRushCmdListData", "ZakoRushCmdListDB.json"},
        {"cZakoRushDB", "cZakoRushData", "ZakoRushDB.json"},
        {"cZakoRushStageDB", "cZakoRushStageData", "ZakoRushStageDB.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QorDTI* tableClass = QorDTI::findByName(c.table);
        ASSERT_NE(tableClass, nullptr);
        EXPECT_EQ(tableClass->getParent(), &cDataBaseBase::sMyDTI);
        QorObject::SPtr table(QorDTI::castTo<cDataBaseBase>(tableClass->create()));
        ASSERT_FALSE(table.isNull());
        static_cast<cDataBaseBase*>(table.get())->getFileName(name);
        EXPECT_STREQ(name.getText(), c.file);
        QorMemberList members;
        table->listMembers(members);
        ASSERT_EQ(members.size(), 1u);
        EXPECT_STREQ(members[0].mName, "mTbl");

        const QorDTI* recordClass = QorDTI::findByName(c.record);
        ASSERT_NE(recordClass, nullptr);
        EXPECT_EQ(recordClass->getParent(), &QorObject::sMyDTI);
        QorObject::SPtr record(static_cast<QorObject*>(recordClass->create()));
        EXPECT_FALSE(record.isNull());
    }
}

TEST(DataTableObjects, RecordsTakeFreshStringsAndReturnThemLastFieldFirst) {
    QorDTI::buildTree();
    const QorDTI* recordClass = QorDTI::findByName("cImagePulseData");
    ASSERT_NE(recordClass, nullptr);
    auto* record = QorDTI::castTo<cImagePulseData>(recordClass->create());
    ASSERT_NE(record, nullptr);
    QorObject::SPtr held(record);
    const uint32_t fields[] = {record->mName.get(), record->mNameText.get(), record->mExplanationText.get(),
                               record->mFirstObject.get(), record->mSecondObject.get()};
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(fields[i], fields[j]);
    EXPECT_EQ(record->mNumbers[0], 0u);
    held.reset();
    // The last freed, the name's, comes back first.
    for (uint32_t field : fields) EXPECT_EQ(QorStringTable::allocEntry(), field);
    for (uint32_t field : fields) QorStringTable::freeEntry(field);
    EXPECT_NE(QorStringTable::getEntry(fields[0]), nullptr);
    EXPECT_EQ(QorStringTable::getEntry(QorStringTable::getEntryCount()), nullptr);
}

} // namespace
