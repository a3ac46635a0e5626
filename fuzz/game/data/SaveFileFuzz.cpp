// Save files from outside: an input whose first byte is even is damage to a
// well-formed slot file, any other is a whole file. A refused file leaves the
// block as it was; an accepted one is repaired so its indices stay in range.

#include "fuzz/FuzzDamage.h"
#include "game/data/SaveManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> sample = [] {
        std::vector<uint8_t> block(Save::kGameDataSize);
        Save::initGameData(block.data(), 3);
        return Save::buildSaveFile(block.data(), Save::kGameDataSize, 1);
    }();
    std::vector<uint8_t> file;
    if (size != 0 && data[0] % 2 == 0)
        file = damageSample(sample, data + 1, size - 1);
    else
        file.assign(data, data + size);

    for (uint32_t blockSize : {Save::kGameDataSize, Save::kSystemDataSize}) {
        std::vector<uint8_t> block(blockSize, 0xA5);
        const Save::Result result = Save::readSaveFile(file, block.data(), blockSize);
        if (result != Save::kResultOk) {
            if (block != std::vector<uint8_t>(blockSize, 0xA5)) __builtin_trap();
            continue;
        }
        if (blockSize == Save::kGameDataSize) {
            Save::repairGameData(block.data());
            if (block[Save::kLevelOffset] > 99) __builtin_trap();
        } else {
            Save::repairSystemData(block.data());
            if (block[Save::kLanguageOffset] > 12 || block[Save::kVoiceColumnOffset] > 1) __builtin_trap();
        }
    }
    return 0;
}
