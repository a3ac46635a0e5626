#include "engine/script/bindings/QorOVKBuffer.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/resource/QorFile.h"
#include "engine/script/bindings/QorOVKCallThunk.h"
#include "engine/script/bindings/QorOVKFileAccess.h"
#include "engine/script/bindings/QorOVKString.h"
#include "engine/script/bindings/QorOVKValueLimit.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

constexpr uint32_t kGrowthStep = 1u << 20;

} // namespace

QorOVKBuffer::QorOVKBuffer() : mBuffer(new QorSharedBuffer()) {}

void QorOVKBuffer::resize(int32_t size, bool discard) {
    if (size < 0) return;
    checkOVKValueSize(uint32_t(size), "script buffer");
    mBuffer->resize(static_cast<uint32_t>(size), discard);
    mOffset = std::min(mOffset, getSize());
}

bool QorOVKBuffer::readFile(const char* fileName, int32_t location) {
    QorFile file(fileName ? fileName : "", location, kFileModeRead);
    if (file.isClosed()) return false;
    const uint32_t length = file.size();
    if (length > kMaxOVKValueSize) return false;
    mBuffer->resize(length, true);
    mOffset = std::min(mOffset, getSize());
    file.read(mBuffer->getData(), length);
    return true;
}

bool QorOVKBuffer::writeFile(const char* fileName, int32_t location) const {
    return writeOVKFile(fileName, location, mBuffer->getData(), std::min(mOffset, getSize()));
}

void QorOVKBuffer::seek(int32_t offset, int32_t origin) {
    const auto step = static_cast<uint32_t>(offset);
    uint32_t position;
    if (origin == SEEK_ORIGIN_SET)
        position = step;
    else if (origin == SEEK_ORIGIN_CUR)
        position = mOffset + step;
    else if (origin == SEEK_ORIGIN_END)
        position = getSize() + step;
    else
        return;
    // A seek before the start wraps past the end and lands there.
    mOffset = std::min(position, getSize());
}

bool QorOVKBuffer::reserveAtOffset(uint32_t count) {
    const uint64_t size = getSize();
    const uint64_t end = uint64_t{mOffset} + count;
    if (end <= size) return true;
    const uint64_t grown = size + std::max<uint64_t>(kGrowthStep, end - size);
    if (grown > kMaxOVKValueSize) return false;
    mBuffer->resize(static_cast<uint32_t>(grown), false);
    return true;
}

void QorOVKBuffer::copyOrdered(uint8_t* destination, const uint8_t* source, uint32_t count) const {
    for (uint32_t i = 0; i < count; ++i) destination[i] = source[mSwapEndian ? count - 1 - i : i];
}

bool QorOVKBuffer::readBytes(void* destination, uint32_t count) {
    if (uint64_t{mOffset} + count > getSize()) return false;
    if (count != 0) std::memcpy(destination, mBuffer->getData() + mOffset, count);
    mOffset += count;
    return true;
}

bool QorOVKBuffer::writeBytes(const void* source, uint32_t count) {
    if (!reserveAtOffset(count)) return false;
    if (count != 0) std::memcpy(mBuffer->getData() + mOffset, source, count);
    mOffset += count;
    return true;
}

bool QorOVKBuffer::isDelimiter(uint32_t unit, int32_t delimiter) const {
    return ((delimiter & DELIMITER_NULL) && unit == 0) || ((delimiter & DELIMITER_LF) && unit == 10) ||
           ((delimiter & DELIMITER_CR) && unit == 13) || ((delimiter & DELIMITER_SPACE) && unit == 32) ||
           ((delimiter & DELIMITER_TAB) && unit == 9);
}

