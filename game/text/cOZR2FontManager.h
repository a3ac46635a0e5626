#pragma once
// The game's font manager: which loaded font files make up which font family
// of the font engine, and with which line scales.

#include "engine/core/QorSharedPointer.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class QorResSCLFont;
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

    // A font the manager knows; without a pooled font the resource is empty.
    // The link is weak: the resource belongs to the container that loaded it
    // and goes with it, before the graphics engine.
    struct Font {
        QorTWeakPointer<QorResSCLFont> resource;
        std::string name;
    };
    // Stores the pooled font of the id under the id with the name, gives it
    // the two scales and adds it to the family of the name. Without such a
    // font the entry is kept empty and nothing is registered.
    void addFont(uint32_t id, const char* name, float first, float second);
    // Null for an id never added.
    const Font* findFont(uint32_t id) const;
    // The game's one font manager.
    static cOZR2FontManager& getShared();

    std::map<uint32_t, Font> mFonts;
};
