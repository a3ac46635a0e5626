// The game music controller plays slot 1, then a silent piece in slot 4 over
// it: slot 1's music fades out over 120 frames. Run under SDL's disk audio
// driver writing FILE, it checks the fade in the file: the tone's level,
// measured per 1/60 s, falls in a straight line for two seconds.

#include "engine/core/QorSharedBuffer.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cOZR2SoundBGMController.h"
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

constexpr uint32_t kRate = 48000;
constexpr uint32_t kBlock = kRate / 60;
constexpr uint32_t kToneId = 1, kSilenceId = 2;

tools::SoundBankEntry wave(uint32_t id, bool tone) {
    tools::SoundBankEntry e;
    e.wave.soundId = id;
    e.wave.body.resize(size_t(kRate) * 6);
    if (tone)
        for (size_t i = 0; i < e.wave.body.size(); ++i)
            e.wave.body[i] =
                int16_t(std::lround(8000 * std::sin(2 * 3.14159265358979323846 * 440 * double(i) / kRate)));
    return e;
}

// Steps at 60 per second of wall time: the audio device plays in real time,
// so the steps keep to fixed deadlines rather than sleeping a frame after
// each (on a loaded machine the sleeps would add up and stretch the fade).
void run(QorSApplication& app, int frames) {
    static auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        app.update();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}

// The peak of each 1/60 s of the file.
std::vector<float> blockPeaks(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    std::vector<float> peaks;
    for (size_t at = 0; at + 2 * kBlock <= samples.size(); at += 2 * kBlock) {
        float peak = 0;
        for (size_t i = at; i < at + 2 * kBlock; ++i) peak = std::max(peak, std::fabs(samples[i]));
        peaks.push_back(peak);
    }
    return peaks;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--check") != 0) {
        std::fprintf(stderr, "usage: music-driver --check FILE\n");
        return 2;
    }
    {
        QorSSoundEng* sound = QorSSoundEng::create();
        const std::string bytes = tools::writeSoundBank({wave(kToneId, true), wave(kSilenceId, false)});
        QorSharedBuffer::SPtr bank(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        if (!sound->registerBank(bank.get())) return 1;
        QorSApplication* app = QorSApplication::create();
        QorTSharedPointer<cOZR2SoundBGMController> bgm(new cOZR2SoundBGMController);
        app->addTask(bgm.get());
        bgm->setMode(1);
        bgm->setSlotBgmCode(1, kToneId);
        run(*app, 60);
        bgm->setSlotBgmCode(4, kSilenceId);
        run(*app, 160);
        bgm->stopAll(0, 0);
        run(*app, 2);
        bgm->detach(true);
        bgm.reset();
        QorSApplication::destroy();
        QorSSoundEng::destroy();
    }

    const std::vector<float> peaks = blockPeaks(argv[2]);
    const float full = peaks.empty() ? 0.0f : *std::max_element(peaks.begin(), peaks.end());
    // The fade begins at the first block clearly below the full level.
    size_t start = 0;
    while (start < peaks.size() && (peaks[start] < 0.5f * full || peaks[start] > 0.97f * full)) ++start;
    if (full < 0.05f || start + 130 >= peaks.size()) {
        std::fprintf(stderr, "music-driver: no fade found (full %g, %zu blocks)\n", double(full),
                     peaks.size());
        return 1;
    }
    for (size_t i = 10; i <= 110; i += 20) {
        const float expected = full * (1.0f - float(i) / 120.0f), got = peaks[start + i];
        std::printf("music-driver: %3zu frames into the fade: %.3f of full (line %.3f)\n", i,
                    double(got / full), double(expected / full));
        if (std::fabs(got - expected) > 0.08f * full) {
            std::fprintf(stderr, "music-driver: off the 120-frame line\n");
            return 1;
        }
    }
    if (peaks[start + 130] > 0.01f * full) {
        std::fprintf(stderr, "music-driver: still audible after the fade\n");
        return 1;
    }
    return 0;
}
