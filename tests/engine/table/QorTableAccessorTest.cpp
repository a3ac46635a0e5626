#include "engine/table/QorTableAccessor.h"
#include "engine/core/QorNameHash.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Accessor = QorResTaskScriptScope::QorTableAccessor;

void putWord(std::vector<uint8_t>& block, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) block[at + i] = uint8_t(value >> (8 * i));
}

uint32_t getWord(const uint8_t* at) {
    return loadLE32(at);
}

// Records {name offset, value}; "plain" has no label.
TableImageWriter makeTable() {
    TableImageWriter writer(8);
    const char* labels[] = {"alpha", "beta", "gamma", "delta", "epsilon"};
    uint32_t value = 10;
    for (const char* label : labels) {
        const uint32_t record = writer.addRecord(label);
        writer.putString(record, 0, label);
        writer.putU32(record, 4, value++);
    }
    const uint32_t plain = writer.addRecord();
    writer.putString(plain, 0, "plain");
    writer.putU32(plain, 4, 99);
    return writer;
}

TEST(QorTableAccessor, WrittenTableReadsBackByNumberLabelAndString) {
    const std::vector<uint8_t> block = makeTable().write();
    Accessor table;
    ASSERT_TRUE(table.set(block));
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table.getRecordSize(), 8u);
    EXPECT_EQ(table.getNodeCount(), 5u);
    std::vector<uint32_t> labels;
    for (uint32_t i = 0; i < 5; ++i) {
        const uint8_t* record = table.get(i);
        const char* name = table.getString(getWord(record));
        EXPECT_EQ(table.getByLabelHash(calcNameHash(name)), record) << name;
        EXPECT_EQ(getWord(record + 4), 10 + i);
        labels.push_back(calcNameHash(name));
    }
    EXPECT_STREQ(table.getString(getWord(table.get(5))), "plain");
    EXPECT_EQ(table.getByLabelHash(calcNameHash("plain")), nullptr);
    // Keys outside every label walk off either edge of the tree.
    EXPECT_EQ(table.getByLabelHash(*std::max_element(labels.begin(), labels.end()) + 1), nullptr);
    EXPECT_EQ(table.getByLabelHash(*std::min_element(labels.begin(), labels.end()) - 1), nullptr);
    // A string at offset 0 is the pool's start.
    EXPECT_EQ(table.getString(0), reinterpret_cast<const char*>(table.mStringPool));
}

TEST(QorTableAccessor, RootOnlyIndexFindsOnlyTheRoot) {
    TableImageWriter writer(4);
    writer.addRecord("only");
    writer.addRecord();
    const std::vector<uint8_t> block = writer.write();
    Accessor table;
    ASSERT_TRUE(table.set(block));
    ASSERT_EQ(table.getNodeCount(), 1u);
    EXPECT_EQ(getWord(table.mLabelIndex + 4), Accessor::kNoNode);
    EXPECT_EQ(getWord(table.mLabelIndex + 8), Accessor::kNoNode);
    const uint32_t root = calcNameHash("only");
    EXPECT_EQ(table.getByLabelHash(root), table.get(0));
    EXPECT_EQ(table.getByLabelHash(root - 1), nullptr);
    EXPECT_EQ(table.getByLabelHash(root + 1), nullptr);
}

TEST(QorTableAccessor, EmptyTableHasNoRecordsAndNoLabels) {
    const std::vector<uint8_t> block = TableImageWriter(12).write();
    Accessor table;
    ASSERT_TRUE(table.set(block));
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.getNodeCount(), 0u);
    EXPECT_EQ(table.getByLabelHash(0), nullptr);
}

TEST(QorTableAccessor, WriterRefusesSharedLabels) {
    TableImageWriter writer(4);
    writer.addRecord("same");
    writer.addRecord("same");
    std::vector<uint8_t> block;
    std::string error;
    EXPECT_FALSE(writer.write(block, &error));
    EXPECT_NE(error.find("share"), std::string::npos);
}

TEST(QorTableAccessor, RefusesDamagedBlocksAsAWhole) {
    const std::vector<uint8_t> good = makeTable().write();
    const uint32_t indexOffset = getWord(good.data() + 8), recordOffset = getWord(good.data() + 12);
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"shorter than the header", [](auto& b) { b.resize(19); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"index inside the header", [](auto& b) { putWord(b, 8, 16); }},
        {"records before the index", [&](auto& b) { putWord(b, 12, indexOffset - 16); }},
        {"pool before the records", [&](auto& b) { putWord(b, 16, recordOffset - 1); }},
        {"pool past the end", [](auto& b) { putWord(b, 16, uint32_t(b.size()) + 1); }},
        {"records into the pool", [&](auto& b) { putWord(b, 0, 7); }},
        {"record count overflowing 32 bits", [](auto& b) { putWord(b, 0, 0x20000000); }},
        {"huge record size", [](auto& b) { putWord(b, 4, 0x80000000u); }},
        {"pool without its final zero", [](auto& b) { b.back() = 'x'; }},
        {"index past the end", [](auto& b) { putWord(b, 8, 0xFFFFFFF0u); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block = good;
        c.damage(block);
        Accessor table;
        ASSERT_TRUE(table.set(good));
        const char* reason = nullptr;
        EXPECT_FALSE(table.set(block, &reason)) << c.what;
        EXPECT_NE(reason, nullptr) << c.what;
        EXPECT_FALSE(table.isSet()) << c.what;
        EXPECT_EQ(table.size(), 0u) << c.what;
        EXPECT_EQ(table.getByLabelHash(calcNameHash("alpha")), nullptr) << c.what;
    }
    // Without the pool check, only the missing zero is allowed.
    std::vector<uint8_t> open = good;
    open.back() = 'x';
    Accessor table;
    EXPECT_TRUE(table.setLayout(open));
}

TEST(QorTableAccessor, LookupStaysInsideADamagedIndex) {
    const std::vector<uint8_t> good = makeTable().write();
    const uint32_t indexOffset = getWord(good.data() + 8);
    const uint32_t rootLabel = getWord(good.data() + indexOffset);
    const struct {
        const char* what;
        uint32_t at; // word inside the root node
        uint32_t value;
        uint32_t key;
    } cases[] = {
        {"cycle back to the root", 4, 0, rootLabel - 1},
        {"cycle on the right", 8, 0, rootLabel + 1},
        {"link past the index", 4, 5, rootLabel - 1},
        {"link far past the block", 8, 0x7FFFFFFF, rootLabel + 1},
        {"root names a missing record", 12, 6, rootLabel},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block = good;
        putWord(block, indexOffset + c.at, c.value);
        Accessor table;
        ASSERT_TRUE(table.set(block)) << c.what;
        EXPECT_EQ(table.getByLabelHash(c.key), nullptr) << c.what;
    }
    // The index ends where the records start: a node number of 1 with room for
    // one node leads nowhere, though records follow in the block.
    TableImageWriter writer(16);
    writer.addRecord("one");
    writer.addRecord();
    std::vector<uint8_t> block = writer.write();
    const uint32_t only = calcNameHash("one");
    putWord(block, indexOffset + 8, 1);
    putWord(block, getWord(block.data() + 12), only + 1);
    Accessor table;
    ASSERT_TRUE(table.set(block));
    EXPECT_EQ(table.getByLabelHash(only + 1), nullptr);
}

} // namespace
