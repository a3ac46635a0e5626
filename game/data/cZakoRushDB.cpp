#include "game/data/cZakoRushDB.h"

#include "game/data/cDataTables.h"

OZ_DEFINE_DATA_TABLE(cZakoRushDB, "cZakoRushDB", cZakoRushData, "cZakoRushData")
OZ_DEFINE_DATA_TABLE(cZakoRushCmdListDB, "cZakoRushCmdListDB", cZakoRushCmdListData, "cZakoRushCmdListData")

OVK::cZakoRushDB::QorRecord cZakoRushDB::getRecord(uint32_t record) {
    return OVK::cZakoRushDB::QorRecord(cDataTables::getZakoRushDB().get(record));
}

OVK::cZakoRushDB::QorRecord cZakoRushDB::findByLabel(const char* label) {
    return OVK::cZakoRushDB::QorRecord(cDataTables::getZakoRushDB().findByName(label));
}

OVK::cZakoRushCmdListDB::QorRecord cZakoRushCmdListDB::getRecord(uint32_t record) {
    return OVK::cZakoRushCmdListDB::QorRecord(cDataTables::getZakoRushCmdListDB().get(record));
}

OVK::cZakoRushCmdListDB::QorRecord cZakoRushCmdListDB::findByLabel(const char* label) {
    return OVK::cZakoRushCmdListDB::QorRecord(cDataTables::getZakoRushCmdListDB().findByName(label));
}

const uint8_t* findZakoRushCmdRow(const char* name) {
    return cDataTables::getZakoRushCmdListDB().findByName(name);
}

const uint8_t* findZakoRush(const char* name) {
    return cDataTables::getZakoRushDB().findByName(name);
}
