#include "tools/ScrollMapWriter.h"

#include "tools/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace tools {

namespace {

void padTo4(std::string& out) {
    out.resize((out.size() + 3) & ~size_t(3), '\0');
}

int32_t placeTree(size_t lo, size_t hi, std::vector<TreeSlot>& slots) {
    if (lo >= hi) return -1;
    const size_t mid = lo + (hi - lo) / 2;
    const int32_t slot = int32_t(slots.size());
    slots.push_back({mid, -1, -1});
    const int32_t left = placeTree(lo, mid, slots);
    const int32_t right = placeTree(mid + 1, hi, slots);
    slots[size_t(slot)].left = left;
    slots[size_t(slot)].right = right;
    return slot;
}

// Indices of the records sorted by key.
template <class T, class Key> std::vector<size_t> sortedBy(const std::vector<T>& records, Key key) {
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return key(records[a]) < key(records[b]); });
    return order;
}

// Appends a table of animation records (16-bit links) and returns its offset.
uint32_t appendAnimeTable(std::string& out, const std::vector<ScrollMapAnime>& records, uint32_t stride) {
    if (records.empty()) return 0;
    stride = std::max<uint32_t>(stride, 20);
    padTo4(out);
    const size_t table = out.size();
    const std::vector<size_t> order = sortedBy(records, [](const ScrollMapAnime& r) { return r.id; });
    const std::vector<TreeSlot> slots = balancedTree(records.size());
    out.resize(table + slots.size() * stride, '\0');
    for (size_t i = 0; i < slots.size(); ++i) {
        const ScrollMapAnime& r = records[order[slots[i].key]];
        padTo4(out);
        const size_t at = table + i * stride;
        putU32(out, at, r.id);
        putU16(out, at + 4, uint16_t(slots[i].left));
        putU16(out, at + 6, uint16_t(slots[i].right));
        putU16(out, at + 8, r.first);
        putU16(out, at + 10, r.second);
        putU16(out, at + 12, r.keyCount);
        putU16(out, at + 14, uint16_t(r.next));
        putU32(out, at + 16, uint32_t(out.size() - table));
        out += r.keys;
    }
    return uint32_t(table);
}

// A grid of the given width, far row first.
template <class T> void appendRowsReversed(std::string& out, const std::vector<T>& cells, size_t width) {
    if (width == 0) return;
    const size_t rows = cells.size() / width;
    for (size_t r = rows; r-- > 0;)
        for (size_t c = 0; c < width; ++c) {
            if constexpr (sizeof(T) == 2)
                appendU16(out, cells[r * width + c]);
            else
                out += char(cells[r * width + c]);
        }
}

std::string flipPixelRows(const std::string& pixels, uint16_t width) {
    const size_t row = size_t(width) * 4;
    if (row == 0 || pixels.size() % row != 0) return pixels;
    std::string out;
    out.reserve(pixels.size());
    for (size_t r = pixels.size() / row; r-- > 0;) out.append(pixels, r * row, row);
    return out;
}

} // namespace

std::vector<TreeSlot> balancedTree(size_t n) {
    std::vector<TreeSlot> slots;
    slots.reserve(n);
    placeTree(0, n, slots);
    return slots;
}

