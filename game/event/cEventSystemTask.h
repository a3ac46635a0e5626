#pragma once
// The event system's task: one at a time, reached through a global, under
// task root 1 of the scene. The stage boots it with the player and its
// camera and waits for its ready bit before the action starts; the stage
// holds and releases it like its other roots.

#include "engine/runtime/QorTask.h"
#include "game/event/system/EventCommandTable.h"

#include <cstdint>

class QorWorkBase;
class cTaskCamera;

class cEventSystemTask : public QorTask {
public:
    using SPtr = QorTSharedPointer<cEventSystemTask>;
    static constexpr int32_t kTaskRoot = 1;

    // The command record (system/EvCMD.h), the event files' entries
    // (system/cEventFileCache.h) and every command's argument record, one
    // type per command over one layout (system/EventCommandArgs.h).
    struct EvCMD;
    struct EventListEntry;
    struct EventData;
    template <int32_t Code> struct QorCoArgsCommand;
#define OZ_EVENT_COMMAND_ARGS(code, name) using QorCoArgsco_##name = QorCoArgsCommand<code>;
    OZ_EVENT_COMMANDS(OZ_EVENT_COMMAND_ARGS)
#undef OZ_EVENT_COMMAND_ARGS
    // The dispatcher's own record; no command has code 0.
    using QorCoArgsco_runCmd = QorCoArgsCommand<0>;

    struct BootParams {
        // Replace a running task instead of keeping it.
        uint8_t replace = 0;
        QorWorkBase* trigger = nullptr;
        cTaskCamera* camera = nullptr;
    };

    cEventSystemTask();
    ~cEventSystemTask() override;

    // Makes the global task (keeping a running one unless asked to replace
    // it) and attaches it under root 1 of the current scene context, which
    // owns it; null without a scene context.
    static cEventSystemTask* boot(const BootParams& params);
    static cEventSystemTask* getInstance();
    // Flags the global task finished and clears the global.
    static void shutdown();

    bool main(QorContext& coContext, Stack& coStack) override;

    bool isReady() const { return mReady != 0; }

    // Same bits as cEvent's flag word.
    uint32_t mFlags = 0;
    // Raised once the task has run its first step.
    uint8_t mReady = 0;
    QorTWeakPointer<QorWorkBase> mTrigger;
    QorTWeakPointer<cTaskCamera> mCamera;

private:
    // Cleared by the task's destructor.
    static cEventSystemTask* sInstance;
};
