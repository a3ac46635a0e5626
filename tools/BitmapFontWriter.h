#pragma once
// Writes bitmap-font files ("bfb"): the font data (a 48-byte header, the font
// engine's glyph tables, the sheet's pixels), stored as its 32-bit length and
// a zlib stream, scrambled with the bitmap-font tag.

#include <cstdint>
#include <optional>
#include <string>

namespace tools {

struct BitmapFontWriter {
    static constexpr uint32_t kHeaderSize = 48;

    // 0 for either: no sheet.
    uint32_t width = 0;
    uint32_t height = 0;
    // Engine texture format code.
    uint8_t format = 0;
    // The font engine's tables, after the header; the header counts as part of them.
    std::string glyphTables;
    std::string pixels;

    // The font data as the engine inflates it.
    std::string fontData() const;
    // The stored file; nullopt when too large for 32-bit sizes.
    std::optional<std::string> file(int level = -1) const;
};

} // namespace tools
