#include "engine/core/QorThread.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/resource/QorWriter.h"
#include "tools/DataPackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using tools::DataPackWriter;
using tools::StoredForm;
using tools::StoredRegion;

// Generous: a read that does not end within it has hung.
constexpr int32_t kTimeoutMs = 20000;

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

std::string randomBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class QorStorageRead : public ::testing::Test {
protected:
    void SetUp() override { QorSStorageEng::create(); }
    void TearDown() override { QorSStorageEng::destroy(); }

    QorSStorageEng::QorReader::SPtr read(const std::string& path, int32_t flags, const char* key,
                                         uint32_t offset, uint32_t size) {
        auto reader = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), flags, key, offset, size);
        EXPECT_TRUE(reader->wait(kTimeoutMs));
        return reader;
    }
};

TEST_F(QorStorageRead, ReadsRegionsWithTheirProcessing) {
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
    // An exact chunk, so the read ends on a full chunk.
    regions.push_back(*writer.add(std::string(393216, 'q'), StoredForm::Enciphered, "k"));
    const std::string path = scratchPath("pack.bin");
    ASSERT_TRUE(writer.writeFile(path));

    // Reads of one pack share one open file while the cache is on.
    QorSStorageEng::getInstance()->setKeepFileOpen(true);
    std::vector<QorSStorageEng::QorReader::SPtr> readers;
    for (size_t i = 0; i < std::size(cases); ++i)
        readers.push_back(QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(),
                                                      static_cast<int32_t>(cases[i].form), cases[i].tag,
                                                      regions[i].offset, regions[i].size));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(readers[i]->wait(kTimeoutMs));
        EXPECT_FALSE(readers[i]->isFailed());
        EXPECT_EQ(readBytes(*readers[i]), text);
    }
    QorSStorageEng::getInstance()->setKeepFileOpen(false);
    EXPECT_EQ(readBytes(*read(path, 1, "k", regions[3].offset, regions[3].size)), std::string(393216, 'q'));

    // Size 0 reads the whole file; a reload reads it again, as it now is.
    auto whole = read(path, 0, nullptr, 0, 0);
    EXPECT_EQ(readBytes(*whole), writer.bytes());
    EXPECT_FALSE(whole->isModified());
    std::ofstream(path, std::ios::binary) << "changed";
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_TRUE(whole->isModified());
    whole->reload();
    ASSERT_TRUE(whole->wait(kTimeoutMs));
    EXPECT_EQ(readBytes(*whole), "changed");
}

TEST_F(QorStorageRead, LargeInflatedRegionArrivesInChunkAlignedPieces) {
    // Incompressible data stored without compression, sized so the stored
    // region is two whole chunks and 5 bytes.
    constexpr uint32_t kStored = 2 * 393216 + 5;
    const std::string pool = randomBytes(kStored);
    std::string stored;
    size_t length = kStored - 200;
    for (int tries = 0; tries < 64 && stored.size() != kStored; ++tries) {
        stored = *tools::encodeStoredRegion(std::string_view(pool).substr(0, length),
                                            StoredForm::EncipheredDeflated, "chunks", 0);
        if (stored.size() < kStored) length += std::max<size_t>(1, (kStored - stored.size()) / 2);
        if (stored.size() > kStored) length -= 1;
    }
    ASSERT_EQ(stored.size(), kStored);
    const std::string path = scratchPath("large.bin");
    std::ofstream(path, std::ios::binary) << "head" << stored;

    auto reader = read(path, 3, "chunks", 4, kStored);
    ASSERT_FALSE(reader->isFailed());
    EXPECT_TRUE(readBytes(*reader) == pool.substr(0, length));
    EXPECT_EQ(reader->getInflatePieces(), (std::vector<uint32_t>{393212, 393216, 5}));

    // The same stream cut short inside its last chunk, or damaged in its
    // first, ends as failed rather than waiting for bytes that never come.
    std::string truncated = stored.substr(0, kStored - 3);
    std::ofstream(path, std::ios::binary) << truncated;
    auto cut = read(path, 3, "chunks", 0, 0);
    EXPECT_TRUE(cut->isFailed());
    EXPECT_EQ(readBytes(*cut), "(none)");
}

TEST_F(QorStorageRead, MissingShortAndDamagedReadsEndAsFailed) {
    auto missing = read(scratchPath("none.bin"), 0, "", 0, 0);
    EXPECT_TRUE(missing->isFailed());
    EXPECT_TRUE(missing->getBuffer().isNull());

    const std::string text(2000, 'z');
    // The size word and zlib stream as they read once deciphered; read with inflating only.
    std::string good = *tools::encodeStoredRegion(text, StoredForm::EncipheredDeflated, "");
    decipherData("", good.data(), good.size());
    std::string damaged = good;
    damaged[8] = static_cast<char>(damaged[8] ^ 0x5A);
    std::string longer = good;
    longer[0] = static_cast<char>(longer[0] + 1); // a size word one more than the stream gives
    struct Case {
        const char* name;
        std::string stored;
        int32_t flags;
        uint32_t offset, size;
    };
    const Case cases[] = {
        {"region past the end", "12345678", 0, 4, 8},
        {"offset past the end", "12345678", 1, 1u << 30, 8},
        {"shorter than the size word", std::string("\x02", 1), 2, 0, 0},
        {"size word no stream this short gives", std::string("\xff\xff\xff\x7f\x78\x9c", 6), 2, 0, 0},
        {"stream cut off", std::string("\x04\x00\x00\x00\x78\x9c\x01", 7), 2, 0, 0},
        {"damaged stream", damaged, 2, 0, 0},
        {"stream shorter than its size word", longer, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratchPath("damaged.bin");
        std::ofstream(path, std::ios::binary) << c.stored;
        auto reader = read(path, c.flags, "", c.offset, c.size);
        EXPECT_TRUE(reader->isFailed());
        EXPECT_EQ(readBytes(*reader), "(none)");
    }
}

TEST_F(QorStorageRead, ReaderOutlivesItsCallerAndShutdownEndsPendingReads) {
    const std::string path = scratchPath("held.bin");
    std::ofstream(path, std::ios::binary) << randomBytes(3 * 393216);
    QorSStorageEng::QorReader::SPtr kept;
    for (int i = 0; i < 8; ++i) {
        auto dropped = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), 1, "key", 0, 0);
        kept = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, path.c_str(), 3, "key", 0, 0);
    }
    // Destroying the engine at once ends every read: done, and failed unless it got through.
    QorSStorageEng::destroy();
    EXPECT_TRUE(kept->isDone());
    EXPECT_TRUE(kept->isFailed()); // not a zlib stream
    QorSStorageEng::create();
}

TEST_F(QorStorageRead, WriterStoresTheBytesOrReportsTheFailure) {
    const std::string path = scratchPath("save.bin");
    std::filesystem::remove(path);
    const std::string bytes("saved\0bytes", 11);
    struct Case {
        std::string path;
        bool failed;
    };
    const Case cases[] = {
        {path, false},
        {scratchPath("no-such-folder/save.bin"), true},
        {scratchPath(""), true}, // a folder, not a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto writer = QorSStorageEng::requestWrite(LOCATION_ABSOLUTE, c.path.c_str(), bytes.data(),
                                                   static_cast<uint32_t>(bytes.size()));
        while (!writer->isFinished()) QorThread::sleep(1000);
        EXPECT_EQ(writer->isFailed(), c.failed);
    }
    EXPECT_EQ(fileBytes(path), bytes);
}

} // namespace
