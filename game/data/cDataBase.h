#pragma once
// Reflected data-table objects: a table holds its records as shared objects in
// the map it reports as the member "mTbl", and names its data file after the
// table. Tables and records are created by class name; the game reads the
// compiled images instead (cDataTables), so no table file is ever opened.

#include "engine/core/QorMemberRecord.h"
#include "engine/core/QorObject.h"
#include "engine/core/QorString.h"
#include "engine/core/QorStringTable.h"

#include <cstdint>
#include <map>
#include <string>

class cDataBaseBase : public QorObject {
    QOR_DECLARE_DTI(cDataBaseBase)

    cDataBaseBase() = default;
    ~cDataBaseBase() override;

    // Sets the text to the table's file name; the base leaves it alone.
    virtual void getFileName(QorString& name) const;
};

template <class Table, class Record> class cDataBase : public cDataBaseBase {
public:
    // Member codes of a record map, as the consumer of member lists reads them.
    static constexpr uint32_t kMapTypeCode = 21;
    static constexpr uint32_t kRecordTypeCode = 17;

    // Keyed by the name hash of the record's label.
    using RecordMap = std::map<uint32_t, QorTSharedPointer<Record>>;

    void listMembers(QorMemberList& members) override {
        members.append(this, &mTbl, kMapTypeCode, -1, kRecordTypeCode, -1, "mTbl");
    }

    void getFileName(QorString& name) const override {
        name = (std::string(Table::kTableName) + ".json").c_str();
    }

    RecordMap mTbl;
};

// A string field of a record object: an entry of the engine's string table,
// taken when the record is made and returned when it goes. Fields are
// destroyed in reverse order, so a record returns its entries last field first.
class cDataStringHandle {
public:
    cDataStringHandle() : mEntry(QorStringTable::allocEntry()) {}
    ~cDataStringHandle() { QorStringTable::freeEntry(mEntry); }
    cDataStringHandle(const cDataStringHandle&) = delete;
    cDataStringHandle& operator=(const cDataStringHandle&) = delete;

    uint32_t get() const { return mEntry; }

private:
    uint32_t mEntry;
};

// The record-object class (an engine object with the plain record's fields)
// and the record class, the one with a descriptor.
#define OZ_DECLARE_DATA_RECORD(Record, Object, Plain)                                                        \
    class Object : public QorObject, public Plain {};                                                        \
    class Record : public Object {                                                                           \
        QOR_DECLARE_DTI(Record)                                                                              \
        Record() = default;                                                                                  \
        ~Record() override = default;                                                                        \
    };

// The common part of a table class: its descriptor and its table name.
#define OZ_DATA_TABLE_BODY(Table, NameText)                                                                  \
    QOR_DECLARE_DTI(Table)                                                                                   \
    static constexpr const char* kTableName = NameText;                                                      \
    Table() = default;                                                                                       \
    ~Table() override = default;

// Defines both descriptors: the table's under cDataBaseBase, the record's
// under QorObject, each named by its text.
#define OZ_DEFINE_DATA_TABLE(Table, TableText, Record, RecordText)                                           \
    QOR_DEFINE_DTI_EX(Table, TableText, &cDataBaseBase::sMyDTI, 0, new Table())                              \
    QOR_DEFINE_DTI_EX(Record, RecordText, &QorObject::sMyDTI, 0, new Record())
