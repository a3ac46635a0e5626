#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorResUpdaterLoadBFB.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorCipherConstants.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorResUpdaterLoadSFB.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tools/BitmapFontWriter.h"
#include "tools/FileTableWriter.h"
#include "tools/LittleEndian.h"

#include "tests/engine/resource/RecordingLoaderTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using G = QorSGraEng;

QorSharedBuffer* bufferOf(const std::string& bytes) {
    return QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()));
}
std::string textOf(const QorSharedBuffer* buffer) {
    return buffer ? std::string(reinterpret_cast<const char*>(buffer->getData()), buffer->getSize()) : "";
}

// Two glyph-table bytes and a 2x2 sheet of format 0.
tools::BitmapFontWriter smallFont() {
    tools::BitmapFontWriter font;
    font.width = 2;
    font.height = 2;
    font.format = 0;
    font.glyphTables = "gt";
    for (int i = 0; i < 16; ++i) font.pixels += char(0x10 + i);
    return font;
}

// Font data stored as its announced length and a zlib stream, scrambled.
std::string storedFont(const std::string& data, uint32_t announced) {
    uLongf length = compressBound(uLong(data.size()));
    std::string stream(length, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
             uLong(data.size()));
    stream.resize(length);
    std::string file;
    tools::appendU32(file, announced);
    file += stream;
    encipherData(kBitmapFontTag, file.data(), file.size());
    return file;
}

struct BitmapFontLoader : RecordingLoaderTest {
    QorResBMPFont::SPtr load(const std::string& stored, bool* failed = nullptr) {
        QorSharedBuffer::SPtr file(bufferOf(stored));
        QorTSharedPointer<QorResUpdaterLoadBFB> loader(new QorResUpdaterLoadBFB(0xBFBu, file.get()));
        if (failed) *failed = loader->isFailed();
        return QorResBMPFont::SPtr(loader->getResource());
    }
    std::vector<const QorGraCmd::Cmd*> commands() const {
        std::vector<const QorGraCmd::Cmd*> out;
        engine->getCmdQueue().getRecordingBuffer()->forEach(
            [&](const QorGraCmd::Cmd& cmd, uint32_t) { out.push_back(&cmd); });
        return out;
    }

    G::QorImplRecord::QorScopedSelect recording;
};

} // namespace

