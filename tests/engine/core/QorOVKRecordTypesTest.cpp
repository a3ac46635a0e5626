#include "engine/core/QorOVKRecordTypes.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/resource/tFileTableWin.h"

#include <gtest/gtest.h>

namespace {

class OVKRecordTypes : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

TEST_F(OVKRecordTypes, HandlesAreEightByteValuesOfTheirOwnTableOnly) {
    const char* names[] = {
        "cCollMaterialDB::QorRecord", "cEMHitParamDB::QorRecord",    "cImagePulseDB::QorRecord",
        "cLvDB::QorRecord",           "cMissionRankDB::QorRecord",   "cZakoRushCmdListDB::QorRecord",
        "cZakoRushDB::QorRecord",     "cZakoRushStageDB::QorRecord", "tFileTableWin::QorRecord",
    };
    const QorOVKTypeInfo* other = findOVKTypeInfo("cLvDB::QorRecord");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QorOVKTypeInfo* type = findOVKTypeInfo(name);
        ASSERT_NE(type, nullptr);
        const uint32_t own = type->getNameHash();
        EXPECT_EQ(type->getSize(), 8u);
        EXPECT_EQ(type->getAlignedSize(), 8u);
        EXPECT_EQ(type->getParent(), nullptr);
        EXPECT_TRUE(type->isKindOf(type));
        const QorOVKOperatorEntry* assign = type->findOperator(OVKOpAssign, own);
        ASSERT_NE(assign, nullptr);
        EXPECT_EQ(assign->mResultTypeHash, own);
        EXPECT_NE(type->findOperator(OVKOpSelect, 0), nullptr);
        EXPECT_EQ(type->findOperator(OVKOpEqual, own), nullptr); // compared by their bytes
        if (type != other) {
            EXPECT_FALSE(type->isKindOf(other));
            EXPECT_EQ(type->findOperator(OVKOpAssign, other->getNameHash()), nullptr);
        }
    }
}

TEST_F(OVKRecordTypes, CopyKeepsTheRecordAddress) {
    const uint8_t record[32] = {};
    const QorOVKTypeInfo& type = OVK::cEMHitParamDB::QorRecord::getOVKStaticTypeInfo();
    OVK::cEMHitParamDB::QorRecord source(record);
    OVK::cEMHitParamDB::QorRecord copy;
    type.copyValue(&copy, &source);
    EXPECT_EQ(copy.data(), record);
    EXPECT_TRUE(copy == source);
    EXPECT_FALSE(copy == OVK::cEMHitParamDB::QorRecord());
}

} // namespace
