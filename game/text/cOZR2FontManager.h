#pragma once
// The game's font manager: which loaded font files make up which font family
// of the font engine, and with which line scales.

#include <array>
#include <cstdint>

class QorSFileEng;

class cOZR2FontManager {
public:
    struct FontEntry {
        uint32_t resHash; // name hash of the font file's resource
        const char* family;
        float ascentScale;
        float descentScale;
    };
    using FontTable = std::array<FontEntry, 4>;

    static const FontTable& getFontTable();

    // Font files of the kinds "ttf" and "otf" load as scalable fonts.
    static void registerKinds(QorSFileEng& fileEng);
    // Finds the row's font in the resource pool, sets its scales and adds it
    // to its family. False (and nothing registered) when the pool holds no
    // font under the row's hash.
    static bool registerFont(const FontEntry& entry);
    // Every row of the table, in table order; the number registered.
    static int registerFonts();
};
