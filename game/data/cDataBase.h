#pragma once
// Reflected data-table objects: a table holds its records as shared objects in
// the map it reports as the member "mTbl". Tables are created by class name.

#include "engine/core/QorMemberRecord.h"
#include "engine/core/QorObject.h"

#include <cstdint>
#include <map>

class cDataBaseBase : public QorObject {
    QOR_DECLARE_DTI(cDataBaseBase)

    cDataBaseBase() = default;
    ~cDataBaseBase() override;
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

    RecordMap mTbl;
};
