// Measures what the main thread spends while the game idles at its title:
//   rest-driver --data DIR [--user-dir DIR] [--frames N] [--verbose]
// Boots the engine headless with the game installed, exactly as the program
// does, runs frames untouched until the title is on top, then N frames more
// (300 by default) through the program's pacing, and prints
//   title after N frames
//   N frames at the title in W s: main thread C s (P %), other threads O s
// The other threads (the graphics driver's, the loaders, the sound) are counted
// apart: only the main thread's own time says whether the loop rests. Exits 0
// when the main thread was busy for less than 40 % of the wall time, 1
// otherwise or when the title never came.

#include "engine/runtime/QorEngineMain.h"
#include "game/app/bootGame.h"
#include "tests/program/DriverEngine.h"
#include "tests/program/DriverScenes.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

constexpr long kDefaultFrames = 300;
// Frames the start-up may take to reach the title.
constexpr long kTitleFrameLimit = 1200;
// A loop that spins keeps the thread busy for about 70 % of the time in the
// sanitizer build; the title menu's own work takes about a quarter.
constexpr double kMainThreadLimit = 0.4;

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool atTitle() {
    return std::strcmp(topSceneName(), "cSceneTitle") == 0;
}

bool measure(long frames) {
    const long toTitle = runDriverFrames(kTitleFrameLimit, [](long) { return !atTitle(); });
    if (!atTitle()) {
        std::printf("no title after %ld frames: %s on top\n", toTitle, topSceneName());
        return false;
    }
    std::printf("title after %ld frames\n", toTitle);
    const auto wallStart = std::chrono::steady_clock::now();
    const double mainStart = cpuSeconds(RUSAGE_THREAD), allStart = cpuSeconds(RUSAGE_SELF);
    const long ran = runDriverFrames(frames, [](long) { return atTitle(); });
    const double main = cpuSeconds(RUSAGE_THREAD) - mainStart;
    const double others = cpuSeconds(RUSAGE_SELF) - allStart - main;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double share = wall > 0.0 ? main / wall : 1.0;
    std::printf("%ld frames at the title in %.2f s: main thread %.2f s (%.0f %%), other threads %.2f s\n",
                ran, wall, main, share * 100.0, others);
    if (ran != frames) {
        std::printf("the title left after %ld frames\n", ran);
        return false;
    }
    return share < kMainThreadLimit;
}

} // namespace

int main(int argc, char** argv) {
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "rest-driver: %s\n", error.c_str());
        return 2;
    }
    DriverEngineOptions options;
    options.install = installGame;
    options.input = true;
    const bool rested = startDriverEngine(commandLine, options) &&
                        measure(commandLine.frames > 0 ? commandLine.frames : kDefaultFrames);
    stopDriverEngine();
    return rested ? 0 : 1;
}
