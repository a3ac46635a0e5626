#include "engine/resource/tFileTableWin.h"

#include "engine/resource/QorSFileEng.h"

#include "tools/FileTableWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t tableHashOf(const char* name) {
    return calcNameHash(name);
}

// A small tree in pre-order, with the kinds of records the file engine meets.
FileTableWriter makeTree() {
    FileTableWriter writer;
    auto dir = [&](const char* name, const char* path, uint8_t depth) {
        writer.add({tableHashOf(name), 0, path, tableHashOf(""), 0, 0, 0, depth, false, 0});
    };
    auto file = [&](const char* name, const char* path, const char* kind, uint8_t depth) {
        writer.add({tableHashOf(name), 0, path, tableHashOf(kind), 0, 100, 0, depth, true, 0});
    };
    dir("Stage", "Common/00000001", 0);
    file("Stage/map.scb", "Common/00000001/00000002", "scb", 1);
    dir("Stage/Sub", "Common/00000001/00000003", 1);
    file("Stage/Sub/a.osb", "Common/00000001/00000003/00000004", "osb", 2);
    dir("Empty", "Common/00000005", 0);
    file("Voice.bigrp", "Common/00000006", "bigrp", 0);
    writer.add({tableHashOf("Voice/hit"), 0, "Common/00000006", tableHashOf("bigrp"), 64, 32, 1, 0, true, 0});
    writer.add({tableHashOf("DLC/Extra.osb"), 0, "Common/00000007", tableHashOf("osb"), 0, 8, 0, 0, true, 2});
    writer.add({tableHashOf("Alias"), tableHashOf("Stage/map.scb"), "", 0, 0, 0, tFileTableWin::kFlagAlias, 0,
                true, 0});
    writer.add({tableHashOf("Dangling"), tableHashOf("Missing"), "", 0, 0, 0, tFileTableWin::kFlagAlias, 0,
                true, 0});
    writer.add({tableHashOf("Text/System"), tableHashOf("lang"), "Text/System_%s.bin",
                tFileTableWin::kSuffixHash, 0, 0, 0, 0, false, 0});
    file("Text/System_en.bin", "Common/00000008", "bin", 0);
    file("Text/System_fr.bin", "Common/00000009", "bin", 0);
    return writer;
}

std::vector<uint8_t> writeImage(const FileTableWriter& writer) {
    std::vector<uint8_t> image;
    std::string error;
    EXPECT_TRUE(writer.write(image, &error)) << error;
    return image;
}

void putWord(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) image[at + i] = uint8_t(value >> (8 * i));
}

uint32_t getWord(const std::vector<uint8_t>& image, size_t at) {
    uint32_t value;
    std::memcpy(&value, image.data() + at, 4);
    return value;
}

} // namespace

TEST(tFileTableWin, GeneratedTableRoundTrips) {
    const FileTableWriter writer = makeTree();
    const std::vector<uint8_t> image = writeImage(writer);
    // At an odd address: the reader must not assume alignment.
    std::vector<uint8_t> shifted(image.size() + 1);
    std::memcpy(shifted.data() + 1, image.data(), image.size());

    tFileTableWin table;
    ASSERT_TRUE(table.bindImage({shifted.data() + 1, image.size()}));
    ASSERT_EQ(table.size(), writer.nodes().size());
    for (uint32_t i = 0; i < table.size(); ++i) {
        const FileTableNode& node = writer.nodes()[i];
        const tFileTableWin::QorRecord record = table.getByLabelHash(node.key);
        ASSERT_TRUE(record) << node.path;
        EXPECT_EQ(record.data(), table.get(i).data()) << "records keep their pre-order";
        EXPECT_EQ(table.indexOf(record), i);
        EXPECT_EQ(record.getKey(), node.key);
        EXPECT_EQ(record.getLinkKey(), node.linkKey);
        EXPECT_STREQ(table.getPath(record), node.path.c_str());
        EXPECT_EQ(record.getKind(), node.kind);
        EXPECT_EQ(record.getOffset(), node.offset);
        EXPECT_EQ(record.getSize(), node.size);
        EXPECT_EQ(record.getFlags(), node.flags);
        EXPECT_EQ(record.getDepth(), node.depth);
        EXPECT_EQ(record.isFile(), node.isFile);
        EXPECT_EQ(record.getAddon(), node.addon);
    }
}

TEST(tFileTableWin, MissingKeysFindNothing) {
    std::vector<uint8_t> image = writeImage(makeTree());
    tFileTableWin table;
    ASSERT_TRUE(table.bindImage(image));
    for (uint32_t key : {0u, 0xFFFFFFFFu, tableHashOf("Nowhere")})
        EXPECT_FALSE(table.getByLabelHash(key)) << key;
    EXPECT_FALSE(QorSFileEng::create()->resolveEntry(tableHashOf("Stage"))) << "no table resolves nothing";
    QorSFileEng::destroy();

    // An index whose root links back to itself ends the walk instead of looping.
    const uint32_t indexOffset = getWord(image, 8);
    putWord(image, indexOffset + 4, 0);
    putWord(image, indexOffset + 8, 0);
    ASSERT_TRUE(table.bindImage(image));
    EXPECT_FALSE(table.getByLabelHash(tableHashOf("Nowhere")));
    EXPECT_TRUE(table.getByLabelHash(getWord(image, indexOffset)));
}

