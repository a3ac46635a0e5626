#pragma once
// The typed layer of type infos: value operations for a native type T, and the
// registration every type gets while it is made (its registry node, assignment
// from its own type, the shared select). A reflected type declares its type
// info in its class body with QOR_DECLARE_OVK_TYPE_INFO and defines, in one
// source file, the nested class T::QorOVKTypeInfoImpl (derived from
// QorTOVKTypeInfoImpl<T>, overriding registerOperators) and
// QOR_DEFINE_OVK_TYPE_INFO(T). The type info is made before main; a parent's
// is always made before its children's.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorSharedPointer.h"

#include <new>
#include <type_traits>

// The select operator every type shares: depth 2 holds the condition, depth 1
// the value chosen when its first byte is not 0, depth 0 the other; the three
// go and the chosen entry comes back unchanged, its values not released.
bool selectOVKOperand(QorOVKVariableStack& stack, void* result);

// Assignment from a value of the same type: T's own assignment (bytes for the
// primitives, counted references for shared pointers); pops the right operand
// and leaves the left entry as the result.
template <class T> bool assignOVKValue(QorOVKVariableStack& stack, void*) {
    void* left = stack.getArg(1);
    const void* right = stack.getArg(0);
    if constexpr (std::is_copy_assignable_v<T>) {
        if (left && right) *static_cast<T*>(left) = *static_cast<const T*>(right);
    }
    stack.pop();
    return true;
}

// A class whose values start with every field 0 (as a colour's channels do)
// says so with `static constexpr bool kOVKZeroedValue = true;`. Every other
// type is constructed as its default constructor leaves it.
template <class T> constexpr bool isOVKZeroedValue() {
    if constexpr (requires { T::kOVKZeroedValue; })
        return T::kOVKZeroedValue;
    else
        return false;
}

template <class T> class QorTOVKTypeInfoImpl : public QorOVKTypeInfoImplBase {
public:
    QorTOVKTypeInfoImpl(QorOVKTypeInfo* parent, const char* name) : QorOVKTypeInfoImplBase(parent, name) {
        mNode.mNameHash = getNameHash();
        mNode.mTypeInfo = this;
        registerOVKTypeNode(mNode);
        registerOperator(OVKOpAssign, getNameHash(), &assignOVKValue<T>, getNameHash());
        registerOperator(OVKOpSelect, 0, &selectOVKOperand, 0);
    }

    // A default-constructed value (null for a type that has no default constructor).
    void* newValue() const override {
        if constexpr (std::is_default_constructible_v<T>)
            return new T();
        else
            return nullptr;
    }
    void deleteValue(void* value) const override { delete static_cast<T*>(value); }
    void constructValues(void* data, uint32_t count) const override {
        if constexpr (isOVKZeroedValue<T>()) {
            // Value-initialisation of a trivial type sets every field to 0.
            static_assert(std::is_trivially_default_constructible_v<T>, "a zeroed value has no constructor");
            for (uint32_t i = 0; i < count; ++i) new (static_cast<T*>(data) + i) T();
        } else if constexpr (std::is_default_constructible_v<T>) {
            for (uint32_t i = 0; i < count; ++i) new (static_cast<T*>(data) + i) T;
        }
    }
    // The memory stays; a shared pointer is released and left null.
    void destructValues(void* data, uint32_t count) const override {
        T* values = static_cast<T*>(data);
        for (uint32_t i = 0; i < count; ++i) values[i].~T();
    }
    void copyValue(void* destination, const void* source) const override {
        if constexpr (std::is_copy_assignable_v<T>)
            *static_cast<T*>(destination) = *static_cast<const T*>(source);
    }
    uint32_t getSize() const override { return sizeof(T); }
    uint32_t getAlignedSize() const override { return sizeof(T); }

private:
    // The registry keeps a pointer to this node for the life of the program;
    // the type info is a static object, so it lives as long.
    QorOVKTypeNode mNode;
};

