#include "engine/resource/QorFile.h"

#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"

#include <sys/stat.h>

namespace {

constexpr std::string_view kAddonPrefix = "Addon:";
constexpr std::string_view kPatchPrefix = "Patch:";

bool isNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

std::string locationBase(int32_t locationType) {
    switch (locationType) {
    case LOCATION_DOCUMENT:
        return getExecutableFolder();
    case LOCATION_RESOURCE:
    case LOCATION_RESOURCE_COMMON:
        return needDataRoot();
    default:
        return {};
    }
}

std::string buildFilePath(std::string_view name, int32_t locationType) {
    // The C run-time would stop at a zero byte and open some other file.
    if (name.find('\0') != std::string_view::npos) return {};
    if (locationType == LOCATION_ABSOLUTE) return std::string(name);
    std::string base = locationBase(locationType);
    // Without a base a path would start at the file system's root.
    if (base.empty()) return {};
    if (locationType == LOCATION_DOCUMENT) return base + "/" + std::string(name);

    const QorEngineSettings& settings = getEngineSettings();
    std::string platform = locationType == LOCATION_RESOURCE ? settings.platformName + "/" : std::string();
    if (name.starts_with(kAddonPrefix)) {
        std::string_view rest = name.substr(kAddonPrefix.size());
        size_t colon = rest.find(':');
        if (colon == std::string_view::npos) return {};
        std::string_view number = rest.substr(0, colon);
        // The number names a folder: anything but digits could climb out of the tree.
        if (!isNumber(number)) return {};
        return base + "/../DataAddon/" + std::string(number) + "/" + platform +
               std::string(rest.substr(colon + 1));
    }
    if (name.starts_with(kPatchPrefix)) {
        return base + (settings.patchesEnabled ? "/Patch/" : "/") + platform +
               std::string(name.substr(kPatchPrefix.size()));
    }
    return base + "/" + platform + std::string(name);
}

QorFileStream openFile(std::string_view name, int32_t locationType, int32_t mode) {
    if (mode != kFileModeRead && mode != kFileModeWrite) return {};
    std::string path = buildFilePath(name, locationType);
    if (path.empty()) return {};
    QorFileStream stream(std::fopen(path.c_str(), mode == kFileModeRead ? "rb" : "wb"));
    if (stream && mode == kFileModeRead) {
        // A folder opens for reading here but has no length to read.
        struct stat status {};
        if (fstat(fileno(stream.get()), &status) != 0 || !S_ISREG(status.st_mode)) stream.reset();
    }
    return stream;
}

bool getFileStatus(std::string_view name, int32_t locationType, int64_t& modificationTime) {
    std::string path = buildFilePath(name, locationType);
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) return false;
    modificationTime = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

QorFile::QorFile(std::string_view name, int32_t locationType, int32_t mode)
    : mStream(openFile(name, locationType, mode)) {}

QorFile::~QorFile() = default;

bool QorFile::read(void* destination, size_t n) {
    if (!mStream) return false;
    return n == 0 || std::fread(destination, n, 1, mStream.get()) == 1;
}

bool QorFile::write(const void* source, size_t n) {
    if (!mStream) return false;
    return n == 0 || std::fwrite(source, n, 1, mStream.get()) == 1;
}

uint32_t QorFile::size() {
    uint64_t length = 0;
    if (!getLength(length)) return 0;
    return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
}

bool QorFile::getLength(uint64_t& length) {
    if (!mStream) return false;
    std::FILE* f = mStream.get();
    const off_t position = ftello(f);
    if (position < 0 || fseeko(f, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(f);
    if (fseeko(f, position, SEEK_SET) != 0 || end < 0) return false;
    length = uint64_t(end);
    return true;
}

bool QorFile::seek(uint64_t position) {
    if (!mStream) return false;
    if (position > static_cast<uint64_t>(INT64_MAX)) return false;
    std::FILE* f = mStream.get();
    off_t target = static_cast<off_t>(position);
    if (ftello(f) == target) return true;
    return fseeko(f, target, SEEK_SET) == 0;
}

bool QorFile::close() {
    if (!mStream) return false;
    return std::fclose(mStream.release()) == 0;
}
