// Plays a tone through the sound engine's own device. Run under SDL's disk
// audio driver writing FILE, it then checks that the file holds the tone,
// non-silent for its length.

#include "engine/core/QorSharedBuffer.h"
#include "engine/sound/QorSSoundEng.h"
#include "tools/SoundBankWriter.h"

#include <algorithm>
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

constexpr uint32_t kToneFrames = 24000;

std::vector<int16_t> tone() {
    std::vector<int16_t> samples(kToneFrames);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            int16_t(std::lround(8000 * std::sin(2 * 3.14159265358979323846 * 440 * double(i) / 48000)));
    return samples;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--check") != 0) {
        std::fprintf(stderr, "usage: sound-engine-driver --check FILE\n");
        return 2;
    }
    {
        QorSSoundEng* sound = QorSSoundEng::create();
        tools::SoundBankEntry entry;
        entry.wave.soundId = 1;
        entry.wave.body = tone();
        const std::string bytes = tools::writeSoundBank({entry});
        QorSharedBuffer::SPtr bank(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        if (!sound->registerBank(bank.get())) return 1;
        QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
        sound->play(handle, 0, 0, 1);
        if (!handle->isPlaying()) {
            std::fprintf(stderr, "sound-engine-driver: the tone did not start\n");
            return 1;
        }
        for (int i = 0; i < 300 && handle->isPlaying(); ++i) {
            sound->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (handle->isPlaying()) {
            std::fprintf(stderr, "sound-engine-driver: the tone did not end\n");
            return 1;
        }
        handle.reset();
        bank.reset();
        QorSSoundEng::destroy();
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> played(bytes.size() / sizeof(float));
    std::memcpy(played.data(), bytes.data(), played.size() * sizeof(float));
    // The tone's extent in the file: from its first to its last loud frame.
    size_t first = played.size(), last = 0;
    for (size_t i = 0; i + 1 < played.size(); i += 2)
        if (std::fabs(played[i]) > 0.05f) {
            first = std::min(first, i / 2);
            last = i / 2;
        }
    if (first > last || last - first + 1 < kToneFrames - 200) {
        std::fprintf(stderr, "sound-engine-driver: %zu frames of tone, not %u\n",
                     first > last ? size_t(0) : last - first + 1, kToneFrames);
        return 1;
    }
    // No gap inside the tone: every 1/100 second of it has a loud sample.
    for (size_t at = first; at + 480 <= last; at += 480) {
        float peak = 0;
        for (size_t f = at; f < at + 480; ++f) peak = std::max(peak, std::fabs(played[f * 2]));
        if (peak < 0.1f) {
            std::fprintf(stderr, "sound-engine-driver: silence at frame %zu\n", at);
            return 1;
        }
    }
    std::printf("sound-engine-driver: %zu frames of tone\n", last - first + 1);
    return 0;
}
