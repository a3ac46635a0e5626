#pragma once
// The record handles of the data tables linked into the program: each is the
// address of one record inside its table's image (null for no record), copied
// bitwise and compared by address. Their type infos make them script values:
// assignable to handles of the same table only, selectable, storable in
// reflected members. The tables' lookups that hand them out live with the
// game data.

#include "engine/core/QorOVKDeclare.h"

#include <cstdint>

namespace OVK {

#define QOR_DECLARE_OVK_RECORD_TABLE(Table)                                                                  \
    class Table {                                                                                            \
    public:                                                                                                  \
        class QorRecord {                                                                                    \
        public:                                                                                              \
            QorRecord() = default;                                                                           \
            explicit QorRecord(const uint8_t* data) : mData(data) {}                                         \
            explicit operator bool() const { return mData != nullptr; }                                      \
            const uint8_t* data() const { return mData; }                                                    \
            bool operator==(const QorRecord&) const = default;                                               \
            QOR_DECLARE_OVK_TYPE_INFO                                                                        \
        private:                                                                                             \
            const uint8_t* mData = nullptr;                                                                  \
        };                                                                                                   \
    };

QOR_DECLARE_OVK_RECORD_TABLE(cCollMaterialDB)
QOR_DECLARE_OVK_RECORD_TABLE(cEMHitParamDB)
QOR_DECLARE_OVK_RECORD_TABLE(cImagePulseDB)
QOR_DECLARE_OVK_RECORD_TABLE(cLvDB)
QOR_DECLARE_OVK_RECORD_TABLE(cMissionRankDB)
QOR_DECLARE_OVK_RECORD_TABLE(cZakoRushCmdListDB)
QOR_DECLARE_OVK_RECORD_TABLE(cZakoRushDB)
QOR_DECLARE_OVK_RECORD_TABLE(cZakoRushStageDB)

#undef QOR_DECLARE_OVK_RECORD_TABLE

} // namespace OVK
