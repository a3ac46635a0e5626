#include "engine/core/QorDTI.h"
#include "engine/core/QorNameHash.h"
#include "game/data/cDataBase.h"
#include "game/data/cDataTableImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Builds a table image as the image tool lays it out: records of one 32-bit
// string offset and one 32-bit value; labels hashed into a balanced tree in
// pre-order (the upper middle of each range at its root).
std::vector<uint8_t> buildImage(const std::vector<std::pair<std::string, uint32_t>>& rows) {
    const uint32_t n = static_cast<uint32_t>(rows.size());
    const uint32_t recordSize = 8;
    const uint32_t labelOffset = 20;
    const uint32_t recordsOffset = labelOffset + 16 * n;
    const uint32_t stringsOffset = recordsOffset + n * recordSize;
    std::string strings;
    std::vector<uint8_t> image(stringsOffset);
    putU32(image, 0, n);
    putU32(image, 4, recordSize);
    putU32(image, 8, labelOffset);
    putU32(image, 12, recordsOffset);
    putU32(image, 16, stringsOffset);

    std::vector<std::pair<uint32_t, uint32_t>> sorted; // label hash, record number
    for (uint32_t r = 0; r < n; ++r) {
        putU32(image, recordsOffset + r * recordSize, static_cast<uint32_t>(strings.size()));
        putU32(image, recordsOffset + r * recordSize + 4, rows[r].second);
        strings += rows[r].first;
        strings += '\0';
        sorted.emplace_back(calcNameHash(rows[r].first.c_str()), r);
    }
    std::sort(sorted.begin(), sorted.end());
    uint32_t next = 0;
    auto emit = [&](auto& self, uint32_t lo, uint32_t hi) -> uint32_t {
        if (lo >= hi) return cDataTableImage::kNoNode;
        const uint32_t mid = (lo + hi) / 2;
        const uint32_t node = next++;
        const size_t at = labelOffset + 16 * node;
        putU32(image, at, sorted[mid].first);
        putU32(image, at + 12, sorted[mid].second);
        putU32(image, at + 4, self(self, lo, mid));
        putU32(image, at + 8, self(self, mid + 1, hi));
        return node;
    };
    emit(emit, 0, n);
    image.insert(image.end(), strings.begin(), strings.end());
    image.resize((image.size() + 15) / 16 * 16, 0);
    return image;
}

uint32_t valueOf(const uint8_t* record) {
    uint32_t value;
    std::memcpy(&value, record + 4, 4);
    return value;
}

TEST(cDataTableImage, LabelLookupFindsEveryRecordAndMissesOutsiders) {
    const std::vector<std::pair<std::string, uint32_t>> rows = {
        {"INVALID", 0}, {"BS15_HARD", 11}, {"ZK01", 22}, {"ZK02", 33}, {"PL00", 44}, {"EM_SHOT", 55}};
    const std::vector<uint8_t> bytes = buildImage(rows);
    cDataTableImage table;
    ASSERT_TRUE(table.setup(bytes.data(), bytes.size()));
    EXPECT_EQ(table.size(), rows.size());
    for (const auto& [label, value] : rows) {
        const uint8_t* record = table.findByName(label.c_str());
        ASSERT_NE(record, nullptr) << label;
        EXPECT_EQ(valueOf(record), value);
        uint32_t nameOffset;
        std::memcpy(&nameOffset, record, 4);
        EXPECT_STREQ(table.getString(nameOffset), label.c_str());
    }
    EXPECT_EQ(table.findByName("BS15HARD"), nullptr);
    EXPECT_EQ(table.findByName(nullptr), nullptr);

    std::vector<uint32_t> hashes;
    for (const auto& row : rows) hashes.push_back(calcNameHash(row.first.c_str()));
    EXPECT_EQ(table.getByLabelHash(*std::min_element(hashes.begin(), hashes.end()) - 1), nullptr);
    EXPECT_EQ(table.getByLabelHash(*std::max_element(hashes.begin(), hashes.end()) + 1), nullptr);

    EXPECT_EQ(table.get(0), bytes.data() + 20 + 16 * rows.size());
    EXPECT_EQ(table.get(static_cast<uint32_t>(rows.size())), nullptr);
}

