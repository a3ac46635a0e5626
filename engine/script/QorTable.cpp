#include "engine/script/QorTable.h"

#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <utility>

using Scope = QorResTaskScriptScope;
using QorTable = Scope::QorTable;

namespace {

bool refuse(const char** reason, const char* why) {
    if (reason) *reason = why;
    return false;
}

QorString recordClassName(const char* tableName) {
    QorString name = tableName;
    name += "::QorRecord";
    return name;
}

} // namespace

QorTable::QorTable(const char* name)
    : QorClass(name), mRecordClass(new QorRecord(recordClassName(name).getText())) {}

// The record class goes first, then the data, then the class part.
QorTable::~QorTable() {
    mRecordClass.reset();
    mData.reset();
}

bool QorTable::setData(QorSharedBuffer::SPtr& buffer, const char** reason) {
    QorSharedBuffer::SPtr taken = std::move(buffer);
    mAccessor.clear();
    mData.reset();
    if (!taken) return refuse(reason, "no data");
    QorTableAccessor accessor;
    if (!accessor.set({taken->getData(), taken->getSize()}, reason)) return false;
    mData = std::move(taken);
    mAccessor = accessor;
    return true;
}

bool QorTable::checkColumns(const char** reason) const {
    const uint32_t recordSize = mAccessor.getRecordSize();
    for (const QorColumn* column : mRecordClass->mColumnOrder) {
        const bool wordColumn = column->mKind == kColumnString || column->mKind == kColumnRow;
        if (uint64_t(column->mOffset) + (wordColumn ? 4 : 1) > recordSize)
            return refuse(reason, "column outside the record");
        if (!wordColumn) continue;
        // A row column whose table the build could not name reads as no value.
        if (column->mKind == kColumnRow && !column->mTable) continue;
        const uint32_t limit = column->mKind == kColumnString ? mAccessor.getStringPoolSize()
                                                              : column->mTable->getAccessor().size();
        for (uint32_t i = 0; i < mAccessor.size(); ++i)
            if (loadLE32(mAccessor.get(i) + column->mOffset) >= limit)
                return refuse(reason, column->mKind == kColumnString ? "string outside the pool"
                                                                     : "row outside the referenced table");
    }
    return true;
}

QorTable::SPtr QorTable::clone() const {
    SPtr copy(new QorTable(getNameText()));
    copy->assign(*this);
    copy->mRecordClass = mRecordClass;
    copy->mData = mData;
    copy->mAccessor = mAccessor;
    return copy;
}

void QorTable::cloneInto(SPtr& destination, SPtr& source) {
    SPtr held = std::move(source);
    destination = held ? held->clone() : SPtr();
}

const void* QorTable::readColumn(const uint8_t* record, uint32_t column, QorTable** referenced) const {
    if (referenced) *referenced = nullptr;
    if (column >= mRecordClass->mColumnOrder.size()) return nullptr;
    const QorColumn& declared = *mRecordClass->mColumnOrder[column];
    const uint8_t* at = record + declared.mOffset;
    if (declared.mKind < kColumnString) return at;
    if (declared.mKind == kColumnString) return mAccessor.getString(loadLE32(at));
    if (declared.mKind != kColumnRow || !declared.mTable) return nullptr;
    if (referenced) *referenced = declared.mTable.get();
    return declared.mTable->getAccessor().get(loadLE32(at));
}

QorTable::QorRecord::QorRecord(const char* name) : QorClass(name) {}
QorTable::QorRecord::~QorRecord() = default;

void* QorTable::QorRecord::newValue() const {
    return new QorRecordBase();
}

void QorTable::QorRecord::deleteValue(void* value) const {
    delete static_cast<QorRecordBase*>(value);
}

void QorTable::QorRecord::copyValue(void* destination, const void* source) const {
    *static_cast<QorRecordBase*>(destination) = *static_cast<const QorRecordBase*>(source);
}

uint32_t QorTable::QorRecord::getSize() const {
    return sizeof(QorRecordBase);
}

void QorTable::QorRecord::addColumn(uint32_t nameHash, const QorColumn& column) {
    auto [at, added] = mColumns.insert_or_assign(nameHash, column);
    if (added) mColumnOrder.push_back(&at->second);
}

// Reflected functions of a table reference. A row number or string offset
// outside the table gives null rather than an address outside the block.
namespace {

const Scope::QorTableAccessor* accessorOf(void* object) {
    const auto* base = static_cast<QorTable::QorTableBase*>(object);
    return base && base->mTable ? &base->mTable->getAccessor() : nullptr;
}

uint32_t argumentWord(const QorOVKVariable* args) {
    const void* at = args ? args[0].getAddress() : nullptr;
    return at ? *static_cast<const uint32_t*>(at) : 0;
}

bool tableGet(void* object, void* result, QorOVKVariable* args) {
    const Scope::QorTableAccessor* table = accessorOf(object);
    const uint32_t index = argumentWord(args);
    auto* row = static_cast<QorTable::QorRecordBase*>(result);
    row->mTable = static_cast<QorTable::QorTableBase*>(object);
    row->mRecord = table && index < table->size() ? table->get(index) : nullptr;
    return true;
}

bool tableGetByLabelHash(void* object, void* result, QorOVKVariable* args) {
    const Scope::QorTableAccessor* table = accessorOf(object);
    auto* row = static_cast<QorTable::QorRecordBase*>(result);
    row->mTable = static_cast<QorTable::QorTableBase*>(object);
    row->mRecord = table ? table->getByLabelHash(argumentWord(args)) : nullptr;
    return true;
}

bool tableSize(void* object, void* result, QorOVKVariable*) {
    const Scope::QorTableAccessor* table = accessorOf(object);
    *static_cast<uint32_t*>(result) = table ? table->size() : 0;
    return true;
}

bool tableGetString(void* object, void* result, QorOVKVariable* args) {
    const Scope::QorTableAccessor* table = accessorOf(object);
    const uint32_t offset = argumentWord(args);
    *static_cast<const char**>(result) =
        table && offset < table->getStringPoolSize() ? table->getString(offset) : nullptr;
    return true;
}

} // namespace

class QorTable::QorTableBase::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTableBase> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorResTaskScript::QorTable::QorTableBase") {}
    void registerOperators() override {
        const char* row = "QorResTaskScript::QorTable::QorRecordBase";
        registerFunction("get", row, "uint32 index", false, &tableGet);
        registerFunction("getByLabelHash", row, "uint32 labelHash", false, &tableGetByLabelHash);
        registerFunction("size", "uint32", "", false, &tableSize);
        registerFunction("getString", "const str*", "uint32 offset", false, &tableGetString);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorTable::QorTableBase)

class QorTable::QorRecordBase::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorRecordBase> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorResTaskScript::QorTable::QorRecordBase") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorTable::QorRecordBase)
