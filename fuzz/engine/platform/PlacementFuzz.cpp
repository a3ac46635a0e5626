// Window placement files from outside (the user's configuration folder): any
// bytes give each value or nothing, never a crash or a value out of range.

#include "engine/platform/Placement.h"
#include "engine/platform/Platform.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const platform::PlacementStore store = [] {
        const std::string folder =
            (std::filesystem::temp_directory_path() / ("oz-fuzz-placement-" + std::to_string(getpid())))
                .string();
        platform::makeFolders(folder);
        platform::setUserFolderOverride(folder);
        std::atexit([] { std::filesystem::remove_all(platform::configFolder()); });
        return platform::PlacementStore("fuzz");
    }();
    if (size > 1u << 16) return 0;
    {
        std::ofstream out(store.filePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    int32_t x = 0, y = 0, width = 0, height = 0;
    store.read({{"WinPosX", &x}, {"WinPosY", &y}, {"WinWidth", &width}, {"WinHeight", &height}});
    return 0;
}
