// The script string: its declarations, methods, number functions, file
// writing, text and binary forms and operators, called as scripts call them.

#include "engine/script/bindings/QorOVKString.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/script/bindings/QorOVKValueLimit.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

class OVKString : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    const QorOVKTypeInfo& type = QorOVKString::getOVKStaticTypeInfo();

    std::string scratch(const char* name) {
        const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/OVKString";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        std::filesystem::remove(path);
        return path;
    }
};

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QorOVKString stringOf(const char* text) {
    QorOVKString value;
    value.set(text);
    return value;
}

TEST_F(OVKString, DeclaresItsFunctionsUnderTheirKeys) {
    expectBoundFunctions(type, {
                                   {"set", {"sint8"}, "void", false},
                                   {"add", {"sint8"}, "void", false},
                                   {"addHex", {"uint32"}, "void", false},
                                   {"getStringRef", {}, "str", false},
                                   {"size", {}, "uint32", false},
                                   {"resize", {"uint32"}, "void", false},
                                   {"replace", {"sint8", "sint8"}, "void", false},
                                   {"writeFile", {"sint8", "sint32"}, "bool", false},
                                   {"getSInt32", {}, "sint32", false},
                                   {"getUInt32", {}, "uint32", false},
                                   {"getHash", {}, "uint32", false},
                                   {"UInt8", {"uint8"}, "QorOVKString", true},
                                   {"SInt8", {"sint8"}, "QorOVKString", true},
                                   {"UInt16", {"uint16"}, "QorOVKString", true},
                                   {"SInt16", {"sint16"}, "QorOVKString", true},
                                   {"UInt32", {"uint32"}, "QorOVKString", true},
                                   {"SInt32", {"sint32"}, "QorOVKString", true},
                                   {"SInt64", {"sint64"}, "QorOVKString", true},
                                   {"string", {"sint8"}, "QorOVKString", true},
                               });
    // The key of a text parameter names the registered type of "sint8".
    EXPECT_NE(type.findFunction(calcNameHash("set OVKSInt8"), nullptr), nullptr);
}

TEST_F(OVKString, EveryValueHoldsTheLocationCodes) {
    QorOVKString copy;
    copy = stringOf("x");
    expectLocationMembers(
        type, &copy,
        {{"LOCATION_ABSOLUTE", offsetof(QorOVKString, LOCATION_ABSOLUTE), 0},
         {"LOCATION_DOCUMENT", offsetof(QorOVKString, LOCATION_DOCUMENT), 1},
         {"LOCATION_RESOURCE", offsetof(QorOVKString, LOCATION_RESOURCE), 2},
         {"LOCATION_RESOURCE_COMMON", offsetof(QorOVKString, LOCATION_RESOURCE_COMMON), 3}});
    EXPECT_EQ(QorOVKString().mText.getFlags(), 31u);
}

TEST_F(OVKString, AddHexAppendsEightLowerCaseDigits) {
    struct Case {
        uint32_t value;
        const char* text;
    };
    for (Case c : {Case{255, "a0x000000ff"}, Case{0, "a0x00000000"}, Case{0xDEADBEEF, "a0xdeadbeef"}}) {
        SCOPED_TRACE(c.text);
        QorOVKString value = stringOf("a");
        callBound(type, &value, "addHex", nullptr, {{"uint32", &c.value}});
        EXPECT_STREQ(value.getStringRef(), c.text);
        EXPECT_EQ(value.mText.getFlags(), QorString::kTextValid);
    }
}

