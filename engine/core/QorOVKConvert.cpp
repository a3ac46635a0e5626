#include "engine/core/QorOVKConvert.h"

#include <array>

namespace {

using Row = std::array<OVKConvertFunc, kOVKNumericKindCount>;
using ConvertTable = std::array<Row, kOVKNumericKindCount>;

template <class Dst, class... Srcs> constexpr Row makeRow() {
    return {&convertOVKValue<Dst, Srcs>...};
}

// One row per destination, one column per source, both in the kinds' order.
template <class... Ts> constexpr ConvertTable makeTable() {
    return {makeRow<Ts, Ts...>()...};
}

constexpr ConvertTable kTable =
    makeTable<uint8_t, int8_t, uint16_t, int16_t, uint32_t, int32_t, uint64_t, int64_t, float>();

int tableIndex(int index) {
    return index >= 0 && index < kOVKNumericKindCount ? index : 0;
}

} // namespace

OVKConvertFunc getOVKConvertFunc(int dstIndex, int srcIndex) {
    return kTable[tableIndex(dstIndex)][tableIndex(srcIndex)];
}
