#include "game/player/Pl00MotionTable.h"

#include "engine/core/QorNameHash.h"
#include "game/preload/PlMotionNames.h"

#include <vector>

namespace {

std::vector<Pl00SeqBodyData> buildTable() {
    std::vector<Pl00SeqBodyData> table;
    table.reserve(PlMotionNames::kRowCount);
    for (const PlMotionNames::Row& row : PlMotionNames::kRows) {
        uint32_t hashes[4];
        for (uint32_t column = 0; column < 4; ++column)
            hashes[column] = calcNameHash(PlMotionNames::getName(row, column));
        table.emplace_back(hashes[0], hashes[1], hashes[2], hashes[3]);
    }
    return table;
}

const std::vector<Pl00SeqBodyData> kTable = buildTable();

} // namespace

std::span<const Pl00SeqBodyData> getPl00MotionTable() {
    return kTable;
}

uint32_t motionHash(int32_t row, int32_t form, int32_t variant) {
    if (row < 0 || static_cast<uint32_t>(row) >= kTable.size()) return 0;
    return kTable[size_t(row)].getHash(form, variant);
}