bool QorOVKBuffer::readText(QorOVKString& value, uint32_t maxChara, int32_t delimiter, uint32_t unitSize) {
    // Units are one or two bytes; saying so keeps the copy below visibly inside its array.
    unitSize = unitSize == 1 ? 1 : 2;
    std::string text;
    for (uint32_t units = 0; units < maxChara && uint64_t{mOffset} + unitSize <= getSize();) {
        uint8_t bytes[2] = {};
        copyOrdered(bytes, mBuffer->getData() + mOffset, unitSize);
        mOffset += unitSize;
        const uint32_t unit = unitSize == 1 ? bytes[0] : uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8;
        if (isDelimiter(unit, delimiter)) break;
        if (unitSize == 1) {
            text += static_cast<char>(bytes[0]);
        } else {
            QorString converted;
            QorString(reinterpret_cast<const char*>(bytes), 2)
                .convertEncoding(converted, QorString::kUtf16, QorString::kUtf8);
            text.append(converted.getText(), converted.getByteLength());
        }
        ++units;
    }
    value.mText.assign(text.data(), text.size());
    return true;
}

bool QorOVKBuffer::readStringUTF8(QorOVKString& value, uint32_t maxChara, int32_t delimiter) {
    return readText(value, maxChara, delimiter, 1);
}

bool QorOVKBuffer::readStringUTF16(QorOVKString& value, uint32_t maxChara, int32_t delimiter) {
    return readText(value, maxChara, delimiter, 2);
}

namespace {

QorOVKBuffer* self(void* object) {
    return static_cast<QorOVKBuffer*>(object);
}

// The variable receives the value only when the read succeeds.
template <class T> bool readNumber(void* object, void* result, QorOVKVariable* args) {
    T value{};
    const bool read = self(object)->readValue(value);
    if (read) {
        if (void* target = getOVKArg<void>(args, 0)) std::memcpy(target, &value, sizeof(T));
    }
    setOVKBoolResult(result, read);
    return true;
}

template <class T> bool writeNumber(void* object, void* result, QorOVKVariable* args) {
    setOVKBoolResult(result, self(object)->writeValue(readOVKArg<T>(args, 0)));
    return true;
}

// A missing string variable still consumes the text.
template <bool Wide> bool readString(void* object, void* result, QorOVKVariable* args) {
    QorOVKString scratch;
    QorOVKString* value = getOVKArg<QorOVKString>(args, 0);
    QorOVKString& target = value ? *value : scratch;
    const uint32_t maxChara = readOVKArg<uint32_t>(args, 1);
    const int32_t delimiter = readOVKArg<int32_t>(args, 2);
    setOVKBoolResult(result, Wide ? self(object)->readStringUTF16(target, maxChara, delimiter)
                                  : self(object)->readStringUTF8(target, maxChara, delimiter));
    return true;
}

} // namespace

