#pragma once
// The calling convention between the script machine and the native functions
// of bound classes. A thunk receives the object (null for a static function),
// storage for one value of the result type (already holding a constructed
// value; nothing for "void") and one value reference per declared parameter,
// first parameter first. It reads each argument at its element address, writes
// reference parameters back the same way, and delivers the result into the
// storage; it never keeps an argument's address. The helpers below read and
// write through value references that may have no element: a missing argument
// reads as the fallback and is never written.

#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorOVKVariable.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

using QorOVKCallThunk = OVKFunctionFunc;

// Argument i's element, or null.
template <class T> T* getOVKArg(QorOVKVariable* args, uint32_t i) {
    return args ? args[i].getAddress<T>() : nullptr;
}

// A number argument by value.
template <class T> T readOVKArg(QorOVKVariable* args, uint32_t i, T fallback = T()) {
    static_assert(std::is_trivially_copyable_v<T>);
    const T* value = getOVKArg<T>(args, i);
    return value ? *value : fallback;
}

// A "sint8&" argument: the zero-terminated text at the element; "" without one.
const char* readOVKTextArg(QorOVKVariable* args, uint32_t i);

// Stores an output reference parameter; false when the caller gave no variable.
template <class T> bool writeOVKArg(QorOVKVariable* args, uint32_t i, const T& value) {
    T* target = getOVKArg<T>(args, i);
    if (!target) return false;
    *target = value;
    return true;
}

// "bool" results travel as one byte, 1 or 0.
inline void setOVKBoolResult(void* result, bool value) {
    if (result) *static_cast<uint8_t*>(result) = value ? 1 : 0;
}

// Number and address results ("sint32", "uint32", "float32", "const str*",
// "void*") travel as their bytes.
template <class T> void setOVKResult(void* result, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (result) std::memcpy(result, &value, sizeof(T));
}
