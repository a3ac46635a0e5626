#pragma once
// What a cleared mission books into the current game slot: the final score
// and rank, the first-clear rewards, the missions it opens, the best-records
// lists and the rank's EC reward. Each works on the slot's bytes and tells
// whether it changed them; announcements go to the pop-up queue in order.

#include "game/data/MissionRankDB.h"
#include "game/data/SaveManager.h"

#include <cstdint>
#include <string>
#include <vector>

class cBaseHeroineTextManager;

struct ResultPopupEntry {
    std::string table;
    std::string key;
    bool operator==(const ResultPopupEntry&) const = default;
};

struct MissionClearBooking {
    uint8_t* slot = nullptr;
    // Slot index 10 or more.
    bool hard = false;
    bool changed = false;
    bool firstClear = false;
    std::vector<ResultPopupEntry> popups;
};

struct MissionResult {
    uint32_t score = 0;
    uint32_t finalScore = 0;
    // 0 to 4: C, B, A, S, X.
    int32_t rank = 0;
    uint64_t missionTime = 0;
    // 1 slow, 2 normal, 3 fast.
    int32_t timeGrade = 0;
    bool newBestScore = false;
    bool newBestTime = false;
};

// Time in ticks of 1/120 s against the criteria's target and limit.
MissionResult calcMissionResult(uint32_t baseScore, uint64_t missionTime,
                                const MissionRankDB::RankCriteria& criteria, bool kudosVoid);
void bookFirstClearRewards(MissionClearBooking& booking, uint32_t mission, uint8_t subMode,
                           cBaseHeroineTextManager& heroine);
// Only after a first clear.
void bookUnlocks(MissionClearBooking& booking, uint32_t mission);
// Inserts the result into the mission's ten best scores and ten best times.
void updateRecords(MissionClearBooking& booking, uint32_t mission, MissionResult& result);
void bookEcReward(MissionClearBooking& booking, int32_t rank);

inline constexpr uint32_t kRecordsOffset = Save::kRankingOffset;
inline constexpr uint32_t kRecordsStride = Save::kRankingStride;
inline constexpr uint32_t kEcLimit = 9999999;
