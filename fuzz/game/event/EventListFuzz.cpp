// Event lists from outside: an input whose first byte is even is damage to a
// well-formed list, any other is a whole file. A refused file adds nothing;
// an accepted one keeps only named entries, each found again by its name.

#include "engine/core/QorNameHash.h"
#include "fuzz/FuzzDamage.h"
#include "game/event/system/cEventSystemTask.h"
#include "tools/EventFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> sample = [] {
        const std::string file = tools::writeEventList(
            {{1, "SampleWait", {1, 2, 3}}, {2, "", {}, 0}, {3, "", {}, 63}, {4, "SampleText"}, {1, "Again"}});
        return std::vector<uint8_t>(file.begin(), file.end());
    }();
    const std::vector<uint8_t> file = damagedOrWhole(sample, data, size);

    std::map<uint32_t, cEventSystemTask::EventListEntry> list;
    std::map<uint32_t, uint32_t> idByName;
    if (!cEventSystemTask::parseEventList(file, list, idByName)) {
        if (!list.empty() || !idByName.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [id, entry] : list) {
        const uint32_t length = entry.mName.getByteLength();
        if (length == 0 || length > cEventSystemTask::kMaxNameLength) __builtin_trap();
        if (!idByName.count(calcNameHash(entry.mName.getText()))) __builtin_trap();
    }
    for (const auto& [hash, id] : idByName)
        if (!list.count(id)) __builtin_trap();
    return 0;
}
