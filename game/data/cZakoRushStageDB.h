#pragma once
// Which zako rush belongs to each stage section, read by record number from
// the compiled ZakoRushStageDB table: each record names its rush by the label
// of a ZakoRushDB record.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

struct ZakoRushStageData {
    cDataStringHandle mName;
    cDataStringHandle mStageLabel;
    cDataStringHandle mRushLabel;
};

OZ_DECLARE_DATA_RECORD(cZakoRushStageData, cZakoRushStageDataObj, ZakoRushStageData)

class cZakoRushStageDB : public cDataBase<cZakoRushStageDB, cZakoRushStageData> {
    OZ_DATA_TABLE_BODY(cZakoRushStageDB, "ZakoRushStageDB")
    using Record = OVK::cZakoRushStageDB::QorRecord;

    // Null past the table.
    static Record getRecord(uint32_t record);
    static const char* getStageLabel(Record record);
    static const char* getRushLabel(Record record);
    // The rush the record names, or null.
    static OVK::cZakoRushDB::QorRecord findRush(Record record);
};
