#include "game/data/cImagePulseDB.h"

#include "game/data/cDataTables.h"

OZ_DEFINE_DATA_TABLE(cImagePulseDB, "cImagePulseDB", cImagePulseData, "cImagePulseData")

OVK::cImagePulseDB::QorRecord cImagePulseDB::getRecord(uint32_t record) {
    return OVK::cImagePulseDB::QorRecord(cDataTables::getImagePulseDB().get(record));
}
