#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKPrimitive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OVKTypeRegistry : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

TEST_F(OVKTypeRegistry, KeywordAliasesNameThePrimitiveTypes) {
    struct Case {
        const char* alias;
        const char* name;
        QorOVKTypeInfo* type;
    };
    const Case cases[] = {
        {"void", "OVKVoid", &OVKVoid::getOVKStaticTypeInfo()},
        {"bool", "OVKBool", &OVKBool::getOVKStaticTypeInfo()},
        {"uint8", "OVKUInt8", &OVKUInt8::getOVKStaticTypeInfo()},
        {"str", "OVKSInt8", &OVKSInt8::getOVKStaticTypeInfo()},
        {"sint8", "OVKSInt8", &OVKSInt8::getOVKStaticTypeInfo()},
        {"uint16", "OVKUInt16", &OVKUInt16::getOVKStaticTypeInfo()},
        {"sint16", "OVKSInt16", &OVKSInt16::getOVKStaticTypeInfo()},
        {"uint32", "OVKUInt32", &OVKUInt32::getOVKStaticTypeInfo()},
        {"sint32", "OVKSInt32", &OVKSInt32::getOVKStaticTypeInfo()},
        {"uint64", "OVKUInt64", &OVKUInt64::getOVKStaticTypeInfo()},
        {"sint64", "OVKSInt64", &OVKSInt64::getOVKStaticTypeInfo()},
        {"float32", "OVKFloat32", &OVKFloat32::getOVKStaticTypeInfo()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        EXPECT_EQ(findOVKTypeInfo(calcNameHash(c.alias)), c.type);
        EXPECT_EQ(findOVKTypeInfo(calcNameHash(c.name)), c.type);
        EXPECT_STREQ(c.type->getNameText(), c.name);
        EXPECT_EQ(c.type->getParent(), nullptr);
    }
    EXPECT_EQ(findOVKTypeInfo("OVKNothing"), nullptr);
}

TEST_F(OVKTypeRegistry, PrimitiveSizesAndValueOperations) {
    struct Case {
        QorOVKTypeInfo* type;
        uint32_t size;
    };
    const Case cases[] = {
        {&OVKVoid::getOVKStaticTypeInfo(), 1},    {&OVKBool::getOVKStaticTypeInfo(), 1},
        {&OVKUInt8::getOVKStaticTypeInfo(), 1},   {&OVKSInt8::getOVKStaticTypeInfo(), 1},
        {&OVKUInt16::getOVKStaticTypeInfo(), 2},  {&OVKSInt16::getOVKStaticTypeInfo(), 2},
        {&OVKUInt32::getOVKStaticTypeInfo(), 4},  {&OVKSInt32::getOVKStaticTypeInfo(), 4},
        {&OVKUInt64::getOVKStaticTypeInfo(), 8},  {&OVKSInt64::getOVKStaticTypeInfo(), 8},
        {&OVKFloat32::getOVKStaticTypeInfo(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->getNameText());
        EXPECT_EQ(c.type->getSize(), c.size);
        EXPECT_EQ(c.type->getAlignedSize(), c.size);
        void* value = c.type->newValue();
        ASSERT_NE(value, nullptr);
        c.type->deleteValue(value);
    }

    // Copying a void value leaves the destination as it was.
    unsigned char destination = 0x5A, source = 0xA5;
    OVKVoid::getOVKStaticTypeInfo().copyValue(&destination, &source);
    EXPECT_EQ(destination, 0x5A);
    uint64_t wide = 0, wideSource = 0x0102030405060708;
    OVKUInt64::getOVKStaticTypeInfo().copyValue(&wide, &wideSource);
    EXPECT_EQ(wide, wideSource);
}

// A registry node of the test's own, for hashes that no type uses.
struct TestNode : QorOVKTypeNode {
    TestNode(uint32_t hash, QorOVKTypeInfo* type) {
        mNameHash = hash;
        mTypeInfo = type;
    }
};

TEST_F(OVKTypeRegistry, TheFirstRegistrationWithATypeInfoWins) {
    const uint32_t hash = calcNameHash("test.registry.first");
    QorOVKTypeInfo* first = &OVKUInt8::getOVKStaticTypeInfo();
    QorOVKTypeInfo* second = &OVKSInt8::getOVKStaticTypeInfo();

    static TestNode placeholder(hash, nullptr);
    registerOVKTypeNode(placeholder);
    EXPECT_EQ(getOVKTypeBucketHead(hash & 0xFF), &placeholder);
    EXPECT_EQ(findOVKTypeInfo(hash), nullptr);

    // A node without a type info is passed over: the new one goes in front of it.
    static TestNode real(hash, first);
    registerOVKTypeNode(real);
    EXPECT_EQ(getOVKTypeBucketHead(hash & 0xFF), &real);
    EXPECT_EQ(real.mNext, &placeholder);
    EXPECT_EQ(findOVKTypeInfo(hash), first);

    static TestNode late(hash, second);
    registerOVKTypeNode(late);
    EXPECT_EQ(getOVKTypeBucketHead(hash & 0xFF), &real);
    EXPECT_EQ(late.mNext, nullptr);
    EXPECT_EQ(findOVKTypeInfo(hash), first);
}

TEST_F(OVKTypeRegistry, NamesSharingABucketAreEachFoundByTheirOwnHash) {
    const uint32_t firstHash = calcNameHash("test.registry.bucket");
    uint32_t secondHash = 0;
    for (int i = 0; secondHash == 0; ++i) {
        const uint32_t hash = calcNameHash(("test.registry.bucket" + std::to_string(i)).c_str());
        if ((hash & 0xFF) == (firstHash & 0xFF)) secondHash = hash;
    }
    static TestNode second(secondHash, &OVKUInt16::getOVKStaticTypeInfo());
    static TestNode first(firstHash, &OVKSInt16::getOVKStaticTypeInfo());
    registerOVKTypeNode(second);
    registerOVKTypeNode(first);
    EXPECT_EQ(getOVKTypeBucketHead(firstHash & 0xFF), &first);
    EXPECT_EQ(findOVKTypeInfo(firstHash), &OVKSInt16::getOVKStaticTypeInfo());
    EXPECT_EQ(findOVKTypeInfo(secondHash), &OVKUInt16::getOVKStaticTypeInfo());
}

TEST_F(OVKTypeRegistry, FunctionKeysUseTheRegisteredTypeNames) {
    struct Case {
        const char* name;
        const char* params;
        const char* keyText;
        size_t records;
    };
    const Case cases[] = {
        {"f", " sint32 a , otherType b", "f OVKSInt32", 1},
        {"f", "uint32 geomId, float32 &x", "f OVKUInt32 OVKFloat32", 2},
        {"f", "OVKUInt32 geomId,OVKFloat32& x", "f OVKUInt32 OVKFloat32", 2},
        {"isEnd", "", "isEnd", 0},
        {"replace", "sint8& rSearchStr,\tsint8& rReplaceStr", "replace OVKSInt8 OVKSInt8", 2},
        {"load", "const str& rFileName, sint32 b, sint32 c", "load OVKSInt8 OVKSInt32 OVKSInt32", 3},
        {"g", "otherType a,", "g", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        QorOVKParamList records(1); // a result record pushed before stays first
        EXPECT_EQ(calcOVKFuncHash(records, c.name, c.params), calcNameHash(c.keyText));
        EXPECT_EQ(records.size(), c.records + 1);
    }

    QorOVKParamList records;
    calcOVKFuncHash(records, "f", "uint32 geomId, const float32 &x");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].mTypeHash, calcNameHash("float32"));
    EXPECT_EQ(records[1].mConst, 1);
    EXPECT_EQ(records[1].mReference, 1);
}

TEST_F(OVKTypeRegistry, DescriptionHasOneEntryPerNode) {
    QorString out;
    describeOVKTypes(out);
    const std::string text = out.getText();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '}');
    // Aliases are entries of their own.
    EXPECT_NE(text.find("\"" + std::to_string(calcNameHash("sint32")) + "\":"), std::string::npos);
    EXPECT_NE(text.find("\"" + std::to_string(calcNameHash("OVKSInt32")) + "\":"), std::string::npos);
    EXPECT_NE(text.find(", \""), std::string::npos);
}

} // namespace
