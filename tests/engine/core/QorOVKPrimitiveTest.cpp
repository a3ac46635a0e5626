#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class OVKPrimitive : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

template <class T> std::string text(typename T::Native value, const char* prefix = "", const char* out = "") {
    QorString written(out);
    T::getOVKStaticTypeInfo().mToTextFn(&value, written, QorString(prefix));
    return written.getText();
}

TEST_F(OVKPrimitive, TextForms) {
    EXPECT_EQ(text<OVKSInt8>(-1), "-1");
    EXPECT_EQ(text<OVKUInt8>(255), "255");
    EXPECT_EQ(text<OVKUInt16>(65535), "65535");
    EXPECT_EQ(text<OVKSInt16>(-32768), "-32768");
    EXPECT_EQ(text<OVKUInt32>(4294967295u), "4294967295");
    EXPECT_EQ(text<OVKSInt32>(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(text<OVKUInt64>(~uint64_t{0}), "-1"); // the bits read as signed
    EXPECT_EQ(text<OVKSInt64>(-5), "-5");
    EXPECT_EQ(text<OVKSInt64>(-5, "x="), "x=-5");
    EXPECT_EQ(text<OVKSInt32>(7, ", ", "[1"), "[1, 7"); // appended to what is there
    EXPECT_EQ(text<OVKBool>(1), "1");
    EXPECT_EQ(text<OVKBool>(2), "2"); // the byte as it is
    EXPECT_EQ(text<OVKFloat32>(1.5f), "1.5000");
    EXPECT_EQ(text<OVKFloat32>(-0.25f), "-0.2500");
    EXPECT_EQ(text<OVKFloat32>(2.675f), "2.6749"); // cut, not rounded
    EXPECT_EQ(OVKVoid::getOVKStaticTypeInfo().mToTextFn, nullptr);
}

} // namespace
