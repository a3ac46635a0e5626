#include "game/data/LvDB.h"

#include "game/data/cDataTables.h"

namespace {

constexpr uint32_t kVitality = 4;
constexpr uint32_t kNextExp = 8;

} // namespace

OZ_DEFINE_DATA_TABLE(LvDB::cLvDB, "cLvDB", LvDB::cLvData, "cLvData")

OVK::cLvDB::QorRecord LvDB::getRecord(uint32_t level) {
    return OVK::cLvDB::QorRecord(cDataTables::getLvDB().get(level));
}

float LvDB::getVitality(uint32_t level) {
    return cDataTableImage::readF32(getRecord(level).data(), kVitality);
}

uint32_t LvDB::getNextExp(uint32_t level) {
    return cDataTableImage::readU32(getRecord(level).data(), kNextExp);
}

float LvDB::getVitality(const LvStatus& status) {
    return getVitality(status.mLevel);
}

uint32_t LvDB::getNextExp(const LvStatus& status) {
    return getNextExp(status.mLevel);
}

bool LvDB::LvStatus::addExp(uint32_t amount) {
    if (mLevel >= kMaxLevel) return false;
    mExp = amount > UINT32_MAX - mExp ? UINT32_MAX : mExp + amount;
    uint32_t need = getNextExp(mLevel);
    if (mExp < need) return false;
    for (;;) {
        ++mLevel;
        if (mLevel >= kMaxLevel) {
            mLevel = kMaxLevel;
            mExp = 0;
            return true;
        }
        mExp -= need;
        need = getNextExp(mLevel);
        if (mExp < need) return true;
    }
}
