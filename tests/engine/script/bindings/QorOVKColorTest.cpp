// The script colour: members, JSON text and the 16-byte binary form.

#include "engine/script/bindings/QorOVKColor.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSharedBuffer.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace {

class OVKColor : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    const QorOVKTypeInfo& type = QorOVKColor::getOVKStaticTypeInfo();

    std::string jsonOf(const QorOVKColor& color, const char* indent = "") {
        QorString out;
        type.writeJSON(&color, out, QorString(indent));
        return out.getText();
    }
    QorOVKColor fromJSON(const char* text) {
        QorOVKColor color{9.0f, 9.0f, 9.0f, 9.0f};
        type.readJSONText(&color, text);
        return color;
    }
};

TEST_F(OVKColor, ChannelsAreFloatMembersAndStartAtZero) {
    struct Case {
        const char* name;
        uint32_t offset;
    };
    for (Case c : {Case{"mR", offsetof(QorOVKColor, mR)}, Case{"mG", offsetof(QorOVKColor, mG)},
                   Case{"mB", offsetof(QorOVKColor, mB)}, Case{"mA", offsetof(QorOVKColor, mA)}}) {
        SCOPED_TRACE(c.name);
        const QorOVKMemberEntry* member = type.findMember(calcNameHash(c.name), nullptr);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->mTypeHash, calcNameHash("float32"));
        EXPECT_EQ(member->mConst, 0);
        EXPECT_EQ(member->mOffset, c.offset);
    }
    QorOVKColor colors[2];
    std::memset(colors, 0xFF, sizeof colors);
    type.constructValues(colors, 2);
    EXPECT_EQ(colors[1].mA, 0.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(colors[0].mR), 0u);
}

TEST_F(OVKColor, JSONTextHasSixDecimalsPerChannel) {
    EXPECT_EQ(jsonOf({1.0f, 0.5f, 0.0f, 1.0f}, "\t"), "\t[1.000000, 0.500000, 0.000000, 1.000000]");
    EXPECT_EQ(jsonOf({-0.25f, 1e7f, 0.0000004f, 2.0f / 3.0f}),
              "[-0.250000, 10000000.000000, 0.000000, 0.666667]");
}

TEST_F(OVKColor, JSONArraysReadByElement) {
    struct Case {
        const char* text;
        QorOVKColor color;
    };
    const Case cases[] = {
        {"[1, 0.5, 0, 1]", {1.0f, 0.5f, 0.0f, 1.0f}},
        {"[1, 2, 3]", {1.0f, 2.0f, 3.0f, 0.0f}},
        {"[\"0.25\", \"-1.5\", \"x\", 4]", {0.25f, -1.5f, 0.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QorOVKColor color = fromJSON(c.text);
        EXPECT_EQ(color.mR, c.color.mR);
        EXPECT_EQ(color.mG, c.color.mG);
        EXPECT_EQ(color.mB, c.color.mB);
        EXPECT_EQ(color.mA, c.color.mA);
    }

    // Elements holding only a float or only an integer.
    QorJSONValue::SPtr array(new QorJSONValue());
    QorJSONValue::SPtr red(new QorJSONValue(QorString("0"), QorString(0.75f)));
    QorJSONValue::SPtr green(new QorJSONValue(QorString("1"), QorString(static_cast<int64_t>(-3))));
    array->addChild(red.get());
    array->addChild(green.get());
    QorOVKColor color{9.0f, 9.0f, 9.0f, 9.0f};
    type.readJSON(&color, *array);
    EXPECT_EQ(color.mR, 0.75f);
    EXPECT_EQ(color.mG, -3.0f);
    EXPECT_EQ(color.mB, 0.0f);
}

TEST_F(OVKColor, BinaryFormKeepsEveryBit) {
    const float nan = std::bit_cast<float>(0x7FC01234u);
    const QorOVKColor color{-0.0f, nan, std::numeric_limits<float>::infinity(), 1.0f};
    QorSharedBuffer buffer;
    type.writeBinary(&color, buffer);
    ASSERT_EQ(buffer.getSize(), 16u);
    // Written by hand: -0 is 00 00 00 80 and 1 is 00 00 80 3F.
    const uint8_t* bytes = buffer.getData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), std::string("\0\0\0\x80", 4));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 12), 4), std::string("\0\0\x80\x3F", 4));

    QorOVKColor back{};
    uint32_t cursor = 0;
    type.readBinary(&back, buffer, cursor);
    EXPECT_EQ(cursor, 16u);
    EXPECT_EQ(std::memcmp(&back, &color, sizeof color), 0);

    // Fewer than 16 bytes left: nothing is read.
    QorSharedBuffer shortBuffer;
    shortBuffer.append(bytes, 15);
    cursor = 0;
    QorOVKColor kept{1.0f, 2.0f, 3.0f, 4.0f};
    type.readBinary(&kept, shortBuffer, cursor);
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(kept.mR, 1.0f);
    EXPECT_EQ(kept.mA, 4.0f);
}

} // namespace
