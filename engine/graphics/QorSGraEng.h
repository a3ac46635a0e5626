#pragma once
// The graphics engine. Everything that draws records commands into the frame
// command buffer; once a frame the buffer is handed to the back end, which runs
// the records in order. Only a back end touches the device.
//
// The command records are in QorSGraEngCmd.h, the handles in QorSGraEngHandle.h,
// the graphics resources in QorSGraEngRes.h.

#include "engine/core/QorAtomic.h"
#include "engine/core/QorSync.h"
#include "engine/graphics/QorGraCmd.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

class QorSGraEng : public QorTSingleton<QorSGraEng> {
public:
    // Command records, by code.
    struct CmdInit;
    struct CmdBeginScene;
    struct CmdEndScene;
    struct CmdClear;
    struct CmdFlip;
    struct CmdCreateIB;
    struct CmdWriteIB;
    struct CmdDeleteIB;
    struct CmdSetCurrentIB;
    struct CmdCreateVB;
    struct CmdWriteVB;
    struct CmdDeleteVB;
    struct CmdSetCurrentVB;
    struct CmdCreateShader;
    struct CmdDeleteShader;
    struct CmdSetCurrentShader;
    struct CmdDraw;
    struct CmdDrawIndexed;
    struct CmdCreateTex;
    struct CmdWriteTex;
    struct CmdDeleteTex;
    struct CmdExportTex;
    struct CmdSetCurrentTex;
    struct CmdSetViewProjMat;
    struct CmdSetCissorRect;
    struct CmdSetBlendMode;
    struct CmdSetSamplerState;
    struct CmdCreateRTarget;
    struct CmdSetCurrentRTarget;
    struct CmdDeleteRTarget;
    struct CmdSetFaceCullingMode;
    struct CmdSetCurrentDisplay;
    struct CmdTransferBuffer;
    struct CmdSetModColor;
    struct CmdSetAddColor;
    struct CmdSetModelMat;
    struct CmdSetColorMask;
    struct CmdSetRenderState;
    struct CmdSetStencilFunc;
    struct CmdSetStencilOp;
    struct CmdCompileShader;
    struct CmdCreateSeparateShader;
    struct CmdSetCurrentSeparateShader;
    struct CmdDeleteSeparateShader;
    struct CmdSetUniformData;
    struct CmdDispatchCompute;
    static constexpr uint32_t kCmdCodeCount = 47;

    struct QorVertexElement;
    using VertexElements = std::vector<QorVertexElement>;

    // GPU handles and what a back end puts inside them.
    class QorHandleImplBase;
    class QorHandleIB;
    class QorHandleVB;
    class QorHandleShader;
    class QorHandleSeparateShader;
    class QorHandleTexture;
    class QorHandleRTarget;

    // Graphics resources, each owning one handle.
    class QorResIB;
    class QorResVB;
    class QorResShader;
    class QorResSeparateShader;
    class QorResTexture;
    class QorResRTarget;
    class QorResShaderSource;
    class QorTextureSet;

    // Room every buffer keeps behind its capacity for one end-scene and flip pair.
    static constexpr uint32_t kClosingRoom = 32;

    // The two buffers and their hand-over between the recording side (the main
    // thread) and the executing side.
    class QorCmdQueue {
    public:
        QorCmdQueue();
        // Wakes both sides, then drops the submitted and the current buffer.
        ~QorCmdQueue();
        QorCmdQueue(const QorCmdQueue&) = delete;
        QorCmdQueue& operator=(const QorCmdQueue&) = delete;

        // A new buffer of the queue's capacity becomes the current one.
        void newCmdBuffer();
        // Waits for the free event and hands the current buffer over; false
        // (nothing handed over) once quitting.
        bool submitCmdBuffer();
        // Waits for a handed-over buffer, then resets the ready event.
        void waitReady();
        // The next record of the submitted buffer; at its end the free event is
        // signalled and null returned.
        QorGraCmd::Cmd* nextCmd();
        // Final: both sides return at once from then on.
        void quit();
        bool isQuitting() const { return mQuit.load(); }
        void waitFree() const { mFree.wait(); }

        QorGraCmd::QorCmdBuffer* getCurrentBuffer() const { return mCurrent.get(); }
        // The current buffer while it may be recorded into: from newCmdBuffer
        // to its hand-over. After that the executing side reads it, and records
        // appended there would never run.
        QorGraCmd::QorCmdBuffer* getRecordingBuffer() const { return mHandedOver ? nullptr : mCurrent.get(); }
        // Whether the caller is the thread that began the current buffer. A
        // resource whose last reference goes on the executing side records
        // nothing there.
        bool isRecordingThread() const;
        uint32_t getCapacity() const { return mCapacity; }
        // Tests use small buffers.
        void setCapacity(uint32_t capacity) { mCapacity = capacity; }

    private:
        QorSyncEvent mFree{true};
        QorSyncEvent mReady{false};
        QorGraCmd::QorCmdBuffer::SPtr mCurrent;
        QorGraCmd::QorCmdBuffer::SPtr mSubmitted;
        uint32_t mCapacity = 0x400000;
        QorAtomic<bool> mQuit{false};
        bool mHandedOver = false;
        // The bytes of a std::thread::id (none until the first buffer), so
        // that users of this header need no <thread>.
        uint64_t mRecordingThread = 0;
    };

    // The back-end base. A back end runs each record through a table of
    // handlers indexed by its code.
    class QorImpl {
    public:
        using CmdHandler = void (*)(QorImpl& impl, QorGraCmd::Cmd& cmd);

        explicit QorImpl(QorCmdQueue* queue) : mQueue(queue) {}
        virtual ~QorImpl();
        QorImpl(const QorImpl&) = delete;
        QorImpl& operator=(const QorImpl&) = delete;

