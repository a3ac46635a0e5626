// Table and record references as script values: a table reference is a
// counted pointer to its table, a record reference two plain addresses.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/script/QorTable.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Table = QorResTaskScriptScope::QorTable;

Table::SPtr makeTable(const char* name, const std::vector<uint8_t>& block) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(block.size())));
    if (!block.empty()) std::memcpy(buffer->getData(), block.data(), block.size());
    Table::SPtr table(new Table(name));
    EXPECT_TRUE(table->setData(buffer));
    return table;
}

std::vector<uint8_t> threeLabels() {
    TableImageWriter writer(4);
    for (const char* label : {"alpha", "beta", "gamma"})
        writer.putU32(writer.addRecord(label), 0, calcNameHash(label));
    return writer.write();
}

class OVKTableValue : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    QorOVKTypeInfo& tableType = Table::QorTableBase::getOVKStaticTypeInfo();
    QorOVKTypeInfo& recordType = Table::QorRecordBase::getOVKStaticTypeInfo();
};

TEST_F(OVKTableValue, TableReferencesCountTheirTable) {
    EXPECT_EQ(tableType.getSize(), sizeof(void*));
    EXPECT_EQ(recordType.getSize(), 2 * sizeof(void*));
    Table::SPtr table = makeTable("test::tableValue::counted", threeLabels());
    Table* held = table.get();

    // Assigned from a temporary: the target holds the table, the temporary
    // released its reference when it was popped.
    alignas(Table::QorTableBase) unsigned char temporary[sizeof(Table::QorTableBase)];
    tableType.constructValues(temporary, 1);
    reinterpret_cast<Table::QorTableBase*>(temporary)->mTable = table;
    table.reset();
    EXPECT_EQ(held->getRefCount(), 1);
    Table::QorTableBase target;
    QorOVKVariableStack stack;
    stack.push(QorOVKVariable{&tableType, 1, 0, &target, 1});
    stack.push(QorOVKVariable{&tableType, 1, 0, temporary, 0});
    tableType.findOperator(OVKOpAssign, tableType.getNameHash())->mCallback(stack, nullptr);
    EXPECT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(target.mTable.get(), held);
    EXPECT_EQ(held->getRefCount(), 1);

    // Onto itself the count stays; destroyed in place, the table goes with it.
    stack.push(QorOVKVariable{&tableType, 1, 0, &target, 1});
    tableType.findOperator(OVKOpAssign, tableType.getNameHash())->mCallback(stack, nullptr);
    EXPECT_EQ(held->getRefCount(), 1);
    stack.clear();
    QorTWeakPointer<Table> observer(held);
    tableType.destructValues(&target, 1);
    EXPECT_TRUE(observer.isNull());
    tableType.constructValues(&target, 1);
}

TEST_F(OVKTableValue, LabelLookupThroughTheBoundFunctionStaysBounded) {
    std::vector<uint8_t> block = threeLabels();
    Table::QorTableBase base;
    base.mTable = makeTable("test::tableValue::labels", block);
    // The key a script call with one uint32 argument builds.
    const QorOVKFunctionEntry* lookup =
        tableType.findFunction(calcNameHash("getByLabelHash OVKUInt32"), nullptr);
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->mParams[0].mTypeHash, recordType.getNameHash());
    auto find = [&](const Table::QorTableBase& table, uint32_t key) {
        Table::QorRecordBase row;
        QorOVKVariable arg{findOVKTypeInfo("uint32"), 1, 0, &key, 1};
        lookup->mCallback(const_cast<Table::QorTableBase*>(&table), &row, &arg);
        EXPECT_EQ(row.mTable, &table);
        return row.mRecord;
    };
    for (const char* label : {"alpha", "beta", "gamma"}) {
        SCOPED_TRACE(label);
        const uint8_t* record = find(base, calcNameHash(label));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(loadLE32(record), calcNameHash(label));
    }
    EXPECT_EQ(find(base, calcNameHash("delta")), nullptr);

    // An index whose every link leads back to node 0 gives null, not a hang.
    const uint32_t index = loadLE32(block.data() + 8);
    const uint32_t nodes = (loadLE32(block.data() + 12) - index) / 16;
    for (uint32_t node = 0; node < nodes; ++node) {
        std::memset(block.data() + index + node * 16 + 4, 0, 8);
    }
    Table::QorTableBase cyclic;
    cyclic.mTable = makeTable("test::tableValue::cyclic", block);
    EXPECT_EQ(find(cyclic, calcNameHash("delta")), nullptr);
    EXPECT_EQ(find(cyclic, 0), nullptr);
    EXPECT_EQ(find(cyclic, 0xFFFFFFFFu), nullptr);
}

TEST_F(OVKTableValue, DestroyingAnArrayOfTableReferencesReleasesEachTable) {
    Table::QorTableBase handles[3];
    std::vector<QorTWeakPointer<Table>> observers;
    for (int i = 0; i < 3; ++i) {
        handles[i].mTable = makeTable(("test::tableValue::array" + std::to_string(i)).c_str(), threeLabels());
        observers.emplace_back(handles[i].mTable.get());
    }
    // The second table is held elsewhere too and outlives the array.
    Table::SPtr kept = handles[1].mTable;
    tableType.destructValues(handles, 3);
    for (int i = 0; i < 3; ++i) {
        void* left = nullptr;
        std::memcpy(&left, static_cast<const void*>(&handles[i]), sizeof left);
        EXPECT_EQ(left, nullptr) << i;
    }
    EXPECT_TRUE(observers[0].isNull());
    EXPECT_FALSE(observers[1].isNull());
    EXPECT_EQ(kept->getRefCount(), 1);
    EXPECT_TRUE(observers[2].isNull());
    tableType.constructValues(handles, 3);
}

} // namespace
