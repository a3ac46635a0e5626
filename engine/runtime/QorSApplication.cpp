#include "engine/runtime/QorSApplication.h"

#include "engine/core/QorSync.h"
#include "engine/core/QorTimer.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorFrameRenderer.h"
#include "engine/runtime/QorGameApplication.h"
#include "engine/runtime/QorSInputEng.h"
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
    QorFrameRenderer* renderer = QorFrameRenderer::getCurrent();
    QorTimer timer;
    if (renderer) renderer->beginFrame();
    update();
    if (renderer) renderer->endFrame();
    frameTimeSum += timer.getElapsed();
    frameTimeCount += 1.0f;
    if (renderer) renderer->presentFrame();
}

void QorSApplication::update() {
    sTaskUpdateRunning = true;
    if (QorSInputEng* input = QorSInputEng::getInstance()) input->update();
    checkRestart();
    updateTaskTree();
    getEngineHooks().updateWindows();
    getEngineHooks().updateSound();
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
