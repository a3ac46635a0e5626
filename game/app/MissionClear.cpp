#include "game/app/MissionClear.h"

#include "engine/core/QorLittleEndian.h"
#include "game/frame/sGameManager.h"
#include "game/data/SaveManager.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kEcOffset = 0x80;
constexpr uint32_t kCostumeOffset = 0xCC;
constexpr uint32_t kCostumeVariantOffset = 0xD4;
constexpr uint32_t kCostumeNumberOffset = 0xD5;
constexpr uint32_t kExWeaponOffset = 0x890;
constexpr uint32_t kSongsOffset = 0x3100;
constexpr uint32_t kUnheardSongsOffset = 0x3104;

bool testBit(const uint8_t* slot, uint32_t offset, uint32_t bit) {
    return (loadLE32(slot + offset + 4 * (bit / 32)) >> (bit % 32) & 1) != 0;
}

void setBit(uint8_t* slot, uint32_t offset, uint32_t bit) {
    uint8_t* word = slot + offset + 4 * (bit / 32);
    storeUnaligned<uint32_t>(word, loadLE32(word) | 1u << (bit % 32));
}

bool cleared(const MissionClearBooking& booking, uint32_t mission) {
    return testBit(booking.slot, Save::kClearedMissionsOffset, mission - 1);
}

void queue(MissionClearBooking& booking, const char* table, std::string key) {
    booking.popups.push_back({table, std::move(key)});
}

void notice(MissionClearBooking& booking, uint32_t bit) {
    setBit(booking.slot, Save::kNoticesOffset, bit);
    booking.changed = true;
}

void openMission(MissionClearBooking& booking, uint32_t bit) {
    if (testBit(booking.slot, Save::kOpenMissionsOffset, bit)) return;
    setBit(booking.slot, Save::kOpenMissionsOffset, bit);
    notice(booking, Save::kNewMissionsNoticeBit);
}

void setCursor(MissionClearBooking& booking, uint8_t cursor) {
    booking.slot[Save::kLastMissionOffset] = cursor;
    booking.changed = true;
}

void giveCostume(MissionClearBooking& booking, cBaseHeroineTextManager& heroine, uint8_t costume) {
    heroine.mTalkTopic = costume;
    setBit(booking.slot, kCostumeOffset, costume);
    booking.slot[kCostumeNumberOffset] = costume;
    booking.slot[kCostumeVariantOffset] = 0;
    booking.changed = true;
}

struct Costume {
    uint8_t number;
    const char* key;
};
constexpr std::array<Costume, 10> kCostumes = {{{2, "GotDevavaWear01"},
                                                {3, "GotDevavaWear02"},
                                                {4, "GotDevavaWear05"},
                                                {5, "GotDevavaWear06"},
                                                {6, "GotDevavaWear04"},
                                                {7, "GotDevavaWear03"},
                                                {8, "GotDevavaWear07"},
                                                {9, "GotDevavaWear08"},
                                                {10, "GotDevavaWear10"},
                                                {11, "GotDevavaWear09"}}};

struct Ability {
    uint32_t bit;
    const char* table;
    const char* key;
};
constexpr std::array<Ability, 5> kAbilities = {{{21, "Addon:1:DLC1", "GotAbility21"},
                                                {23, "DLC3", "GotAbility23"},
                                                {24, "DLC4", "GotAbility24"},
                                                {25, "DLC5", "GotAbility25"},
                                                {22, "DLC2", "GotAbility22"}}};

// Missions 2, 3, 5, 6, 7, 8 in that order.
constexpr std::array<uint32_t, 9> kExWeaponBit = {0, 0, 2, 1, 0, 6, 4, 3, 5};
constexpr std::array<int, 9> kExWeaponNumber = {0, 0, 1, 2, 0, 3, 4, 5, 6};

struct Entry {
    uint32_t score;
    uint64_t time;
};

Entry readEntry(const uint8_t* at) {
    return {loadLE32(at), loadLE64(at + 8)};
}

