#pragma once
// The event list and event data files and the cache of command lists read
// from them. Both files are little-endian: a 16-byte header (magic, version,
// reserved word, record count), then the records.
//
//   event list "Event/_eventList.evlist", magic 0x4649BAB7; a record:
//     id u32, name length u32, the name's bytes (only for lengths 1 to 62),
//     three i32 values; a record without a name is read and not kept
//   event data "Event/<name>.evdata", magic 0x7C249EA3; a record:
//     code i32, words 0-10, text length u32, the text's bytes (only for
//     lengths 1 to 62; any other length leaves the text empty)
//
// A name or text ends at its length or at its first zero byte. Only the
// magic is checked. A file that ends inside a record keeps the complete
// records before it. The event-system task owns one cache: at start-up it
// reads the list and caches every listed event (readFiles); an event that is
// not listed is read when it is first loaded by name. The files are found
// through the storage-path table in the data root (location 3).

#include "game/event/system/EvCMD.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

struct cEventSystemTask::EventListEntry {
    QorString mName;
    // Kept with the entry and copied into the cached data; nothing reads them.
    int32_t mValue0 = 0;
    int32_t mValue1 = 0;
    int32_t mValue2 = 0;
};

struct cEventSystemTask::EventData {
    // Named by the name the event was loaded under.
    EventListEntry mEntry;
    // In file order.
    std::vector<EvCMD> mCommands;
};

class cEventFileCache {
public:
    using EvCMD = cEventSystemTask::EvCMD;
    using EventListEntry = cEventSystemTask::EventListEntry;
    using EventData = cEventSystemTask::EventData;

    static constexpr uint32_t kEventListMagic = 0x4649BAB7;
    static constexpr uint32_t kEventDataMagic = 0x7C249EA3;
    static constexpr uint32_t kHeaderSize = 16;
    // Longest name or text a record carries.
    static constexpr uint32_t kMaxNameLength = 62;

    // Reads the event list file into eventList and eventIdByName (the caller
    // empties them first). True when the file opened and its magic matched.
    bool readEventList();
    // Appends one record per record of the event's data file to `out`. True
    // when the file opened and its magic matched; nothing is appended
    // otherwise.
    static bool readEventData(const char* name, std::vector<EvCMD>& out);
    // The event's commands through the cache: a cached event is copied out
    // without touching its file; otherwise the file is read and, when that
    // succeeds, cached under the name's hash with `entry` (or an empty entry)
    // named `name`. `out` (when given) receives the commands; a failed read
    // leaves it and the cache unchanged. False for a null name.
    bool loadEventData(const char* name, std::vector<EvCMD>* out = nullptr,
                       const EventListEntry* entry = nullptr);
    // The start-up read: empties the list, reads it, then caches every listed
    // event in ascending id order.
    void readFiles();

    // The same readers over a file's bytes.
    static bool parseEventList(std::span<const uint8_t> bytes, std::map<uint32_t, EventListEntry>& list,
                               std::map<uint32_t, uint32_t>& idByName);
    static bool parseEventData(std::span<const uint8_t> bytes, std::vector<EvCMD>& out);

    // The logical file names: "Event/_eventList.evlist", "Event/<name>.evdata".
    static QorString getEventListFileName();
    static QorString getEventDataFileName(const char* name);

    // ACTION_WORK's action word as it arrives from a file: 0 to 5 index the
    // fixed action names and become their name hashes; other values are
    // taken to be hashes already.
    static uint32_t resolveActionId(uint32_t word);

    // By id.
    std::map<uint32_t, EventListEntry> eventList;
    // Name hash to id.
    std::map<uint32_t, uint32_t> eventIdByName;
    // By the name hash of the name each event was loaded under.
    std::map<uint32_t, EventData> eventDataCache;
};
