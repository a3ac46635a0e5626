// Writes the rows of the engine's storage file table:
//   gen-storage-file-table engine/resource/QorStorageFileTable.inc
#include "tools/StorageNames.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << writeStorageTableRows(makeStorageNames());
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