void writeEntry(uint8_t* at, const Entry& entry) {
    storeUnaligned<uint32_t>(at, entry.score);
    storeUnaligned<uint32_t>(at + 4, 0);
    storeUnaligned<uint64_t>(at + 8, entry.time);
}

// Puts the entry before the first one `before` says it beats; the last falls off.
template <class Before> bool insertEntry(uint8_t* list, Entry entry, Before before) {
    constexpr uint32_t kEntrySize = 16;
    bool changed = false;
    for (uint32_t i = 0; i < 10; ++i) {
        uint8_t* at = list + i * kEntrySize;
        const Entry old = readEntry(at);
        if (!changed && !before(entry, old)) continue;
        writeEntry(at, entry);
        entry = old;
        changed = true;
    }
    return changed;
}

} // namespace

MissionResult calcMissionResult(uint32_t baseScore, uint64_t missionTime,
                                const MissionRankDB::RankCriteria& criteria, bool kudosVoid) {
    MissionResult result;
    result.missionTime = missionTime;
    uint64_t bonus = 0;
    float multiplier = 1.0f;
    if (missionTime <= criteria.mTimeA) {
        result.timeGrade = 3;
        bonus = (criteria.mTimeA - missionTime) * 5;
        multiplier = 1.5f;
    } else if (missionTime <= criteria.mTimeB) {
        result.timeGrade = 2;
    } else {
        result.timeGrade = 1;
        multiplier = 0.5f;
    }
    result.score = uint32_t(baseScore + bonus);
    result.finalScore = uint32_t(float(result.score) * multiplier);
    if (kudosVoid) {
        result.score = 0;
        result.finalScore = 0;
        result.rank = 0;
    } else {
        result.rank = result.finalScore >= criteria.mRank4Score   ? 4
                      : result.finalScore >= criteria.mRank3Score ? 3
                      : result.finalScore >= criteria.mRank2Score ? 2
                                                                  : 1;
    }
    return result;
}

void bookFirstClearRewards(MissionClearBooking& booking, uint32_t mission, uint8_t subMode,
                           cBaseHeroineTextManager& heroine) {
    if (mission == 0 || !booking.slot) return;
    if (mission == 12 && subMode == 1 && !testBit(booking.slot, kCostumeOffset, 1)) {
        giveCostume(booking, heroine, 1);
        setBit(booking.slot, Save::kSlotSwitchOffset, 1);
        queue(booking, "Result", "GotDevavaWear11");
    }
    // The cleared bits cover missions 1 to 32.
    if (mission > 32 || cleared(booking, mission)) return;
    if (mission == 1) {
        heroine.mFirstClearMission1 = 1;
    } else if (mission < kExWeaponBit.size() && kExWeaponNumber[mission] != 0) {
        setBit(booking.slot, kExWeaponOffset, kExWeaponBit[mission]);
        const std::string number = "0" + std::to_string(kExWeaponNumber[mission]);
        if (booking.hard) {
            queue(booking, "Result", "GotEXWeaponHard" + number);
        } else {
            setBit(booking.slot, Save::kNoticesOffset, Save::kNewTalkNoticeBit);
            queue(booking, "Result", "GotEXWeapon" + number);
        }
        booking.changed = true;
    } else if (mission >= 13 && mission <= 22) {
        if (!booking.hard) {
            const Costume& costume = kCostumes[mission - 13];
            giveCostume(booking, heroine, costume.number);
            queue(booking, "Result", costume.key);
        }
    } else if (mission == 23) {
        bool any = false;
        for (uint32_t song = 7; song <= 13; ++song) {
            if (testBit(booking.slot, kSongsOffset, song)) continue;
            setBit(booking.slot, kSongsOffset, song);
            setBit(booking.slot, kUnheardSongsOffset, song);
            any = true;
        }
        if (any) {
            queue(booking, "Result", "GotSong");
            notice(booking, Save::kNewSongsNoticeBit);
        }
    } else if (mission >= 24 && mission <= 28) {
        if (!booking.hard) {
            const Ability& ability = kAbilities[mission - 24];
            setBit(booking.slot, Save::kAbilityOffset, ability.bit);
            queue(booking, ability.table, ability.key);
            booking.changed = true;
        }
    }
    setBit(booking.slot, Save::kClearedMissionsOffset, mission - 1);
    booking.changed = true;
    booking.firstClear = true;
}

