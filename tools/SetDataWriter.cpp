#include "tools/SetDataWriter.h"

#include "engine/core/QorNameHash.h"

#include <algorithm>
#include <cstring>

namespace tools {
namespace {

constexpr uint32_t kEntriesOffset = 20;
constexpr uint32_t kEntrySize = 24;
constexpr uint32_t kNoNode = 0xFFFFFFFF;

template <class T> void put(std::string& out, size_t at, T value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}

template <class T> void append(std::string& out, T value) {
    const size_t at = out.size();
    out.resize(at + sizeof value);
    put(out, at, value);
}

struct Node {
    uint32_t hash;
    const SetPoint* point;
};

// Writes the nodes [first, last) as a subtree in pre-order, its root first;
// returns the root's index.
uint32_t writeTree(std::string& out, size_t treeStart, const std::vector<Node>& nodes, size_t first,
                   size_t last) {
    if (first >= last) return kNoNode;
    const size_t middle = first + (last - first) / 2;
    const uint32_t index = uint32_t((out.size() - treeStart) / 24);
    const size_t at = out.size();
    out.resize(at + 24);
    put(out, at, nodes[middle].hash);
    put(out, at + 12, nodes[middle].point->x);
    put(out, at + 16, nodes[middle].point->y);
    put(out, at + 20, nodes[middle].point->direction);
    const uint32_t left = writeTree(out, treeStart, nodes, first, middle);
    const uint32_t right = writeTree(out, treeStart, nodes, middle + 1, last);
    put(out, at + 4, left);
    put(out, at + 8, right);
    return index;
}

} // namespace

std::string writeSetData(const std::vector<SetLayerDesc>& layers, const std::vector<SetPoint>& points,
                         const std::string& mapName) {
    std::string out(kEntriesOffset + layers.size() * kEntrySize, '\0');
    std::memcpy(out.data(), "SETD", 4);
    put(out, 4, uint32_t(layers.size()));
    for (size_t l = 0; l < layers.size(); ++l) {
        const SetLayerDesc& layer = layers[l];
        const size_t entry = kEntriesOffset + l * kEntrySize;
        put(out, entry + 4, calcNameHash(layer.name.c_str()));
        put(out, entry + 8, uint32_t(layer.kinds.size()));
        put(out, entry + 12, uint32_t(out.size()));
        for (uint32_t kind : layer.kinds) append(out, kind);

        std::vector<SetRecord> records = layer.records;
        std::stable_sort(records.begin(), records.end(),
                         [](const SetRecord& a, const SetRecord& b) { return a.x < b.x; });
        const bool withExtra = std::any_of(records.begin(), records.end(),
                                           [](const SetRecord& r) { return r.extra.has_value(); });
        const uint32_t size = withExtra ? 36 : 32;
        put(out, entry + 16, uint32_t(records.size()));
        put(out, entry + 20, uint32_t(out.size()));
        for (const SetRecord& r : records) {
            const size_t at = out.size();
            out.resize(at + size);
            put(out, at, size);
            put(out, at + 4, r.kind);
            put(out, at + 8, r.consumeRule);
            put(out, at + 9, r.byteParam);
            put(out, at + 12, r.param1);
            put(out, at + 16, r.param2);
            put(out, at + 20, r.param3);
            put(out, at + 24, r.x);
            put(out, at + 28, r.y);
            if (withExtra) put(out, at + 32, r.extra.value_or(0));
        }
    }
    std::vector<Node> nodes;
    for (const SetPoint& p : points) nodes.push_back({calcNameHash(p.name.c_str()), &p});
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const Node& a, const Node& b) { return a.hash < b.hash; });
    // With no points the tree starts at the end, where no node fits.
    const size_t treeStart = out.size();
    put(out, 16, uint32_t(treeStart));
    writeTree(out, treeStart, nodes, 0, nodes.size());
    if (!mapName.empty()) {
        put(out, 8, uint32_t(out.size()));
        out.append(mapName);
        out.push_back('\0');
    }
    return out;
}

} // namespace tools
