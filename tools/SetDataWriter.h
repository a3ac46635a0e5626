#pragma once
// Writes placement data: named layers of placement records (sorted by x) with
// the kind codes each layer loads, and a tree of named points.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct SetRecord {
    int32_t kind = -1;
    uint8_t consumeRule = 0;
    uint8_t byteParam = 0;
    uint32_t param1 = 0;
    uint32_t param2 = 0;
    uint32_t param3 = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Written when any record of the layer has one (records then take 36 bytes).
    std::optional<uint32_t> extra = std::nullopt;
};

struct SetLayerDesc {
    std::string name;
    std::vector<uint32_t> kinds;
    std::vector<SetRecord> records;
};

struct SetPoint {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float direction = 1.0f;
};

// The file's bytes; each layer's records are stably sorted by x. A map name
// goes at the end, zero-terminated, its offset in bytes 8 to 11.
std::string writeSetData(const std::vector<SetLayerDesc>& layers, const std::vector<SetPoint>& points = {},
                         const std::string& mapName = {});

} // namespace tools