TEST_F(BitmapFontLoader, KeepsTheGlyphTablesAndUploadsACopyOfTheSheet) {
    const tools::BitmapFontWriter font = smallFont();
    bool failed = true;
    QorResBMPFont::SPtr res = load(*font.file(), &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(res->getKey(), 0xBFBu);
    const std::string data = font.fontData();
    EXPECT_EQ(textOf(res->getData()), data.substr(0, tools::BitmapFontWriter::kHeaderSize + 2));

    ASSERT_NE(res->getTextureSet(), nullptr);
    ASSERT_EQ(res->getTextureSet()->getSlots().size(), 1u);
    G::QorResTexture* texture = res->getTextureSet()->findTexture(calcNameHash("diffuse"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->mWidth, 2);
    EXPECT_EQ(texture->mHeight, 2);

    const std::vector<const QorGraCmd::Cmd*> log = commands();
    ASSERT_EQ(log.size(), 2u);
    ASSERT_EQ(log[0]->mCode, G::CmdCreateTex::kCode);
    const auto& create = static_cast<const G::CmdCreateTex&>(*log[0]);
    EXPECT_EQ(create.mHandle, texture->getHandle());
    EXPECT_EQ(create.mDynamic, 0);
    EXPECT_EQ(create.mFormat, 0);
    EXPECT_EQ(create.mFlags, 0u);
    ASSERT_EQ(log[1]->mCode, G::CmdWriteTex::kCode);
    const auto& write = static_cast<const G::CmdWriteTex&>(*log[1]);
    EXPECT_EQ(write.mHandle, texture->getHandle());
    EXPECT_EQ(write.mPixels.mOffset, 0u);
    EXPECT_EQ(write.mPixels.mCount, 16u);
    EXPECT_EQ(textOf(write.mPixels.mBuffer.get()), font.pixels);
    EXPECT_NE(write.mPixels.mBuffer.get(), res->getData());
    EXPECT_EQ(write.mPixels.mBuffer->getSize(), 16u) << "a copy of the pixels alone";
    EXPECT_EQ(write.mX, 0);
    EXPECT_EQ(write.mY, 0);
    EXPECT_EQ(write.mWidth, 2);
    EXPECT_EQ(write.mHeight, 2);
}

TEST_F(BitmapFontLoader, AZeroSideGivesGlyphTablesWithoutASheet) {
    for (auto [width, height] : {std::pair{0u, 2u}, {2u, 0u}, {0u, 0u}}) {
        tools::BitmapFontWriter font = smallFont();
        font.width = width;
        font.height = height;
        bool failed = true;
        QorResBMPFont::SPtr res = load(*font.file(), &failed);
        EXPECT_FALSE(failed);
        EXPECT_EQ(res->getState(), 1);
        EXPECT_EQ(textOf(res->getData()), font.fontData().substr(0, 50));
        EXPECT_EQ(res->getTextureSet(), nullptr);
    }
    EXPECT_TRUE(commands().empty());
}

TEST_F(BitmapFontLoader, AStoredByteChangesItsOwnPlainByteAndTheRunAfterIt) {
    const std::string stored = *smallFont().file();
    std::string plain = stored;
    decipherData(kBitmapFontTag, plain.data(), plain.size());
    for (size_t i : {size_t(0), size_t(5), stored.size() / 2, stored.size() - 2}) {
        std::string altered = stored;
        altered[i] = char(altered[i] ^ 0x01);
        decipherData(kBitmapFontTag, altered.data(), altered.size());
        EXPECT_EQ(altered.substr(0, i), plain.substr(0, i)) << i;
        EXPECT_NE(altered[i], plain[i]) << i;
        EXPECT_NE(altered.substr(i + 1), plain.substr(i + 1)) << i;
    }
}

TEST_F(BitmapFontLoader, DamagedFilesFailEmpty) {
    const tools::BitmapFontWriter font = smallFont();
    const std::string data = font.fontData();
    const uint32_t size = uint32_t(data.size());
    auto withWord = [&](size_t at, uint32_t value) {
        std::string d = data;
        tools::putU32(d, at, value);
        return storedFont(d, size);
    };
    std::string cut = storedFont(data, size);
    cut.resize(cut.size() - 3);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"length word only", storedFont("", 0).substr(0, 4)},
        {"announces more", storedFont(data, size + 1)},
        {"announces less", storedFont(data, size - 1)},
        {"announces over 64 MiB", storedFont(data, QorResUpdaterLoadBFB::kMaxFontSize + 1)},
        {"stream cut short", cut},
        {"shorter than the header", storedFont(data.substr(0, 47), 47)},
        {"glyph tables past the end", withWord(40, size + 1)},
        {"pixels past the end", withWord(44, 17)},
        {"pixel offset and size wrap", withWord(44, 0xFFFFFFF0u)},
    };
    for (const auto& [name, stored] : cases) {
        bool failed = false;
        QorResBMPFont::SPtr res = load(stored, &failed);
        EXPECT_TRUE(failed) << name;
        EXPECT_EQ(res->getState(), 1) << name;
        EXPECT_EQ(res->getData(), nullptr) << name;
        EXPECT_EQ(res->getTextureSet(), nullptr) << name;
    }
    // Exactly announced, and the header only: a font without glyphs or sheet.
    std::string bare(tools::BitmapFontWriter::kHeaderSize, '\0');
    tools::putU32(bare, 40, tools::BitmapFontWriter::kHeaderSize);
    bool failed = true;
    QorResBMPFont::SPtr res = load(storedFont(bare, uint32_t(bare.size())), &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(textOf(res->getData()), bare);
    EXPECT_TRUE(commands().empty());
}

TEST_F(BitmapFontLoader, TheFileEngineDecodesBfbFilesWithThisLoader) {
    QorSFileEng::create();
    const QorResKindHandler* handler = QorSFileEng::getInstance()->findHandler(calcNameHash("bfb"));
    ASSERT_NE(handler, nullptr);
    QorSharedBuffer::SPtr file(bufferOf(*smallFont().file()));
    QorRes::SPtr res = (*handler)(0xBFBu, file.get());
    auto* font = dynamic_cast<QorResBMPFont*>(res.get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getState(), 1);
    EXPECT_NE(font->getTextureSet(), nullptr);
}

namespace {

struct ScalableFontLoader : ::testing::Test {
    void SetUp() override {
        pool = QorSResPool::create();
        files = QorSFileEng::create();
        FileTableWriter writer;
        for (const char* kind : {"ttf", "otf", "ttc", "bin", "sfb", "png"}) {
            const std::string name = std::string("font.") + kind;
            writer.add({calcNameHash(name.c_str()), 0, "fonts", calcNameHash(kind), 0, 8, 0, 0, true, 0});
        }
        ASSERT_TRUE(writer.write(image));
        ASSERT_TRUE(table.bindImage(image));
        files->setFileTable(&table);
    }
    void TearDown() override {
        QorSFileEng::destroy();
        QorSResPool::destroy();
    }
    QorResSCLFont::SPtr load(const char* name, bool* failed) {
        QorTSharedPointer<QorResUpdaterLoadSFB> loader(
            new QorResUpdaterLoadSFB(calcNameHash(name), file.get()));
        *failed = loader->isFailed();
        EXPECT_EQ(loader->getContextCount(), 0) << name;
        return QorResSCLFont::SPtr(loader->getResource());
    }

    QorSResPool* pool = nullptr;
    QorSFileEng* files = nullptr;
    std::vector<uint8_t> image;
    tFileTableWin table;
    QorSharedBuffer::SPtr file{bufferOf(std::string("\0\1\0\0font", 8))};
};

} // namespace

TEST_F(ScalableFontLoader, EveryFontKindKeepsTheWholeFile) {
    for (const char* name : {"font.ttf", "font.otf", "font.ttc", "font.bin"}) {
        bool failed = true;
        QorResSCLFont::SPtr res = load(name, &failed);
        EXPECT_FALSE(failed) << name;
        EXPECT_EQ(res->getState(), 1) << name;
        EXPECT_EQ(res->getData(), file.get()) << name;
        EXPECT_EQ(res->getFlag(), 0) << name;
        EXPECT_EQ(res->getScaleX(), 1.0f) << name;
        EXPECT_EQ(res->getScaleY(), 1.0f) << name;
    }
}

TEST_F(ScalableFontLoader, OtherKindsFailReadyAndEmpty) {
    // A key missing from the table has kind 0; "sfb" names no font format.
    for (const char* name : {"font.missing", "font.sfb", "font.png"}) {
        bool failed = false;
        QorResSCLFont::SPtr res = load(name, &failed);
        EXPECT_TRUE(failed) << name;
        EXPECT_EQ(res->getState(), 1) << name;
        EXPECT_EQ(res->getData(), nullptr) << name;
    }
    files->setFileTable(nullptr);
    bool failed = false;
    EXPECT_EQ(load("font.ttf", &failed)->getData(), nullptr);
    EXPECT_TRUE(failed);
}

TEST_F(ScalableFontLoader, TheFileEngineDecodesSfbFilesWithThisLoader) {
    const QorResKindHandler* handler = files->findHandler(calcNameHash("sfb"));
    ASSERT_NE(handler, nullptr);
    QorRes::SPtr res = (*handler)(calcNameHash("font.otf"), file.get());
    auto* font = dynamic_cast<QorResSCLFont*>(res.get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getData(), file.get());
}
