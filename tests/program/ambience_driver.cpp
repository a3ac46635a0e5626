// Walks an ambience listener through the sample tree's zones of the first
// stage area, a frame at a time, and logs when the zone sound starts, its pan
// on the way, and its fade when the listener leaves. Run under SDL's disk
// audio driver writing FILE, it also checks that the file holds the sound.

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTask.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundManager.h"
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

struct Walker : cSoundAMBController::cListener {
    void getPosition(float position[3]) override {
        position[0] = x;
        position[1] = 200.0f;
        position[2] = 0.0f;
    }
    float x = -40.0f;
};

// What the walk saw; false with a message when it went wrong.
bool walk(QorSApplication& app, cSoundAMBController& amb) {
    QorTSharedPointer<Walker> walker(new Walker);
    amb.setListener(walker.get());
    QorTSharedPointer<QorSSoundEng::QorPlayer> player;
    bool panLeft = false, panCentre = false;
    // Once the sound starts the walker waits (up to two seconds) until the
    // sound shows its pan: on a loaded machine the first gains come late.
    int waited = 0;
    for (int frame = 0; walker->x < 840.0f; ++frame) {
        if (!(player && !panLeft && waited++ < 120)) walker->x += 8.0f;
        app.update();
        const auto it = amb.getEntries().find(tools::kSampleLoopSoundId);
        if (it != amb.getEntries().end() && !player) {
            player = it->second.player;
            std::printf("x %4.0f: start\n", double(walker->x));
        }
        if (it == amb.getEntries().end() && player) {
            std::printf("x %4.0f: fade (stopping %d)\n", double(walker->x),
                        (player->getFlags() & QorSSoundEng::QorPlayer::kStopping) != 0);
            break;
        }
        if (player && frame % 10 == 0)
            std::printf("x %4.0f: pan gains %d %d\n", double(walker->x), player->getLeftGain(),
                        player->getRightGain());
        panLeft = panLeft || (player && player->getRightGain() == 0);
        panCentre = panCentre || (player && player->getLeftGain() == 256 && player->getRightGain() == 256);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    if (!player || !panLeft || !panCentre) {
        std::fprintf(stderr, "ambience-driver: started %d, panned left %d, centred %d\n", bool(player),
                     panLeft, panCentre);
        return false;
    }
    // The fade ends on the audio thread; a loaded machine may take longer.
    for (int frame = 0; frame < 600 && player->isPlaying(); ++frame) {
        app.update();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    if (player->isPlaying()) {
        std::fprintf(stderr, "ambience-driver: the sound did not fade out\n");
        return false;
    }
    amb.setListener(nullptr);
    return true;
}

bool fileHoldsSound(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    double peak = 0;
    for (float s : samples) peak = std::max(peak, double(std::fabs(s)));
    if (peak < 0.01) std::fprintf(stderr, "ambience-driver: the file holds no sound (peak %g)\n", peak);
    return peak >= 0.01;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "--data") != 0 || std::strcmp(argv[3], "--check") != 0) {
        std::fprintf(stderr, "usage: ambience-driver --data DIR --check FILE\n");
        return 2;
    }
    getEngineSettings().reset();
    getCommandLine().dataFolder = argv[2];
    setupFolders();
    QorSResPool::create();
    QorSStorageEng::create();
    QorSFileEng* files = QorSFileEng::create();
    QorSApplication* app = QorSApplication::create();
    files->setFileTable(&tFileTableWin::program());
    files->setPackageName(tools::kSamplePackageName);
    QorSSoundEng::create();
    bool ok = false;
    {
        QorTSharedPointer<cSoundManager> manager(new cSoundManager);
        app->addTask(manager.get());
        manager->initialize();
        cSoundAMBController* amb = cSoundManager::getAMBController(manager.get());
        QorSFileEng::QorResContainer::SPtr tables(new QorSFileEng::QorResContainer);
        tables->addKey(tools::kSampleAmbienceTableKey);
        files->loadContainer(tables.get(), false);
        amb->setAmbienceData(tools::kSampleAmbienceTableKey);
        if (!amb->getTable())
            std::fprintf(stderr, "ambience-driver: the table did not load\n");
        else
            ok = walk(*app, *amb);
        manager->detach(true);
    }
    QorSSoundEng::destroy();
    QorSApplication::destroy();
    files->setFileTable(nullptr);
    QorSFileEng::destroy();
    QorSStorageEng::destroy();
    QorSResPool::destroy();
    return ok && fileHoldsSound(argv[4]) ? 0 : 1;
}
