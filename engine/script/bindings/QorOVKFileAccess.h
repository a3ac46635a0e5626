#pragma once
// File access of the script value classes. Files are stored in one way: the
// name is resolved by location code as openFile resolves it, and the bytes go
// through the atomic writer, so a script never leaves a half-written file.

#include "engine/script/bindings/QorOVKCallThunk.h"

#include <cstdint>

// False when the name resolves to no path or the file cannot be stored.
bool writeOVKFile(const char* name, int32_t location, const void* bytes, uint32_t size);

// The thunk of a method declared "bool" with "sint8& rFileName, sint32 location".
template <class T, bool (T::*Method)(const char*, int32_t)>
bool callOVKFileMethod(void* object, void* result, QorOVKVariable* args) {
    setOVKBoolResult(
        result, (static_cast<T*>(object)->*Method)(readOVKTextArg(args, 0), readOVKArg<int32_t>(args, 1)));
    return true;
}
template <class T, bool (T::*Method)(const char*, int32_t) const>
bool callOVKConstFileMethod(void* object, void* result, QorOVKVariable* args) {
    setOVKBoolResult(
        result, (static_cast<T*>(object)->*Method)(readOVKTextArg(args, 0), readOVKArg<int32_t>(args, 1)));
    return true;
}
