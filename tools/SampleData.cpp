#include "tools/SampleData.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorLoadTask.h"
#include "engine/resource/tFileTableWin.h"
#include "tools/BitmapFontWriter.h"
#include "tools/DataPackWriter.h"
#include "tools/FileTableWriter.h"
#include "tools/LittleEndian.h"
#include "tools/ObjSeqFileWriter.h"

#include <algorithm>
#include <cstdio>

namespace tools {

namespace {

constexpr uint32_t kCardSize = 64;
// zlib's best compression: the stored bytes depend on the level.
constexpr int kDeflateLevel = 9;

std::string cardFile() {
    ObjSeqFileWriter file;
    file.sequence.headerSize = 52;
    ObjSeqSequence sequence;
    sequence.id = 1;
    sequence.length = 1.0f;
    ObjSeqNode node;
    node.name = calcNameHash("Card");
    // Pattern 0, mesh 0, the whole time; the last key only ends the track.
    node.tracks.push_back({.channel = 0, .keys = {ObjSeqKey::pattern(0.0f, 0), ObjSeqKey::pattern(2.0f, 0)}});
    sequence.nodes.push_back(node);
    file.sequence.sequences.push_back(sequence);
    file.sequence.patterns.resize(1);
    file.sequence.meshes.push_back(makeQuadMesh(float(kCardSize), float(kCardSize)));
    file.format = 0;
    file.width = kCardSize;
    file.height = kCardSize;
    file.diffuse = makeTestCardPixels();
    return file.file();
}

// A 64x32 glyph sheet of format 0 with no glyphs: white texels whose alpha
// steps along each row.
std::string sheetFile() {
    BitmapFontWriter font;
    font.width = 64;
    font.height = 32;
    font.format = 0;
    for (uint32_t y = 0; y < font.height; ++y)
        for (uint32_t x = 0; x < font.width; ++x) font.pixels += {'\xff', '\xff', '\xff', char(x * 4)};
    return *font.file(kDeflateLevel);
}

// The kind of a node: the name hash of its extension; folders have none.
uint32_t kindOf(const SampleNode& node) {
    if (!node.isFile) return calcNameHash("");
    const size_t dot = node.name.find_last_of('.');
    return calcNameHash(dot == std::string::npos ? "" : node.name.c_str() + dot + 1);
}

// The bytes stored for a file: enciphered with its read key, then deflated.
std::string storedBytes(const SampleNode& node) {
    const std::string key = QorLoadTask::makeKeyText(calcNameHash(node.name.c_str()), kSamplePackageName);
    DataPackWriter pack;
    pack.add(node.bytes, StoredForm::EncipheredDeflated, key, kDeflateLevel);
    return pack.bytes();
}

void appendByteRow(std::string& text, const uint8_t* bytes, size_t count, const std::string& comment) {
    char word[8];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(word, sizeof word, "0x%02x,", bytes[i]);
        text += word;
    }
    if (!comment.empty()) text += " // " + comment;
    text += "\n";
}

} // namespace

std::vector<SampleNode> makeSampleTree() {
    return {
        {"Showcase", 0, false, {}},
        {"Showcase/Card.osb", 1, true, cardFile()},
        {"Showcase/Note.bin", 1, true, std::string("NOTE\0\x01\x7f\x80\xff", 9)},
        {"Showcase/Sheet.bfb", 1, true, sheetFile()},
    };
}

std::string makeTestCardPixels() {
    // Blue, green, red, alpha in memory.
    static const uint8_t kQuadrants[4][4] = {
        {0x00, 0x00, 0xff, 0xff}, // red
        {0x00, 0xff, 0x00, 0xff}, // green
        {0xff, 0x00, 0x00, 0xff}, // blue
        {0x00, 0xff, 0xff, 0xff}, // yellow
    };
    std::string pixels;
    pixels.reserve(kCardSize * kCardSize * 4);
    for (uint32_t y = 0; y < kCardSize; ++y)
        for (uint32_t x = 0; x < kCardSize; ++x) {
            const uint8_t* texel = kQuadrants[(y < kCardSize / 2 ? 0 : 2) + (x < kCardSize / 2 ? 0 : 1)];
            pixels.append(reinterpret_cast<const char*>(texel), 4);
        }
    return pixels;
}

std::string sampleStoragePath(uint32_t key) {
    char path[32];
    std::snprintf(path, sizeof path, "Common/%08x", key);
    return path;
}

bool writeSampleData(const std::string& root, std::string& error) {
    if (!platform::makeFolders(root + "/Common")) {
        error = "cannot make " + root + "/Common";
        return false;
    }
    for (const SampleNode& node : makeSampleTree()) {
        if (!node.isFile) continue;
        const std::string path = root + "/" + sampleStoragePath(calcNameHash(node.name.c_str()));
        if (!platform::writeFileAtomic(path, storedBytes(node))) {
            error = "cannot write " + path + " (" + node.name + ")";
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> makeSampleTableImage() {
    FileTableWriter table;
    for (const SampleNode& node : makeSampleTree()) {
        const uint32_t key = calcNameHash(node.name.c_str());
        FileTableNode entry;
        entry.key = key;
        entry.path = sampleStoragePath(key);
        entry.kind = kindOf(node);
        entry.depth = node.depth;
        entry.isFile = node.isFile;
        if (node.isFile) {
            entry.size = uint32_t(storedBytes(node).size());
            entry.flags = tFileTableWin::kFlagCompressed;
        }
        table.add(entry);
    }
    std::vector<uint8_t> image;
    std::string error;
    // The names are fixed above: a shared key is a fault of this file.
    if (!table.write(image, &error)) {
        std::fprintf(stderr, "sample tree: %s\n", error.c_str());
        return {};
    }
    return image;
}

std::string writeSampleTableSource(const std::vector<uint8_t>& image) {
    std::string text = "// Generated by make-sample-data from tools/SampleData.cpp; do not edit.\n";
    if (image.size() < 20) return text;
    const uint32_t count = loadLE32(image.data());
    const uint32_t recordSize = loadLE32(image.data() + 4);
    const uint32_t index = loadLE32(image.data() + 8), records = loadLE32(image.data() + 12),
                   strings = loadLE32(image.data() + 16);
    const std::vector<SampleNode> tree = makeSampleTree();

    appendByteRow(text, image.data(), index, "header");
    for (uint32_t at = index; at < records; at += 16)
        appendByteRow(text, image.data() + at, std::min<uint32_t>(16, records - at), "index");
    for (uint32_t i = 0; i < count; ++i)
        appendByteRow(text, image.data() + records + i * recordSize, recordSize,
                      i < tree.size() ? tree[i].name : std::string());
    // The pool, one string a row.
    uint32_t at = records + count * recordSize;
    if (at < strings) appendByteRow(text, image.data() + at, strings - at, "");
    for (at = strings; at < image.size();) {
        uint32_t end = at;
        while (end < image.size() && image[end] != 0) ++end;
        const std::string string(reinterpret_cast<const char*>(image.data() + at), end - at);
        end = end < image.size() ? end + 1 : end;
        appendByteRow(text, image.data() + at, end - at, string);
        at = end;
    }
    return text;
}

} // namespace tools
