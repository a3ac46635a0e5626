// The script byte buffer: typed reads and writes at the offset in either byte
// order, text readers, seeking, resizing, whole files and shared storage,
// called as scripts call them.

#include "engine/script/bindings/QorOVKBuffer.h"
#include "engine/script/bindings/QorOVKString.h"
#include "engine/script/bindings/QorOVKValueLimit.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

class OVKBuffer : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    const QorOVKTypeInfo& type = QorOVKBuffer::getOVKStaticTypeInfo();

    std::string scratch(const char* name) {
        const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/OVKBuffer";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        std::filesystem::remove(path);
        return path;
    }

    // A script call with a "bool" result.
    bool call(QorOVKBuffer& buffer, const char* name, std::initializer_list<BoundArg> args = {}) {
        uint8_t result = 0xCC;
        callBound(type, &buffer, name, &result, args);
        EXPECT_TRUE(result == 0 || result == 1);
        return result == 1;
    }
};

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A buffer holding exactly these bytes, at offset 0.
QorOVKBuffer bufferOf(const std::string& bytes) {
    QorOVKBuffer buffer;
    buffer.writeBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    buffer.resize(static_cast<int32_t>(bytes.size()), false);
    buffer.seek(0, buffer.SEEK_ORIGIN_SET);
    return buffer;
}

std::string bytesOf(const QorOVKBuffer& buffer, uint32_t count) {
    return std::string(reinterpret_cast<const char*>(buffer.mBuffer->getData()), count);
}

TEST_F(OVKBuffer, DeclaresItsMembersAndFunctions) {
    QorOVKBuffer buffer;
    expectLocationMembers(
        type, &buffer,
        {
            {"LOCATION_ABSOLUTE", offsetof(QorOVKBuffer, LOCATION_ABSOLUTE), 0},
            {"LOCATION_DOCUMENT", offsetof(QorOVKBuffer, LOCATION_DOCUMENT), 1},
            {"LOCATION_RESOURCE", offsetof(QorOVKBuffer, LOCATION_RESOURCE), 2},
            {"LOCATION_RESOURCE_COMMON", offsetof(QorOVKBuffer, LOCATION_RESOURCE_COMMON), 3},
            {"SEEK_ORIGIN_SET", offsetof(QorOVKBuffer, SEEK_ORIGIN_SET), 0},
            {"SEEK_ORIGIN_CUR", offsetof(QorOVKBuffer, SEEK_ORIGIN_CUR), 1},
            {"SEEK_ORIGIN_END", offsetof(QorOVKBuffer, SEEK_ORIGIN_END), 2},
            {"DELIMITER_NULL", offsetof(QorOVKBuffer, DELIMITER_NULL), 1},
            {"DELIMITER_LF", offsetof(QorOVKBuffer, DELIMITER_LF), 2},
            {"DELIMITER_CR", offsetof(QorOVKBuffer, DELIMITER_CR), 4},
            {"DELIMITER_SPACE", offsetof(QorOVKBuffer, DELIMITER_SPACE), 8},
            {"DELIMITER_TAB", offsetof(QorOVKBuffer, DELIMITER_TAB), 16},
        });
    expectBoundFunctions(type, {
                                   {"resize", {"sint32", "bool"}, "void", false},
                                   {"readFile", {"sint8", "sint32"}, "bool", false},
                                   {"writeFile", {"sint8", "sint32"}, "bool", false},
                                   {"getSize", {}, "uint32", false},
                                   {"setSwapEndian", {"bool"}, "void", false},
                                   {"seek", {"sint32", "sint32"}, "void", false},
                                   {"getOffset", {}, "uint32", false},
                                   {"readUInt8", {"uint8"}, "bool", false},
                                   {"readSInt8", {"sint8"}, "bool", false},
                                   {"readUInt16", {"uint16"}, "bool", false},
                                   {"readSInt16", {"sint16"}, "bool", false},
                                   {"readUInt32", {"uint32"}, "bool", false},
                                   {"readSInt32", {"sint32"}, "bool", false},
                                   {"readUInt64", {"uint64"}, "bool", false},
                                   {"readSInt64", {"sint64"}, "bool", false},
                                   {"readFloat32", {"float32"}, "bool", false},
                                   {"readStringUTF8", {"QorOVKString", "uint32", "sint32"}, "bool", false},
                                   {"readStringUTF16", {"QorOVKString", "uint32", "sint32"}, "bool", false},
                                   {"isEndOfBuffer", {}, "bool", false},
                                   {"writeUInt8", {"uint8"}, "bool", false},
                                   {"writeSInt8", {"sint8"}, "bool", false},
                                   {"writeUInt16", {"uint16"}, "bool", false},
                                   {"writeSInt16", {"sint16"}, "bool", false},
                                   {"writeUInt32", {"uint32"}, "bool", false},
                                   {"writeSInt32", {"sint32"}, "bool", false},
                                   {"writeUInt64", {"uint64"}, "bool", false},
                                   {"writeSInt64", {"sint64"}, "bool", false},
                                   {"writeFloat32", {"float32"}, "bool", false},
                               });
}

