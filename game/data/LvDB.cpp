#include "game/data/LvDB.h"

#include "game/data/cDataTables.h"

#include <cstdio>
#include <mutex>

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
    return addExp(amount, cDataTables::getLvDB());
}

bool LvDB::LvStatus::addExp(uint32_t amount, const cDataTableImage& table) {
    if (mLevel >= kMaxLevel) return false;
    mExp = amount > UINT32_MAX - mExp ? UINT32_MAX : mExp + amount;
    if (!table.isValid()) {
        // Every need would read 0 and the level run up to 99.
        static std::once_flag told;
        std::call_once(
            told, [] { std::fprintf(stderr, "orvanta-zephrin-2: no level table; no level is gained\n"); });
        return false;
    }
    auto needOf = [&table](uint32_t level) { return cDataTableImage::readU32(table.get(level), kNextExp); };
    uint32_t need = needOf(mLevel);
    if (mExp < need) return false;
    for (;;) {
        ++mLevel;
        if (mLevel >= kMaxLevel) {
            mLevel = kMaxLevel;
            mExp = 0;
            return true;
        }
        mExp -= need;
        need = needOf(mLevel);
        if (mExp < need) return true;
    }
}
