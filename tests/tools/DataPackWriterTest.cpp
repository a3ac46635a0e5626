#include "tools/DataPackWriter.h"

#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorInflate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using tools::DataPackWriter;
using tools::StoredForm;
using tools::StoredRegion;

namespace {

// Reads one region back the way the storage engine does, in single calls.
std::optional<std::string> readRegion(QorFile& file, const StoredRegion& region, std::string_view key) {
    std::string bytes(region.size, '\0');
    if (!file.seek(region.offset) || !file.read(bytes.data(), bytes.size())) return std::nullopt;
    if (static_cast<int32_t>(region.form) & 1) decipherData(key, bytes.data(), bytes.size());
    if (!(static_cast<int32_t>(region.form) & 2)) return bytes;
    if (bytes.size() < 4) return std::nullopt;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    std::string out(n, '\0');
    if (!inflateData(out.data(), out.size(), bytes.data() + 4, bytes.size() - 4)) return std::nullopt;
    return out;
}

std::string noise(size_t n) {
    std::mt19937 random(7);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

} // namespace

TEST(DataPackWriter, RegionsReadBackThroughTheEngine) {
    const std::string text = "title text that repeats, title text that repeats, title text that repeats";
    // Noise does not compress: the stored region is longer than three read chunks.
    const std::string big = noise(2 * kStorageChunkLength + 5);
    struct Case {
        std::string data;
        StoredForm form;
        std::string key;
    };
    const Case cases[] = {
        {text, StoredForm::Plain, ""},
        {text, StoredForm::Enciphered, ""},
        {text, StoredForm::Enciphered, "\x80\xff"},
        {text, StoredForm::EncipheredDeflated, "ui/title.bin"},
        {"", StoredForm::EncipheredDeflated, "empty"},
        {big, StoredForm::EncipheredDeflated, "\x80\xff"},
    };
    DataPackWriter writer;
    std::vector<StoredRegion> regions;
    for (const Case& c : cases) {
        std::optional<StoredRegion> region = writer.add(c.data, c.form, c.key);
        ASSERT_TRUE(region);
        regions.push_back(*region);
    }
    EXPECT_EQ(regions[0].offset, 0u);
    EXPECT_EQ(writer.bytes().substr(0, text.size()), text);
    EXPECT_NE(writer.bytes().substr(regions[1].offset, text.size()), text);
    EXPECT_LT(regions[3].size, text.size());
    EXPECT_GT(regions[5].size, big.size() + 4);

    const std::string path = std::string(OZ_BINARY_DIR) + "/scratch/DataPackWriterTest/pack.bin";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(writer.writeFile(path));
    QorFile file(path, LOCATION_ABSOLUTE, kFileModeRead);
    ASSERT_EQ(file.size(), writer.bytes().size());
    // Read in reverse so every region needs a seek.
    for (size_t i = std::size(cases); i-- > 0;)
        EXPECT_EQ(readRegion(file, regions[i], cases[i].key), cases[i].data) << "region " << i;
    EXPECT_NE(readRegion(file, regions[2], "wrong key"), cases[2].data);
}

TEST(DataPackWriter, RefusesRegionsStoredAsNothing) {
    DataPackWriter writer;
    EXPECT_FALSE(writer.add("", StoredForm::Plain, ""));
    EXPECT_FALSE(writer.add("", StoredForm::Enciphered, "k"));
    EXPECT_TRUE(writer.bytes().empty());
}
