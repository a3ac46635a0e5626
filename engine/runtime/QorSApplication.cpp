#include "engine/runtime/QorSApplication.h"

uint32_t QorSApplication::sFrameCounter = 0;
bool QorSApplication::sTaskUpdateRunning = false;

QorSApplication::QorSApplication() = default;
QorSApplication::~QorSApplication() = default;

uint32_t QorSApplication::getFrameCounter() { return sFrameCounter; }
bool QorSApplication::isTaskUpdateRunning() { return sTaskUpdateRunning; }

void QorSApplication::frame() {
    if (frameTimeCount >= 60.0f) {
        frameTimeSum = 0.0f;
        frameTimeCount = 0.0f;
    }
    update();
    frameTimeCount += 1.0f;
}

void QorSApplication::update() {
    sTaskUpdateRunning = true;
    ++sFrameCounter;
    sTaskUpdateRunning = false;
}