TEST_F(OVKString, NumberFunctionsWidenTheirArgument) {
    uint8_t u8 = 255;
    int8_t s8 = -1;
    uint16_t u16 = 65535;
    int16_t s16 = -32768;
    uint32_t u32 = 4294967295u;
    int32_t s32 = -2147483647 - 1;
    int64_t s64 = -9000000000;
    struct Case {
        const char* name;
        BoundArg arg;
        const char* text;
    };
    const Case cases[] = {
        {"UInt8", {"uint8", &u8}, "255"},
        {"SInt8", {"sint8", &s8}, "-1"},
        {"UInt16", {"uint16", &u16}, "65535"},
        {"SInt16", {"sint16", &s16}, "-32768"},
        {"UInt32", {"uint32", &u32}, "4294967295"},
        {"SInt32", {"sint32", &s32}, "-2147483648"},
        {"SInt64", {"sint64", &s64}, "-9000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorOVKString result;
        result.LOCATION_DOCUMENT = 9; // the storage keeps its own codes
        callBound(type, nullptr, c.name, &result, {c.arg});
        EXPECT_EQ(result.mText.getFlags(), QorString::kIntValid);
        EXPECT_STREQ(result.getStringRef(), c.text);
        EXPECT_EQ(result.LOCATION_DOCUMENT, 9);
    }
    QorOVKString copied;
    char text[] = "abc";
    callBound(type, nullptr, "string", &copied, {{"sint8", text}});
    EXPECT_STREQ(copied.getStringRef(), "abc");
}

TEST_F(OVKString, ResizeCutsOrPadsWithZeroBytes) {
    QorOVKString cut = stringOf("abcdef");
    uint32_t three = 3;
    callBound(type, &cut, "resize", nullptr, {{"uint32", &three}});
    EXPECT_STREQ(cut.getStringRef(), "abc");

    QorOVKString padded = stringOf("ab");
    padded.resize(5);
    EXPECT_EQ(padded.size(), 5u);
    EXPECT_STREQ(padded.getStringRef(), "ab");
    EXPECT_EQ(std::string(padded.getStringRef(), 6), std::string("ab\0\0\0\0", 6));
}

TEST_F(OVKString, ATextPast256MiBIsAScriptError) {
    // Thrown before anything is allocated; the text stays as it was.
    QorOVKString text = stringOf("ab");
    uint32_t size = kMaxOVKValueSize + 1;
    EXPECT_THROW(callBound(type, &text, "resize", nullptr, {{"uint32", &size}}), std::length_error);
    EXPECT_STREQ(text.getStringRef(), "ab");

    // A mebibyte of matches, each growing by 256 bytes: one byte too many.
    QorOVKString many = stringOf(std::string(1u << 20, 'x').c_str());
    EXPECT_THROW(many.replace("x", std::string(257, 'y').c_str()), std::length_error);
    EXPECT_EQ(many.size(), 1u << 20);
}

TEST_F(OVKString, ReplaceContinuesAfterEachReplacement) {
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* result;
    };
    const Case cases[] = {
        {"aaa", "a", "bb", "bbbbbb"},
        {"aaa", "aa", "b", "ba"},
        {"aaa", "x", "b", "aaa"},
        {"aaa", "", "b", "aaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " -> " + c.replacement);
        QorOVKString value = stringOf(c.text);
        std::string search = c.search, replacement = c.replacement;
        callBound(type, &value, "replace", nullptr,
                  {{"sint8", search.data()}, {"sint8", replacement.data()}});
        EXPECT_STREQ(value.getStringRef(), c.result);
    }
}

TEST_F(OVKString, ReadsBackNumbersAndHashes) {
    uint32_t hash = 0;
    QorOVKString empty;
    callBound(type, &empty, "getHash", &hash);
    EXPECT_EQ(hash, 0xCDE723A5u);

    struct Case {
        const char* text;
        int32_t sint32;
        uint32_t uint32;
    };
    for (Case c : {Case{"-7", -7, 0xFFFFFFF9u}, Case{"4294967295", -1, 4294967295u}, Case{"4294967298", 2, 2},
                   Case{"12x", 0, 0}}) {
        SCOPED_TRACE(c.text);
        QorOVKString value = stringOf(c.text);
        int32_t s = 1;
        uint32_t u = 1;
        callBound(type, &value, "getSInt32", &s);
        callBound(type, &value, "getUInt32", &u);
        EXPECT_EQ(s, c.sint32);
        EXPECT_EQ(u, c.uint32);
    }
}

TEST_F(OVKString, AddAndSetTakeTexts) {
    QorOVKString value;
    int32_t five = 5;
    callBound(type, nullptr, "SInt32", &value, {{"sint32", &five}});
    char tail[] = "x";
    callBound(type, &value, "add", nullptr, {{"sint8", tail}});
    EXPECT_STREQ(value.getStringRef(), "5x");
    // Its own characters appended to itself.
    value.add(value.getStringRef());
    EXPECT_STREQ(value.getStringRef(), "5x5x");

    // A missing text is the empty text.
    QorOVKVariable missing{findOVKTypeInfo("sint8"), 0, 0, nullptr, 1};
    findBoundFunction(type, "set", {"sint8"})->mCallback(&value, nullptr, &missing);
    EXPECT_STREQ(value.getStringRef(), "");
}

TEST_F(OVKString, WriteFileStoresTheTextWithoutTerminator) {
    struct Case {
        const char* text;
        const char* file;
    };
    for (Case c : {Case{"", "empty.txt"}, Case{"a\"b", "text.txt"}}) {
        SCOPED_TRACE(c.file);
        const std::string path = scratch(c.file);
        QorOVKString value = stringOf(c.text);
        int32_t location = value.LOCATION_ABSOLUTE;
        uint8_t result = 0;
        callBound(type, &value, "writeFile", &result,
                  {{"sint8", const_cast<char*>(path.c_str())}, {"sint32", &location}});
        EXPECT_EQ(result, 1);
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(readWhole(path), c.text);
    }
    // A folder that does not exist, and a location code that names none.
    const std::string missing = scratch("none") + "/sub/file.txt";
    EXPECT_FALSE(stringOf("x").writeFile(missing.c_str(), 0));
    EXPECT_FALSE(stringOf("x").writeFile(scratch("code.txt").c_str(), 7));
    EXPECT_FALSE(std::filesystem::exists(scratch("code.txt")));
}

TEST_F(OVKString, JSONTextHoldsTheTextUnescaped) {
    const QorOVKString quoted = stringOf("say \"hi\"\\");
    QorString out;
    type.writeJSON(&quoted, out, QorString("\t"));
    EXPECT_STREQ(out.getText(), "\t\"say \"hi\"\\\"");

    QorJSONValue::SPtr json(new QorJSONValue(QorString(), QorString(static_cast<int64_t>(42))));
    QorOVKString value;
    type.readJSON(&value, *json);
    EXPECT_EQ(value.mText.getFlags(), QorString::kIntValid);
    EXPECT_STREQ(value.getStringRef(), "42");
}

TEST_F(OVKString, BinaryFormIsTheTextAndAZero) {
    QorSharedBuffer buffer;
    const QorOVKString ab = stringOf("ab"), empty;
    type.writeBinary(&ab, buffer);
    type.writeBinary(&empty, buffer);
    ASSERT_EQ(buffer.getSize(), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.getData()), 4), std::string("ab\0\0", 4));

    QorOVKString value = stringOf("old");
    uint32_t cursor = 0;
    type.readBinary(&value, buffer, cursor);
    EXPECT_STREQ(value.getStringRef(), "ab");
    EXPECT_EQ(cursor, 3u);
    type.readBinary(&value, buffer, cursor);
    EXPECT_STREQ(value.getStringRef(), "");
    EXPECT_EQ(cursor, 4u);

    // No terminating zero inside the buffer, or nothing left: nothing is read.
    QorSharedBuffer unterminated;
    unterminated.append("xy", 2);
    for (uint32_t start : {0u, 2u}) {
        cursor = start;
        value = stringOf("kept");
        type.readBinary(&value, unterminated, cursor);
        EXPECT_STREQ(value.getStringRef(), "kept");
        EXPECT_EQ(cursor, start);
    }
}

