#include "engine/platform/Locale.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

struct LanguageId {
    const char* code;
    uint32_t primary;
};
// Only the languages the game tells apart; Windows numbers them this way.
constexpr LanguageId kLanguages[] = {
    {"zh", 0x04}, {"de", 0x07}, {"en", 0x09}, {"es", 0x0A}, {"fr", 0x0C}, {"it", 0x10},
    {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"pt", 0x16}, {"ru", 0x19},
};

struct SubLanguageId {
    uint32_t primary;
    const char* territory;
    uint32_t sub;
};
constexpr SubLanguageId kSubLanguages[] = {
    {0x04, "TW", 1}, {0x04, "CN", 2}, {0x04, "HK", 3}, {0x04, "SG", 4},
    {0x04, "MO", 5}, {0x16, "BR", 1}, {0x16, "PT", 2},
};

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

uint32_t localeIdFromName(const char* name) {
    if (!name) return 0;
    std::string text(name, std::strcspn(name, ".@"));
    size_t sep = text.find_first_of("_-");
    std::string language = lower(text.substr(0, sep));
    std::string territory = sep == std::string::npos ? std::string() : upper(text.substr(sep + 1));
    for (const LanguageId& l : kLanguages) {
        if (language != l.code) continue;
        uint32_t sub = 0; // the neutral form, for territories we do not tell apart
        for (const SubLanguageId& s : kSubLanguages)
            if (s.primary == l.primary && territory == s.territory) sub = s.sub;
        return l.primary | (sub << 10);
    }
    return 0;
}

uint32_t userDefaultLocaleId() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return localeIdFromName(value);
    }
    return 0;
}

} // namespace platform
