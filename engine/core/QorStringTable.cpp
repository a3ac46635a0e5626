#include "engine/core/QorStringTable.h"

#include <deque>
#include <vector>

namespace {

struct EntryTable {
    // A deque keeps entries in place as the table grows.
    std::deque<QorString> entries;
    std::vector<uint32_t> freeList;
};

EntryTable& table() {
    static EntryTable instance;
    return instance;
}

} // namespace

uint32_t QorStringTable::allocEntry() {
    EntryTable& t = table();
    if (!t.freeList.empty()) {
        const uint32_t entry = t.freeList.back();
        t.freeList.pop_back();
        return entry;
    }
    t.entries.emplace_back();
    return static_cast<uint32_t>(t.entries.size() - 1);
}

void QorStringTable::freeEntry(uint32_t entry) {
    EntryTable& t = table();
    if (entry < t.entries.size()) t.freeList.push_back(entry);
}

QorString* QorStringTable::getEntry(uint32_t entry) {
    EntryTable& t = table();
    return entry < t.entries.size() ? &t.entries[entry] : nullptr;
}

uint32_t QorStringTable::getEntryCount() {
    return static_cast<uint32_t>(table().entries.size());
}
