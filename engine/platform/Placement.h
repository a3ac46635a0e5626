#pragma once
// The window placement store: four integers kept in a small key-value file in
// the user's configuration folder (the original kept them in the registry).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace platform {

class PlacementStore {
public:
    // key: the program's name; the file is "<config folder>/<key>.placement".
    explicit PlacementStore(std::string key);

    std::string filePath() const;
    // Reads the named values the file holds; a value the file lacks keeps what
    // it had. A file that is not a short list of "Name=integer" lines is set
    // aside (setAsideBadFile) and nothing is read from it.
    void read(std::initializer_list<std::pair<const char*, int32_t*>> values) const;
    // Writes the four values at once (atomically).
    bool write(int32_t x, int32_t y, int32_t width, int32_t height) const;

private:
    std::string mKey;
};

} // namespace platform