// Stores the address of the object the shared pointer holds.
template <class U> bool getOVKSharedPointerInstance(void* object, void* result, QorOVKVariable*) {
    *static_cast<void**>(result) = object ? static_cast<QorTSharedPointer<U>*>(object)->get() : nullptr;
    return true;
}

// The type info of a shared pointer to a reflected class ("cActWork::SPtr"):
// its one function, getOVKInstance, gives the held object's address.
template <class U> class QorTOVKSharedPointerTypeInfo : public QorTOVKTypeInfoImpl<QorTSharedPointer<U>> {
public:
    explicit QorTOVKSharedPointerTypeInfo(const char* name)
        : QorTOVKTypeInfoImpl<QorTSharedPointer<U>>(nullptr, name) {}
    void registerOperators() override {
        this->registerFunction("getOVKInstance", "void*", "", false, &getOVKSharedPointerInstance<U>);
    }
};

#define QOR_OVK_CONCAT2(a, b) a##b
#define QOR_OVK_CONCAT(a, b) QOR_OVK_CONCAT2(a, b)

// In one source file, after the nested class: the instance, made on first use
// (a parent's accessor called from a child's constructor makes the parent
// first) and before main at the latest; the exit handlers destroy it.
#define QOR_DEFINE_OVK_TYPE_INFO(Class)                                                                      \
    QorOVKTypeInfo& Class::getOVKStaticTypeInfo() {                                                          \
        static Class::QorOVKTypeInfoImpl sTypeInfo;                                                          \
        return sTypeInfo;                                                                                    \
    }                                                                                                        \
    [[maybe_unused]] static QorOVKTypeInfo& QOR_OVK_CONCAT(sOVKTypeInfoMade, __COUNTER__) =                  \
        Class::getOVKStaticTypeInfo();

// A shared pointer's type info, for code that has no class body to nest it in:
// `QorOVKTypeInfo& getter()` made like QOR_DEFINE_OVK_TYPE_INFO's.
#define QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getter, Class, nameText)                                     \
    QorOVKTypeInfo& getter() {                                                                               \
        static QorTOVKSharedPointerTypeInfo<Class> sTypeInfo(nameText);                                      \
        return sTypeInfo;                                                                                    \
    }                                                                                                        \
    [[maybe_unused]] static QorOVKTypeInfo& QOR_OVK_CONCAT(sOVKTypeInfoMade, __COUNTER__) = getter();

// The eight forwarders of QOR_DECLARE_OVK_OBJECT_OPS. Each asks getOVKTypeInfo
// anew, so a class that overrides only the getter gets all of them for its own
// type; the object passed is `this` as a Class, so a class with two reflected
// bases defines them again to pass its whole object from either base.
#define QOR_DEFINE_OVK_OBJECT_FORWARDERS(Class)                                                              \
    void Class::writeJSON(QorString& out) const {                                                            \
        writeJSONIndented(out, QorString());                                                                 \
    }                                                                                                        \
    void Class::writeJSONIndented(QorString& out, const QorString& indent) const {                           \
        getOVKTypeInfo()->writeJSON(this, out, indent);                                                      \
    }                                                                                                        \
    void Class::readJSON(const QorJSONValue& json) {                                                         \
        getOVKTypeInfo()->readJSON(this, json);                                                              \
    }                                                                                                        \
    void Class::readJSONText(const char* text) {                                                             \
        getOVKTypeInfo()->readJSONText(this, text);                                                          \
    }                                                                                                        \
    void Class::writeBinary(QorSharedBufferBase& buffer) const {                                             \
        getOVKTypeInfo()->writeBinary(this, buffer);                                                         \
    }                                                                                                        \
    void Class::readBinary(const QorSharedBufferBase& buffer, uint32_t& cursor) {                            \
        getOVKTypeInfo()->readBinary(this, buffer, cursor);                                                  \
    }                                                                                                        \
    void Class::reflectOp22(void* first, void* second) {                                                     \
        getOVKTypeInfo()->reflectOp22(this, first, second);                                                  \
    }                                                                                                        \
    void Class::reflectOp23(void* first, void* second) {                                                     \
        getOVKTypeInfo()->reflectOp23(this, first, second);                                                  \
    }
