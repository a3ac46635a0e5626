#pragma once
// Writes RIFF WAVE files for the wave loader's tests: a "fmt " chunk, any
// chunks the caller places before and after the "data" chunk, and the PCM
// samples. Chunks of odd size get their pad byte.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct WaveFile {
    uint16_t channels = 1;
    uint32_t sampleRate = 48000;
    uint16_t bitsPerSample = 16;
    // Interleaved little-endian samples (wavePcm16, wavePcm24).
    std::string samples;
    std::vector<std::string> chunksBefore; // between "fmt " and "data"
    std::vector<std::string> chunksAfter;
};

std::string writeWaveFile(const WaveFile& wave);

// One chunk: id, size, data and a pad byte when the size is odd.
std::string waveChunk(const char* id, const std::string& data);
// A "LIST" chunk of the type holding the chunks.
std::string waveListChunk(const char* type, const std::string& chunks);
// A "smpl" chunk with the loop count and one loop record (start and end frames).
std::string waveSamplerChunk(uint32_t loopCount, uint32_t start, uint32_t end);

std::string wavePcm16(const std::vector<int16_t>& samples);
// 24-bit samples: each 16-bit value with a low byte below it.
std::string wavePcm24(const std::vector<int16_t>& samples, uint8_t lowByte = 0x5A);

// A sine of the period in frames and the amplitude, the same on every channel.
std::vector<int16_t> waveTone(uint32_t frames, uint32_t channels, double period, double amplitude);

} // namespace tools
