#include "engine/core/QorNameHash.h"

#include <cstring>

uint32_t calcNameHashAppend(uint32_t hash, const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        hash = (hash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])))) * 141u;
    return hash;
}

uint32_t calcNameHash(const char* text, size_t length) {
    if (!text) return 0;
    return calcNameHashAppend(kNameHashSeed, text, length);
}

uint32_t calcNameHash(const char* text) {
    if (!text) return 0;
    return calcNameHash(text, std::strlen(text));
}
