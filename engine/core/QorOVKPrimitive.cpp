#include "engine/core/QorOVKPrimitive.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorOVKValueText.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"

namespace {

template <class T> void writeJSONValue(const void* value, QorString& out, const QorString& prefix) {
    out += prefix;
    appendOVKValueText(out, T::kKind, value);
}

// From the JSON value's value string: integers cut to the type's width, any
// non-zero integer true, floats through the string's float view.
template <class T> void readJSONValue(void* value, const QorJSONValue& json) {
    readOVKValueText(T::kKind, value, json.getValue());
}

// The value's bytes, little-endian as in memory, at the end of the buffer.
template <class T> void writeBinaryValue(const void* value, QorSharedBufferBase& buffer) {
    buffer.append(value, sizeof(typename T::Native));
}

// Bytes that are not all inside the buffer leave the value and the cursor as they were.
template <class T> void readBinaryValue(void* value, const QorSharedBufferBase& buffer, uint32_t& cursor) {
    if (buffer.readAt(cursor, value, sizeof(typename T::Native))) cursor += sizeof(typename T::Native);
}

template <class T> void setOVKPrimitiveHandlers(QorOVKTypeInfo& type) {
    type.mToTextFn = &writeJSONValue<T>;
    type.mReadJSONFn = &readJSONValue<T>;
    type.mWriteBinaryFn = &writeBinaryValue<T>;
    type.mReadBinaryFn = &readBinaryValue<T>;
}

} // namespace

class OVKVoid::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<OVKVoid> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "OVKVoid") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(OVKVoid)

// In the order the types are made: the registry's bucket order depends on it.
#define QOR_DEFINE_OVK_PRIMITIVE(Name)                                                                       \
    class Name::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Name> {                                \
    public:                                                                                                  \
        QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, #Name) {}                                        \
        void registerOperators() override {                                                                  \
            registerOVKPrimitiveOperators(*this, Name::kKind);                                               \
            setOVKPrimitiveHandlers<Name>(*this);                                                            \
        }                                                                                                    \
    };                                                                                                       \
    QOR_DEFINE_OVK_TYPE_INFO(Name)

QOR_DEFINE_OVK_PRIMITIVE(OVKBool)
QOR_DEFINE_OVK_PRIMITIVE(OVKUInt8)
QOR_DEFINE_OVK_PRIMITIVE(OVKSInt8)
QOR_DEFINE_OVK_PRIMITIVE(OVKUInt16)
QOR_DEFINE_OVK_PRIMITIVE(OVKSInt16)
QOR_DEFINE_OVK_PRIMITIVE(OVKUInt32)
QOR_DEFINE_OVK_PRIMITIVE(OVKSInt32)
QOR_DEFINE_OVK_PRIMITIVE(OVKUInt64)
QOR_DEFINE_OVK_PRIMITIVE(OVKSInt64)
QOR_DEFINE_OVK_PRIMITIVE(OVKFloat32)

QorOVKTypeInfo& getOVKPrimitiveTypeInfo(OVKBasicKind kind) {
    switch (kind) {
    case OVKBasicKind::UInt8:
        return OVKUInt8::getOVKStaticTypeInfo();
    case OVKBasicKind::SInt8:
        return OVKSInt8::getOVKStaticTypeInfo();
    case OVKBasicKind::UInt16:
        return OVKUInt16::getOVKStaticTypeInfo();
    case OVKBasicKind::SInt16:
        return OVKSInt16::getOVKStaticTypeInfo();
    case OVKBasicKind::UInt32:
        return OVKUInt32::getOVKStaticTypeInfo();
    case OVKBasicKind::SInt32:
        return OVKSInt32::getOVKStaticTypeInfo();
    case OVKBasicKind::UInt64:
        return OVKUInt64::getOVKStaticTypeInfo();
    case OVKBasicKind::SInt64:
        return OVKSInt64::getOVKStaticTypeInfo();
    case OVKBasicKind::Float32:
        return OVKFloat32::getOVKStaticTypeInfo();
    case OVKBasicKind::Bool:
        break;
    }
    return OVKBool::getOVKStaticTypeInfo();
}

bool getOVKBasicKind(const QorOVKTypeInfo* type, OVKBasicKind& kind) {
    if (!type) return false;
    for (int i = 0; i <= static_cast<int>(OVKBasicKind::Bool); ++i) {
        const auto candidate = static_cast<OVKBasicKind>(i);
        if (type == &getOVKPrimitiveTypeInfo(candidate)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

OVKConvertFunc getOVKConvertFunc(const QorOVKTypeInfo* declared, const QorOVKTypeInfo* stored) {
    OVKBasicKind to = OVKBasicKind::UInt8;
    OVKBasicKind from = OVKBasicKind::UInt8;
    getOVKBasicKind(declared, to);
    getOVKBasicKind(stored, from);
    return getOVKConvertFunc(to, from);
}

bool readOVKConvertedElements(const QorOVKTypeInfo& declared, void* data, const QorOVKTypeInfo& stored,
                              uint32_t count, const QorSharedBufferBase& buffer, uint32_t& cursor,
                              uint32_t* taken) {
    OVKBasicKind kind;
    const bool convertible = getOVKBasicKind(&declared, kind) && getOVKBasicKind(&stored, kind);
    const OVKConvertFunc convert = getOVKConvertFunc(&declared, &stored);
    void* element = stored.newValue();
    if (!element) return false;
    const uint32_t step = declared.getSize();
    uint32_t done = 0;
    for (; done < count; ++done) {
        const uint32_t before = cursor;
        stored.readBinary(element, buffer, cursor);
        // A reader that takes nothing has met the end of the data (or has no form).
        if (cursor == before) break;
        if (convertible) convert(static_cast<uint8_t*>(data) + static_cast<size_t>(done) * step, element);
    }
    stored.deleteValue(element);
    if (taken) *taken = done;
    return convertible && done == count;
}