TEST_F(OVKBuffer, ANewValueIsEmptyAndReadsNoNumber) {
    QorOVKBuffer buffer;
    uint32_t size = 7, offset = 7;
    callBound(type, &buffer, "getSize", &size);
    callBound(type, &buffer, "getOffset", &offset);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(offset, 0u);
    EXPECT_TRUE(call(buffer, "isEndOfBuffer"));

    uint64_t variable = 0x1122334455667788u;
    const std::pair<const char*, const char*> readers[] = {
        {"readUInt8", "uint8"},   {"readSInt8", "sint8"},   {"readUInt16", "uint16"},
        {"readSInt16", "sint16"}, {"readUInt32", "uint32"}, {"readSInt32", "sint32"},
        {"readUInt64", "uint64"}, {"readSInt64", "sint64"}, {"readFloat32", "float32"},
    };
    for (const auto& [reader, argType] : readers) {
        SCOPED_TRACE(reader);
        EXPECT_FALSE(call(buffer, reader, {{argType, &variable}}));
        EXPECT_EQ(variable, 0x1122334455667788u);
    }
    for (const char* reader : {"readStringUTF8", "readStringUTF16"}) {
        SCOPED_TRACE(reader);
        QorOVKString text;
        text.set("old");
        uint32_t maxChara = 10;
        int32_t delimiter = 0;
        EXPECT_TRUE(
            call(buffer, reader, {{"QorOVKString", &text}, {"uint32", &maxChara}, {"sint32", &delimiter}}));
        EXPECT_STREQ(text.getStringRef(), "");
    }
}

TEST_F(OVKBuffer, WritesGrowByOneMebibyteAndWriteFileStoresUpToTheOffset) {
    QorOVKBuffer buffer;
    uint8_t byte = 0xA5;
    EXPECT_TRUE(call(buffer, "writeUInt8", {{"uint8", &byte}}));
    EXPECT_EQ(buffer.getSize(), 1048576u);
    EXPECT_EQ(buffer.getOffset(), 1u);

    const std::string path = scratch("one.bin");
    int32_t location = buffer.LOCATION_ABSOLUTE;
    EXPECT_TRUE(
        call(buffer, "writeFile", {{"sint8", const_cast<char*>(path.c_str())}, {"sint32", &location}}));
    EXPECT_EQ(readWhole(path), "\xA5");

    // Unresolvable names leave no file.
    EXPECT_FALSE(buffer.writeFile((scratch("none") + "/sub/a.bin").c_str(), 0));
    EXPECT_FALSE(buffer.writeFile(scratch("code.bin").c_str(), 4));
    EXPECT_FALSE(std::filesystem::exists(scratch("code.bin")));
}

TEST_F(OVKBuffer, SwappingReversesTheBytesOfEachValue) {
    QorOVKBuffer plain, swapped;
    uint8_t on = 1;
    callBound(type, &swapped, "setSwapEndian", nullptr, {{"bool", &on}});
    uint32_t word = 0x11223344u;
    EXPECT_TRUE(call(plain, "writeUInt32", {{"uint32", &word}}));
    EXPECT_TRUE(call(swapped, "writeUInt32", {{"uint32", &word}}));
    EXPECT_EQ(bytesOf(plain, 4), "\x44\x33\x22\x11");
    EXPECT_EQ(bytesOf(swapped, 4), "\x11\x22\x33\x44");

    int64_t wide = -0x0123456789ABCDEF;
    EXPECT_TRUE(call(plain, "writeSInt64", {{"sint64", &wide}}));
    EXPECT_TRUE(call(swapped, "writeSInt64", {{"sint64", &wide}}));
    const std::string forward = bytesOf(plain, 12).substr(4);
    EXPECT_EQ(bytesOf(swapped, 12).substr(4), std::string(forward.rbegin(), forward.rend()));

    for (QorOVKBuffer* buffer : {&plain, &swapped}) {
        buffer->seek(4, buffer->SEEK_ORIGIN_SET);
        int64_t back = 0;
        EXPECT_TRUE(call(*buffer, "readSInt64", {{"sint64", &back}}));
        EXPECT_EQ(back, wide);
    }
    float value = -2.5f, back = 0.0f;
    EXPECT_TRUE(call(swapped, "writeFloat32", {{"float32", &value}}));
    swapped.seek(-4, swapped.SEEK_ORIGIN_CUR);
    EXPECT_TRUE(call(swapped, "readFloat32", {{"float32", &back}}));
    EXPECT_EQ(back, -2.5f);
}

