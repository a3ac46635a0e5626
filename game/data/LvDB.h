#pragma once
// Player levels 1 to 99: the vitality at each level and the EXP needed to
// reach the next, read from the compiled LvDB table by level (record 0 is the
// table's default row); and the level status a game slot keeps.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

class cDataTableImage;

namespace LvDB {

inline constexpr uint8_t kMaxLevel = 99;

struct LvData {
    cDataStringHandle mName;
    float mVitality = 0.0f;
    uint32_t mNextExp = 0;
};

OZ_DECLARE_DATA_RECORD(cLvData, cLvDataObj, LvData)

class cLvDB : public cDataBase<cLvDB, cLvData> {
    OZ_DATA_TABLE_BODY(cLvDB, "LvDB")
};

// Null for a level past the table: such a level reads as zeros.
OVK::cLvDB::QorRecord getRecord(uint32_t level);
float getVitality(uint32_t level);
uint32_t getNextExp(uint32_t level);

// The level and the EXP gathered towards the next level, as a save slot
// stores them (level byte, then the EXP word 4 bytes on).
struct LvStatus {
    uint8_t mLevel = 1;
    uint32_t mExp = 0;

    void init() { *this = LvStatus(); }
    uint8_t getLevel() const { return mLevel; }
    uint32_t getExp() const { return mExp; }
    // True when at least one level was gained. At 99 the amount is dropped;
    // reaching 99 drops the excess.
    bool addExp(uint32_t amount);
    // The same with the needs read from `table`. A table that is not there
    // (an image that did not set up) gains no level: the EXP is only
    // gathered, and that is said once.
    bool addExp(uint32_t amount, const cDataTableImage& table);
};
static_assert(sizeof(LvStatus) == 8);

float getVitality(const LvStatus& status);
uint32_t getNextExp(const LvStatus& status);

} // namespace LvDB
