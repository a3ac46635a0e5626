#include "engine/core/QorOVKPrimitive.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/script/QorOVKValueText.h"

namespace {

template <class T> void writeOVKPrimitiveText(const void* value, QorString& out, const QorString& prefix) {
    out += prefix;
    appendOVKValueText(out, T::kKind, value);
}

// From the JSON value's value string: integers cut to the type's width, any
// non-zero integer true, floats through the string's float view.
template <class T> void readOVKPrimitiveJSON(void* value, const QorJSONValue& json) {
    readOVKValueText(T::kKind, value, json.getValue());
}

// The value's bytes, little-endian as in memory, at the end of the buffer.
template <class T> void writeOVKPrimitiveBinary(const void* value, QorSharedBufferBase& buffer) {
    buffer.append(value, sizeof(typename T::Native));
}

// Bytes that are not all inside the buffer leave the value and the cursor as they were.
template <class T>
void readOVKPrimitiveBinary(void* value, const QorSharedBufferBase& buffer, uint32_t& cursor) {
    if (buffer.readAt(cursor, value, sizeof(typename T::Native))) cursor += sizeof(typename T::Native);
}

template <class T> void setOVKPrimitiveHandlers(QorOVKTypeInfo& type) {
    type.mToTextFn = &writeOVKPrimitiveText<T>;
    type.mReadJSONFn = &readOVKPrimitiveJSON<T>;
    type.mWriteBinaryFn = &writeOVKPrimitiveBinary<T>;
    type.mReadBinaryFn = &readOVKPrimitiveBinary<T>;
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