TEST_F(OVKBuffer, AReadPastTheEndChangesNothing) {
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap);
        QorOVKBuffer buffer = bufferOf(std::string("\x01\x02\x03\x04\x05", 5));
        buffer.setSwapEndian(swap);
        buffer.seek(2, buffer.SEEK_ORIGIN_SET);
        uint32_t variable = 77;
        EXPECT_FALSE(call(buffer, "readUInt32", {{"uint32", &variable}}));
        EXPECT_EQ(variable, 77u);
        EXPECT_EQ(buffer.getOffset(), 2u);
        uint16_t half = 0;
        EXPECT_TRUE(call(buffer, "readUInt16", {{"uint16", &half}}));
        EXPECT_EQ(half, swap ? 0x0304 : 0x0403);
        EXPECT_EQ(buffer.getOffset(), 4u);
    }
}

TEST_F(OVKBuffer, SeekClampsToTheSize) {
    struct Case {
        int32_t start;
        int32_t offset;
        int32_t origin;
        uint32_t result;
    };
    const Case cases[] = {
        {5, -1, 0, 10}, {5, 3, 0, 3},   {5, -3, 2, 7}, {5, 1, 2, 10},
        {5, 2, 1, 7},   {5, -6, 1, 10}, {5, 4, 99, 5}, {5, 20, 0, 10},
    };
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
        QorOVKBuffer buffer = bufferOf(std::string(10, 'x'));
        buffer.seek(c.start, buffer.SEEK_ORIGIN_SET);
        callBound(type, &buffer, "seek", nullptr, {{"sint32", &c.offset}, {"sint32", &c.origin}});
        EXPECT_EQ(buffer.getOffset(), c.result);
    }
}

TEST_F(OVKBuffer, ResizeKeepsTheFirstBytesAndClampsTheOffset) {
    QorOVKBuffer buffer = bufferOf("0123456789");
    buffer.seek(0, buffer.SEEK_ORIGIN_END);
    int32_t size = 4;
    uint8_t discard = 0;
    callBound(type, &buffer, "resize", nullptr, {{"sint32", &size}, {"bool", &discard}});
    EXPECT_EQ(buffer.getSize(), 4u);
    EXPECT_EQ(buffer.getOffset(), 4u);
    EXPECT_EQ(bytesOf(buffer, 4), "0123");

    buffer.resize(100, false);
    EXPECT_EQ(buffer.mBuffer->getCapacity(), 128u);
    EXPECT_EQ(bytesOf(buffer, 4), "0123");
    // A negative size is refused; one past 256 MiB is a script error.
    buffer.resize(-1, true);
    EXPECT_EQ(buffer.getSize(), 100u);
    EXPECT_EQ(buffer.getOffset(), 4u);
    size = int32_t(kMaxOVKValueSize + 1);
    EXPECT_THROW(callBound(type, &buffer, "resize", nullptr, {{"sint32", &size}, {"bool", &discard}}),
                 std::length_error);
    EXPECT_EQ(buffer.getSize(), 100u);
}

