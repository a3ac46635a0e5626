#pragma once
// Writes Standard MIDI Files for the sequence player's tests and the sample
// data: a header chunk, then one track chunk per track with its events at
// absolute ticks, delta-coded in order, optionally in running status.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct MidiEvent {
    uint32_t tick = 0;
    std::string bytes; // the status byte and its data
};

struct MidiTrack {
    // Written in tick order, events of one tick in the order given.
    std::vector<MidiEvent> events;
    // Repeated channel statuses are left out.
    bool runningStatus = false;
    // An end-of-track meta event after the last event.
    bool endOfTrack = true;
};

std::string writeMidiFile(uint16_t format, uint16_t division, const std::vector<MidiTrack>& tracks);

std::string midiVarLen(uint32_t value);
std::string midiNoteOn(uint8_t channel, uint8_t key, uint8_t velocity);
std::string midiNoteOff(uint8_t channel, uint8_t key);
std::string midiControl(uint8_t channel, uint8_t controller, uint8_t value);
std::string midiProgram(uint8_t channel, uint8_t program);
// `value` from -8192 to 8191.
std::string midiPitchBend(uint8_t channel, int32_t value);
std::string midiTempo(uint32_t microsecondsPerQuarter);
std::string midiMeta(uint8_t type, const std::string& data);
std::string midiMarker(const std::string& text);

} // namespace tools
