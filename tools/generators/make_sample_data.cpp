// Writes the sample data tree, or the file table the engine compiles in:
//   make-sample-data DIR
//   make-sample-data --table-source engine/resource/tFileTableWinImage.inc
#include "engine/platform/Platform.h"
#include "tools/SampleData.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--table-source") == 0) {
        const std::string text = tools::writeSampleTableSource(tools::makeSampleTableImage());
        if (!platform::writeFileAtomic(argv[2], text)) {
            std::fprintf(stderr, "make-sample-data: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s DIR\n       %s --table-source FILE\n", argv[0], argv[0]);
        return 2;
    }
    std::string error;
    if (!tools::writeSampleData(argv[1], error)) {
        std::fprintf(stderr, "make-sample-data: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
