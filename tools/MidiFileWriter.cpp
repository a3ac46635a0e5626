#include "tools/MidiFileWriter.h"

#include <algorithm>

namespace tools {

namespace {

void appendBE(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += char(value >> (8 * i));
}

} // namespace

std::string midiVarLen(uint32_t value) {
    std::string out(1, char(value & 0x7F));
    while (value >>= 7) out.insert(out.begin(), char(0x80 | (value & 0x7F)));
    return out;
}

std::string midiNoteOn(uint8_t channel, uint8_t key, uint8_t velocity) {
    return {char(0x90 | channel), char(key), char(velocity)};
}
std::string midiNoteOff(uint8_t channel, uint8_t key) {
    return {char(0x80 | channel), char(key), char(64)};
}
std::string midiControl(uint8_t channel, uint8_t controller, uint8_t value) {
    return {char(0xB0 | channel), char(controller), char(value)};
}
std::string midiProgram(uint8_t channel, uint8_t program) {
    return {char(0xC0 | channel), char(program)};
}
std::string midiPitchBend(uint8_t channel, int32_t value) {
    const uint32_t raw = uint32_t(value + 8192);
    return {char(0xE0 | channel), char(raw & 0x7F), char((raw >> 7) & 0x7F)};
}
std::string midiMeta(uint8_t type, const std::string& data) {
    return std::string{char(0xFF), char(type), char(data.size())} + data;
}
std::string midiTempo(uint32_t microsecondsPerQuarter) {
    std::string data;
    appendBE(data, microsecondsPerQuarter, 3);
    return midiMeta(0x51, data);
}
std::string midiMarker(const std::string& text) {
    return midiMeta(6, text);
}

std::string writeMidiFile(uint16_t format, uint16_t division, const std::vector<MidiTrack>& tracks) {
    std::string out = "MThd";
    appendBE(out, 6, 4);
    appendBE(out, format, 2);
    appendBE(out, uint32_t(tracks.size()), 2);
    appendBE(out, division, 2);
    for (const MidiTrack& track : tracks) {
        std::vector<MidiEvent> events = track.events;
        std::stable_sort(events.begin(), events.end(),
                         [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
        if (track.endOfTrack) events.push_back({events.empty() ? 0 : events.back().tick, midiMeta(0x2F, "")});
        std::string body;
        uint32_t last = 0;
        char status = 0;
        for (const MidiEvent& e : events) {
            body += midiVarLen(e.tick - last);
            last = e.tick;
            const bool channelMessage = !e.bytes.empty() && uint8_t(e.bytes[0]) < 0xF0;
            if (track.runningStatus && channelMessage && e.bytes[0] == status)
                body += e.bytes.substr(1);
            else
                body += e.bytes;
            status = channelMessage ? e.bytes[0] : char(0);
        }
        out += "MTrk";
        appendBE(out, uint32_t(body.size()), 4);
        out += body;
    }
    return out;
}

} // namespace tools
