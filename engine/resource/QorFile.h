#pragma once
// Every data, save and configuration file is opened through openFile, which maps
// a logical name and a location type onto the install's folder layout:
//   0 the name is the path; 1 the program folder; 2 the data root with the
//   platform folder; 3 the data root.
// For types 2 and 3, "Addon:<n>:<rest>" names go to the add-on tree beside the
// data root and "Patch:<rest>" names to the patch folder inside it. Absolute
// POSIX paths open unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

inline constexpr int32_t LOCATION_ABSOLUTE = 0;
inline constexpr int32_t LOCATION_DOCUMENT = 1;
inline constexpr int32_t LOCATION_RESOURCE = 2;
inline constexpr int32_t LOCATION_RESOURCE_COMMON = 3;

inline constexpr int32_t kFileModeRead = 0;
inline constexpr int32_t kFileModeWrite = 1;

struct QorFileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
// Owns a C stream; empty when the file could not be opened.
using QorFileStream = std::unique_ptr<std::FILE, QorFileCloser>;

// The base folder of a location type, without a trailing "/"; empty for types
// without one.
std::string locationBase(int32_t locationType);
// The full path openFile uses; empty when the name cannot be opened (unknown
// location type, no base folder, a malformed "Addon:" name).
std::string buildFilePath(std::string_view name, int32_t locationType);

// Mode 0 reads ("rb"), mode 1 creates or truncates ("wb"); other modes open
// nothing. Reading opens regular files only.
QorFileStream openFile(std::string_view name, int32_t locationType, int32_t mode);

// Status of the file openFile would open for the name, with the "Addon:" and
// "Patch:" rules applied. On success stores the modification time (nanoseconds
// since the epoch) and returns true; otherwise leaves it untouched.
bool getFileStatus(std::string_view name, int32_t locationType, int64_t& modificationTime);

// A file opened through openFile. Used by one thread at a time.
class QorFile {
public:
    QorFile(std::string_view name, int32_t locationType, int32_t mode);
    ~QorFile();
    QorFile(const QorFile&) = delete;
    QorFile& operator=(const QorFile&) = delete;

    // Both are all or nothing: true only when all n bytes were transferred.
    bool read(void* destination, size_t n);
    bool write(const void* source, size_t n);
    // The file's length (saturated at 4 GiB - 1); 0 when not open.
    uint32_t size();
    // The file's length; false when it cannot be measured (or nothing is open).
    bool getLength(uint64_t& length);
    // Seeks from the start only when the position differs; false on failure.
    bool seek(uint64_t position);
    // False when closing lost buffered data (or nothing was open).
    bool close();
    bool isClosed() const { return !mStream; }

private:
    QorFileStream mStream;
};
