#include "game/debug/cParamTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

uint32_t hashOf(const char* text) {
    return calcNameHash(text);
}

} // namespace

TEST(ParamRegistry, ValuesReadBackAsTheirBits) {
    registerParamTable("[Bs04]イプシロン二戦目",
                       {cParamDef("攻撃力", 40.0f), cParamDef("待機時間", int32_t{-3}), cParamDef("数", 7u)},
                       "BsWork04Param");
    const uint32_t title = hashOf("[Bs04]イプシロン二戦目");
    EXPECT_EQ(getParamFloat(title, hashOf("攻撃力")), 40.0f);
    EXPECT_EQ(getParamInt(title, hashOf("攻撃力")), 0x42200000);
    EXPECT_EQ(getParamInt(title, hashOf("待機時間")), -3);
    EXPECT_EQ(getParamUInt(title, hashOf("待機時間")), 0xFFFFFFFDu);
    EXPECT_EQ(getParamUInt(title, hashOf("数")), 7u);

    const cParamTable* table = getParamTable(title);
    EXPECT_EQ(std::string(table->mTitle.getText()), "[Bs04]イプシロン二戦目");
    EXPECT_EQ(std::string(table->mHeaderName.getText()), "BsWork04Param");
    const int32_t types[] = {cParamDef::kTypeFloat, cParamDef::kTypeInt, cParamDef::kTypeUInt};
    ASSERT_EQ(table->mParams.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(table->mParams[i].mType, types[i]);
}

TEST(ParamRegistry, DefaultDefinitionIsAnEmptyUnsignedZero) {
    cParamDef def;
    EXPECT_TRUE(def.mName.isEmpty());
    EXPECT_EQ(def.mType, cParamDef::kTypeUInt);
    EXPECT_EQ(def.getUInt(), 0u);
    EXPECT_TRUE(cParamDef(nullptr, 1).mName.isEmpty());
}

TEST(ParamRegistry, ALaterRegistrationReplacesTheWholeTable) {
    const uint32_t title = hashOf("[GmkzQ19]twice");
    registerParamTable("[GmkzQ19]twice", {cParamDef("a", 1), cParamDef("b", 2)}, "Param/First");
    registerParamTable("[GmkzQ19]twice", {cParamDef("c", 3)}, nullptr);
    const cParamTable* table = getParamTable(title);
    ASSERT_EQ(table->mParams.size(), 1u);
    EXPECT_TRUE(table->mHeaderName.isEmpty());
    EXPECT_EQ(table->findByHash(hashOf("a")), nullptr);
    EXPECT_EQ(getParamInt(title, hashOf("c")), 3);

    // An empty list or a null title registers nothing.
    const size_t before = getParamRegistry().size();
    registerParamTable("[GmkzQ19]twice", {}, "Param/Empty");
    registerParamTable(nullptr, {cParamDef("d", 4)}, "Param/Null");
    EXPECT_EQ(getParamRegistry().size(), before);
    EXPECT_EQ(getParamInt(title, hashOf("c")), 3);
    EXPECT_TRUE(getParamTable(title)->mHeaderName.isEmpty());
}

TEST(ParamRegistry, TheFirstOfTwoEqualNamesWins) {
    registerParamTable("[Dup]", {cParamDef("x", 1), cParamDef("x", 2)}, "DupParam");
    const cParamTable* table = getParamTable(hashOf("[Dup]"));
    EXPECT_EQ(table->findByHash(hashOf("x")), &table->mParams[0]);
    EXPECT_EQ(getParamInt(hashOf("[Dup]"), hashOf("x")), 1);
}

TEST(ParamRegistry, ANameIsHashedByTheFirstLookupThatPassesIt) {
    registerParamTable("[Lazy]", {cParamDef("first", 1), cParamDef("second", 2), cParamDef("third", 3)}, "");
    const cParamTable* table = getParamTable(hashOf("[Lazy]"));
    auto hashed = [&](size_t i) { return (table->mParams[i].mName.getFlags() & QorString::kHashValid) != 0; };
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(hashed(i));
    EXPECT_EQ(getParamInt(hashOf("[Lazy]"), hashOf("second")), 2);
    EXPECT_TRUE(hashed(0));
    EXPECT_TRUE(hashed(1));
    EXPECT_FALSE(hashed(2));
    EXPECT_EQ(getParamInt(hashOf("[Lazy]"), hashOf("second")), 2);
}

TEST(ParamRegistry, AnUnknownTitleGainsAnEmptyTableAndMissingNamesReadZero) {
    const uint32_t title = hashOf("[Never]registered");
    const size_t before = getParamRegistry().size();
    const cParamTable* table = getParamTable(title);
    EXPECT_EQ(getParamRegistry().size(), before + 1);
    EXPECT_TRUE(table->mTitle.isEmpty());
    EXPECT_TRUE(table->mParams.empty());
    EXPECT_TRUE(table->mHeaderName.isEmpty());
    EXPECT_EQ(table->findByHash(hashOf("x")), nullptr);
    EXPECT_EQ(getParamInt(title, hashOf("x")), 0);
    EXPECT_EQ(getParamUInt(title, hashOf("x")), 0u);
    EXPECT_EQ(getParamFloat(title, hashOf("x")), 0.0f);
    EXPECT_EQ(getParamRegistry().size(), before + 1);

    registerParamTable("[Known]", {cParamDef("y", 5)}, "KnownParam");
    EXPECT_EQ(getParamInt(hashOf("[Known]"), hashOf("missing")), 0);
}
