#pragma once
// The eleven primitive reflection types from which all others are composed:
// OVKVoid (no value), OVKBool (one byte, 0 false), the eight fixed-width
// integers and OVKFloat32. Each holds one native value (OVKVoid is empty) and
// has a type info without parent, registered under its name ("OVKSInt32") and,
// from the start-up pass on, under its script keyword ("sint32"). Their
// registrations give them their operator tables and their text, JSON and
// binary forms (all but OVKVoid).

#include "engine/core/QorOVKConvert.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <cstdint>

class OVKVoid {
    QOR_DECLARE_OVK_TYPE_INFO
};

#define QOR_DECLARE_OVK_PRIMITIVE(Name, NativeType, KindValue)                                               \
    class Name {                                                                                             \
    public:                                                                                                  \
        using Native = NativeType;                                                                           \
        static constexpr OVKBasicKind kKind = KindValue;                                                     \
        Native mValue;                                                                                       \
        QOR_DECLARE_OVK_TYPE_INFO                                                                            \
    };

QOR_DECLARE_OVK_PRIMITIVE(OVKBool, uint8_t, OVKBasicKind::Bool)
QOR_DECLARE_OVK_PRIMITIVE(OVKUInt8, uint8_t, OVKBasicKind::UInt8)
QOR_DECLARE_OVK_PRIMITIVE(OVKSInt8, int8_t, OVKBasicKind::SInt8)
QOR_DECLARE_OVK_PRIMITIVE(OVKUInt16, uint16_t, OVKBasicKind::UInt16)
QOR_DECLARE_OVK_PRIMITIVE(OVKSInt16, int16_t, OVKBasicKind::SInt16)
QOR_DECLARE_OVK_PRIMITIVE(OVKUInt32, uint32_t, OVKBasicKind::UInt32)
QOR_DECLARE_OVK_PRIMITIVE(OVKSInt32, int32_t, OVKBasicKind::SInt32)
QOR_DECLARE_OVK_PRIMITIVE(OVKUInt64, uint64_t, OVKBasicKind::UInt64)
QOR_DECLARE_OVK_PRIMITIVE(OVKSInt64, int64_t, OVKBasicKind::SInt64)
QOR_DECLARE_OVK_PRIMITIVE(OVKFloat32, float, OVKBasicKind::Float32)

#undef QOR_DECLARE_OVK_PRIMITIVE

// The type info of a basic kind (Bool and the nine numeric kinds).
QorOVKTypeInfo& getOVKPrimitiveTypeInfo(OVKBasicKind kind);

// The basic kind of a type info, by identity (a keyword alias names the same
// type info); false, `kind` untouched, for any other type.
bool getOVKBasicKind(const QorOVKTypeInfo* type, OVKBasicKind& kind);

// The element conversion for a declared type from a stored one. A type that
// is not one of the nine numeric kinds (Bool, classes, null) is taken as
// UInt8, so a Bool member keeps a stored number's low byte.
OVKConvertFunc getOVKConvertFunc(const QorOVKTypeInfo* declared, const QorOVKTypeInfo* stored);

// For a member whose stored type differs from its declared one: decodes
// `count` stored elements (the smaller of the two counts) with the stored
// type's binary reader and converts each into the declared elements at
// `data`. When either type is neither numeric nor Bool the stored elements
// are passed over and the member keeps its value. Stops where the stored data
// ends (the buffer's size). True when every element was converted; `taken`,
// when given, receives the number of stored elements read or passed over.
bool readOVKConvertedElements(const QorOVKTypeInfo& declared, void* data, const QorOVKTypeInfo& stored,
                              uint32_t count, const QorSharedBufferBase& buffer, uint32_t& cursor,
                              uint32_t* taken = nullptr);

// The operator rows of a primitive type (everything but the assignment from
// its own type and the select, which every type has from its construction).
// Called by the type's registration before its value handlers are set.
void registerOVKPrimitiveOperators(QorOVKTypeInfoImplBase& type, OVKBasicKind kind);