std::string writeScrollMap(const ScrollMapFile& file) {
    const uint32_t h = file.headerSize;
    std::string out(std::max<uint32_t>(h, 120), '\0');
    putU32(out, 0, h);
    putU32(out, 8, file.sequenceStride);
    putU32(out, 12, file.sequenceKeyStride);
    out[16] = char(file.chipWidthA);
    out[17] = char(file.chipHeightA);
    out[18] = char(file.chipWidthB);
    out[19] = char(file.chipHeightB);
    out[20] = char(file.cellColumns);
    out[21] = char(file.cellRows);
    out[22] = char(file.byteGridWidth);
    out[23] = char(file.byteGridHeight);
    putU16(out, 72, file.width);
    putU16(out, 74, file.height);
    out[84] = char(file.diffuseFormat);
    out[85] = char(file.normalFormat);
    putU32(out, 88, file.chipListStride);
    putU32(out, 96, file.chipAnimeStride);
    putU32(out, 100, file.chipAnimeKeyStride);
    if (file.shaderSetHash != 0) putU32(out, 120, file.shaderSetHash);
    out += file.mapBody;

    // Chip tables.
    padTo4(out);
    putU32(out, 28, uint32_t(out.size()));
    for (const auto& [u, v] : file.chipTexCoords) {
        const size_t at = out.size();
        putF32(out, at, u);
        putF32(out, at + 4, v);
    }
    putU32(out, 32, uint32_t(out.size()));
    for (uint32_t attr : file.chipAttrs) appendU32(out, attr);
    putU32(out, 40, uint32_t(out.size()));
    for (const std::vector<uint16_t>& block : file.blocks) appendRowsReversed(out, block, file.cellColumns);
    padTo4(out);

    // Map layers: descriptors, then their grids.
    putU32(out, 44, uint32_t(file.layers.size()));
    const size_t layerDescs = out.size();
    putU32(out, 48, uint32_t(layerDescs));
    out.resize(layerDescs + 8 * file.layers.size(), '\0');
    for (size_t i = 0; i < file.layers.size(); ++i) {
        const ScrollMapLayer& l = file.layers[i];
        const size_t at = layerDescs + 8 * i;
        out[at] = char(l.width);
        out[at + 1] = char(l.height);
        out[at + 2] = char(l.flags);
        padTo4(out);
        putU32(out, at + 4, uint32_t(out.size()));
        appendRowsReversed(out, l.cells, l.width);
    }

    padTo4(out);
    putU32(out, 52, uint32_t(out.size()));
    out.append(file.byteGrid.begin(), file.byteGrid.end());

    padTo4(out);
    putU32(out, 56, uint32_t(file.commandLayers.size()));
    const size_t commandDescs = out.size();
    putU32(out, 60, uint32_t(commandDescs));
    out.resize(commandDescs + 8 * file.commandLayers.size(), '\0');
    for (size_t i = 0; i < file.commandLayers.size(); ++i) {
        const ScrollMapCommandLayer& l = file.commandLayers[i];
        const size_t at = commandDescs + 8 * i;
        out[at] = char(l.width);
        out[at + 1] = char(l.height);
        putU32(out, at + 4, uint32_t(out.size()));
        out.append(l.codes.begin(), l.codes.end());
    }

    if (!file.commands.empty()) {
        padTo4(out);
        const size_t table = out.size();
        putU32(out, 64, uint32_t(table));
        const std::vector<size_t> order =
            sortedBy(file.commands, [](const ScrollMapCommands& c) { return c.code; });
        const std::vector<TreeSlot> slots = balancedTree(file.commands.size());
        out.resize(table + 12 * slots.size(), '\0');
        for (size_t i = 0; i < slots.size(); ++i) {
            const ScrollMapCommands& c = file.commands[order[slots[i].key]];
            const size_t at = table + 12 * i;
            out[at] = char(c.code);
            out[at + 1] = char(slots[i].left < 0 ? 255 : slots[i].left);
            out[at + 2] = char(slots[i].right < 0 ? 255 : slots[i].right);
            putU32(out, at + 4, c.count);
            putU32(out, at + 8, uint32_t(out.size() - table));
            out += c.list;
        }
    }

    putU32(out, 68, appendAnimeTable(out, file.sequences, file.sequenceStride));
    if (h >= 108) {
        if (!file.chipLists.empty()) {
            const uint32_t stride = std::max<uint32_t>(file.chipListStride, 8);
            padTo4(out);
            const size_t table = out.size();
            putU32(out, 92, uint32_t(table));
            out.resize(table + stride * file.chipLists.size(), '\0');
            for (size_t i = 0; i < file.chipLists.size(); ++i) {
                const size_t at = table + stride * i;
                putU16(out, at, file.chipLists[i].count);
                padTo4(out);
                putU32(out, at + 4, uint32_t(out.size() - table));
                for (uint16_t chip : file.chipLists[i].chips) appendU16(out, chip);
            }
        }
        putU32(out, 104, appendAnimeTable(out, file.chipAnimes, file.chipAnimeStride));
    }
    if (h >= 132 && !file.paletteAnimeTable.empty()) {
        padTo4(out);
        putU32(out, 128, uint32_t(out.size()));
        out += file.paletteAnimeTable;
    }
    if (h >= 140 && !file.codeGrids.empty()) {
        padTo4(out);
        putU32(out, 132, uint32_t(file.codeGrids.size()));
        const size_t descs = out.size();
        putU32(out, 136, uint32_t(descs));
        out.resize(descs + 8 * file.codeGrids.size(), '\0');
        for (size_t i = 0; i < file.codeGrids.size(); ++i) {
            const ScrollMapCodeGrid& g = file.codeGrids[i];
            out[descs + 8 * i] = char(g.width);
            out[descs + 8 * i + 1] = char(g.height);
            putU32(out, descs + 8 * i + 4, uint32_t(out.size()));
            for (uint32_t code : g.codes) appendU32(out, code);
        }
    }
    if (h >= 152) {
        const auto idList = [&](size_t field, auto const& records) {
            if (records.empty()) return;
            padTo4(out);
            putU32(out, field, uint32_t(out.size()));
            for (const auto& r : records) appendU32(out, r.id);
        };
        idList(140, file.layers);
        idList(144, file.codeGrids);
        idList(148, file.commandLayers);
    }
    if (h >= 164) {
        putU32(out, 152, file.colorAnimeStride);
        putU32(out, 156, file.colorAnimeKeyStride);
        putU32(out, 160, appendAnimeTable(out, file.colorAnimes, file.colorAnimeStride));
    }
    if (h >= 176) {
        putU32(out, 164, file.autoScrollStride);
        putU32(out, 168, file.autoScrollKeyStride);
        putU32(out, 172, appendAnimeTable(out, file.autoScrolls, file.autoScrollStride));
    }

    putU32(out, 76, uint32_t(out.size()));
    out += flipPixelRows(file.diffuse, file.width);
    if (!file.normal.empty()) {
        putU32(out, 80, uint32_t(out.size()));
        out += flipPixelRows(file.normal, file.width);
    }
    putU32(out, 112, file.paletteRows);
    if (file.paletteRows != 0) {
        putU32(out, 116, uint32_t(out.size()));
        std::string rows = file.palette;
        rows.resize(size_t(file.paletteRows) * 1024, '\0');
        out += rows;
    }
    return out;
}

