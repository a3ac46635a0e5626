#pragma once
// The window placement store: four integers kept in a small key-value file in
// the user's configuration folder (the original kept them in the registry).

#include <cstdint>
#include <string>

namespace platform {

class PlacementStore {
public:
    // key: the program's name; the file is "<config folder>/<key>.placement".
    explicit PlacementStore(std::string key);

    std::string filePath() const;
    // Reads one named value; false when the file or the value is missing.
    bool read(const char* name, int32_t& value) const;
    // Writes the four values at once (atomically).
    bool write(int32_t x, int32_t y, int32_t width, int32_t height) const;

private:
    std::string mKey;
};

} // namespace platform