        virtual void startRenderThread() = 0;
        // Waits for a handed-over buffer and executes it; true only when quitting.
        virtual bool execute() = 0;
        virtual int32_t getScreenWidth() = 0;
        virtual int32_t getScreenHeight() = 0;
        // Seconds from the last executed frame's begin scene to its flip.
        virtual float getRenderTime() = 0;
        // True when the window's display runs at 120 Hz or more.
        virtual bool isHighRefreshRate() = 0;

        QorCmdQueue* getQueue() const { return mQueue; }

    protected:
        // The execution every back end shares: wait for the hand-over, run each
        // record through handlers[code] (codes without a handler are skipped),
        // destroy it in place, signal the free event. True only when quitting.
        bool executeCmds(const CmdHandler* handlers);

        QorCmdQueue* mQueue;
    };
    class QorImplDX9;
    class QorImplDX11;
    class QorImplDX12;
    class QorImplRecord;

    // How a back end makes itself and every handle's implementation; one per
    // selector value (QorSGraEngHandle.h).
    struct QorBackEnd;
    // A stand-in gives way to a back end registered for the same value later,
    // whatever the order of static registration.
    static void registerBackEnd(int32_t selector, const QorBackEnd* backEnd, bool standIn = false);
    static const QorBackEnd* findBackEnd(int32_t selector);
    // The back end of the engine settings' selector, read when an object is created.
    static const QorBackEnd* getSelectedBackEnd();

    QorSGraEng();
    ~QorSGraEng() override;

    void newCmdBuffer() { mQueue.newCmdBuffer(); }
    bool submitCmdBuffer() { return mQueue.submitCmdBuffer(); }
    // Waits until the last handed-over buffer has been executed.
    void waitForExecution() const { mQueue.waitFree(); }

    // Appends a copy of the record to the current buffer; false when it does
    // not fit (it is then dropped; each buffer logs its first drop) or the buffer has been
    // handed over. Recording is the main thread's alone, so no lock.
    template <class T> bool pushCmd(const T& cmd) {
        QorGraCmd::QorCmdBuffer* buffer = mQueue.getRecordingBuffer();
        return buffer && buffer->place(cmd) != nullptr;
    }
    // The record and its payload go in together, or not at all.
    bool pushCmd(const CmdSetUniformData& cmd);
    // pushCmd on the engine, when there is one: loaders record through this.
    template <class T> static bool pushToInstance(const T& cmd) {
        QorSGraEng* engine = getInstance();
        return engine && engine->pushCmd(cmd);
    }
    // pushToInstance for records that must not be lost: one the current buffer
    // cannot take (handed over, not begun, or full) waits, in order, for the
    // next frame, which records it right after its begin scene.
    template <class T> static void pushToInstanceOrDefer(const T& cmd) {
        static_assert(!std::is_same_v<T, CmdSetUniformData>, "its payload is the caller's");
        QorSGraEng* engine = getInstance();
        if (!engine) return;
        engine->flushDeferredCmds();
        if (engine->mDeferred.empty() && engine->pushCmd(cmd)) return;
        engine->mDeferred.emplace_back([cmd](QorSGraEng& e) { return e.pushCmd(cmd); });
    }
    // Records the waiting records, oldest first, while the buffer takes them.
    void flushDeferredCmds();
    // Where the next record goes in the current buffer (null without one).
    uint8_t* getCmdWritePointer() const;

    void startRenderThread();
    bool execute();
    int32_t getScreenWidth();
    int32_t getScreenHeight();
    float getRenderTime();
    bool isHighRefreshRate();

    QorImpl* getImpl() const { return mImpl; }
    QorCmdQueue& getCmdQueue() { return mQueue; }

    // Uniform staging per shader stage (0 vertex, 1 pixel, 2 compute).
    static constexpr int32_t kStageCount = 3;
    // Staging size of the built-in vertex layout.
    static constexpr uint32_t kBuiltinStagingSize = 160;
    // Lays the stage out by a uniform layout block; null keeps the staging size.
    void setUniformLayout(int32_t stage, QorSharedBuffer* layout);
    // Applies a shader's layout when it becomes current: without a block the
    // vertex stage takes the built-in layout, whose staging is builtinSize
    // bytes (the bone matrices follow the first 160), and the others upload nothing.
    void applyUniformLayout(int32_t stage, QorSharedBuffer* layout,
                            uint32_t builtinSize = kBuiltinStagingSize);
    // Writes count bytes of elements from `first` on into the uniform named by
    // the hash; names the layout lacks are ignored.
    void setUniformData(int32_t stage, uint32_t nameHash, const void* source, uint32_t count, uint32_t first);
    const uint8_t* getStagingData(int32_t stage) const;
    // A back end that writes fixed places of the staging itself (null for no stage).
    uint8_t* getStagingData(int32_t stage);
    uint32_t getStagingCapacity(int32_t stage) const;
    // The bytes a back end uploads for the stage.
    uint32_t getStagingSize(int32_t stage) const;
    // Name hash of a vertex input: the usage's name and the index, "%s%d".
    static uint32_t getVertexSemanticHash(int32_t usage, uint32_t index);

private:
    struct QorUniformStage {
        QorTSharedPointer<QorSharedBuffer> mLayout;
        // Byte offset of the layout's entry table, when it has one.
        uint32_t mEntryTable = 0;
        bool mHasEntries = false;
        std::vector<uint8_t> mStaging;
        uint32_t mStagingSize = 0;
    };
    void growStaging(QorUniformStage& stage, uint32_t size);

    QorImpl* mImpl = nullptr;
    QorCmdQueue mQueue;
    std::vector<std::function<bool(QorSGraEng&)>> mDeferred;
    QorUniformStage mStages[kStageCount];
};
