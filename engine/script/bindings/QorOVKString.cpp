#include "engine/script/bindings/QorOVKString.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/bindings/QorOVKCallThunk.h"
#include "engine/script/bindings/QorOVKFileAccess.h"
#include "engine/script/bindings/QorOVKValueLimit.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

QorOVKString& QorOVKString::operator+=(const QorOVKString& other) {
    checkOVKValueSize(uint64_t(size()) + other.size(), "script string");
    if (&other == this) {
        // Appending its own bytes would read them while they move.
        const QorString copy(mText);
        mText += copy;
    } else {
        mText += other.mText;
    }
    return *this;
}

// The given text may be this string's own characters (from getStringRef),
// which move when the string changes: it is copied first.
void QorOVKString::set(const char* text) {
    mText.assign(std::string(text ? text : "").c_str());
}

void QorOVKString::add(const char* text) {
    const std::string copy(text ? text : "");
    checkOVKValueSize(uint64_t(size()) + copy.size(), "script string");
    mText += copy.c_str();
}

void QorOVKString::addHex(uint32_t value) {
    static const char kDigits[] = "0123456789abcdef";
    char text[11] = {'0', 'x'};
    for (int i = 0; i < 8; ++i) text[2 + i] = kDigits[(value >> (28 - 4 * i)) & 0xF];
    text[10] = 0;
    mText += text;
}

void QorOVKString::resize(uint32_t size) {
    checkOVKValueSize(size, "script string");
    std::string bytes(mText.getText(), mText.getByteLength());
    bytes.resize(size, '\0');
    mText.assign(bytes.data(), bytes.size());
}

void QorOVKString::replace(const char* search, const char* replacement) {
    const std::string from(search ? search : ""), to(replacement ? replacement : "");
    // The replaced text's size, counted as the replacement scans: after each match.
    if (!from.empty() && to.size() > from.size()) {
        const std::string_view text(getStringRef(), size());
        uint64_t matches = 0;
        for (size_t at = text.find(from); at != std::string_view::npos;
             at = text.find(from, at + from.size()))
            ++matches;
        checkOVKValueSize(text.size() + matches * (to.size() - from.size()), "script string");
    }
    mText.replaceAll(from.c_str(), to.c_str());
}

bool QorOVKString::writeFile(const char* fileName, int32_t location) const {
    return writeOVKFile(fileName, location, mText.getText(), mText.getByteLength());
}

int32_t QorOVKString::getSInt32() const {
    return static_cast<int32_t>(static_cast<uint32_t>(mText.getInt()));
}

uint32_t QorOVKString::getUInt32() const {
    return static_cast<uint32_t>(mText.getInt());
}

namespace {

QorOVKString* self(void* object) {
    return static_cast<QorOVKString*>(object);
}

// The text is written unchanged: no escaping of quotes or control characters.
void writeStringJSON(const void* value, QorString& out, const QorString& indent) {
    out += indent;
    out += '"';
    out += static_cast<const QorOVKString*>(value)->mText;
    out += '"';
}

void readStringJSON(void* value, const QorJSONValue& json) {
    static_cast<QorOVKString*>(value)->mText = json.getValue();
}

void writeStringBinary(const void* value, QorSharedBufferBase& buffer) {
    const QorString& text = static_cast<const QorOVKString*>(value)->mText;
    buffer.append(text.getText(), text.getByteLength() + 1);
}

// A text whose terminating zero is not inside the buffer is not read.
void readStringBinary(void* value, const QorSharedBufferBase& buffer, uint32_t& cursor) {
    if (cursor >= buffer.getSize()) return;
    const char* start = reinterpret_cast<const char*>(buffer.getData()) + cursor;
    const void* end = std::memchr(start, 0, buffer.getSize() - cursor);
    if (!end) return;
    const auto length = static_cast<uint32_t>(static_cast<const char*>(end) - start);
    static_cast<QorOVKString*>(value)->mText.assign(start, length);
    cursor += length + 1;
}

// A number result stands for the value alone until its text is needed; the
// storage keeps its own location codes.
template <class T> bool numberString(void*, void* result, QorOVKVariable* args) {
    if (result) self(result)->mText = QorString(static_cast<int64_t>(readOVKArg<T>(args, 0)));
    return true;
}

void pushBool(QorOVKVariableStack& stack, void* result, bool value) {
    setOVKBoolResult(result, value);
    stack.pushResult(&OVKBool::getOVKStaticTypeInfo(), result);
}

// A missing operand reads as the empty text.
const QorOVKString& operandString(const QorOVKVariableStack& stack, uint32_t depth) {
    static const QorOVKString kEmpty;
    const QorOVKString* value = stack.getArg<QorOVKString>(depth);
    return value ? *value : kEmpty;
}

template <bool Equal> bool compareStrings(QorOVKVariableStack& stack, void* result) {
    if (stack.getDepth() < 2) return false;
    const bool same = operandString(stack, 1) == operandString(stack, 0);
    stack.pop();
    stack.pop();
    pushBool(stack, result, same == Equal);
    return true;
}

template <bool Equal> bool compareWithText(QorOVKVariableStack& stack, void* result) {
    if (stack.getDepth() < 2) return false;
    const char* text = stack.getArg<const char>(0);
    const bool same = operandString(stack, 1) == (text ? text : "");
    stack.pop();
    stack.pop();
    pushBool(stack, result, same == Equal);
    return true;
}

bool appendString(QorOVKVariableStack& stack, void*) {
    if (stack.getDepth() < 2) return false;
    QorOVKString* target = stack.getArg<QorOVKString>(1);
    if (target) *target += operandString(stack, 0);
    stack.pop();
    return true;
}

} // namespace

