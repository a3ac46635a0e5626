#pragma once
// Ranking criteria of the missions, read from the compiled MissionRankDB
// table: record m for mission m of the normal game, m + 32 for the hard game.

#include "engine/core/QorOVKRecordTypes.h"
#include "game/data/cDataBase.h"

#include <cstdint>

namespace MissionRankDB {

inline constexpr uint32_t kHardOffset = 32;

struct MissionRankData {
    cDataStringHandle mName;
    uint32_t mRank4Score = 0;
    uint32_t mRank3Score = 0;
    uint32_t mRank2Score = 0;
    uint32_t mTimeAMinutes = 0;
    uint32_t mTimeASeconds = 0;
    uint32_t mTimeBMinutes = 0;
    uint32_t mTimeBSeconds = 0;
};

OZ_DECLARE_DATA_RECORD(cMissionRankData, cMissionRankDataObj, MissionRankData)

class cMissionRankDB : public cDataBase<cMissionRankDB, cMissionRankData> {
    OZ_DATA_TABLE_BODY(cMissionRankDB, "MissionRankDB")
};

// The lowest scores of ranks 4, 3 and 2, and the time limits in 1/120 s.
struct RankCriteria {
    uint32_t mRank4Score = 0;
    uint32_t mRank3Score = 0;
    uint32_t mRank2Score = 0;
    uint32_t mTimeA = 0;
    uint32_t mTimeB = 0;
};

// Null past the table.
OVK::cMissionRankDB::QorRecord getRecord(uint32_t record);
// A mission past the table gives all zeros.
RankCriteria getRankCriteria(uint32_t mission, bool hard);

} // namespace MissionRankDB