void bookUnlocks(MissionClearBooking& booking, uint32_t mission) {
    if (!booking.firstClear || !booking.slot || mission < 1 || mission > 12) return;
    const auto allCleared = [&](uint32_t first, uint32_t last) {
        for (uint32_t m = first; m <= last; ++m)
            if (!cleared(booking, m)) return false;
        return true;
    };
    const auto open = [&](uint32_t first, uint32_t last) {
        for (uint32_t b = first; b <= last; ++b) openMission(booking, b);
    };
    const bool normal = !booking.hard;
    if (mission == 1) {
        if (normal) {
            notice(booking, Save::kNewTalkNoticeBit);
            open(1, 2);
        } else {
            open(1, 7);
        }
        setCursor(booking, 4);
    } else if (mission <= 3 && normal) {
        if (allCleared(2, 3)) {
            open(3, 3);
            setCursor(booking, 11);
        }
    } else if (mission == 4 && normal) {
        notice(booking, Save::kNewTalkNoticeBit);
        open(4, 7);
        setCursor(booking, 14);
    } else if (mission <= 8) {
        if (normal ? allCleared(5, 8) : allCleared(2, 8)) {
            if (normal) notice(booking, Save::kNewTalkNoticeBit);
            open(8, 8);
            setCursor(booking, 26);
        }
    } else {
        if (normal && (mission == 10 || mission == 12)) notice(booking, Save::kNewTalkNoticeBit);
        open(mission, mission == 12 ? 22 : mission);
        setCursor(booking, uint8_t(29 + 3 * (mission - 9)));
    }
}

void updateRecords(MissionClearBooking& booking, uint32_t mission, MissionResult& result) {
    const uint64_t offset = kRecordsOffset + uint64_t(kRecordsStride) * mission;
    // A mission number beyond the slot's blocks writes nothing.
    if (!booking.slot || !isInside(offset, kRecordsStride, Save::kGameDataSize)) return;
    uint8_t* scores = booking.slot + offset;
    uint8_t* times = scores + 10 * 16;
    result.newBestScore = readEntry(scores).score < result.finalScore;
    result.newBestTime = result.missionTime < readEntry(times).time;
    const Entry entry{result.finalScore, result.missionTime};
    const bool scoresChanged =
        insertEntry(scores, entry, [](const Entry& a, const Entry& b) { return b.score < a.score; });
    const bool timesChanged =
        insertEntry(times, entry, [](const Entry& a, const Entry& b) { return b.time > a.time; });
    if (scoresChanged || timesChanged) booking.changed = true;
}

void bookEcReward(MissionClearBooking& booking, int32_t rank) {
    if (!booking.slot || !testBit(booking.slot, Save::kAbilityOffset, 3) ||
        !testBit(booking.slot, Save::kAbility2Offset, 3))
        return;
    static constexpr std::array<const char*, 5> kKeys = {"GotEC_C", "GotEC_B", "GotEC_A", "GotEC_S",
                                                         "GotEC_X"};
    static constexpr std::array<uint32_t, 5> kAmounts = {10, 500, 1000, 2000, 5000};
    const size_t row = size_t(std::clamp(rank, 0, 4));
    queue(booking, "Result", kKeys[row]);
    const uint64_t ec = uint64_t(loadLE32(booking.slot + kEcOffset)) + kAmounts[row];
    storeUnaligned<uint32_t>(booking.slot + kEcOffset, uint32_t(std::min<uint64_t>(ec, kEcLimit)));
    booking.changed = true;
}
