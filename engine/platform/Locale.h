#pragma once
// The user's locale as a Windows locale id: primary language in the low 10
// bits, sublanguage in the next 6. Read from the POSIX locale environment
// (LC_ALL, LC_MESSAGES, LANG), never from setlocale.

#include <cstdint>

namespace platform {

constexpr uint32_t localePrimaryLanguage(uint32_t localeId) {
    return localeId & 0x3FF;
}
constexpr uint32_t localeSubLanguage(uint32_t localeId) {
    return (localeId >> 10) & 0x3F;
}

// "zh_HK.UTF-8", "pt-BR", "de_DE@euro", "ja"; unknown languages, "C" and
// "POSIX" give language 0 (none of ours).
uint32_t localeIdFromName(const char* name);
uint32_t userDefaultLocaleId();

} // namespace platform
