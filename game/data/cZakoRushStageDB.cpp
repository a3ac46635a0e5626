#include "game/data/cZakoRushStageDB.h"

#include "game/data/cDataTables.h"
#include "game/data/cZakoRushDB.h"

namespace {

constexpr uint32_t kStageLabel = 4;
constexpr uint32_t kRushLabel = 8;

} // namespace

OZ_DEFINE_DATA_TABLE(cZakoRushStageDB, "cZakoRushStageDB", cZakoRushStageData, "cZakoRushStageData")

cZakoRushStageDB::Record cZakoRushStageDB::getRecord(uint32_t record) {
    return Record(cDataTables::getZakoRushStageDB().get(record));
}

const char* cZakoRushStageDB::getStageLabel(Record record) {
    return cDataTables::getZakoRushStageDB().readString(record.data(), kStageLabel);
}

const char* cZakoRushStageDB::getRushLabel(Record record) {
    return cDataTables::getZakoRushStageDB().readString(record.data(), kRushLabel);
}

OVK::cZakoRushDB::QorRecord cZakoRushStageDB::findRush(Record record) {
    return cZakoRushDB::findByLabel(getRushLabel(record));
}
