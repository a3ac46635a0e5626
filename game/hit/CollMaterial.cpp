#include "game/hit/CollMaterial.h"

#include "game/data/cDataTables.h"

namespace Coll {
namespace Code::Material {
namespace {

// A row: the offset of its display name, then a cell per material set.
constexpr uint32_t kCellsOffset = 4;

struct FixedCell {
    int32_t column;
    int32_t row;
};

constexpr FixedCell kFixedCells[kFixedCellCount] = {
    {0, 0},  {1, 1},  {1, 6},  {1, 3},  {1, 4},  {1, 5},  {8, 57}, {1, 2},  {3, 56},  {4, 56},
    {4, 57}, {7, 57}, {7, 56}, {8, 56}, {8, 61}, {8, 61}, {6, 56}, {7, 63}, {13, 56},
};

} // namespace

const uint8_t* getRow(uint32_t material) {
    return cDataTables::getCollMaterialDB().get(material);
}

Cell getCell(int32_t column, uint8_t material) {
    const uint8_t* row = getRow(material);
    if (!row || column < 0 || column >= kMaterialSetCount) return kDefaultCell;
    const uint8_t* cell = row + kCellsOffset + 2 * column;
    return {cell[0], cell[1]};
}

uint8_t getSmokeKind(int32_t column, uint8_t material) {
    return getCell(column, material).smokeKind;
}

uint8_t getFootStepKind(int32_t column, uint8_t material) {
    return getCell(column, material).footStepKind;
}

Cell getFixedCell(uint8_t index) {
    if (index >= kFixedCellCount) return kDefaultCell;
    const FixedCell& fixed = kFixedCells[index];
    return getCell(fixed.column, static_cast<uint8_t>(fixed.row));
}

uint8_t getFixedSmokeKind(uint8_t index) {
    return getFixedCell(index).smokeKind;
}

uint8_t getFixedFootStepKind(uint8_t index) {
    return getFixedCell(index).footStepKind;
}

namespace FootStep {
namespace {
// Kind 0 plays nothing.
const Params kParams[kKindCount] = {
    {~0ull, ~0ull},
    {0x800040cbb495ull, 0x80005fca5473ull}, // 1
    {0x80001abc9696ull, 0x8000c593d154ull}, // 2
    {0x8000f3b8f0aaull, 0x800005f6fdf0ull}, // 3
    {0x80002e6855d6ull, 0x800046f3b07cull}, // 4
    {0x8000200ae600ull, 0x8000d4ffb736ull}, // 5
    {0x8000d6c6ed54ull, 0x8000819e2812ull}, // 6
    {0x800059f3b721ull, 0x80006c31c467ull}, // 7
    {0x80008b1ee4d8ull, 0x8000974c3466ull}, // 8
    {0x8000f71eaf1aull, 0x8000161d4ef8ull}, // 9
    {0x8000fbbf7ad4ull, 0x80001abe1ab2ull}, // 10
    {0x800004a149dfull, 0x800016df5725ull}, // 11
    {0x80004d662778ull, 0x800065f1821eull}, // 12
    {0x8000702fa73cull, 0x80002084fa12ull}, // 13
    {0x8000e17bd6d8ull, 0x80009670a80eull}, // 14
    {0x8000bd4ba138ull, 0x8000cf89ae7eull}, // 15
    {0x800042d23f0aull, 0x800061d0dee8ull}, // 16
    {0x80009df3a532ull, 0x800048cadff0ull}, // 17
    {0x8000ad348dc6ull, 0x8000bf729b0cull}, // 18
    {0x8000c3621312ull, 0x8000d5a02058ull}, // 19
    {0x800059952cf9ull, 0x80007893ccd7ull}, // 20
    {0x800032bd6af3ull, 0x8000423ff8f9ull}, // 21
    {0x800058ed5fd3ull, 0x8000ddae4d41ull}, // 22
    {0x8000c1d398c9ull, 0x8000e0d238a7ull}, // 23
    {0x8000c558775full, 0x8000702fb21dull}, // 24
    {0x80005235ae1bull, 0x8000072a7f51ull}, // 25
    {0x80007cb38d15ull, 0x800001747a83ull}, // 26
    {0x8000f264296full, 0x80001162c94dull}, // 27
    {0x80000424cdf5ull, 0x80002267938bull}, // 28
    {0x8000d0044590ull, 0x80007adb804eull}, // 29
    {0x8000dffd897bull, 0x8000f888e421ull}, // 30
    {0x8000f4e07e90ull, 0x8000071e8bd6ull}, // 31
    {0x8000a6d9606dull, 0x8000bf64bb13ull}, // 32
    {0x80007ca6fa59ull, 0x80008c29885full}, // 33
    {0x80001fdcc849ull, 0x8000386822efull}, // 34
};
} // namespace

const Params* getParams(uint8_t kind) {
    return kind > 0 && kind < kKindCount ? &kParams[kind] : nullptr;
}
} // namespace FootStep

namespace Smoke {
namespace {
constexpr uint8_t kKindCount = 6;
// Record 0 exists but is never answered.
const Params kParams[kKindCount] = {
    {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{0.2f, 0.1f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.6f, 1.0f}},
    {{0.1f, 0.2f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.9f, 0.7f, 1.0f}},
    {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.7f, 1.0f}},
};
} // namespace

Params::Params(const float (&addColour)[4], const float (&multiplyColour)[4]) {
    for (int i = 0; i < 4; ++i) {
        add[i] = addColour[i];
        multiply[i] = multiplyColour[i];
    }
}

const Params* getParams(uint8_t kind) {
    return kind > 0 && kind < kKindCount ? &kParams[kind] : nullptr;
}
} // namespace Smoke

} // namespace Code::Material

namespace Gravity {
namespace {
const Params kParams[2] = {Params(1.0f), Params(0.5f)};
} // namespace

const Params* getParams(uint8_t kind) {
    return kind < 2 ? &kParams[kind] : nullptr;
}
} // namespace Gravity

} // namespace Coll
