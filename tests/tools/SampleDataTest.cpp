#include "tools/SampleData.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/sound/QorVideoFrameDecoder.h"
#include "game/preload/PlMotionNames.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The sample video decodes to its colour away from the moving square, once
// turned into RGB as the "Video" shader set does.
TEST(SampleData, VideoFramesDecodeToTheirColour) {
    const std::string video = tools::makeSampleVideo();
    ASSERT_GE(video.size(), 40u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(video.data());
    const uint32_t width = loadLE16(bytes + 24), height = loadLE16(bytes + 26), frames = loadLE32(bytes + 12);
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(height, 32u);
    EXPECT_EQ(frames, 16u);
    EXPECT_NE(loadLE32(bytes + 32), 0u) << "no sound track";
    QorJSONValue params;
    params.addChild(new QorJSONValue("VideoDCTScale", "1"));
    params.addChild(new QorJSONValue("VideoDCTLowPass", std::to_string(bytes[2] + 1).c_str()));
    QorVideoPlayer::QorFrameDecoder decoder;
    ASSERT_TRUE(decoder.init(width, height, params));
    size_t record = loadLE32(bytes + 20) + size_t(frames) * 4;
    for (uint32_t frame = 0; frame < frames; ++frame) {
        SCOPED_TRACE(frame);
        const uint32_t size = loadLE32(bytes + loadLE32(bytes + 20) + frame * 4);
        ASSERT_LE(record + size, video.size());
        decoder.decodeFrame(bytes + record, size);
        record += size;
        // Luma in byte 2 at the pixel, Cb and Cr in bytes 1 and 0 at half its coordinates.
        const std::vector<uint8_t>& image = decoder.getImage();
        const auto at = [&](uint32_t x, uint32_t y, uint32_t b) {
            return image[(y * width + x) * 4 + b] / 255.0;
        };
        const double y = at(32, 16, 2), cb = at(16, 8, 1) - 0.5, cr = at(16, 8, 0) - 0.5;
        const double rgb[3] = {y + 1.402 * cr, y - 0.3441363 * cb - 0.7141363 * cr, y + 1.772 * cb};
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c] * 255.0, tools::kSampleVideoColor[c], 4.0) << c;
    }
    decoder.stopWorkers();
}

// The first area: placement data under the area table's key naming its map,
// which is stored under the hash of that name.
TEST(SampleData, FirstAreaNamesItsMapAndStartPoint) {
    std::string area, map;
    for (const tools::SampleNode& node : tools::makeSampleTree()) {
        if (node.isFile && tools::sampleNodeKey(node) == tools::kSampleStageAreaKey) area = node.content();
        if (node.isFile && tools::sampleNodeKey(node) == calcNameHash(tools::kSampleStageMapName))
            map = node.content();
    }
    ASSERT_FALSE(area.empty());
    EXPECT_FALSE(map.empty());
    auto* bytes = new QorSharedBuffer(uint32_t(area.size()));
    std::memcpy(bytes->getData(), area.data(), area.size());
    QorResSetData::SPtr data(new QorResSetData("area", bytes));
    ASSERT_NE(data->getMapName(), nullptr);
    EXPECT_STREQ(data->getMapName(), tools::kSampleStageMapName);
    EXPECT_TRUE(data->findByName("Start"));
    EXPECT_TRUE(data->getLayerEntry(0));
    EXPECT_EQ(data->getLayerEntry(0)->nameHash, calcNameHash("Layer1"));
}

// The player's own file carries a sequence for every motion the player's
// table names, under the name's hash.
TEST(SampleData, ThePlayersFileHoldsEveryMotion) {
    std::string body;
    for (const tools::SampleNode& node : tools::makeSampleTree())
        if (node.isFile && tools::sampleNodeKey(node) == tools::kSamplePlayerKey) body = node.content();
    ASSERT_FALSE(body.empty());
    for (const PlMotionNames::Row& row : PlMotionNames::kRows)
        for (uint32_t column = 0; column < 4; ++column) {
            const char* name = PlMotionNames::getName(row, column);
            const uint32_t id = calcNameHash(name);
            EXPECT_NE(body.find(std::string(reinterpret_cast<const char*>(&id), 4)), std::string::npos)
                << name;
        }
}
