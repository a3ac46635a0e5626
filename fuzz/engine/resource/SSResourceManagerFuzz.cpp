// Animation data from outside, read by the kit in place: a set is built only
// from data whose texts and tables lie inside the bytes.

#include "engine/graphics/SSResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    // An exact-size copy, so reading one byte too far is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    ss::ResourceManager* kit = ss::ResourceManager::get();
    if (kit->addResourceSet(1, bytes.data(), static_cast<uint32_t>(bytes.size()), ""))
        kit->removeResourceSet(1);
    return 0;
}
