#pragma once
// The graphics engine and its command queue: one buffer is recorded while the
// previous one executes; two events order the hand-over.

#include "engine/graphics/QorGraCmd.h"
#include "engine/runtime/QorSingleton.h"
#include "engine/runtime/QorSync.h"

#include <cstdint>
#include <memory>

class QorSGraEng : public QorTSingleton<QorSGraEng> {
public:
    struct CmdInit : QorGraCmd::Cmd {
        CmdInit() : Cmd(0, sizeof(CmdInit)) {}
        uint32_t mDeviceSetup = 0x20000000; // its meaning is the back end's
    };
    struct CmdBeginScene : QorGraCmd::Cmd {
        CmdBeginScene() : Cmd(1, sizeof(CmdBeginScene)) {}
    };
    struct CmdEndScene : QorGraCmd::Cmd {
        static constexpr bool kUsesReservedRoom = true;
        CmdEndScene() : Cmd(2, sizeof(CmdEndScene)) {}
    };
    struct CmdFlip : QorGraCmd::Cmd {
        static constexpr bool kUsesReservedRoom = true;
        CmdFlip() : Cmd(4, sizeof(CmdFlip)) {}
    };

    // Room every buffer keeps for the end-scene and flip records.
    static constexpr uint32_t kClosingRoom = static_cast<uint32_t>(
        QorGraCmd::alignRecordSize(sizeof(CmdEndScene)) + QorGraCmd::alignRecordSize(sizeof(CmdFlip)));

    // What runs the records; the back ends derive from it.
    class QorImpl {
    public:
        virtual ~QorImpl();
        virtual void runCommand(QorGraCmd::Cmd& cmd) = 0;
    };

    using BufferRef = std::shared_ptr<QorGraCmd::QorCmdBuffer>;

    class QorTextureSet;
    class QorResRTarget;
    class QorResTexture;

    QorSGraEng();
    ~QorSGraEng() override;

    // A fresh buffer of the engine's capacity becomes the recording buffer.
    void beginCommandBuffer();
    // Waits for the previous buffer's execution, then hands the recording
    // buffer over. False (nothing handed over) while the engine is stopping.
    bool submitCommandBuffer();
    // Waits for a handed-over buffer and runs it; with the first back end the
    // main thread calls this right after each hand-over.
    void executeCommands();
    // Waits until the last handed-over buffer has been executed.
    void waitForExecution();

    // Appends a copy of the command to the recording buffer; false when
    // dropped. Recording runs on the main thread, the only one that replaces
    // the recording buffer, so no lock is taken here.
    template <class T> bool pushCmd(const T& cmd) { return mCurrentBuffer && mCurrentBuffer->push(cmd); }

    BufferRef getCurrentBuffer() const;
    void setImplementation(std::unique_ptr<QorImpl> impl);
    void setBufferCapacity(uint32_t capacity) { mBufferCapacity = capacity; }
    uint32_t getBufferCapacity() const { return mBufferCapacity; }
    void setStop(bool stop) { mStop = stop; }
    bool isStopped() const { return mStop; }

private:
    // Guards the two buffer references while they change hands.
    mutable QorCriticalSection mBufferLock;
    BufferRef mCurrentBuffer;
    BufferRef mExecuteBuffer;
    uint32_t mBufferCapacity = 4194304;
    bool mStop = false;
    QorSyncEvent mExecuted{true};
    QorSyncEvent mSubmitted{false};
    std::unique_ptr<QorImpl> mImpl;
};
