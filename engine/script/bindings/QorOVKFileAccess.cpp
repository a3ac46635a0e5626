#include "engine/script/bindings/QorOVKFileAccess.h"

#include "engine/platform/Platform.h"
#include "engine/resource/QorFile.h"

#include <string>
#include <string_view>

bool writeOVKFile(const char* name, int32_t location, const void* bytes, uint32_t size) {
    const std::string path = buildFilePath(name ? name : "", location);
    if (path.empty()) return false;
    return platform::writeFileAtomic(path, std::string_view(static_cast<const char*>(bytes), size));
}
