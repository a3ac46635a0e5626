// Configuration files from outside: any text reads without reading past it,
// and the screen mode and switch stay in their ranges.

#include "engine/platform/Platform.h"
#include "game/data/cIniFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The settings object writes its file: keep it away from the user's folder.
    static std::unique_ptr<cIniFile> ini = [] {
        const std::string folder = (std::filesystem::temp_directory_path() / "oz-fuzz-config-file").string();
        platform::makeFolders(folder);
        platform::setUserFolderOverride(folder);
        return std::make_unique<cIniFile>();
    }();
    ini->parse({data, size});
    if (ini->getScreenMode()[0] > 5 || ini->getScreenMode()[1] > 1) __builtin_trap();
    (void)ini->format();
    return 0;
}
