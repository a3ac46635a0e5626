#pragma once
// The one way the script value classes store a file: the name is resolved by
// location code as openFile resolves it, and the bytes go through the atomic
// writer, so a script never leaves a half-written file behind.

#include <cstdint>

// False when the name resolves to no path or the file cannot be created.
bool writeOVKFile(const char* name, int32_t location, const void* bytes, uint32_t size);
