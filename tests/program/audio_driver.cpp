// Plays half a second of tone through the sound output's device. With
// --check FILE (run under SDL's disk audio driver writing FILE) it then
// compares what the device played with a render of the same voice.

#include "engine/platform/Audio.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kToneRate = 44100;

struct StreamEnd : platform::AudioVoiceListener {
    std::atomic<bool> ended{false};
    void onStreamEnd() override { ended = true; }
};

std::vector<int16_t> tone() {
    std::vector<int16_t> samples(kToneRate / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            int16_t(std::lround(8000 * std::sin(2 * 3.14159265358979323846 * 440 * double(i) / kToneRate)));
    return samples;
}

// The tone's voice, queued and started.
platform::AudioVoice* playTone(platform::AudioOutput& output, const std::vector<int16_t>& samples,
                               platform::AudioVoiceListener* listener) {
    platform::AudioVoice* voice = output.createVoice({1, kToneRate, 16}, 2, listener);
    if (!voice) return nullptr;
    voice->submit(samples.data(), uint32_t(samples.size() * 2), true);
    voice->start();
    return voice;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 1 && !check) {
        std::fprintf(stderr, "usage: audio-driver [--check FILE]\n");
        return 2;
    }
    const std::vector<int16_t> samples = tone();
    {
        platform::AudioOutput output;
        StreamEnd listener;
        // Queued before the device starts, so its first frame is the tone's.
        if (!playTone(output, samples, &listener)) return 1;
        std::string error;
        if (!output.openDevice(error)) {
            std::fprintf(stderr, "audio-driver: no sound device: %s\n", error.c_str());
            return 1;
        }
        for (int i = 0; i < 500 && !listener.ended; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The resampler's tail.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        output.closeDevice();
        if (!listener.ended) {
            std::fprintf(stderr, "audio-driver: the tone did not end\n");
            return 1;
        }
    }
    if (!check) return 0;

    std::ifstream file(argv[2], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t frames = bytes.size() / (2 * sizeof(float));
    if (frames < kToneRate / 2 * 48000 / kToneRate) {
        std::fprintf(stderr, "audio-driver: %zu frames written, fewer than the tone's\n", frames);
        return 1;
    }
    std::vector<float> played(frames * 2);
    std::memcpy(played.data(), bytes.data(), played.size() * sizeof(float));

    platform::AudioOutput reference;
    playTone(reference, samples, nullptr);
    std::vector<float> rendered(frames * 2);
    // In the device's own buffer size.
    for (size_t done = 0; done < frames; done += 512)
        reference.render(rendered.data() + done * 2, uint32_t(std::min<size_t>(512, frames - done)));
    double peak = 0;
    for (size_t i = 0; i < rendered.size(); ++i) {
        peak = std::max(peak, double(std::fabs(played[i])));
        if (std::fabs(played[i] - rendered[i]) > 1e-6f) {
            std::fprintf(stderr, "audio-driver: sample %zu played %g, rendered %g\n", i, double(played[i]),
                         double(rendered[i]));
            return 1;
        }
    }
    if (peak < 0.2) {
        std::fprintf(stderr, "audio-driver: the file holds no tone (peak %g)\n", peak);
        return 1;
    }
    std::printf("audio-driver: %zu frames match the render\n", frames);
    return 0;
}
