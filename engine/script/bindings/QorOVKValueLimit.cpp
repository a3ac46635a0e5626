#include "engine/script/bindings/QorOVKValueLimit.h"

#include <stdexcept>
#include <string>

void checkOVKValueSize(uint64_t size, const char* what) {
    if (size > kMaxOVKValueSize)
        throw std::length_error(std::string(what) + " past 256 MiB (" + std::to_string(size) + " bytes)");
}
