#include "engine/resource/tFileTableWin.h"

#include "engine/platform/Platform.h"

namespace {

bool refuse(const char* why) {
    platform::debugPrint("File table refused: %s.\n", why);
    return false;
}

} // namespace

bool tFileTableWin::formatSuffixName(const char* format, const char* value, std::string& name) {
    constexpr size_t kMaxName = 1023;
    name = format ? format : "";
    const size_t at = name.find('%');
    if (at != std::string::npos) {
        if (name.compare(at, 2, "%s") != 0 || name.find('%', at + 2) != std::string::npos) return false;
        name.replace(at, 2, value ? value : "");
    }
    if (name.size() > kMaxName) name.resize(kMaxName);
    return true;
}

namespace {

// The table of the data tree the program ships with.
alignas(16) const uint8_t kProgramImage[] = {
#include "engine/resource/tFileTableWinImage.inc"
};

} // namespace

tFileTableWin& tFileTableWin::program() {
    static tFileTableWin table = [] {
        tFileTableWin bound;
        bound.bindImage(kProgramImage);
        return bound;
    }();
    return table;
}

void tFileTableWin::clear() {
    *this = tFileTableWin();
}

bool tFileTableWin::bindImage(std::span<const uint8_t> image) {
    clear();
    QorResTaskScriptScope::QorTableAccessor table;
    const char* reason = nullptr;
    // Every path is checked below, so the pool need not end in a zero.
    if (!table.setLayout(image, &reason)) return refuse(reason);
    const uint32_t count = table.size();
    if (table.getRecordSize() < kRecordSize) return refuse("records shorter than 32 bytes");

    for (uint32_t i = 0; i < table.getNodeCount(); ++i) {
        const uint8_t* node = table.mLabelIndex + uint64_t(i) * kNodeSize;
        const uint32_t left = loadLE32(node + 4), right = loadLE32(node + 8);
        if ((left != kNoNode && left >= table.getNodeCount()) ||
            (right != kNoNode && right >= table.getNodeCount()))
            return refuse("index link out of range");
        if (loadLE32(node + 12) >= count) return refuse("index names a missing record");
    }
    for (uint32_t i = 0; i < count; ++i)
        if (!table.findString(loadLE32(table.get(i) + 8)))
            return refuse("storage path outside the string pool");
    mTable = table;
    return true;
}

tFileTableWin::QorRecord tFileTableWin::get(uint32_t index) const {
    return index < size() ? QorRecord(mTable.get(index)) : QorRecord();
}

uint32_t tFileTableWin::indexOf(QorRecord record) const {
    return uint32_t((record.data() - mTable.mRecords) / mTable.getRecordSize());
}

tFileTableWin::QorRecord tFileTableWin::getByLabelHash(uint32_t key) const {
    return QorRecord(mTable.getByLabelHash(key));
}

const char* tFileTableWin::getPath(QorRecord record) const {
    return mTable.getString(record.getPathOffset());
}

std::string tFileTableWin::getStoragePath(QorRecord record) const {
    std::string path;
    if (const uint16_t addon = record.getAddon()) path = "Addon:" + std::to_string(addon - 1) + ":";
    return path + getPath(record);
}
