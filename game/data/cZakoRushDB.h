#pragma once
// Zako rushes (scripted waves of common enemies) and their command lists,
// read by record number and by label from the compiled ZakoRushDB and
// ZakoRushCmdListDB tables.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

struct ZakoRushData {
    cDataStringHandle mName;
    uint8_t mSettings[12] = {};
};

OZ_DECLARE_DATA_RECORD(cZakoRushData, cZakoRushDataObj, ZakoRushData)

class cZakoRushDB : public cDataBase<cZakoRushDB, cZakoRushData> {
    OZ_DATA_TABLE_BODY(cZakoRushDB, "ZakoRushDB")
    // Null past the table, or for a label no record carries.
    static OVK::cZakoRushDB::QorRecord getRecord(uint32_t record);
    static OVK::cZakoRushDB::QorRecord findByLabel(const char* label);
};

struct ZakoRushCmdListData {
    cDataStringHandle mName;
    uint8_t mSettings[40] = {};
};

OZ_DECLARE_DATA_RECORD(cZakoRushCmdListData, cZakoRushCmdListDataObj, ZakoRushCmdListData)

class cZakoRushCmdListDB : public cDataBase<cZakoRushCmdListDB, cZakoRushCmdListData> {
    OZ_DATA_TABLE_BODY(cZakoRushCmdListDB, "ZakoRushCmdListDB")
    static OVK::cZakoRushCmdListDB::QorRecord getRecord(uint32_t record);
    static OVK::cZakoRushCmdListDB::QorRecord findByLabel(const char* label);
};
