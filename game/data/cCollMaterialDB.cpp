#include "game/data/cCollMaterialDB.h"

#include "game/data/cDataTables.h"

OZ_DEFINE_DATA_TABLE(cCollMaterialDB, "cCollMaterialDB", cCollMaterialData, "cCollMaterialData")

OVK::cCollMaterialDB::QorRecord cCollMaterialDB::getRecord(uint32_t material) {
    return OVK::cCollMaterialDB::QorRecord(cDataTables::getCollMaterialDB().get(material));
}
