#include "game/data/cEMHitParamDB.h"

#include "game/data/cDataTables.h"

namespace {

constexpr uint32_t kMode = 4;
constexpr uint32_t kVitals = 8;
constexpr uint32_t kDamages = 20;
constexpr uint32_t kExp = 80;
constexpr uint32_t kDropRow = 84;

} // namespace

OZ_DEFINE_DATA_TABLE(cEMHitParamDB, "cEMHitParamDB", cEMHitParamData, "cEMHitParamData")

cEMHitParamDB::Record cEMHitParamDB::findByName(const char* name) {
    return Record(cDataTables::getEMHitParamDB().findByName(name ? name : ""));
}

const char* cEMHitParamDB::getParamNameOrDefault(const char* name) {
    return findByName(name) ? name : kDefaultName;
}

const char* cEMHitParamDB::getName(Record record) {
    return cDataTables::getEMHitParamDB().readString(record.data(), 0);
}

uint8_t cEMHitParamDB::getDamageMode(Record record) {
    const uint8_t mode = cDataTableImage::readU8(record.data(), kMode);
    return mode <= 1 ? mode : 0;
}

float cEMHitParamDB::getVital(Record record, uint32_t index) {
    return index < EMHitParamData::kVitalCount ? cDataTableImage::readF32(record.data(), kVitals + 4 * index)
                                               : 0.0f;
}

uint32_t cEMHitParamDB::getGaugeMaxima(Record record, float (&maxima)[EMHitParamData::kVitalCount]) {
    uint32_t count = 0;
    while (count < EMHitParamData::kVitalCount) {
        const float vital = getVital(record, count);
        if (!(vital > 0.0f)) break;
        maxima[count++] = vital;
    }
    return count;
}

float cEMHitParamDB::getDamage(Record record, uint32_t index) {
    return index < EMHitParamData::kDamageCount
               ? cDataTableImage::readF32(record.data(), kDamages + 4 * index)
               : 0.0f;
}

float cEMHitParamDB::getDamageValue(uint32_t index, const char* name) {
    const Record record = findByName(getParamNameOrDefault(name));
    if (!record || index >= EMHitParamData::kDamageCount) return 0.0f;
    const float value = getDamage(record, index);
    if (value >= 0.0f) return value;
    const Record fallback = findByName(kDefaultName);
    return fallback ? getDamage(fallback, index) : value;
}

int32_t cEMHitParamDB::getExp(Record record) {
    return cDataTableImage::readS32(record.data(), kExp);
}

int32_t cEMHitParamDB::getDropRow(Record record) {
    return cDataTableImage::readS32(record.data(), kDropRow);
}
