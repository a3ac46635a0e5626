#pragma once
// The table images compiled into the program from the source tables under
// game/data/tables (the build generates their definition).

#include <cstddef>
#include <cstdint>
#include <span>

class cDataTableImages {
public:
    struct Image {
        const char* name;
        const uint8_t* bytes;
        size_t size;
    };

    // In table-name order.
    static std::span<const Image> getImages();
};
