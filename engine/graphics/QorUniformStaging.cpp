// Per-stage uniform staging of the graphics engine, laid out by the layout
// block of the stage's current shader. Layout blocks come from data files, so
// every offset read from one is checked against the block.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kStagingDescriptorSize = 24;
// The most a stage uploads: 4096 four-float registers.
constexpr uint32_t kMaxStagingSize = 0x10000;

struct Descriptor {
    uint32_t nameHash, offset, kind, elementSize, stride, count;
};

// A little-endian word of the block, or false when it lies outside.
bool readWord(const QorSharedBuffer& block, uint64_t offset, uint32_t& out) {
    if (!isInside(offset, 4, block.getSize())) return false;
    out = loadLE32(block.getData() + offset);
    return true;
}

bool readDescriptor(const QorSharedBuffer& block, uint64_t offset, Descriptor& d) {
    if (offset + kStagingDescriptorSize > block.getSize()) return false;
    uint32_t* fields[] = {&d.nameHash, &d.offset, &d.kind, &d.elementSize, &d.stride, &d.count};
    for (int i = 0; i < 6; ++i) readWord(block, offset + 4 * i, *fields[i]);
    return true;
}

// The built-in vertex layout, for stage 0 while its shader has no block.
bool findBuiltin(uint32_t nameHash, Descriptor& d) {
    static const Descriptor rows[] = {
        {calcNameHash("VIEW_PROJ_MATRIX"), 0, 0, 64, 64, 1}, {calcNameHash("MODEL_MATRIX"), 64, 0, 64, 64, 1},
        {calcNameHash("MOD_COLOR"), 128, 3, 16, 16, 1},      {calcNameHash("ADD_COLOR"), 144, 3, 16, 16, 1},
        {calcNameHash("BONE_MATRIX"), 160, 0, 64, 64, 256},
    };
    for (const Descriptor& row : rows)
        if (row.nameHash == nameHash) {
            d = row;
            return true;
        }
    return false;
}

// Converts one element from the engine's row layout to the shader's column
// layout: kinds 0, 1 and 2 are the transposed 4x4, 3x3 and 2x2 parts of a
// matrix, each row padded to four floats.
void convertMatrix(uint32_t kind, const uint8_t* source, uint32_t sourceBytes, float out[16]) {
    float in[16] = {};
    std::memcpy(in, source, std::min<uint32_t>(sourceBytes, sizeof(in)));
    uint32_t n = kind == 0 ? 4 : kind == 1 ? 3 : 2;
    std::fill(out, out + 16, 0.0f);
    for (uint32_t r = 0; r < n; ++r)
        for (uint32_t c = 0; c < n; ++c) out[r * 4 + c] = in[c * 4 + r];
}

} // namespace

void QorSGraEng::growStaging(QorUniformStage& stage, uint32_t size) {
    if (stage.mStaging.size() < size) stage.mStaging.resize(size, 0);
}

void QorSGraEng::setUniformLayout(int32_t stageIndex, QorSharedBuffer* layout) {
    if (stageIndex < 0 || stageIndex >= kStageCount) return;
    QorUniformStage& stage = mStages[stageIndex];
    stage.mLayout = layout;
    stage.mHasEntries = false;
    if (!layout) return;
    uint32_t size = 0, entryCount = 0, table = 0;
    readWord(*layout, 12, size);
    readWord(*layout, 16, entryCount);
    readWord(*layout, 20, table);
    if (size > kMaxStagingSize) {
        platform::debugPrint("uniform layout asks for %u staging bytes; %u are used\n", size,
                             kMaxStagingSize);
        size = kMaxStagingSize;
    }
    stage.mStagingSize = size;
    growStaging(stage, size);
    stage.mHasEntries = entryCount != 0;
    stage.mEntryTable = table;
}

void QorSGraEng::applyUniformLayout(int32_t stageIndex, QorSharedBuffer* layout, uint32_t builtinSize) {
    if (stageIndex < 0 || stageIndex >= kStageCount) return;
    setUniformLayout(stageIndex, layout);
    if (layout) return;
    QorUniformStage& stage = mStages[stageIndex];
    if (stageIndex == 0) {
        stage.mStagingSize = std::min(builtinSize, kMaxStagingSize);
        growStaging(stage, stage.mStagingSize);
    } else {
        stage.mStagingSize = 0;
    }
}

