#include "engine/runtime/QorEngineMain.h"

#include "engine/core/QorDTI.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTimer.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSSceneContext.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorSScrollEng.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSClipboard.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSPlatformUtility.h"
#include "engine/runtime/QorSSetEng.h"
#include "engine/runtime/QorSWindowsInput.h"
#include "engine/runtime/QorThread.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorSWndEng.h"
#include "game/hit/QorSHitEng.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <typeinfo>

namespace {
std::string gExecutableFolder;
std::string gDataRoot;

std::string className(const QorSingletonBase& s) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(s).name();
    std::free(name);
    return out;
}
} // namespace

QorCommandLine& getCommandLine() {
    static QorCommandLine commandLine;
    return commandLine;
}

QorEngineHooks& getEngineHooks() {
    static QorEngineHooks hooks;
    return hooks;
}

const char* commandLineUsage() {
    return "usage: orvanta-zephrin-2 [--data DIR] [--user-dir DIR] [--headless] [--frames N]\n"
           "                         [--screenshot FILE.png] [--verbose]\n";
}

bool parseCommandLine(int argc, const char* const* argv, QorCommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            target = argv[++i];
            return true;
        };
        if (arg == "--data") {
            if (!value(out.dataFolder)) return false;
        } else if (arg == "--user-dir") {
            if (!value(out.userFolder)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--frames") {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != 0 || n < 0) {
                error = "--frames needs a whole number of frames, not '" + text + "'";
                return false;
            }
            out.frames = n;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

const char* getDataRoot() {
    return gDataRoot.c_str();
}
const char* getExecutableFolder() {
    return gExecutableFolder.c_str();
}

void setupFolders() {
    const QorEngineSettings& s = getEngineSettings();
    std::string exe = platform::executablePath();
    size_t slash = exe.find_last_of('/');
    gExecutableFolder = slash == std::string::npos ? std::string() : exe.substr(0, slash);
    const QorCommandLine& cl = getCommandLine();
    if (!cl.dataFolder.empty()) {
        gDataRoot = cl.dataFolder;
        return;
    }
    std::string inWorking = platform::currentFolder() + "/" + s.dataFolderName;
    gDataRoot = platform::pathExists(inWorking) ? inWorking : gExecutableFolder + "/" + s.dataFolderName;
}

void createEngineSingletons() {
    QorSFrameWindow::create();
    QorSGraEng::create();
    QorSSceneGraphEng::create();
    QorSResPool::create();
    QorSFontEng::create();
    QorSSoundEng::create();
    QorSWndEng::create();
    QorSInputEng::create();
    QorSCursor::create();
    QorSClipboard::create();
    QorSStorageEng::create();
    QorSPlatformUtility::create();
    QorSApplication::create();
    QorSHitEng::create();
    QorSScrollEng::create();
    QorSSetEng::create();
    QorSSceneContext::create();
    QorSFileEng::create();
}

void startEngine() {
    const QorEngineHooks& hooks = getEngineHooks();
    QorDTI::buildTree();
    initOVKTypeSystem();
    QorSGraEng* graphics = QorSGraEng::getInstance();
    const bool mainThreadExecutes = getEngineSettings().graphicsBackEnd == 0;
    if (!mainThreadExecutes) graphics->startRenderThread();
    graphics->newCmdBuffer();
    graphics->pushCmd(QorSGraEng::CmdInit());
    graphics->pushCmd(QorSGraEng::CmdBeginScene());
    hooks.setupRenderers();
    hooks.setupWindowEngine();
    bootGame();
    graphics->pushCmd(QorSGraEng::CmdEndScene());
    graphics->pushCmd(QorSGraEng::CmdFlip());
    if (graphics->submitCmdBuffer() && mainThreadExecutes) graphics->execute();
}

bool takeFrameDecision(QorSApplication& app, QorTimer& frameTimer) {
    float interval = app.fixedStep ? app.speed / 60.0f : app.frameInterval;
    float elapsed = frameTimer.getElapsed();
    if (!(elapsed >= interval)) return false;
    if (!app.fixedStep) {
        if (app.roundToFrames) elapsed = std::round(elapsed / interval) * interval;
        app.speed = elapsed / (1.0f / 60.0f);
    }
    frameTimer.restart();
    return true;
}

void destroyEngineSingletons() {
    setReflectionShuttingDown();
    getEngineHooks().destroyDataDecryptionKey();
    auto& list = QorSingletonBase::getList();
    while (!list.empty()) {
        QorSingletonBase* last = list.back();
        platform::debugPrint("destroying %s\n", className(*last).c_str());
        delete last;
    }
}

namespace {

// The message loop: drains messages, lets the implementation idle, and runs a
// frame when its interval has passed.
int runMessageLoop() {
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    QorSApplication* app = QorSApplication::getInstance();
    const long frameLimit = getCommandLine().frames;
    long framesRun = 0;
    QorTimer timer;
    int exitCode = 0;
    for (;;) {
        if (frameWindow->pumpMessages(exitCode)) break;
        frameWindow->getImplementation()->idle();
        if (takeFrameDecision(*app, timer)) {
            frameWindow->getImplementation()->frame(app);
            if (frameLimit > 0 && ++framesRun == frameLimit) {
                platform::debugPrint("ran %ld frames\n", framesRun);
                if (platform::Window* w = frameWindow->getWindowHandle()) w->requestClose();
            }
        } else {
            platform::yieldThread();
        }
    }
    return exitCode < 0 ? 0 : exitCode;
}

} // namespace

int runEngineMain() {
    const QorCommandLine& cl = getCommandLine();
    platform::setVerbose(cl.verbose);
    if (!cl.userFolder.empty()) platform::setUserFolderOverride(cl.userFolder);

    getEngineSettings().reset();
    platform::installFatalSignalHandlers();
    setupFolders();
    platform::debugPrint("data root: %s\n", gDataRoot.c_str());
    createEngineSingletons();

    int exitCode = 0;
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    if (frameWindow->registerWindowClass() && frameWindow->createWindow()) {
        // The keyboard exists with the input engine; pads come with the pad back end.
        QorSWindowsInput::setup(*QorSInputEng::getInstance());
        startEngine();
        exitCode = runMessageLoop();
    } else {
        exitCode = 1;
    }

    destroyEngineSingletons();
    // Workers end on their own once their owners have stopped them.
    QorThread::waitForAllThreads();
    platform::shutdownVideo();
    return exitCode;
}
