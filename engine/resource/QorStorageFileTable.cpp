#include "engine/resource/QorStorageFileTable.h"

#include "engine/core/QorNameHash.h"

#include <cstdint>
#include <iterator>
#include <unordered_map>

namespace {

struct StoragePair {
    uint32_t key; // name hash of the logical name
    const char* path;
};

// Keys and paths are precomputed by tools/generators/gen_storage_file_table.cpp.
constexpr StoragePair kPairs[] = {
#include "engine/resource/QorStorageFileTable.inc"
};
static_assert(std::size(kPairs) == 488);

const std::unordered_map<uint32_t, const char*>& storageTable() {
    // Built on first use; the function-local static makes a racing first call wait.
    static const std::unordered_map<uint32_t, const char*> table = [] {
        std::unordered_map<uint32_t, const char*> pairs;
        pairs.reserve(std::size(kPairs));
        for (const StoragePair& pair : kPairs) pairs.emplace(pair.key, pair.path);
        return pairs;
    }();
    return table;
}

} // namespace

const char* getStoragePath(const char* logicalName) {
    const auto& table = storageTable();
    const auto found = table.find(calcNameHash(logicalName));
    return found == table.end() ? logicalName : found->second;
}

unsigned getStoragePathCount() {
    return static_cast<unsigned>(storageTable().size());
}
