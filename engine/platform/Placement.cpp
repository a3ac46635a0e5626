#include "engine/platform/Placement.h"

#include "engine/platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

PlacementStore::PlacementStore(std::string key) : mKey(std::move(key)) {}

std::string PlacementStore::filePath() const { return configFolder() + "/" + mKey + ".placement"; }

bool PlacementStore::read(const char* name, int32_t& value) const {
    std::string text;
    if (!readFile(filePath(), text)) return false;
    size_t nameLen = std::strlen(name);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() > nameLen && line.compare(0, nameLen, name) == 0 && line[nameLen] == '=') {
            const char* digits = line.c_str() + nameLen + 1;
            char* stop = nullptr;
            long v = std::strtol(digits, &stop, 10);
            if (stop == digits || *stop != 0 || v < INT32_MIN || v > INT32_MAX) return false;
            value = static_cast<int32_t>(v);
            return true;
        }
    }
    return false;
}

bool PlacementStore::write(int32_t x, int32_t y, int32_t width, int32_t height) const {
    if (!makeFolders(configFolder())) return false;
    char text[160];
    std::snprintf(text, sizeof(text), "WinPosX=%d\nWinPosY=%d\nWinWidth=%d\nWinHeight=%d\n", x, y, width, height);
    return writeFileAtomic(filePath(), text);
}

} // namespace platform
