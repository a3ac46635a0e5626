#pragma once
// Collision materials, read by material number from the compiled
// CollMaterialDB table: a display name and, for each of the 15 material sets,
// the smoke kind and footstep kind of the material.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

struct CollMaterialData {
    struct Cell {
        uint8_t smokeKind = 0;
        uint8_t footStepKind = 0;
    };
    static constexpr uint32_t kCellCount = 15;

    cDataStringHandle mName;
    Cell mCells[kCellCount] = {};
};

OZ_DECLARE_DATA_RECORD(cCollMaterialData, cCollMaterialDataObj, CollMaterialData)

class cCollMaterialDB : public cDataBase<cCollMaterialDB, cCollMaterialData> {
    OZ_DATA_TABLE_BODY(cCollMaterialDB, "CollMaterialDB")
    // Null past the table.
    static OVK::cCollMaterialDB::QorRecord getRecord(uint32_t material);
};