void QorSGraEng::setUniformData(int32_t stageIndex, uint32_t nameHash, const void* source, uint32_t count,
                                uint32_t first) {
    if (stageIndex < 0 || stageIndex >= kStageCount || !source) return;
    QorUniformStage& stage = mStages[stageIndex];
    Descriptor d{};
    if (stage.mHasEntries && stage.mLayout) {
        // A search tree rooted at entry 0; a walk longer than the entry count
        // can only be a cycle in broken data.
        const QorSharedBuffer& block = *stage.mLayout;
        uint32_t entryCount = 0;
        readWord(block, 16, entryCount);
        uint32_t index = 0, steps = 0;
        for (;;) {
            if (index >= entryCount || steps++ > entryCount) return;
            uint64_t entry = uint64_t(stage.mEntryTable) + uint64_t(index) * kEntrySize;
            uint32_t hash = 0, smaller = kNone, larger = kNone, descriptor = 0;
            if (!readWord(block, entry, hash) || !readWord(block, entry + 4, smaller) ||
                !readWord(block, entry + 8, larger) || !readWord(block, entry + 12, descriptor))
                return;
            if (hash == nameHash) {
                if (!readDescriptor(block, descriptor, d)) return;
                break;
            }
            index = nameHash < hash ? smaller : larger;
            if (index == kNone) return;
        }
    } else if (stageIndex != 0 || !findBuiltin(nameHash, d)) {
        return;
    }

    uint64_t size = d.elementSize, elements = d.count;
    uint64_t bytes = count, element = first;
    if (element * size + bytes > elements * size)
        bytes = element < elements ? (elements - element) * size : 0;
    const uint8_t* from = static_cast<const uint8_t*>(source);
    while (bytes > 0 && element < elements && size > 0) {
        uint64_t take = std::min(size, bytes);
        uint64_t at = uint64_t(d.offset) + uint64_t(d.stride) * element;
        float matrix[16];
        const uint8_t* bytesOut = from;
        if (d.kind <= 2) {
            // Rows of four floats: 4, 3 or 2 of them.
            convertMatrix(d.kind, from, static_cast<uint32_t>(take), matrix);
            take = std::min<uint64_t>(take, (4 - d.kind) * 16);
            bytesOut = reinterpret_cast<const uint8_t*>(matrix);
        }
        if (at + take > stage.mStaging.size()) return;
        std::memcpy(stage.mStaging.data() + at, bytesOut, static_cast<size_t>(take));
        from += size;
        ++element;
        bytes = bytes > size ? bytes - size : 0;
    }
}

const uint8_t* QorSGraEng::getStagingData(int32_t stage) const {
    return stage >= 0 && stage < kStageCount ? mStages[stage].mStaging.data() : nullptr;
}

uint8_t* QorSGraEng::getStagingData(int32_t stage) {
    return stage >= 0 && stage < kStageCount ? mStages[stage].mStaging.data() : nullptr;
}

uint32_t QorSGraEng::getStagingCapacity(int32_t stage) const {
    return stage >= 0 && stage < kStageCount ? static_cast<uint32_t>(mStages[stage].mStaging.size()) : 0;
}

uint32_t QorSGraEng::getStagingSize(int32_t stage) const {
    return stage >= 0 && stage < kStageCount ? mStages[stage].mStagingSize : 0;
}

uint32_t QorSGraEng::getVertexSemanticHash(int32_t usage, uint32_t index) {
    static const char* const names[] = {"POSITION",  "BLEND_WEIGHT", "BLEND_INDEX", "NORMAL",
                                        "TEX_COORD", "COLOR",        "TANGENT"};
    if (usage < 0 || usage >= 7) return 0;
    char text[32];
    std::snprintf(text, sizeof(text), "%s%u", names[usage], index);
    return calcNameHash(text);
}
