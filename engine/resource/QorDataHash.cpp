#include "engine/resource/QorDataHash.h"

uint64_t calcDataHash64(const void* bytes, size_t count) {
    const auto* p = static_cast<const signed char*>(bytes);
    uint64_t h = kDataHashSeed;
    for (size_t i = 0; i < count; ++i) h = (h + static_cast<uint64_t>(static_cast<int64_t>(p[i]))) * 141u;
    return h;
}
