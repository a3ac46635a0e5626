#pragma once
// The most bytes a script value (a string's text, a buffer's storage) may
// hold: a script cannot make the program take gigabytes. A change that would
// pass it, where the method has no failure result of its own, is a script
// error: an exception that ends the running task through its clean-up path.

#include <cstdint>

constexpr uint32_t kMaxOVKValueSize = 256u << 20;

// Throws std::length_error, naming what, when size is above the limit.
void checkOVKValueSize(uint64_t size, const char* what);
