#pragma once
// What every picture driver does around its own steps: the engine started
// headless as the program starts it, from an already parsed command line,
// and taken down again after.

#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/main/QorEngineStart.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorLoadTask.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSWindowsInput.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct DriverEngineOptions {
    // A back buffer of this size instead of the settings' own (0: theirs).
    int screenWidth = 0;
    int screenHeight = 0;
    // Registers the game's classes, where the driver runs the game.
    void (*install)() = nullptr;
    // Keyboard and pads reach the input engine.
    bool input = false;
};

// False when the window could not be made; the singletons then still need
// stopDriverEngine.
inline bool startDriverEngine(QorCommandLine& commandLine, const DriverEngineOptions& options = {}) {
    commandLine.headless = true;
    platform::setVerbose(commandLine.verbose);
    if (!commandLine.userFolder.empty()) platform::setUserFolderOverride(commandLine.userFolder);
    getEngineSettings().reset();
    if (options.screenWidth > 0) {
        getEngineSettings().screenWidth = options.screenWidth;
        getEngineSettings().screenHeight = options.screenHeight;
    }
    installEngineHooks();
    if (options.install) options.install();
    platform::installFatalSignalHandlers();
    setupFolders();
    createEngineSingletons();
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    if (!frameWindow->registerWindowClass() || !frameWindow->createWindow()) return false;
    if (options.input) QorSWindowsInput::setup(*QorSInputEng::getInstance());
    startEngine();
    return true;
}

inline void stopDriverEngine() {
    destroyEngineSingletons();
    QorThread::waitForAllThreads();
    platform::shutdownVideo();
}

// Whether driver frames wait for their time as the program's loop does. A
// driver whose pictures do not depend on the clock (its steps are fixed)
// turns it off: its frames then cost only their work, but for those run
// while files load, which keep their time so a load takes the frames it
// would in the game.
inline bool& driverFramesPaced() {
    static bool paced = true;
    return paced;
}

// While set, frames in which the file engine is loading hold the application's
// task tree but for the task that runs the loads' completions, and do not
// count: loads end after however many frames the machine's load allows, and
// what a driver sees must not depend on that. At most kDriverHeldFrames in a
// row are held (a load that never ends must not stop the run).
inline bool& driverHoldWhileLoading() {
    static bool hold = false;
    return hold;
}
inline constexpr long kDriverHeldFrames = 1200;

// One frame with every task under the root passed over but the loads' completions.
inline void runHeldDriverFrame(QorSFrameWindow& frameWindow, QorSApplication& app) {
    std::vector<std::pair<QorTaskNode::SPtr, uint8_t>> held;
    for (const auto& child : app.rootTask->getChildList())
        if (!dynamic_cast<QorLoadCompleteCallTask*>(child.get())) held.emplace_back(child, child->mSkip);
    for (auto& [task, skip] : held) task->mSkip = 1;
    frameWindow.getImplementation()->frame(&app);
    for (auto& [task, skip] : held) task->mSkip = skip;
}

// Runs frames of the application as the program's loop does, calling
// `step(frame)` before each; stops after `count` frames, when a step answers
// false, or when the window closes. Answers the frames run.
template <class Step> long runDriverFrames(long count, Step step) {
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    QorSApplication* app = QorSApplication::getInstance();
    QorTimer timer;
    long frames = 0, held = 0;
    int exitCode = 0;
    while (frames < count && !frameWindow->pumpMessages(exitCode)) {
        const bool loading = QorSFileEng::getInstance()->isLoading();
        const bool paced = driverFramesPaced() || loading;
        if (paced && !takeFrameDecision(*app, timer)) {
            restUntilNextFrame(*app, timer);
            continue;
        }
        if (driverHoldWhileLoading() && loading && held < kDriverHeldFrames) {
            ++held;
            runHeldDriverFrame(*frameWindow, *app);
            continue;
        }
        held = 0;
        if (!step(frames)) break;
        frameWindow->getImplementation()->frame(app);
        ++frames;
    }
    return frames;
}

// Keeps each presented frame readable, for writeDriverShot.
inline void keepPresentedFrames() {
    if (auto* impl = dynamic_cast<QorSGraEng::QorImplDX9*>(QorSGraEng::getInstance()->getImpl()))
        impl->backend().setKeepPresentedFrame(true);
}

// While set, frames are stepped and presented but not drawn: for the frames
// between the ones a driver looks at.
inline void skipDriverDraws(bool skip) {
    if (auto* impl = dynamic_cast<QorSGraEng::QorImplDX9*>(QorSGraEng::getInstance()->getImpl()))
        impl->backend().setDrawsSkipped(skip);
}

// While set, a frame is drawn only when `drawn` answers true as its commands
// start executing, its updates done; null draws every frame again.
inline void drawDriverFramesWhen(std::function<bool()> drawn) {
    if (auto* impl = dynamic_cast<QorSGraEng::QorImplDX9*>(QorSGraEng::getInstance()->getImpl())) {
        impl->backend().setDrawFilter(std::move(drawn));
        impl->backend().setDrawsSkipped(false);
    }
}

// Writes the last presented frame to DIR/NAME; true without a folder.
inline bool writeDriverShot(const std::string& folder, const std::string& name) {
    if (folder.empty()) return true;
    auto* impl = dynamic_cast<QorSGraEng::QorImplDX9*>(QorSGraEng::getInstance()->getImpl());
    std::string error = "no Direct3D 9 back end";
    if (impl && impl->backend().writeScreenshot(folder + "/" + name, error)) return true;
    std::printf("%s not written: %s\n", name.c_str(), error.c_str());
    return false;
}
