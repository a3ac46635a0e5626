// The event list and event data files, and the cache of command lists read
// from them.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorStorageFileTable.h"
#include "game/event/system/EvCMD.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr uint32_t kListFixedSize = 8;   // id, name length
constexpr uint32_t kListValuesSize = 12; // three values
constexpr uint32_t kDataFixedSize = 52;  // code, eleven words, text length

QorString makeFileName(const char* name, const char* extension) {
    // The formatted name is limited to 1023 characters.
    char text[1024];
    std::snprintf(text, sizeof text, "%s%s.%s", "Event/", name, extension);
    return QorString(text);
}

// The whole file, found through the storage-path table in the data root.
bool readWholeFile(const QorString& logicalName, std::vector<uint8_t>& bytes) {
    const char* path = getStoragePath(logicalName.getText());
    int64_t modified = 0;
    if (!getFileStatus(path, LOCATION_RESOURCE_COMMON, modified)) return false;
    QorFile file(path, LOCATION_RESOURCE_COMMON, kFileModeRead);
    uint64_t length = 0;
    if (file.isClosed() || !file.getLength(length)) return false;
    bytes.resize(size_t(length));
    return length == 0 || file.read(bytes.data(), bytes.size());
}

// The magic matches and the count follows it; false for a file too short to
// hold a header.
bool readHeader(std::span<const uint8_t> bytes, uint32_t magic, uint32_t& count) {
    if (!isInside(0, cEventSystemTask::kHeaderSize, bytes.size()) || loadLE32(bytes.data()) != magic)
        return false;
    count = loadLE32(bytes.data() + 12);
    return true;
}

bool isStoredLength(uint32_t length) {
    return length >= 1 && length <= cEventSystemTask::kMaxNameLength;
}

// The bytes up to `length` or the first zero byte.
QorString textAt(const uint8_t* bytes, uint32_t length) {
    const auto* text = reinterpret_cast<const char*>(bytes);
    return QorString(text, strnlen(text, length));
}

} // namespace

QorString cEventSystemTask::getEventListFileName() {
    return makeFileName("_eventList", "evlist");
}

QorString cEventSystemTask::getEventDataFileName(const char* name) {
    return makeFileName(name, "evdata");
}

uint32_t cEventSystemTask::resolveActionId(uint32_t word) {
    static const uint32_t kActionIds[] = {
        calcNameHash("強制削除"), calcNameHash("テスト用"), calcNameHash("登場"),
        calcNameHash("退場"),     calcNameHash("変身開始"), calcNameHash("戦闘開始"),
    };
    return word < std::size(kActionIds) ? kActionIds[word] : word;
}

bool cEventSystemTask::parseEventList(std::span<const uint8_t> bytes,
                                      std::map<uint32_t, EventListEntry>& list,
                                      std::map<uint32_t, uint32_t>& idByName) {
    uint32_t count = 0;
    if (!readHeader(bytes, kEventListMagic, count)) return false;
    const uint8_t* data = bytes.data();
    uint64_t at = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (!isInside(at, kListFixedSize, bytes.size())) break;
        const uint32_t id = loadLE32(data + at);
        const uint32_t nameLength = loadLE32(data + at + 4);
        at += kListFixedSize;
        QorString name;
        if (isStoredLength(nameLength)) {
            if (!isInside(at, nameLength, bytes.size())) break;
            name = textAt(data + at, nameLength);
            at += nameLength;
        }
        if (!isInside(at, kListValuesSize, bytes.size())) break;
        const int32_t values[] = {loadLEI32(data + at), loadLEI32(data + at + 4), loadLEI32(data + at + 8)};
        at += kListValuesSize;
        if (name.isEmpty()) continue;
        EventListEntry& entry = list[id];
        entry.mName = name;
        entry.mValue0 = values[0];
        entry.mValue1 = values[1];
        entry.mValue2 = values[2];
        idByName[name.getHash()] = id;
    }
    return true;
}

bool cEventSystemTask::parseEventData(std::span<const uint8_t> bytes, std::vector<EvCMD>& out) {
    uint32_t count = 0;
    if (!readHeader(bytes, kEventDataMagic, count)) return false;
    const uint8_t* data = bytes.data();
    uint64_t at = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (!isInside(at, kDataFixedSize, bytes.size())) break;
        EvCMD command;
        command.mCode = loadLEI32(data + at);
        for (uint8_t w = 0; w < EvCMD::kWordCount; ++w) command.setWord(w, loadLE32(data + at + 4 + 4 * w));
        if (command.mCode == EventCommand::ACTION_WORK)
            command.setWord(1, resolveActionId(command.getWord(1)));
        const uint32_t textLength = loadLE32(data + at + 48);
        at += kDataFixedSize;
        if (isStoredLength(textLength)) {
            if (!isInside(at, textLength, bytes.size())) break;
            command.mText = textAt(data + at, textLength);
            at += textLength;
        }
        out.push_back(std::move(command));
    }
    return true;
}

bool cEventSystemTask::readEventList() {
    std::vector<uint8_t> bytes;
    return readWholeFile(getEventListFileName(), bytes) && parseEventList(bytes, eventList, eventIdByName);
}

bool cEventSystemTask::readEventData(const char* name, std::vector<EvCMD>& out) {
    std::vector<uint8_t> bytes;
    return readWholeFile(getEventDataFileName(name), bytes) && parseEventData(bytes, out);
}

bool cEventSystemTask::loadEventData(const char* name, std::vector<EvCMD>* out, const EventListEntry* entry) {
    if (!name) return false;
    const uint32_t hash = calcNameHash(name);
    auto cached = eventDataCache.find(hash);
    if (cached == eventDataCache.end()) {
        std::vector<EvCMD> commands;
        if (!readEventData(name, commands)) return false;
        cached = eventDataCache.try_emplace(hash).first;
        cached->second.mEntry = entry ? *entry : EventListEntry{};
        cached->second.mEntry.mName = name;
        cached->second.mCommands = std::move(commands);
    }
    if (out) out->insert(out->end(), cached->second.mCommands.begin(), cached->second.mCommands.end());
    return true;
}

void cEventSystemTask::readEventFiles() {
    eventList.clear();
    eventIdByName.clear();
    readEventList();
    for (const auto& [id, entry] : eventList) loadEventData(entry.mName.getText(), nullptr, &entry);
}