TEST_F(OVKString, ComparisonOperatorsTakeStringsAndTexts) {
    const uint32_t stringType = type.getNameHash();
    const uint32_t textType = OVKSInt8::getOVKStaticTypeInfo().getNameHash();
    QorOVKString left = stringOf("ab");
    QorOVKString same = stringOf("ab"), other = stringOf("abc");
    char sameText[] = "ab", otherText[] = "abc";
    struct Case {
        uint32_t code;
        const char* operandType;
        void* operand;
        uint8_t result;
    };
    const Case cases[] = {
        {OVKOpEqual, "QorOVKString", &same, 1},    {OVKOpEqual, "QorOVKString", &other, 0},
        {OVKOpNotEqual, "QorOVKString", &same, 0}, {OVKOpNotEqual, "QorOVKString", &other, 1},
        {OVKOpEqual, "sint8", sameText, 1},        {OVKOpEqual, "sint8", otherText, 0},
        {OVKOpNotEqual, "sint8", sameText, 0},     {OVKOpNotEqual, "sint8", otherText, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.operandType << " " << c.result);
        const uint32_t operandHash = std::string(c.operandType) == "sint8" ? textType : stringType;
        const QorOVKOperatorEntry* entry = type.findOperator(c.code, operandHash);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mResultTypeHash, OVKBool::getOVKStaticTypeInfo().getNameHash());
        QorOVKVariableStack stack;
        stack.push(refTo("QorOVKString", &left));
        stack.push(refTo(c.operandType, c.operand));
        uint8_t result = 0xCC;
        ASSERT_TRUE(entry->mCallback(stack, &result));
        ASSERT_EQ(stack.getDepth(), 1u);
        EXPECT_EQ(stack.at(0).mTypeInfo, &OVKBool::getOVKStaticTypeInfo());
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(OVKString, AddAssignAppendsToTheLeftOperand) {
    const QorOVKOperatorEntry* entry = type.findOperator(OVKOpAddAssign, type.getNameHash());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mResultTypeHash, type.getNameHash());
    QorOVKString left = stringOf("ab"), right = stringOf("cd");
    QorOVKVariableStack stack;
    stack.push(refTo("QorOVKString", &left));
    stack.push(refTo("QorOVKString", &right));
    ASSERT_TRUE(entry->mCallback(stack, nullptr));
    ASSERT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(stack.top<QorOVKString>(), &left);
    EXPECT_STREQ(left.getStringRef(), "abcd");
    EXPECT_STREQ(right.getStringRef(), "cd");
    // A string appended to itself.
    left += left;
    EXPECT_STREQ(left.getStringRef(), "abcdabcd");
}

} // namespace
