// Plays one sound of a data tree through the sound engine: the tree's sound
// archive first, then the id, whose bank loads on demand. Under SDL's disk
// audio driver the sound goes to a file instead of the device. With
// --updates N a sound still playing after N updates (a loop) is stopped and
// counts as played.

#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/sound/QorSSoundEng.h"
#include "tools/SampleData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long id = argc >= 4 ? std::strtoul(argv[3], &end, 16) : 0;
    char* limitEnd = nullptr;
    const long limit = argc == 6 ? std::strtol(argv[5], &limitEnd, 10) : 0;
    const bool limitOk = argc == 4 || (argc == 6 && std::strcmp(argv[4], "--updates") == 0 && limitEnd &&
                                       !*limitEnd && limitEnd != argv[5] && limit > 0 && limit <= 600);
    if ((argc != 4 && argc != 6) || std::strcmp(argv[1], "--data") != 0 || !end || *end || end == argv[3] ||
        id > 0xFFFFFFFFul || !limitOk) {
        std::fprintf(stderr,
                     "usage: play-sound --data DIR ID [--updates N] (ID in hexadecimal, N 1 to 600)\n");
        return 2;
    }
    const int maxUpdates = argc == 6 ? int(limit) : 600;
    getEngineSettings().reset();
    getCommandLine().dataFolder = argv[2];
    setupFolders();
    QorSResPool::create();
    QorSSoundEng* sound = QorSSoundEng::create();
    sound->loadSoundArchive(tools::kSampleSoundArchive);

    int exitCode = 1;
    {
        QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
        sound->play(handle, 0, 0, uint32_t(id));
        bool started = false;
        int updates = 0;
        // A frame at a time, as the game steps the engine; ten seconds at most.
        for (; updates < maxUpdates && handle->isPlaying(); ++updates) {
            sound->update();
            started = started || handle->getEntry();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        if (!started) {
            std::fprintf(stderr, "play-sound: %08lx did not start\n", id);
        } else if (handle->isPlaying() && argc == 6) {
            std::printf("play-sound: %08lx still playing after %d updates, stopped\n", id, updates);
            exitCode = 0;
        } else if (handle->isPlaying()) {
            std::fprintf(stderr, "play-sound: %08lx did not end\n", id);
        } else {
            std::printf("play-sound: %08lx played for %d updates\n", id, updates);
            exitCode = 0;
        }
        handle.reset();
        sound->update();
    }
    QorSSoundEng::destroy();
    QorSStorageEng::destroy();
    QorSResPool::destroy();
    return exitCode;
}
