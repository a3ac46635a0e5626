#pragma once
// Collision materials, read by material number from the compiled
// CollMaterialDB table: a name and 30 bytes of material settings.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

struct CollMaterialData {
    cDataStringHandle mName;
    uint8_t mSettings[30] = {};
};

OZ_DECLARE_DATA_RECORD(cCollMaterialData, cCollMaterialDataObj, CollMaterialData)

class cCollMaterialDB : public cDataBase<cCollMaterialDB, cCollMaterialData> {
    OZ_DATA_TABLE_BODY(cCollMaterialDB, "CollMaterialDB")
    // Null past the table.
    static OVK::cCollMaterialDB::QorRecord getRecord(uint32_t material);
};