std::string chipKeys(const std::vector<std::pair<uint16_t, uint16_t>>& keys) {
    std::string out;
    for (const auto& [chip, duration] : keys) appendU16(out, chip), appendU16(out, duration);
    return out;
}

std::string colorKeys(const std::vector<std::pair<float, uint16_t>>& keys) {
    std::string out;
    for (const auto& [value, duration] : keys)
        appendU32(out, floatBits(value)), appendU16(out, duration), appendU16(out, 0);
    return out;
}

std::string autoScrollKeys(const std::vector<AutoScrollKey>& keys) {
    std::string out;
    for (const AutoScrollKey& k : keys)
        appendU32(out, floatBits(k.x)), appendU32(out, floatBits(k.y)), appendU16(out, k.duration),
            appendU16(out, 0);
    return out;
}

uint32_t floatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

std::string mapCommand(uint8_t opcode, uint8_t a, uint8_t b, uint8_t c, const std::vector<uint32_t>& words) {
    std::string out{char(opcode), char(a), char(b), char(c)};
    for (uint32_t word : words) appendU32(out, word);
    return out;
}

namespace {

// Appends records of `stride` bytes as a balanced tree with 32-bit links;
// fill writes the rest of record i (sorted by id) at its offset.
template <class T, class Fill>
void appendLinkedTree(std::string& out, const std::vector<T>& records, uint32_t stride, Fill fill) {
    const std::vector<size_t> order = sortedBy(records, [](const T& r) { return r.id; });
    const std::vector<TreeSlot> slots = balancedTree(records.size());
    const size_t table = out.size();
    out.resize(table + slots.size() * stride, '\0');
    for (size_t i = 0; i < slots.size(); ++i) {
        const size_t at = table + i * stride;
        putU32(out, at, records[order[slots[i].key]].id);
        putU32(out, at + 4, uint32_t(slots[i].left));
        putU32(out, at + 8, uint32_t(slots[i].right));
        fill(records[order[slots[i].key]], at);
    }
}

} // namespace

std::string writePaletteAnimeTable(const std::vector<PaletteAnime>& animes) {
    constexpr uint32_t kRecord = 52, kSub = 20;
    std::string out;
    std::vector<std::pair<const PaletteAnime*, size_t>> placed;
    appendLinkedTree(out, animes, kRecord, [&](const PaletteAnime& a, size_t at) {
        putU32(out, at + 12, kRecord);
        putU32(out, at + 16, kSub);
        putU32(out, at + 20, 4);
        out[at + 24] = char(a.defaultRow);
        putU32(out, at + 32, a.firstEntry);
        putU32(out, at + 36, a.entriesPerFrame);
        placed.push_back({&a, at});
    });
    // Behind the records: per record its colours, its sub-records and their frames.
    for (const auto& [anime, at] : placed) {
        putU32(out, at + 40, uint32_t(out.size()));
        for (uint32_t color : anime->colors) appendU32(out, color);
        putU32(out, at + 48, uint32_t(out.size()));
        std::vector<std::pair<const PaletteAnimeSub*, size_t>> subs;
        appendLinkedTree(out, anime->subs, kSub, [&](const PaletteAnimeSub& sub, size_t subAt) {
            putU16(out, subAt + 12, uint16_t(sub.frames.size()));
            putU16(out, subAt + 14, sub.next);
            subs.push_back({&sub, subAt});
        });
        for (const auto& [sub, subAt] : subs) {
            putU32(out, subAt + 16, uint32_t(out.size()));
            for (const auto& [set, duration] : sub->frames) appendU16(out, set), appendU16(out, duration);
        }
    }
    return out;
}

} // namespace tools
