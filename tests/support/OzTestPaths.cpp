#include "tests/support/OzTestPaths.h"

#include <cstdlib>

namespace {
const char* fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Run by hand without CTest: the working folder stands in.
    return value != nullptr && *value != '\0' ? value : ".";
}
} // namespace

const char* ozTestBinaryDir() {
    return fromEnvironment("OZ_BINARY_DIR");
}

const char* ozTestSourceDir() {
    return fromEnvironment("OZ_SOURCE_DIR");
}