TEST(cDataTableImage, TwoRecordTreeHangsTheSmallerHashLeft) {
    const std::vector<uint8_t> bytes = buildImage({{"INVALID", 0}, {"PULSE", 1}});
    cDataTableImage table;
    ASSERT_TRUE(table.setup(bytes.data(), bytes.size()));
    uint32_t root, left, right;
    std::memcpy(&root, bytes.data() + 20, 4);
    std::memcpy(&left, bytes.data() + 24, 4);
    std::memcpy(&right, bytes.data() + 28, 4);
    EXPECT_EQ(root, std::max(calcNameHash("INVALID"), calcNameHash("PULSE")));
    EXPECT_EQ(left, 1u);
    EXPECT_EQ(right, cDataTableImage::kNoNode);
    EXPECT_EQ(valueOf(table.findByName("PULSE")), 1u);
    EXPECT_EQ(valueOf(table.findByName("INVALID")), 0u);
}

TEST(cDataTableImage, DamagedImagesFailOrMissWithoutReadingOutside) {
    const std::vector<uint8_t> good = buildImage({{"A", 1}, {"B", 2}, {"C", 3}});
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        size_t length;
        bool setUp;
    };
    const Case cases[] = {
        {"shorter than a header", 0, 3, 19, false},
        {"label index past the end", 8, 0xFFFFFFF0u, good.size(), false},
        {"huge record count", 0, 0x10000000u, good.size(), false},
        {"records past the end", 12, static_cast<uint32_t>(good.size()) - 8, good.size(), false},
        {"strings past the end", 16, static_cast<uint32_t>(good.size()) + 1, good.size(), false},
        {"huge record size", 4, 0x80000000u, good.size(), false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        putU32(bytes, c.at, c.value);
        cDataTableImage table;
        EXPECT_EQ(table.setup(bytes.data(), c.length), c.setUp) << c.what;
        EXPECT_EQ(table.findByName("A"), nullptr) << c.what;
    }

    // A tree that loops back to its root, and a node naming a record past the end.
    std::vector<uint8_t> looped = good;
    putU32(looped, 20 + 4, 0);
    putU32(looped, 20 + 8, 0);
    cDataTableImage table;
    ASSERT_TRUE(table.setup(looped.data(), looped.size()));
    EXPECT_EQ(table.getByLabelHash(1), nullptr);
    std::vector<uint8_t> badRecord = good;
    putU32(badRecord, 20 + 12, 7);
    ASSERT_TRUE(table.setup(badRecord.data(), badRecord.size()));
    uint32_t rootHash;
    std::memcpy(&rootHash, badRecord.data() + 20, 4);
    EXPECT_EQ(table.getByLabelHash(rootHash), nullptr);

    // Strings must end inside the image.
    std::vector<uint8_t> open(good.begin(), good.begin() + 20 + 16 * 3 + 8 * 3 + 1);
    open.back() = 'A';
    ASSERT_TRUE(table.setup(open.data(), open.size()));
    EXPECT_EQ(table.getString(0), nullptr);
    EXPECT_EQ(table.getString(1000), nullptr);
}

struct TestRecord : QorObject {};
struct TestTable : cDataBase<TestTable, TestRecord> {
    static constexpr const char* kTableName = "TestDB";
};

TEST(cDataBase, ListsItsRecordMapAsMTbl) {
    TestTable table;
    QorMemberList members;
    table.listMembers(members);
    ASSERT_EQ(members.size(), 1u);
    const QorMemberRecord& record = members[0];
    EXPECT_EQ(record.mOwner, &table);
    EXPECT_EQ(record.mAddress, &table.mTbl);
    EXPECT_EQ(record.mTypeCode, 21u);
    EXPECT_EQ(record.mCount, -1);
    EXPECT_EQ(record.mElementTypeCode, 17u);
    EXPECT_EQ(record.mElementCount, -1);
    EXPECT_EQ(record.mNameHash, calcNameHash("mTbl"));
    EXPECT_STREQ(record.mName, "mTbl");
    EXPECT_EQ(record.mReserved1, 0u);
    // Tables keep the base's descriptor; the base is made by name.
    EXPECT_EQ(table.getDTI(), &cDataBaseBase::sMyDTI);
    QorDTI::buildTree();
    QorObject::SPtr base(QorDTI::castTo<cDataBaseBase>(QorDTI::findByName("cDataBaseBase")->create()));
    EXPECT_FALSE(base.isNull());
}

} // namespace
