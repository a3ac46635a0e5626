#include "game/data/MissionRankDB.h"

#include "game/data/cDataTables.h"

OZ_DEFINE_DATA_TABLE(MissionRankDB::cMissionRankDB, "cMissionRankDB", MissionRankDB::cMissionRankData,
                     "cMissionRankData")

OVK::cMissionRankDB::QorRecord MissionRankDB::getRecord(uint32_t record) {
    return OVK::cMissionRankDB::QorRecord(cDataTables::getMissionRankDB().get(record));
}

MissionRankDB::RankCriteria MissionRankDB::getRankCriteria(uint32_t mission, bool hard) {
    const uint64_t number = uint64_t{mission} + (hard ? kHardOffset : 0);
    const uint8_t* record = number > UINT32_MAX ? nullptr : getRecord(static_cast<uint32_t>(number)).data();
    const auto word = [&](uint32_t index) { return cDataTableImage::readU32(record, 4 * index); };
    // Play time counts 120 units a second.
    const auto limit = [&](uint32_t index) { return (word(index) * 60 + word(index + 1)) * 120; };
    RankCriteria criteria;
    criteria.mRank4Score = word(1);
    criteria.mRank3Score = word(2);
    criteria.mRank2Score = word(3);
    criteria.mTimeA = limit(4);
    criteria.mTimeB = limit(6);
    return criteria;
}
