#pragma once
// The application frame: pacing values and one frame of engine work, from
// the begin-scene command to the hand-over of the frame's commands.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>

class QorCriticalSection;
class QorTask;

class QorSApplication : public QorTSingleton<QorSApplication> {
public:
    // Logical buttons that, held together, restart the game flow.
    static constexpr int32_t kRestartButtons[4] = {16, 17, 22, 23};

    QorSApplication();
    ~QorSApplication() override;

    void frame();
    void update();

    // One walk of the main task tree under the tree lock.
    void updateTaskTree();
    // Attaches a task as the root task's last child; safe from any thread.
    void addTask(QorTask* task);
    uint32_t getTaskTreeWalkCount() const { return mTaskTreeWalks; }
    QorCriticalSection* getTreeLock() const { return treeLock; }

    // Root of the main task tree; the whole tree goes with it.
    QorTSharedPointer<QorTask> rootTask;
    float frameTimeSum = 0.0f;
    float frameTimeCount = 0.0f;
    float speed = 1.0f;
    int32_t framesPerSecond = 60;
    float frameInterval = 1.0f / 60.0f;
    bool fixedStep = true;
    bool roundToFrames = false;

    // The running application's speed; 1.0 when none runs (tools and tests
    // that step tasks by hand).
    static float currentSpeed() {
        const QorSApplication* application = getInstance();
        return application ? application->speed : 1.0f;
    }

    // Frames of 1/60 s that one frame stands for.
    float getFrameStep() const { return framesPerSecond == 60 ? 1.0f : framesPerSecond == 30 ? 2.0f : 0.5f; }

    static uint32_t getFrameCounter();
    static bool isTaskUpdateRunning();

private:
    void checkRestart();

    QorCriticalSection* treeLock;
    uint32_t mTaskTreeWalks = 0;

    static uint32_t sFrameCounter;
    static bool sTaskUpdateRunning;
};
