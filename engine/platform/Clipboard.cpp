#include "engine/platform/Clipboard.h"

#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstring>
#include <mutex>
#include <optional>

namespace platform {

namespace {
std::mutex gMemoryMutex;
std::optional<std::string> gMemoryBlock;

bool useSystemClipboard() {
    return isVideoReady() && !isHeadless();
}
} // namespace

bool putClipboardUnicode(const std::string& block) {
    if (!useSystemClipboard()) {
        std::lock_guard lock(gMemoryMutex);
        gMemoryBlock = block;
        return true;
    }
    char* text = SDL_iconv_string("UTF-8", "UTF-16LE", block.data(), block.size());
    if (!text) return false;
    bool ok = SDL_SetClipboardText(text) == 0; // SDL takes the text up to its first zero
    SDL_free(text);
    return ok;
}

bool takeClipboardUnicode(std::string& block) {
    if (!useSystemClipboard()) {
        std::lock_guard lock(gMemoryMutex);
        if (!gMemoryBlock) return false;
        block = *gMemoryBlock;
        return true;
    }
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    const size_t length = std::strlen(text);
    char* units = SDL_iconv_string("UTF-16LE", "UTF-8", text, length + 1); // with the terminator
    SDL_free(text);
    if (!units) return false;
    // SDL ends its result with four zero bytes; the block keeps one zero unit.
    size_t bytes = 0;
    while (units[bytes] || units[bytes + 1]) bytes += 2;
    block.assign(units, bytes + 2);
    SDL_free(units);
    return true;
}

} // namespace platform
