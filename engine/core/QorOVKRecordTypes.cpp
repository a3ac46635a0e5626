#include "engine/core/QorOVKRecordTypes.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

// Made in this order: no parent, no members or functions; the assignment from
// the same handle type and the select come from the typed constructor.
#define QOR_DEFINE_OVK_RECORD_TYPE(Table)                                                                    \
    class OVK::Table::QorRecord::QorOVKTypeInfoImpl final                                                    \
        : public QorTOVKTypeInfoImpl<OVK::Table::QorRecord> {                                                \
    public:                                                                                                  \
        QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, #Table "::QorRecord") {}                         \
        void registerOperators() override {}                                                                 \
    };                                                                                                       \
    QOR_DEFINE_OVK_TYPE_INFO(OVK::Table::QorRecord)

QOR_DEFINE_OVK_RECORD_TYPE(cCollMaterialDB)
QOR_DEFINE_OVK_RECORD_TYPE(cEMHitParamDB)
QOR_DEFINE_OVK_RECORD_TYPE(cImagePulseDB)
QOR_DEFINE_OVK_RECORD_TYPE(cLvDB)
QOR_DEFINE_OVK_RECORD_TYPE(cMissionRankDB)
QOR_DEFINE_OVK_RECORD_TYPE(cZakoRushCmdListDB)
QOR_DEFINE_OVK_RECORD_TYPE(cZakoRushDB)
QOR_DEFINE_OVK_RECORD_TYPE(cZakoRushStageDB)
