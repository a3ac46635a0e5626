// The achievement store of the Steam stand-in (the user's data folder) from
// outside: any bytes load as a set of names, and lookups stay sound.

#include "engine/platform/Platform.h"
#include "engine/platform/Steam.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        const std::string folder =
            (std::filesystem::temp_directory_path() / ("oz-fuzz-achievements-" + std::to_string(getpid())))
                .string();
        platform::makeFolders(folder);
        platform::setUserFolderOverride(folder);
        std::atexit([] { std::filesystem::remove_all(platform::userDataFolder()); });
        return true;
    }();
    (void)ready;
    if (size > 1u << 16) return 0;
    {
        std::ofstream out(platform::steam::statsFilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::steam::init();
    bool achieved = false;
    platform::steam::getAchievement("ACH_FUZZ", achieved);
    platform::steam::shutdown();
    return 0;
}
