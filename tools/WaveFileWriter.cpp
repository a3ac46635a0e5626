#include "tools/WaveFileWriter.h"

#include "tools/LittleEndian.h"

#include <cmath>
#include <numbers>

namespace tools {

std::string waveChunk(const char* id, const std::string& data) {
    std::string chunk(id, 4);
    appendU32(chunk, uint32_t(data.size()));
    chunk += data;
    if (data.size() % 2) chunk += '\0';
    return chunk;
}

std::string waveListChunk(const char* type, const std::string& chunks) {
    return waveChunk("LIST", std::string(type, 4) + chunks);
}

std::string waveSamplerChunk(uint32_t loopCount, uint32_t start, uint32_t end) {
    std::string data(36, '\0');
    putU32(data, 28, loopCount);
    // One loop record: cue id, type, start, end, fraction, play count.
    putU32(data, 36 + 8, start);
    putU32(data, 36 + 12, end);
    putU32(data, 36 + 20, 0);
    return waveChunk("smpl", data);
}

std::string writeWaveFile(const WaveFile& wave) {
    std::string format;
    appendU16(format, 1); // PCM
    appendU16(format, wave.channels);
    appendU32(format, wave.sampleRate);
    const uint32_t frameBytes = wave.bitsPerSample / 8u * wave.channels;
    appendU32(format, wave.sampleRate * frameBytes);
    appendU16(format, uint16_t(frameBytes));
    appendU16(format, wave.bitsPerSample);
    std::string body = "WAVE" + waveChunk("fmt ", format);
    for (const std::string& chunk : wave.chunksBefore) body += chunk;
    body += waveChunk("data", wave.samples);
    for (const std::string& chunk : wave.chunksAfter) body += chunk;
    std::string file = "RIFF";
    appendU32(file, uint32_t(body.size()));
    return file + body;
}

std::string wavePcm16(const std::vector<int16_t>& samples) {
    std::string out;
    for (int16_t s : samples) appendU16(out, uint16_t(s));
    return out;
}

std::string wavePcm24(const std::vector<int16_t>& samples, uint8_t lowByte) {
    std::string out;
    for (int16_t s : samples) {
        out += char(lowByte);
        appendU16(out, uint16_t(s));
    }
    return out;
}

std::vector<int16_t> waveTone(uint32_t frames, uint32_t channels, double period, double amplitude) {
    std::vector<int16_t> out;
    out.reserve(size_t(frames) * channels);
    for (uint32_t f = 0; f < frames; ++f) {
        const auto s = int16_t(std::lround(amplitude * std::sin(2.0 * std::numbers::pi * f / period)));
        for (uint32_t c = 0; c < channels; ++c) out.push_back(s);
    }
    return out;
}

} // namespace tools
