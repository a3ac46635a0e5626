// What one frame of the game costs, headless on the OpenGL device, at the
// title and in area 0's stage of the sample tree, split into its four parts:
//   walk     the task walk: input, the task tree, window toolkit and sound steps
//   record   recording the command buffer: begin scene, the view's passes, flip
//   execute  executing the buffer on the device until its commands are done
//   present  presenting: the back buffer to the window, swapped and done
// Each as microseconds per frame (*_us) and as a multiple of one raw
// full-screen fill of the back buffer on the same device (*_fills, fill_us
// being that fill), so the figures read the same on any machine.

#include "bench/game/app/TimedDevice.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorFrameRenderer.h"
#include "game/app/bootGame.h"
#include "tests/program/DriverEngine.h"
#include "tests/program/DriverScenes.h"
#include "tools/SampleData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::TimedDevice;

TimedDevice* gDevice = nullptr;

std::unique_ptr<platform::GraphicsDevice> makeTimedDevice() {
    auto device = std::make_unique<TimedDevice>(platform::createGLDevice());
    gDevice = device.get();
    return device;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Median time of a colour clear of the whole back buffer, done. The frame
// after sets its own targets, viewport and scissor test again.
double measureFill() {
    const std::shared_ptr<platform::DeviceSurface> back = gDevice->backBuffer();
    if (!back) return 0.0;
    gDevice->setRenderTarget(back);
    gDevice->setRenderState(platform::RenderState::ScissorTestEnable, 0);
    gDevice->setViewport({0, 0, back->width(), back->height(), 0.0f, 1.0f});
    std::vector<double> times;
    for (uint32_t i = 0; i < 120; ++i) {
        const Clock::time_point start = Clock::now();
        gDevice->clear(platform::kClearTarget, 0xFF000000u | i * 0x010203u, 1.0f, 0);
        TimedDevice::finish();
        if (i >= 20) times.push_back(seconds(Clock::now() - start));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The game started headless as the program starts it, on a sample tree of its own.
struct Session {
    Session() {
        root =
            (std::filesystem::temp_directory_path() / ("oz-frame-cost-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(root);
        if (!tools::writeSampleData(root + "/data", error)) return;
        std::filesystem::create_directories(root + "/user");
        QorCommandLine& commandLine = getCommandLine();
        commandLine.dataFolder = root + "/data";
        commandLine.userFolder = root + "/user";
        platform::setGraphicsDeviceFactory(&makeTimedDevice);
        DriverEngineOptions options;
        options.install = installGame;
        options.input = true;
        started = true;
        if (!startDriverEngine(commandLine, options) || !gDevice) {
            error = "the engine did not start";
            return;
        }
        ready = true;
    }
    ~Session() {
        if (started) stopDriverEngine();
        platform::setGraphicsDeviceFactory(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root, error;
    bool started = false, ready = false;
    double fill = 0.0; // measured once the frames have sized the back buffer
    long frames = 0;   // frames run since the start
};

Session& session() {
    static Session s;
    return s;
}

struct Parts {
    double walk = 0, record = 0, execute = 0, present = 0;
};

// One frame as the application runs it, each part timed; false when the
// frame did not reach the device.
bool runFrame(Parts& sum) {
    int exitCode = 0;
    QorSFrameWindow::getInstance()->pumpMessages(exitCode);
    QorSApplication* app = QorSApplication::getInstance();
    QorFrameRenderer* renderer = QorFrameRenderer::getCurrent();
    const Clock::time_point t0 = Clock::now();
    renderer->beginFrame();
    const Clock::time_point t1 = Clock::now();
    app->update();
    const Clock::time_point t2 = Clock::now();
    renderer->endFrame();
    const Clock::time_point t3 = Clock::now();
    renderer->presentFrame();
    const Clock::time_point t4 = Clock::now();
    ++session().frames;
    if (gDevice->executed() < t3) return false;
    sum.walk += seconds(t2 - t1);
    sum.record += seconds(t1 - t0) + seconds(t3 - t2);
    sum.execute += seconds(gDevice->executed() - t3);
    sum.present += seconds(t4 - gDevice->executed());
    return true;
}

// How the keyboard is held through a benchmark: untouched, or as a new player
// walks from the title into the first area.
enum class Keys { Up, Scripted };

void holdFor(Keys keys) {
    if (keys == Keys::Scripted)
        holdScriptedKeys(session().frames);
    else
        holdKeys(false);
}

// Runs frames as fast as they go until `reached` answers true, `limit` frames at most.
template <class Reached> bool runUntil(long limit, Keys keys, Reached reached) {
    Parts ignored;
    for (long i = 0; i < limit && !reached(); ++i) {
        holdFor(keys);
        if (!runFrame(ignored)) return false;
    }
    return reached();
}

void report(benchmark::State& state, const Parts& sum) {
    const double frames = double(state.iterations()), fill = session().fill;
    const auto put = [&](const std::string& name, double total) {
        state.counters[name + "_us"] = total / frames * 1e6;
        state.counters[name + "_fills"] = total / frames / fill;
    };
    put("walk", sum.walk);
    put("record", sum.record);
    put("execute", sum.execute);
    put("present", sum.present);
    state.counters["fill_us"] = fill * 1e6;
}

// Frames of the scene `reached` finds.
template <class Reached> void frameCost(benchmark::State& state, Keys keys, Reached reached) {
    Session& s = session();
    if (!s.ready) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    if (!runUntil(6000, keys, reached)) {
        state.SkipWithError(("not reached; on top: " + std::string(topSceneName())).c_str());
        return;
    }
    if (s.fill == 0.0) s.fill = measureFill();
    Parts sum;
    bool drawn = true;
    for (auto _ : state) {
        holdFor(keys);
        drawn = runFrame(sum) && drawn;
    }
    if (!drawn || !reached()) {
        state.SkipWithError(("left while measured; on top: " + std::string(topSceneName())).c_str());
        return;
    }
    report(state, sum);
}

bool atTitle() {
    return std::strcmp(topSceneName(), "cSceneTitle") == 0;
}

void BM_TitleFrame(benchmark::State& state) {
    frameCost(state, Keys::Up, atTitle);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

void BM_StageFrame(benchmark::State& state) {
    frameCost(state, Keys::Scripted,
              [] { return runningStage() != nullptr && runningStage()->mAreaIndex == 0; });
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);

} // namespace
