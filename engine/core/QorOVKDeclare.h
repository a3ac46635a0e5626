#pragma once
// What a reflected class's header needs: QOR_DECLARE_OVK_TYPE_INFO in the class
// body declares the nested type info class (defined with the class's
// registrations in one source file, see QorTOVKTypeInfoImpl.h) and the
// accessor of its one instance.

#include <cstdint>

class QorOVKTypeInfo;

#define QOR_DECLARE_OVK_TYPE_INFO                                                                            \
public:                                                                                                      \
    class QorOVKTypeInfoImpl;                                                                                \
    static QorOVKTypeInfo& getOVKStaticTypeInfo();

class QorJSONValue;
class QorSharedBufferBase;
class QorString;

// The nine reflection operations of a reflected engine object, in their order
// in the virtual table: the object's type info and its serialised forms
// through it. `Lead` is `virtual` where a class introduces them and empty
// where it overrides them (`Trail` then `override`). The eight after the
// getter are defined with QOR_DEFINE_OVK_OBJECT_FORWARDERS (QorTOVKTypeInfoImpl.h).
#define QOR_DECLARE_OVK_OBJECT_OPS(Lead, Trail)                                                              \
    Lead QorOVKTypeInfo* getOVKTypeInfo() const Trail;                                                       \
    Lead void writeJSON(QorString& out) const Trail;                                                         \
    Lead void writeJSONIndented(QorString& out, const QorString& indent) const Trail;                        \
    Lead void readJSON(const QorJSONValue& json) Trail;                                                      \
    Lead void readJSONText(const char* text) Trail;                                                          \
    Lead void writeBinary(QorSharedBufferBase& buffer) const Trail;                                          \
    Lead void readBinary(const QorSharedBufferBase& buffer, uint32_t& cursor) Trail;                         \
    Lead void reflectOp22(void* first, void* second) Trail;                                                  \
    Lead void reflectOp23(void* first, void* second) Trail;
