#include "engine/platform/Placement.h"

#include "engine/platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace platform {

namespace {
// Four short lines; anything much longer is not ours.
constexpr size_t kMaxFileSize = 4096;

// Parses "Name=integer" lines (a final line break and CR line ends allowed);
// empty lines are skipped. False, with the reason, on anything else.
bool parsePlacement(const std::string& text, std::map<std::string, int32_t>& values, const char*& why) {
    if (text.size() > kMaxFileSize) {
        why = "too long";
        return false;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        size_t equals = line.find('=');
        if (equals == 0 || equals == std::string::npos) {
            why = "a line is not Name=value";
            return false;
        }
        const char* digits = line.c_str() + equals + 1;
        char* stop = nullptr;
        errno = 0;
        long long v = std::strtoll(digits, &stop, 10);
        if (stop == digits || *stop != 0 || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
            why = "a value is not a whole number";
            return false;
        }
        values[line.substr(0, equals)] = static_cast<int32_t>(v);
    }
    return true;
}
} // namespace

PlacementStore::PlacementStore(std::string key) : mKey(std::move(key)) {}

std::string PlacementStore::filePath() const {
    return configFolder() + "/" + mKey + ".placement";
}

void PlacementStore::read(std::initializer_list<std::pair<const char*, int32_t*>> values) const {
    const std::string path = filePath();
    std::string text;
    if (!pathExists(path)) return;
    std::map<std::string, int32_t> stored;
    const char* why = "it cannot be read";
    if (!readFile(path, text) || !parsePlacement(text, stored, why)) {
        setAsideBadFile(path, why);
        return;
    }
    for (const auto& [name, value] : values) {
        auto it = stored.find(name);
        if (it != stored.end()) *value = it->second;
    }
}

bool PlacementStore::write(int32_t x, int32_t y, int32_t width, int32_t height) const {
    if (!makeFolders(configFolder())) return false;
    char text[160];
    std::snprintf(text, sizeof(text), "WinPosX=%d\nWinPosY=%d\nWinWidth=%d\nWinHeight=%d\n", x, y, width,
                  height);
    return writeFileAtomic(filePath(), text);
}

} // namespace platform
