#include "engine/runtime/QorSApplication.h"

#include "engine/core/QorTimer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorGameApplication.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSync.h"
#include "engine/runtime/QorTask.h"

uint32_t QorSApplication::sFrameCounter = 0;
bool QorSApplication::sTaskUpdateRunning = false;

QorSApplication::QorSApplication() : rootTask(new QorTask), treeLock(new QorCriticalSection) {}

QorSApplication::~QorSApplication() {
    platform::debugPrint("task tree walked %u times\n", mTaskTreeWalks);
    delete treeLock;
    treeLock = nullptr;
    rootTask.reset();
}

uint32_t QorSApplication::getFrameCounter() {
    return sFrameCounter;
}
bool QorSApplication::isTaskUpdateRunning() {
    return sTaskUpdateRunning;
}

void QorSApplication::frame() {
    if (frameTimeCount >= 60.0f) {
        frameTimeSum = 0.0f;
        frameTimeCount = 0.0f;
    }
    QorSGraEng* graphics = QorSGraEng::getInstance();
    if (graphics) graphics->newCmdBuffer();
    QorTimer timer;
    if (graphics) graphics->pushCmd(QorSGraEng::CmdBeginScene());
    update();
    // The main view's pass list records its drawing here once pass lists
    // exist. Until then the frame does what the default pass does first:
    // bind the back buffer and clear it with the default clear values.
    if (graphics) {
        graphics->pushCmd(QorSGraEng::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1));
        graphics->pushCmd(QorSGraEng::CmdClear(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0, 7));
        graphics->pushCmd(QorSGraEng::CmdEndScene());
        graphics->pushCmd(QorSGraEng::CmdFlip());
    }
    frameTimeSum += timer.getElapsed();
    frameTimeCount += 1.0f;
    if (!graphics) return;
    const QorEngineSettings& settings = getEngineSettings();
    // Nothing was handed over while the graphics engine stops: executing
    // would wait for a hand-over that never comes.
    if (!graphics->submitCmdBuffer()) return;
    if (settings.graphicsBackEnd == 0) graphics->execute();
    if (settings.engineOptions & 1u) graphics->waitForExecution();
}

void QorSApplication::update() {
    sTaskUpdateRunning = true;
    if (QorSInputEng* input = QorSInputEng::getInstance()) input->update();
    checkRestart();
    updateTaskTree();
    // The window toolkit's and the sound engine's per-frame steps go here.
    if (auto game = QorGameApplication::getCurrent()) game->endUpdate();
    ++sFrameCounter;
    sTaskUpdateRunning = false;
}

void QorSApplication::checkRestart() {
    std::shared_ptr<QorGameApplication> game = QorGameApplication::getCurrent();
    if (!game) return;
    bool anyTriggered = false;
    for (int32_t button : kRestartButtons) {
        if (!game->isButtonOn(button)) return;
        anyTriggered = anyTriggered || game->isButtonTriggered(button);
    }
    if (anyTriggered) game->restartGame();
}

void QorSApplication::updateTaskTree() {
    QorScopedLock lock(treeLock);
    rootTask->updateTree();
    ++mTaskTreeWalks;
}

void QorSApplication::addTask(QorTask* task) {
    QorScopedLock lock(treeLock);
    rootTask->addChild(task);
}
