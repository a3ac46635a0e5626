#include "tools/SampleData.h"

#include "engine/core/QorNameHash.h"
#include "engine/platform/Platform.h"
#include "engine/resource/tFileTableWin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

// The committed table source must be what the tool makes from the description.
TEST(SampleData, CommittedTableMatchesTheDescription) {
    std::string committed;
    ASSERT_TRUE(platform::readFile(std::string(OZ_SOURCE_DIR) + "/engine/resource/tFileTableWinImage.inc",
                                   committed));
    EXPECT_EQ(committed, tools::writeSampleTableSource(tools::makeSampleTableImage()))
        << "run: make-sample-data --table-source engine/resource/tFileTableWinImage.inc";
}

// The program's table names every stored file with the size the tool wrote.
TEST(SampleData, ProgramTableFindsTheStoredFiles) {
    const std::string root = std::string(OZ_BINARY_DIR) + "/scratch/SampleData";
    std::filesystem::remove_all(root);
    std::string error;
    ASSERT_TRUE(tools::writeSampleData(root, error)) << error;

    const tFileTableWin& table = tFileTableWin::program();
    ASSERT_TRUE(table.isBound());
    // The folder's files follow it in the pre-order, one level deeper.
    const tFileTableWin::QorRecord folder = table.getByLabelHash(calcNameHash("Showcase"));
    ASSERT_TRUE(folder);
    std::vector<tFileTableWin::QorRecord> files;
    for (uint32_t i = table.indexOf(folder) + 1;
         i < table.size() && table.get(i).getDepth() > folder.getDepth(); ++i)
        files.push_back(table.get(i));
    const char* names[] = {"Showcase/Card.osb", "Showcase/Note.bin", "Showcase/Sheet.bfb", "Showcase/Map.scb",
                           "Showcase/Area.stb", "Showcase/Tint.sdf", "Showcase/Anim.ssbpi"};
    const char* kinds[] = {"osb", "bin", "bfb", "scb", "stb", "sdf", "ssbpi"};
    ASSERT_EQ(files.size(), std::size(names));
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(files[i].isFile());
        EXPECT_EQ(files[i].getKey(), calcNameHash(names[i]));
        EXPECT_EQ(files[i].getKind(), calcNameHash(kinds[i]));
        EXPECT_TRUE(files[i].isCompressed());
        EXPECT_EQ(files[i].getOffset(), 0u);
        const std::string path = table.getStoragePath(files[i]);
        EXPECT_EQ(path, tools::sampleStoragePath(files[i].getKey()));
        EXPECT_EQ(std::filesystem::file_size(root + "/" + path), files[i].getSize());
    }
}