class QorOVKString::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKString> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKString") {}
    void registerOperators() override {
        mToTextFn = &writeStringJSON;
        mReadJSONFn = &readStringJSON;
        mWriteBinaryFn = &writeStringBinary;
        mReadBinaryFn = &readStringBinary;

        declareMember("LOCATION_ABSOLUTE", "sint32", offsetof(QorOVKString, LOCATION_ABSOLUTE));
        declareMember("LOCATION_DOCUMENT", "sint32", offsetof(QorOVKString, LOCATION_DOCUMENT));
        declareMember("LOCATION_RESOURCE", "sint32", offsetof(QorOVKString, LOCATION_RESOURCE));
        declareMember("LOCATION_RESOURCE_COMMON", "sint32", offsetof(QorOVKString, LOCATION_RESOURCE_COMMON));

        registerFunction("set", "void", "sint8& rString", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->set(readOVKTextArg(args, 0));
                             return true;
                         });
        registerFunction("add", "void", "sint8& rString", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->add(readOVKTextArg(args, 0));
                             return true;
                         });
        registerFunction("addHex", "void", "uint32 value", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->addHex(readOVKArg<uint32_t>(args, 0));
                             return true;
                         });
        registerFunction("getStringRef", "const str*", "", false,
                         [](void* object, void* result, QorOVKVariable*) {
                             setOVKResult<const char*>(result, self(object)->getStringRef());
                             return true;
                         });
        registerFunction("size", "uint32", "", false, [](void* object, void* result, QorOVKVariable*) {
            setOVKResult<uint32_t>(result, self(object)->size());
            return true;
        });
        registerFunction("resize", "void", "uint32 size", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->resize(readOVKArg<uint32_t>(args, 0));
                             return true;
                         });
        registerFunction("replace", "void", "sint8& rSearchStr, sint8& rReplaceStr", false,
                         [](void* object, void*, QorOVKVariable* args) {
                             self(object)->replace(readOVKTextArg(args, 0), readOVKTextArg(args, 1));
                             return true;
                         });
        registerFunction("writeFile", "bool", "sint8& rFileName, sint32 location", false,
                         &callOVKConstFileMethod<QorOVKString, &QorOVKString::writeFile>);
        registerFunction("getSInt32", "sint32", "", false, [](void* object, void* result, QorOVKVariable*) {
            setOVKResult<int32_t>(result, self(object)->getSInt32());
            return true;
        });
        registerFunction("getUInt32", "uint32", "", false, [](void* object, void* result, QorOVKVariable*) {
            setOVKResult<uint32_t>(result, self(object)->getUInt32());
            return true;
        });
        registerFunction("getHash", "uint32", "", false, [](void* object, void* result, QorOVKVariable*) {
            setOVKResult<uint32_t>(result, self(object)->getHash());
            return true;
        });

        registerFunction("UInt8", "QorOVKString", "uint8 value", true, &numberString<uint8_t>);
        registerFunction("SInt8", "QorOVKString", "sint8 value", true, &numberString<int8_t>);
        registerFunction("UInt16", "QorOVKString", "uint16 value", true, &numberString<uint16_t>);
        registerFunction("SInt16", "QorOVKString", "sint16 value", true, &numberString<int16_t>);
        registerFunction("UInt32", "QorOVKString", "uint32 value", true, &numberString<uint32_t>);
        registerFunction("SInt32", "QorOVKString", "sint32 value", true, &numberString<int32_t>);
        registerFunction("SInt64", "QorOVKString", "sint64 value", true, &numberString<int64_t>);
        registerFunction("string", "QorOVKString", "sint8& rString", true,
                         [](void*, void* result, QorOVKVariable* args) {
                             if (result) self(result)->set(readOVKTextArg(args, 0));
                             return true;
                         });

        const uint32_t own = getNameHash();
        const uint32_t text = OVKSInt8::getOVKStaticTypeInfo().getNameHash();
        const uint32_t boolType = OVKBool::getOVKStaticTypeInfo().getNameHash();
        registerOperator(OVKOpEqual, own, &compareStrings<true>, boolType);
        registerOperator(OVKOpNotEqual, own, &compareStrings<false>, boolType);
        registerOperator(OVKOpEqual, text, &compareWithText<true>, boolType);
        registerOperator(OVKOpNotEqual, text, &compareWithText<false>, boolType);
        registerOperator(OVKOpAddAssign, own, &appendString, own);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKString)
