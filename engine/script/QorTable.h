#pragma once
// Script tables: a script class owning one compiled table block (see
// QorTableAccessor.h) and a record class that describes its columns. Scripts
// hold a table through a QorTableBase value and one of its rows through a
// QorRecordBase value.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/script/QorClass.h"
#include "engine/table/QorTableAccessor.h"

#include <cstdint>
#include <map>
#include <vector>

class QorResTaskScriptScope::QorTable : public QorClass {
public:
    using SPtr = QorTSharedPointer<QorTable>;
    class QorRecord;
    class QorTableBase;
    class QorRecordBase;

    // Column kinds: 0 to 6 a value in place, 7 a string-pool offset, 8 the
    // record number of a row of another table.
    static constexpr uint32_t kColumnString = 7;
    static constexpr uint32_t kColumnRow = 8;

    struct QorColumn {
        QorString mName;
        SPtr mTable; // the referenced table of a row column
        uint32_t mKind = 0;
        uint32_t mOffset = 0; // within a record
        uint32_t mValue = 0;  // carried from the build
        uint8_t mByte = 0;    // carried from the build
    };

    // With an empty block and a new record class "<name>::QorRecord".
    explicit QorTable(const char* name);
    ~QorTable() override;

    // Takes the buffer over (the holder is left empty) after checking its
    // block; a refused block leaves the table without data, and the reason
    // in `reason`.
    bool setData(QorSharedBuffer::SPtr& buffer, const char** reason = nullptr);
    // Checks every record's string and row columns against the pool and the
    // referenced tables, and every column against the record size; run once
    // the columns are declared. False, with the reason, at the first fault.
    bool checkColumns(const char** reason = nullptr) const;

    // A new table of the same name made a copy of this one by assign (so at
    // revision 1) that shares its data, record class and accessor.
    SPtr clone() const;
    // Stores a clone of the source's table in the destination and empties the source.
    static void cloneInto(SPtr& destination, SPtr& source);

    const QorTableAccessor& getAccessor() const { return mAccessor; }
    QorRecord* getRecordClass() const { return mRecordClass.get(); }
    const QorSharedBuffer::SPtr& getData() const { return mData; }

    // Column c of a record: kinds 0 to 6 the value's address, 7 the string,
    // 8 the row of the referenced table (that table in `referenced`); null for
    // any other kind and for a column number the record class lacks.
    const void* readColumn(const uint8_t* record, uint32_t column, QorTable** referenced = nullptr) const;

private:
    QorTSharedPointer<QorRecord> mRecordClass;
    QorSharedBuffer::SPtr mData;
    QorTableAccessor mAccessor;
};

// The class of a table's rows: its instances are record references.
class QorResTaskScriptScope::QorTable::QorRecord : public QorClass {
public:
    using SPtr = QorTSharedPointer<QorRecord>;

    explicit QorRecord(const char* name);
    ~QorRecord() override;

    void* newValue() const override;
    void deleteValue(void* value) const override;
    void constructValues(void*, uint32_t) const override {}
    void destructValues(void*, uint32_t) const override {}
    void copyValue(void* destination, const void* source) const override;
    uint32_t getSize() const override;
    uint32_t getAlignedSize() const override { return getSize(); }
    bool isTaskScriptClass() const override { return false; }

    // Declares a column; its number is its place in declaration order.
    void addColumn(uint32_t nameHash, const QorColumn& column);

    std::map<uint32_t, QorColumn> mColumns;
    std::vector<QorColumn*> mColumnOrder; // into mColumns
};

// A script's reference to a table: one counted pointer.
class QorResTaskScriptScope::QorTable::QorTableBase {
    QOR_DECLARE_OVK_TYPE_INFO
    QorTable::SPtr mTable;
};

// A reference to one row: the table reference it came from and the record.
class QorResTaskScriptScope::QorTable::QorRecordBase {
    QOR_DECLARE_OVK_TYPE_INFO
    const QorTableBase* mTable = nullptr;
    const uint8_t* mRecord = nullptr;
};
