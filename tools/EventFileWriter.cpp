#include "tools/EventFileWriter.h"

#include "tools/LittleEndian.h"

#include <bit>

namespace tools {
namespace {

std::string header(const EventFileHeader& raw, uint32_t magic, size_t count) {
    std::string out;
    appendU32(out, raw.magic.value_or(magic));
    appendU32(out, raw.version);
    appendU32(out, raw.reserved);
    appendU32(out, raw.count.value_or(uint32_t(count)));
    return out;
}

} // namespace

EventDataRecord& EventDataRecord::setInt(int index, int32_t value) {
    words[index] = std::bit_cast<uint32_t>(value);
    return *this;
}

EventDataRecord& EventDataRecord::setFloat(int index, float value) {
    words[index] = std::bit_cast<uint32_t>(value);
    return *this;
}

std::string writeEventList(const std::vector<EventListRecord>& records, const EventFileHeader& raw) {
    std::string out = header(raw, kEventListMagic, records.size());
    for (const EventListRecord& r : records) {
        appendU32(out, r.id);
        appendU32(out, r.nameLength.value_or(uint32_t(r.name.size())));
        out += r.name;
        for (int32_t value : r.values) appendU32(out, uint32_t(value));
    }
    return out;
}

std::string writeEventData(const std::vector<EventDataRecord>& records, const EventFileHeader& raw) {
    std::string out = header(raw, kEventDataMagic, records.size());
    for (const EventDataRecord& r : records) {
        appendU32(out, uint32_t(r.code));
        for (uint32_t word : r.words) appendU32(out, word);
        appendU32(out, r.textLength.value_or(uint32_t(r.text.size())));
        out += r.text;
    }
    return out;
}

std::string eventDataFileName(const std::string& eventName) {
    return "Event/" + eventName + ".evdata";
}

} // namespace tools