TEST_F(OVKBuffer, TextReadersStopAtDelimitersAndCounts) {
    QorOVKBuffer buffer = bufferOf("ab\r\ncd");
    uint32_t maxChara = 10;
    int32_t delimiter = buffer.DELIMITER_LF | buffer.DELIMITER_CR;
    for (const char* expected : {"ab", "", "cd"}) {
        QorOVKString text;
        EXPECT_TRUE(call(buffer, "readStringUTF8",
                         {{"QorOVKString", &text}, {"uint32", &maxChara}, {"sint32", &delimiter}}));
        EXPECT_STREQ(text.getStringRef(), expected);
    }
    EXPECT_TRUE(buffer.isEndOfBuffer());

    struct Case {
        uint32_t maxChara;
        const char* text;
        uint32_t offset;
    };
    for (Case c : {Case{0, "", 0}, Case{2, "ab", 2}}) {
        SCOPED_TRACE(c.maxChara);
        QorOVKBuffer abc = bufferOf("abc");
        QorOVKString text;
        EXPECT_TRUE(abc.readStringUTF8(text, c.maxChara, 0));
        EXPECT_STREQ(text.getStringRef(), c.text);
        EXPECT_EQ(abc.getOffset(), c.offset);
    }

    // Tab, space and zero delimit only when their bits are set.
    QorOVKBuffer mixed = bufferOf(std::string("a b\tc\0d", 7));
    QorOVKString text;
    mixed.readStringUTF8(text, 10, mixed.DELIMITER_TAB | mixed.DELIMITER_NULL);
    EXPECT_STREQ(text.getStringRef(), "a b");
    mixed.readStringUTF8(text, 10, mixed.DELIMITER_TAB | mixed.DELIMITER_NULL);
    EXPECT_STREQ(text.getStringRef(), "c");
}

TEST_F(OVKBuffer, WideTextIsConvertedUnitByUnit) {
    QorOVKBuffer buffer = bufferOf(std::string("\x00\x41\x00\x0A\x00\x42", 6));
    buffer.setSwapEndian(true);
    QorOVKString text;
    uint32_t maxChara = 10;
    int32_t delimiter = buffer.DELIMITER_LF;
    EXPECT_TRUE(call(buffer, "readStringUTF16",
                     {{"QorOVKString", &text}, {"uint32", &maxChara}, {"sint32", &delimiter}}));
    EXPECT_STREQ(text.getStringRef(), "A");
    EXPECT_EQ(buffer.getOffset(), 4u);

    // U+00E9 and U+3042, least significant byte first; a lone last byte is left.
    QorOVKBuffer unicode = bufferOf(std::string("\xE9\x00\x42\x30\x7A", 5));
    unicode.readStringUTF16(text, 10, 0);
    EXPECT_STREQ(text.getStringRef(), "\xC3\xA9\xE3\x81\x82");
    EXPECT_EQ(unicode.getOffset(), 4u);
}

TEST_F(OVKBuffer, ReadFileLoadsTheWholeFile) {
    const std::string path = scratch("five.bin");
    std::ofstream(path, std::ios::binary) << "12345";
    QorOVKBuffer buffer;
    buffer.resize(200, false);
    buffer.seek(100, buffer.SEEK_ORIGIN_SET);
    int32_t location = buffer.LOCATION_ABSOLUTE;
    EXPECT_TRUE(
        call(buffer, "readFile", {{"sint8", const_cast<char*>(path.c_str())}, {"sint32", &location}}));
    EXPECT_EQ(buffer.getSize(), 5u);
    EXPECT_EQ(buffer.getOffset(), 5u);
    EXPECT_EQ(bytesOf(buffer, 5), "12345");

    buffer.seek(2, buffer.SEEK_ORIGIN_SET);
    EXPECT_FALSE(buffer.readFile(scratch("missing.bin").c_str(), 0));
    EXPECT_FALSE(buffer.readFile(path.c_str(), 9));
    EXPECT_EQ(buffer.getSize(), 5u);
    EXPECT_EQ(buffer.getOffset(), 2u);
}

TEST_F(OVKBuffer, CopiesShareBytesButNotOffsets) {
    QorOVKBuffer first;
    QorOVKBuffer second;
    type.copyValue(&second, &first);
    second.setSwapEndian(true);
    EXPECT_TRUE(first.writeValue<uint16_t>(0x1234));
    EXPECT_EQ(second.getSize(), 1048576u);
    EXPECT_EQ(second.getOffset(), 0u);
    uint16_t value = 0;
    EXPECT_TRUE(second.readValue(value));
    EXPECT_EQ(value, 0x3412);
    EXPECT_FALSE(first.mSwapEndian);

    // A copy left beyond a shrunk storage reads nothing and writes at its offset.
    first.seek(0, first.SEEK_ORIGIN_END);
    second.resize(2, false);
    EXPECT_TRUE(first.isEndOfBuffer());
    EXPECT_FALSE(first.readValue(value));
    EXPECT_TRUE(first.writeValue<uint8_t>(7));
    EXPECT_EQ(first.getSize(), 2u + 1048576u);
}

} // namespace
