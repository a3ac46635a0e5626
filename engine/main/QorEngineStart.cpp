#include "engine/main/QorEngineStart.h"

#include "engine/core/QorDTI.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSClipboard.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSPlatformUtility.h"
#include "engine/runtime/QorSWindowsInput.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSScrollEng.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorSWndEng.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

namespace {

std::string className(const QorSingletonBase& s) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(s).name();
    std::free(name);
    return out;
}

void setupRenderers() {
    if (QorSSceneGraphEng* sceneGraph = QorSSceneGraphEng::getInstance()) sceneGraph->init();
}

void setupWindowEngine() {
    if (QorSWndEng* windows = QorSWndEng::getInstance()) windows->start();
}

} // namespace

void installEngineHooks() {
    getEngineHooks().setupRenderersFn = &setupRenderers;
    getEngineHooks().setupWindowEngineFn = &setupWindowEngine;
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
    getEngineHooks().createGameSingletons();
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
    hooks.bootGame();
    graphics->pushCmd(QorSGraEng::CmdEndScene());
    graphics->pushCmd(QorSGraEng::CmdFlip());
    if (graphics->submitCmdBuffer() && mainThreadExecutes) graphics->execute();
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
// frame when its interval has passed, else rests until a message or the frame.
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
            restUntilNextFrame(*app, timer);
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
    installEngineHooks();
    platform::installFatalSignalHandlers();
    setupFolders();
    platform::debugPrint("data root: %s\n", getDataRoot());
    // Nothing may need the data yet: an error comes when something does.
    if (!isDataRootFound())
        std::fprintf(stderr,
                     "orvanta-zephrin-2: warning: the game data was not found; folders searched: %s\n",
                     describeDataSearch().c_str());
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
    return exitCode == 0 && hasRunFailed() ? 1 : exitCode;
}
