#pragma once
// Writes event list and event data files: a 16-byte header (magic, version,
// reserved word, record count), then the records. Every header field, and a
// record's name or text length, can be set raw, so tests can write files the
// game never makes (another magic, a wrong count, a length with no bytes).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

inline constexpr uint32_t kEventListMagic = 0x4649BAB7u;
inline constexpr uint32_t kEventDataMagic = 0x7C249EA3u;
inline constexpr uint32_t kEventFileVersion = 0x20062301u;

// The header as written; unset magic and count take the kind's magic and the
// number of records.
struct EventFileHeader {
    std::optional<uint32_t> magic = std::nullopt;
    uint32_t version = kEventFileVersion;
    uint32_t reserved = 0;
    std::optional<uint32_t> count = std::nullopt;
};

// One event list record: id, name length, the name's bytes, three values. The
// length defaults to the name's size; the bytes are written as given either
// way (a reader skips them for lengths 0 and above 62).
struct EventListRecord {
    EventListRecord(uint32_t id, std::string name, std::array<int32_t, 3> values = {},
                    std::optional<uint32_t> nameLength = std::nullopt)
        : id(id), name(std::move(name)), values(values), nameLength(nameLength) {}

    uint32_t id;
    std::string name;
    std::array<int32_t, 3> values;
    std::optional<uint32_t> nameLength;
};

// One event data record: code, the eleven argument words as stored, text
// length and the text's bytes (length and bytes as for a list record).
struct EventDataRecord {
    EventDataRecord(int32_t code, std::string text = {}, std::optional<uint32_t> textLength = std::nullopt)
        : code(code), text(std::move(text)), textLength(textLength) {}

    int32_t code;
    uint32_t words[11] = {};
    std::string text;
    std::optional<uint32_t> textLength;

    EventDataRecord& setInt(int index, int32_t value);
    EventDataRecord& setFloat(int index, float value);
};

std::string writeEventList(const std::vector<EventListRecord>& records, const EventFileHeader& header = {});
std::string writeEventData(const std::vector<EventDataRecord>& records, const EventFileHeader& header = {});

// The logical names the game reads them by (through the storage-path table,
// which keeps them as they are, in the data root).
inline constexpr char kEventListFileName[] = "Event/_eventList.evlist";
std::string eventDataFileName(const std::string& eventName);

} // namespace tools
