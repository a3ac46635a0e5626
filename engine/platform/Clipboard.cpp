#include "engine/platform/Clipboard.h"

#include "engine/platform/TextEncoding.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <mutex>
#include <optional>

namespace platform {

namespace {
std::mutex gMemoryMutex;
std::optional<std::u16string> gMemoryBlock;

bool useSystemClipboard() {
    return isVideoReady() && !isHeadless();
}
} // namespace

bool putClipboardUnicode(const std::u16string& block) {
    if (!useSystemClipboard()) {
        std::lock_guard lock(gMemoryMutex);
        gMemoryBlock = block;
        return true;
    }
    std::string text = utf16ToUtf8(block);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool takeClipboardUnicode(std::u16string& block) {
    if (!useSystemClipboard()) {
        std::lock_guard lock(gMemoryMutex);
        if (!gMemoryBlock) return false;
        block = *gMemoryBlock;
        return true;
    }
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    block = utf8ToUtf16(text);
    block += u'\0';
    SDL_free(text);
    return true;
}

} // namespace platform
