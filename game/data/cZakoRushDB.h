#pragma once
// Zako rushes (scripted waves of common enemies) and their command lists,
// read by record number and by label from the compiled ZakoRushDB and
// ZakoRushCmdListDB tables.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

// Rows of the compiled rush tables as the rush code reads them. Rush row:
// text, then the command lists of slots 0, 1 and 2 ("-": none). Command row:
// text, own row number, code, enemy kind, two arguments, jump target, four
// creation integers.
namespace ZakoRushRow {
constexpr uint32_t kSlotList[3] = {4, 8, 12};
constexpr uint32_t kRowNumber = 4;
constexpr uint32_t kCode = 8;
constexpr uint32_t kKind = 12;
constexpr uint32_t kArg1 = 16;
constexpr uint32_t kArg2 = 20;
constexpr uint32_t kJump = 24;
constexpr uint32_t kCreateArgs = 28;
} // namespace ZakoRushRow

// The command row of that name, or null.
const uint8_t* findZakoRushCmdRow(const char* name);
// The rush row of that name, or null.
const uint8_t* findZakoRush(const char* name);

struct ZakoRushData {
    cDataStringHandle mName;
    cDataStringHandle mSlotLists[3];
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
    uint32_t mRowNumber = 0;
    uint32_t mCode = 0;
    uint32_t mKind = 0;
    float mArg1 = 0.0f;
    float mArg2 = 0.0f;
    cDataStringHandle mJump;
    int32_t mCreateArgs[4] = {};
};

OZ_DECLARE_DATA_RECORD(cZakoRushCmdListData, cZakoRushCmdListDataObj, ZakoRushCmdListData)

class cZakoRushCmdListDB : public cDataBase<cZakoRushCmdListDB, cZakoRushCmdListData> {
    OZ_DATA_TABLE_BODY(cZakoRushCmdListDB, "ZakoRushCmdListDB")
    static OVK::cZakoRushCmdListDB::QorRecord getRecord(uint32_t record);
    static OVK::cZakoRushCmdListDB::QorRecord findByLabel(const char* label);
};
