// Rewrites one file for ever through the program's atomic writer, each version
// recognisable and checkable on its own, so that a script can kill it at random
// moments and check what is left. Also checks a file for the script.
//
//   atomic-rewrite write FILE          continue from the version FILE holds;
//                                      says "writing" once the loop starts
//   atomic-rewrite check FILE MIN      exit 0 when FILE is one whole version >= MIN
//                                      (printed on stdout)
#include "engine/platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Versions differ in length as well as content, so an old tail behind a new
// head shows.
std::string versionBytes(unsigned long version) {
    std::string text = "version " + std::to_string(version) + "\n";
    size_t bodySize = 65536 + (version % 13) * 4099;
    text.reserve(text.size() + bodySize + 32);
    for (size_t i = 0; i < bodySize; ++i) text.push_back(static_cast<char>('a' + (version * 7 + i) % 26));
    text += "\nend " + std::to_string(version) + "\n";
    return text;
}

// The version a file holds; 0 when it is missing, -1 when it is not one whole version.
long versionOf(const std::string& path) {
    std::string text;
    if (!platform::pathExists(path)) return 0;
    if (!platform::readFile(path, text) || text.compare(0, 8, "version ") != 0) return -1;
    unsigned long version = std::strtoul(text.c_str() + 8, nullptr, 10);
    return version > 0 && text == versionBytes(version) ? static_cast<long>(version) : -1;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "write" && argc == 3) {
        long version = versionOf(argv[2]);
        if (version < 0) {
            std::fprintf(stderr, "atomic-rewrite: %s is torn\n", argv[2]);
            return 1;
        }
        // Start-up is over: from here on every moment is inside the save loop.
        std::printf("writing\n");
        std::fflush(stdout);
        for (;;) {
            if (!platform::writeFileAtomic(argv[2], versionBytes(static_cast<unsigned long>(++version)))) {
                std::perror("atomic-rewrite");
                return 1;
            }
        }
    }
    if (mode == "check" && argc == 4) {
        long version = versionOf(argv[2]);
        std::printf("%ld\n", version);
        return version >= std::atol(argv[3]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: atomic-rewrite write FILE | check FILE MIN\n");
    return 2;
}