class QorOVKBuffer::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKBuffer> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKBuffer") {}
    void registerOperators() override {
        declareMember("LOCATION_ABSOLUTE", "sint32", offsetof(QorOVKBuffer, LOCATION_ABSOLUTE));
        declareMember("LOCATION_DOCUMENT", "sint32", offsetof(QorOVKBuffer, LOCATION_DOCUMENT));
        declareMember("LOCATION_RESOURCE", "sint32", offsetof(QorOVKBuffer, LOCATION_RESOURCE));
        declareMember("LOCATION_RESOURCE_COMMON", "sint32", offsetof(QorOVKBuffer, LOCATION_RESOURCE_COMMON));
        declareMember("SEEK_ORIGIN_SET", "sint32", offsetof(QorOVKBuffer, SEEK_ORIGIN_SET));
        declareMember("SEEK_ORIGIN_CUR", "sint32", offsetof(QorOVKBuffer, SEEK_ORIGIN_CUR));
        declareMember("SEEK_ORIGIN_END", "sint32", offsetof(QorOVKBuffer, SEEK_ORIGIN_END));
        declareMember("DELIMITER_NULL", "sint32", offsetof(QorOVKBuffer, DELIMITER_NULL));
        declareMember("DELIMITER_LF", "sint32", offsetof(QorOVKBuffer, DELIMITER_LF));
        declareMember("DELIMITER_CR", "sint32", offsetof(QorOVKBuffer, DELIMITER_CR));
        declareMember("DELIMITER_SPACE", "sint32", offsetof(QorOVKBuffer, DELIMITER_SPACE));
        declareMember("DELIMITER_TAB", "sint32", offsetof(QorOVKBuffer, DELIMITER_TAB));

        registerFunction("resize", "void", "sint32 size, bool bDiscard", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->resize(readOVKArg<int32_t>(args, 0),
                                                  readOVKArg<uint8_t>(args, 1) != 0);
                             return true;
                         });
        registerFunction("readFile", "bool", "sint8& rFileName, sint32 location", false,
                         &callOVKFileMethod<QorOVKBuffer, &QorOVKBuffer::readFile>);
        registerFunction("writeFile", "bool", "sint8& rFileName, sint32 location", false,
                         &callOVKConstFileMethod<QorOVKBuffer, &QorOVKBuffer::writeFile>);
        registerFunction("getSize", "uint32", "", false, [](void* object, void* result, QorOVKVariable*) {
            setOVKResult<uint32_t>(result, self(object)->getSize());
            return true;
        });
        registerFunction("setSwapEndian", "void", "bool bSwap", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->setSwapEndian(readOVKArg<uint8_t>(args, 0) != 0);
                             return true;
                         });
        registerFunction("seek", "void", "sint32 offset, sint32 origin", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->seek(readOVKArg<int32_t>(args, 0), readOVKArg<int32_t>(args, 1));
                             return true;
                         });
        registerFunction("getOffset", "uint32", "", false, [](void* object, void* result, QorOVKVariable*) {
            setOVKResult<uint32_t>(result, self(object)->getOffset());
            return true;
        });
        registerFunction("readUInt8", "bool", "uint8& rValue", false, &readNumber<uint8_t>);
        registerFunction("readSInt8", "bool", "sint8& rValue", false, &readNumber<int8_t>);
        registerFunction("readUInt16", "bool", "uint16& rValue", false, &readNumber<uint16_t>);
        registerFunction("readSInt16", "bool", "sint16& rValue", false, &readNumber<int16_t>);
        registerFunction("readUInt32", "bool", "uint32& rValue", false, &readNumber<uint32_t>);
        registerFunction("readSInt32", "bool", "sint32& rValue", false, &readNumber<int32_t>);
        registerFunction("readUInt64", "bool", "uint64& rValue", false, &readNumber<uint64_t>);
        registerFunction("readSInt64", "bool", "sint64& rValue", false, &readNumber<int64_t>);
        registerFunction("readFloat32", "bool", "float32& rValue", false, &readNumber<float>);
        registerFunction("readStringUTF8", "bool", "QorOVKString& rValue, uint32 maxChara, sint32 delimiter",
                         false, &readString<false>);
        registerFunction("readStringUTF16", "bool", "QorOVKString& rValue, uint32 maxChara, sint32 delimiter",
                         false, &readString<true>);
        registerFunction("isEndOfBuffer", "bool", "", false, [](void* object, void* result, QorOVKVariable*) {
            setOVKBoolResult(result, self(object)->isEndOfBuffer());
            return true;
        });
        registerFunction("writeUInt8", "bool", "uint8 value", false, &writeNumber<uint8_t>);
        registerFunction("writeSInt8", "bool", "sint8 value", false, &writeNumber<int8_t>);
        registerFunction("writeUInt16", "bool", "uint16 value", false, &writeNumber<uint16_t>);
        registerFunction("writeSInt16", "bool", "sint16 value", false, &writeNumber<int16_t>);
        registerFunction("writeUInt32", "bool", "uint32 value", false, &writeNumber<uint32_t>);
        registerFunction("writeSInt32", "bool", "sint32 value", false, &writeNumber<int32_t>);
        registerFunction("writeUInt64", "bool", "uint64 value", false, &writeNumber<uint64_t>);
        registerFunction("writeSInt64", "bool", "sint64 value", false, &writeNumber<int64_t>);
        registerFunction("writeFloat32", "bool", "float32 value", false, &writeNumber<float>);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKBuffer)
