// Event data from outside: an input whose first byte is even is damage to a
// well-formed file, any other is a whole file. A refused file appends
// nothing; an accepted one appends whole records only, their texts within
// bounds and ACTION_WORK's action already a hash.

#include "fuzz/FuzzDamage.h"
#include "game/event/system/EvCMD.h"
#include "tools/EventFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> sample = [] {
        const std::string file = tools::writeEventData({
            tools::EventDataRecord{2}.setFloat(3, 30.0f),
            tools::EventDataRecord{21, "work"}.setInt(0, 1).setInt(1, 3),
            tools::EventDataRecord{25, "", 63},
            tools::EventDataRecord{25, "Sample"}.setInt(0, 1),
        });
        return std::vector<uint8_t>(file.begin(), file.end());
    }();
    const std::vector<uint8_t> file = damagedOrWhole(sample, data, size);

    std::vector<cEventSystemTask::EvCMD> out;
    if (!cEventSystemTask::parseEventData(file, out)) {
        if (!out.empty()) __builtin_trap();
        return 0;
    }
    if (out.size() > (file.size() - cEventSystemTask::kHeaderSize) / 52) __builtin_trap();
    for (const cEventSystemTask::EvCMD& command : out) {
        if (command.mText.getByteLength() > cEventSystemTask::kMaxNameLength) __builtin_trap();
        if (command.mZero != 0 || command.mIndex != 0) __builtin_trap();
        if (command.mCode == EventCommand::ACTION_WORK && command.getWord(1) < 6) __builtin_trap();
    }
    return 0;
}