// The file engine resolves a requested key through the table: an alias stands
// for its link's record, a name template for the record its format names with
// the variable's value, else with its alternative value. A folder resolves to
// itself; the load expands it into its files.
TEST(tFileTableWin, FileEngineResolvesRequestsThroughTheTable) {
    const std::vector<uint8_t> image = writeImage(makeTree());
    tFileTableWin table;
    ASSERT_TRUE(table.bindImage(image));
    QorSFileEng& engine = *QorSFileEng::create();
    engine.setFileTable(&table);

    const struct {
        const char* requested;
        const char* value;       // of "lang"; null leaves the variable unset
        const char* alternative; // null leaves the alternative as it was
        const char* resolved;    // null: nothing
    } cases[] = {
        {"Text/System", nullptr, nullptr, nullptr}, // a variable never set: two empty texts
        {"Stage/map.scb", nullptr, nullptr, "Stage/map.scb"},
        {"Stage", nullptr, nullptr, "Stage"},
        {"Alias", nullptr, nullptr, "Stage/map.scb"},
        {"Dangling", nullptr, nullptr, nullptr},
        {"Nowhere", nullptr, nullptr, nullptr},
        {"Text/System", "fr", "en", "Text/System_fr.bin"},
        {"Text/System", "ge", "en", "Text/System_en.bin"},    // no German table: the alternative
        {"Text/System", "ge", nullptr, "Text/System_en.bin"}, // the alternative stays
        {"Text/System", "ge", "", nullptr},
    };
    for (const auto& c : cases) {
        if (c.value) engine.setVariable("lang", c.value, c.alternative);
        const tFileTableWin::QorRecord record = engine.resolveEntry(tableHashOf(c.requested));
        const std::string label = std::string(c.requested) + " " + (c.value ? c.value : "-");
        if (!c.resolved) {
            EXPECT_FALSE(record) << label;
            continue;
        }
        ASSERT_TRUE(record) << label;
        EXPECT_EQ(record.getKey(), tableHashOf(c.resolved)) << label;
    }
    QorSFileEng::destroy();
}

TEST(tFileTableWin, StoragePathsOfAddonNodesCarryTheirPrefix) {
    const std::vector<uint8_t> image = writeImage(makeTree());
    tFileTableWin table;
    ASSERT_TRUE(table.bindImage(image));
    EXPECT_EQ(table.getStoragePath(table.getByLabelHash(tableHashOf("DLC/Extra.osb"))),
              "Addon:1:Common/00000007");
    EXPECT_EQ(table.getStoragePath(table.getByLabelHash(tableHashOf("Stage/map.scb"))),
              "Common/00000001/00000002");
}

TEST(tFileTableWin, RefusesBadImages) {
    const std::vector<uint8_t> good = writeImage(makeTree());
    const uint32_t count = getWord(good, 0), indexOffset = getWord(good, 8), recordOffset = getWord(good, 12);
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"shorter than the header", [](auto& image) { image.resize(19); }},
        {"empty", [](auto& image) { image.clear(); }},
        {"records of 16 bytes", [](auto& image) { putWord(image, 4, 16); }},
        {"more records than the image holds", [&](auto& image) { putWord(image, 0, count + 1000); }},
        {"record count overflowing 32 bits", [](auto& image) { putWord(image, 0, 0x10000000); }},
        {"index past the end", [&](auto& image) { putWord(image, 8, uint32_t(image.size())); }},
        {"records past the end", [&](auto& image) { putWord(image, 12, uint32_t(image.size()) - 31); }},
        {"string pool past the end", [&](auto& image) { putWord(image, 16, uint32_t(image.size()) + 1); }},
        {"path past the pool", [&](auto& image) { putWord(image, recordOffset + 8, 0xFFFFFF00); }},
        {"last path without its NUL", [](auto& image) { image.pop_back(); }},
        {"left link out of range", [&](auto& image) { putWord(image, indexOffset + 4, count); }},
        {"right link out of range", [&](auto& image) { putWord(image, indexOffset + 8, count); }},
        {"node naming a missing record", [&](auto& image) { putWord(image, indexOffset + 12, count); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> image = good;
        c.damage(image);
        tFileTableWin table;
        ASSERT_TRUE(table.bindImage(good));
        EXPECT_FALSE(table.bindImage(image)) << c.what;
        EXPECT_FALSE(table.isBound()) << c.what;
        EXPECT_EQ(table.size(), 0u) << c.what;
        EXPECT_FALSE(table.getByLabelHash(tableHashOf("Stage"))) << c.what;
    }
}

TEST(tFileTableWin, WriterRefusesSharedKeys) {
    FileTableWriter writer = makeTree();
    writer.add({tableHashOf("Stage"), 0, "Common/0000000a", 0, 0, 0, 0, 0, false, 0});
    std::vector<uint8_t> image;
    std::string error;
    EXPECT_FALSE(writer.write(image, &error));
    EXPECT_NE(error.find("share"), std::string::npos);
}
