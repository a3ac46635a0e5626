#pragma once
// Writes sound banks (".bigrp"): a 16-byte header (entries offset 16, entry
// size 64, entry count, a reserved word), the 64-byte entries, then the coded
// data they point to. Wave parts are coded by the engine's encoder: Range for
// kind 0, DCT for kind 3.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SoundBankWave {
    uint32_t soundId = 0;
    uint32_t limitKey = 0xCDE723A5u;
    uint8_t insertFirst = 0;
    uint32_t sampleRate = 48000;
    uint8_t channels = 1;
    uint8_t priority = 0;
    bool loop = false;
    uint32_t blockSize = 64; // kind 0; kind 3 writes 0
    // Kind 3: the quantiser's scale and the number of bands coded.
    uint32_t dctScale = 1;
    uint32_t dctLowPass = 16;
    // Interleaved 16-bit samples; the intro plays once, the body loops when asked.
    std::vector<int16_t> intro;
    std::vector<int16_t> body;
};

struct SoundBankEntry {
    // 0 Range wave, 1 placeholder, 2 sequence, 3 DCT wave; any other kind is
    // data the engine plays nothing of, such as an instrument bank.
    uint8_t kind = 0;
    SoundBankWave wave;
    uint32_t soundId = 0; // for the other kinds
    uint32_t limitKey = 0xCDE723A5u;
    // Kind 2: the SMF bytes (placed after the entries), the id of the entry
    // that holds its instrument bank, the loop start tick, the volume byte
    // (180 as recorded) and the priority.
    std::string sequenceData;
    uint32_t instrumentBankId = 0;
    uint32_t loopStartTick = 0;
    uint8_t sequenceVolume = 180;
    uint8_t sequencePriority = 0;
    // Other kinds: data placed after the entries, its offset at 12 (an
    // instrument bank's entry).
    std::string data;
};

std::string writeSoundBank(const std::vector<SoundBankEntry>& entries);

// Offsets of an entry's fields, for tests that damage a bank.
constexpr uint32_t kSoundBankHeaderSize = 16;
constexpr uint32_t kSoundBankEntrySize = 64;

} // namespace tools
