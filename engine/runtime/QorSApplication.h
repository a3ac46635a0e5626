#pragma once
// The application frame: pacing values and one frame of engine work.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>

class QorSApplication : public QorTSingleton<QorSApplication> {
public:
    QorSApplication();
    ~QorSApplication() override;

    void frame();
    void update();

    float frameTimeSum = 0.0f;
    float frameTimeCount = 0.0f;
    float speed = 1.0f;
    int32_t framesPerSecond = 60;
    float frameInterval = 1.0f / 60.0f;
    bool fixedStep = true;
    bool roundToFrames = false;

    static uint32_t getFrameCounter();
    static bool isTaskUpdateRunning();

private:
    static uint32_t sFrameCounter;
    static bool sTaskUpdateRunning;
};
