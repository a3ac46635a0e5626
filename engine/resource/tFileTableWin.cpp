#include "engine/resource/tFileTableWin.h"

#include "engine/platform/Platform.h"

#include <cstring>

namespace {

uint32_t readWord(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

bool refuse(const char* why) {
    platform::debugPrint("File table refused: %s.\n", why);
    return false;
}

// The format's first "%s" replaced by the value; the format comes from data, so
// it never reaches printf.
std::string substitute(const char* format, const char* value) {
    std::string text = format;
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

} // namespace

tFileTableWin& tFileTableWin::program() {
    static tFileTableWin table;
    return table;
}

void tFileTableWin::clear() {
    *this = tFileTableWin();
}

bool tFileTableWin::bindImage(std::span<const uint8_t> image) {
    clear();
    if (image.size() < kHeaderSize) return refuse("image shorter than its header");
    const uint8_t* base = image.data();
    const uint64_t size = image.size();
    const uint32_t count = readWord(base);
    const uint32_t recordSize = readWord(base + 4);
    const uint32_t indexOffset = readWord(base + 8);
    const uint32_t recordOffset = readWord(base + 12);
    const uint32_t stringOffset = readWord(base + 16);

    if (recordSize < kRecordSize) return refuse("records shorter than 32 bytes");
    if (indexOffset + uint64_t(count) * kNodeSize > size) return refuse("index outside the image");
    if (recordOffset + uint64_t(count) * recordSize > size) return refuse("records outside the image");
    if (stringOffset > size) return refuse("string pool outside the image");

    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* node = base + indexOffset + uint64_t(i) * kNodeSize;
        const uint32_t left = readWord(node + 4), right = readWord(node + 8);
        if ((left != kNoNode && left >= count) || (right != kNoNode && right >= count))
            return refuse("index link out of range");
        if (readWord(node + 12) >= count) return refuse("index names a missing record");
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t path =
            stringOffset + uint64_t(readWord(base + recordOffset + uint64_t(i) * recordSize + 8));
        if (path >= size || !std::memchr(base + path, 0, size - path))
            return refuse("storage path outside the string pool");
    }

    mImage = base;
    mIndex = base + indexOffset;
    mRecords = base + recordOffset;
    mStrings = reinterpret_cast<const char*>(base + stringOffset);
    mCount = count;
    mRecordSize = recordSize;
    return true;
}

tFileTableWin::QorRecord tFileTableWin::get(uint32_t index) const {
    return index < mCount ? QorRecord(mRecords + uint64_t(index) * mRecordSize) : QorRecord();
}

uint32_t tFileTableWin::indexOf(QorRecord record) const {
    return uint32_t((record.data() - mRecords) / mRecordSize);
}

tFileTableWin::QorRecord tFileTableWin::getByLabelHash(uint32_t key) const {
    if (mCount == 0) return {};
    uint32_t node = 0;
    // A well-formed tree is at most mCount deep; the bound stops a cyclic index.
    for (uint32_t steps = 0; steps < mCount; ++steps) {
        const uint8_t* at = mIndex + uint64_t(node) * kNodeSize;
        const uint32_t nodeKey = readWord(at);
        if (key == nodeKey) return get(readWord(at + 12));
        node = readWord(at + (key < nodeKey ? 4 : 8));
        if (node == kNoNode) return {};
    }
    return {};
}

const char* tFileTableWin::getPath(QorRecord record) const {
    return mStrings + record.getPathOffset();
}

std::string tFileTableWin::getStoragePath(QorRecord record) const {
    std::string path;
    if (const uint16_t addon = record.getAddon()) path = "Addon:" + std::to_string(addon - 1) + ":";
    return path + getPath(record);
}

tFileTableWin::QorRecord tFileTableWin::resolveSuffix(QorRecord record,
                                                      const SuffixLookup& suffixValues) const {
    if (!suffixValues) return {};
    const SuffixValues values = suffixValues(record.getLinkKey());
    if (!values.first) return {};
    const char* format = getPath(record);
    if (QorRecord found = getByLabelHash(calcNameHash(substitute(format, values.first).c_str())))
        return found;
    if (!values.second || !*values.second) return {};
    return getByLabelHash(calcNameHash(substitute(format, values.second).c_str()));
}

std::vector<tFileTableWin::QorRecord> tFileTableWin::resolve(uint32_t key,
                                                             const SuffixLookup& suffixValues) const {
    QorRecord record = getByLabelHash(key);
    if (record && record.isAlias()) record = getByLabelHash(record.getLinkKey());
    if (record && record.isSuffix()) record = resolveSuffix(record, suffixValues);
    if (!record) return {};
    if (record.isFile()) return {record};

    std::vector<QorRecord> files;
    const uint8_t depth = record.getDepth();
    for (uint32_t i = indexOf(record) + 1; i < mCount; ++i) {
        const QorRecord below = get(i);
        if (below.getDepth() <= depth) break;
        if (below.isFile()) files.push_back(below);
    }
    return files;
}
