#include "engine/resource/QorFile.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorSStorageEng.h"
#include "tools/DataPackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using tools::DataPackWriter;
using tools::StoredForm;
using tools::StoredRegion;

std::string scratchPath(const char* name) {
    const std::string dir = std::string(OZ_BINARY_DIR) + "/scratch/QorStorageReadTest";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

std::string readBytes(const QorSStorageEng::QorReader& reader) {
    QorSharedBuffer::SPtr buffer = reader.getBuffer();
    if (!buffer) return "(none)";
    return std::string(reinterpret_cast<const char*>(buffer->getData()), buffer->getSize());
}

TEST(QorStorageRead, ReadsRegionsWithTheirProcessing) {
    const std::string text = "stage data, stage data, stage data, stage data";
    struct Case {
        StoredForm form;
        const char* tag;
    };
    const Case cases[] = {
        {StoredForm::Plain, ""},
        {StoredForm::Enciphered, "00001a2b/key"},
        {StoredForm::EncipheredDeflated, "\x80\xff"},
    };
    DataPackWriter writer;
    std::vector<StoredRegion> regions;
    for (const Case& c : cases) regions.push_back(*writer.add(text, c.form, c.tag));
    const std::string path = scratchPath("pack.bin");
    ASSERT_TRUE(writer.writeFile(path));

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto reader =
            QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), static_cast<int32_t>(cases[i].form),
                                        cases[i].tag, regions[i].offset, regions[i].size);
        ASSERT_TRUE(reader->isDone());
        EXPECT_FALSE(reader->isFailed());
        EXPECT_EQ(readBytes(*reader), text);
    }
    // Length 0 reads to the end; a region past the end reads nothing.
    auto whole = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), 0, nullptr, 0, 0);
    EXPECT_EQ(readBytes(*whole), writer.bytes());
    auto past = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), 0, nullptr, 1u << 30, 8);
    EXPECT_EQ(readBytes(*past), "");
}

TEST(QorStorageRead, MissingFileFailsAndDamagedDataStillArrives) {
    auto missing =
        QorSStorageEng::requestRead(LOCATION_ABSOLUTE, scratchPath("none.bin").c_str(), 0, "", 0, 0);
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->isFailed());
    EXPECT_TRUE(missing->getBuffer().isNull());

    struct Case {
        std::string stored;
        std::string inflated;
    };
    const Case cases[] = {
        {std::string("\x02", 1), ""},                     // shorter than its length field
        {std::string("\xff\xff\xff\xff\x78\x9c", 6), ""}, // a length no stream this short gives
        {std::string("\x04\x00\x00\x00\x78\x9c\x01", 7), std::string(4, '\0')}, // stream cut off
    };
    for (const Case& c : cases) {
        const std::string path = scratchPath("damaged.bin");
        std::ofstream(path, std::ios::binary) << c.stored;
        auto reader = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), 2, "", 0, 0);
        EXPECT_FALSE(reader->isFailed());
        EXPECT_EQ(readBytes(*reader), c.inflated);
    }
}

} // namespace
