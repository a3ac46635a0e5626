// The game's sound manager on a data tree: it loads the game's archives,
// plays the tree's looping tone as an effect for half a second, then stops
// everything and runs on for a third of a second. Run under SDL's disk audio
// driver writing FILE, it checks that the file holds the tone and ends in
// silence.

#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorTask.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"
#include "tools/SampleData.h"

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

// Frames of 1/60 s: the task walk, then the engine's step.
void run(QorTask& root, QorSSoundEng& sound, int frames) {
    for (int i = 0; i < frames; ++i) {
        root.updateTree();
        sound.update();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "--data") != 0 || std::strcmp(argv[3], "--check") != 0) {
        std::fprintf(stderr, "usage: sound-manager-driver --data DIR --check FILE\n");
        return 2;
    }
    getEngineSettings().reset();
    getCommandLine().dataFolder = argv[2];
    setupFolders();
    QorSResPool::create();
    QorSSoundEng* sound = QorSSoundEng::create();
    bool started = false;
    {
        QorTSharedPointer<QorTask> root(new QorTask);
        QorTSharedPointer<cSoundManager> manager(new cSoundManager);
        root->addChild(manager.get());
        manager->initialize();
        manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
        auto* se = QorDTI::castTo<cSoundSEController>(manager->getSEController());
        cSoundSEController::PlayParams params;
        params.code = tools::kSampleLoopSoundId;
        QorTSharedPointer<QorSSoundEng::QorPlayer> handle = se->play(params);
        run(*root, *sound, 30);
        started = handle->isPlaying() && handle->getEntry();
        manager->stopAll();
        run(*root, *sound, 20);
        if (handle->isPlaying()) {
            std::fprintf(stderr, "sound-manager-driver: the tone did not stop\n");
            return 1;
        }
        handle.reset();
        manager->detach(true);
    }
    QorSSoundEng::destroy();
    QorSStorageEng::destroy();
    QorSResPool::destroy();
    if (!started) {
        std::fprintf(stderr, "sound-manager-driver: the tone did not start\n");
        return 1;
    }

    std::ifstream file(argv[4], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    // The last tenth of a second, two channels.
    constexpr size_t kTail = 4800 * 2;
    if (samples.size() < 3 * kTail) {
        std::fprintf(stderr, "sound-manager-driver: %zu samples written, too few\n", samples.size());
        return 1;
    }
    double peak = 0, tailPeak = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double level = std::fabs(samples[i]);
        peak = std::max(peak, level);
        if (i >= samples.size() - kTail) tailPeak = std::max(tailPeak, level);
    }
    if (peak < 0.05 || tailPeak > 0.0) {
        std::fprintf(stderr, "sound-manager-driver: peak %g, after the stop %g\n", peak, tailPeak);
        return 1;
    }
    std::printf("sound-manager-driver: the tone played (peak %g) and stopped\n", peak);
    return 0;
}
