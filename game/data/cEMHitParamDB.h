#pragma once
// Hit parameters of everything the player fights, by the work's parameter
// name ("ZK01", "BS01", "BS01_HARD"): one to three vital gauges, the damage
// mode, the damage taken per table-power index (negative: the value of
// "DEFAULT_00"), the EXP granted on defeat and the item-drop row.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

struct EMHitParamData {
    static constexpr uint32_t kVitalCount = 3;
    static constexpr uint32_t kDamageCount = 15;

    cDataStringHandle mName;
    uint8_t mDamageMode = 0;
    float mVital[kVitalCount] = {};
    float mDamage[kDamageCount] = {};
    int32_t mExp = 0;
    int32_t mDropRow = 0;
};

OZ_DECLARE_DATA_RECORD(cEMHitParamData, cEMHitParamDataObj, EMHitParamData)

class cEMHitParamDB : public cDataBase<cEMHitParamDB, cEMHitParamData> {
    OZ_DATA_TABLE_BODY(cEMHitParamDB, "EMHitParamDB")
    using Record = OVK::cEMHitParamDB::QorRecord;
    static constexpr const char* kDefaultName = "DEFAULT_00";

    // The record labelled with the name, or null (a null name is the empty text).
    static Record findByName(const char* name);
    // The name when a record carries it as its label, else "DEFAULT_00".
    static const char* getParamNameOrDefault(const char* name);

    // Fields; a null record reads as zeros.
    static const char* getName(Record record);
    // 0 normal, 1 one per hit; any other stored value reads as 0.
    static uint8_t getDamageMode(Record record);
    // Vital i (0 to 2); 0 past the third.
    static float getVital(Record record, uint32_t index);
    // The vitals up to the first of 0 or below: the gauge maxima; their count.
    static uint32_t getGaugeMaxima(Record record, float (&maxima)[EMHitParamData::kVitalCount]);
    // Damage of table-power index 0 to 14; 0 past the last.
    static float getDamage(Record record, uint32_t index);
    // The damage a table power of the index does to the named party: its
    // record's column, "DEFAULT_00"'s where the name has no record or the
    // column is negative; 0 past index 14 or without a record.
    static float getDamageValue(uint32_t index, const char* name);
    static int32_t getExp(Record record);
    static int32_t getDropRow(Record record);
};
