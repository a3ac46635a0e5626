#include "engine/script/QorTable.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Table = QorResTaskScriptScope::QorTable;

QorSharedBuffer::SPtr toBuffer(const std::vector<uint8_t>& block) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(block.size())));
    if (!block.empty()) std::memcpy(buffer->getData(), block.data(), block.size());
    return buffer;
}

Table::SPtr makeTable(const char* name, const TableImageWriter& writer) {
    Table::SPtr table(new Table(name));
    QorSharedBuffer::SPtr buffer = toBuffer(writer.write());
    EXPECT_TRUE(table->setData(buffer));
    return table;
}

Table::QorColumn column(uint32_t kind, uint32_t offset, Table::SPtr referenced = nullptr) {
    Table::QorColumn declared;
    declared.mKind = kind;
    declared.mOffset = offset;
    declared.mTable = referenced;
    return declared;
}

// Items {value, name string, row of colours}; colours {value}.
struct Fixture {
    Table::SPtr colours, items;
    Fixture() {
        TableImageWriter colourRows(4);
        colourRows.putU32(colourRows.addRecord("red"), 0, 0xFF0000);
        colourRows.putU32(colourRows.addRecord("blue"), 0, 0x0000FF);
        colours = makeTable("Colours", colourRows);

        TableImageWriter itemRows(12);
        const uint32_t sword = itemRows.addRecord("sword");
        itemRows.putU32(sword, 0, 30);
        itemRows.putString(sword, 4, "Sword");
        itemRows.putU32(sword, 8, 1);
        items = makeTable("Items", itemRows);
        Table::QorRecord& record = *items->getRecordClass();
        record.addColumn(calcNameHash("power"), column(0, 0));
        record.addColumn(calcNameHash("name"), column(Table::kColumnString, 4));
        record.addColumn(calcNameHash("colour"), column(Table::kColumnRow, 8, colours));
        record.addColumn(calcNameHash("odd"), column(9, 0));
    }
};

TEST(QorTable, ColumnsReadByKind) {
    Fixture f;
    EXPECT_EQ(f.items->getRecordClass()->getName(), "Items::QorRecord");
    EXPECT_TRUE(f.items->checkColumns());
    const uint8_t* sword = f.items->getAccessor().get(0);
    EXPECT_EQ(loadLE32(static_cast<const uint8_t*>(f.items->readColumn(sword, 0))), 30u);
    EXPECT_STREQ(static_cast<const char*>(f.items->readColumn(sword, 1)), "Sword");
    Table* referenced = nullptr;
    const void* colour = f.items->readColumn(sword, 2, &referenced);
    EXPECT_EQ(referenced, f.colours.get());
    EXPECT_EQ(colour, f.colours->getAccessor().get(1));
    EXPECT_EQ(f.items->readColumn(sword, 3), nullptr);
    EXPECT_EQ(f.items->readColumn(sword, 4), nullptr);
}

TEST(QorTable, ColumnCheckFindsRowsAndStringsOutsideTheirTables) {
    const struct {
        const char* what;
        uint32_t offset, value;
    } cases[] = {{"string past the pool", 4, 100}, {"row past the colours", 8, 2}};
    for (const auto& c : cases) {
        Fixture f;
        // The records are inside the table's own buffer.
        uint8_t* sword = const_cast<uint8_t*>(f.items->getAccessor().get(0));
        for (int i = 0; i < 4; ++i) sword[c.offset + i] = uint8_t(c.value >> (8 * i));
        const char* reason = nullptr;
        EXPECT_FALSE(f.items->checkColumns(&reason)) << c.what;
        EXPECT_NE(reason, nullptr) << c.what;
    }
    Fixture f;
    f.items->getRecordClass()->addColumn(calcNameHash("late"), column(Table::kColumnString, 10));
    EXPECT_FALSE(f.items->checkColumns());
}

TEST(QorTable, RefusedDataLeavesTheTableEmpty) {
    Fixture f;
    std::vector<uint8_t> block = TableImageWriter(4).write();
    block[16] = 0xFF; // string pool offset past the end
    QorSharedBuffer::SPtr buffer = toBuffer(block);
    const char* reason = nullptr;
    EXPECT_FALSE(f.colours->setData(buffer, &reason));
    EXPECT_NE(reason, nullptr);
    EXPECT_FALSE(buffer);
    EXPECT_FALSE(f.colours->getData());
    EXPECT_EQ(f.colours->getAccessor().size(), 0u);
    EXPECT_EQ(f.colours->getAccessor().getByLabelHash(calcNameHash("red")), nullptr);
}

TEST(QorTable, CloneSharesTheDataAtRevisionOne) {
    Fixture f;
    f.items->mRevision = 3;
    Table::SPtr source = f.items;
    Table::SPtr clone;
    Table::cloneInto(clone, source);
    EXPECT_FALSE(source);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->mRevision, 1u);
    EXPECT_EQ(f.items->mRevision, 3u);
    EXPECT_EQ(clone->getData(), f.items->getData());
    EXPECT_EQ(clone->getRecordClass(), f.items->getRecordClass());
    EXPECT_EQ(clone->getAccessor().mRecords, f.items->getAccessor().mRecords);
}

TEST(QorTable, ReflectedFunctionsStayInsideTheTable) {
    initOVKTypeSystem();
    Fixture f;
    Table::QorTableBase base;
    base.mTable = f.colours;
    QorOVKTypeInfo& type = Table::QorTableBase::getOVKStaticTypeInfo();
    auto call = [&](const char* name, const char* params, void* result, uint32_t argument) {
        QorOVKParamList records;
        const QorOVKFunctionEntry* entry = type.findFunction(calcOVKFuncHash(records, name, params), nullptr);
        ASSERT_NE(entry, nullptr) << name;
        QorOVKVariable arg{findOVKTypeInfo("uint32"), 1, 0, &argument, 1};
        entry->mCallback(&base, result, &arg);
    };
    Table::QorRecordBase row;
    call("get", "uint32 index", &row, 1);
    EXPECT_EQ(row.mTable, &base);
    EXPECT_EQ(row.mRecord, f.colours->getAccessor().get(1));
    call("get", "uint32 index", &row, 2);
    EXPECT_EQ(row.mRecord, nullptr);
    call("getByLabelHash", "uint32 labelHash", &row, calcNameHash("red"));
    EXPECT_EQ(row.mRecord, f.colours->getAccessor().get(0));
    uint32_t size = 0;
    call("size", "", &size, 0);
    EXPECT_EQ(size, 2u);
    const char* text = "unset";
    call("getString", "uint32 offset", &text, 0);
    EXPECT_EQ(text, nullptr); // the colours have an empty pool

    Table::QorTableBase empty;
    size = 7;
    QorOVKParamList records;
    type.findFunction(calcOVKFuncHash(records, "size", ""), nullptr)->mCallback(&empty, &size, nullptr);
    EXPECT_EQ(size, 0u);
}

} // namespace
