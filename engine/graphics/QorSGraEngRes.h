#pragma once
// Graphics resources: each owns one GPU handle, gives it the resource's serial,
// passes device loss on to it, and records the deletion of its device object
// when the resource dies. Records hold handles; everything else holds resources.

#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/resource/QorRes.h"

#include <cstdint>

// The part every graphics resource shares. DeleteCmd is the record that
// releases the handle's device object.
template <class Self, class Handle, class DeleteCmd> class QorTGraRes : public QorRes {
public:
    using SPtr = QorTSharedPointer<Self>;

    const typename Handle::SPtr& getHandle() const { return mHandle; }

    // Index and vertex buffers, textures and render targets hand device loss
    // to their implementation; shaders keep nothing a reset destroys.
    void onLostDevice() override {
        if constexpr (requires(typename Handle::QorImpl * impl) { impl->onLostDevice(); })
            if (auto* impl = mHandle ? mHandle->getImpl() : nullptr) impl->onLostDevice();
    }
    void onResetDevice() override {
        if constexpr (requires(typename Handle::QorImpl * impl) { impl->onLostDevice(); })
            if (auto* impl = mHandle ? mHandle->getImpl() : nullptr)
                impl->onResetDevice(static_cast<Self*>(this));
    }

protected:
    template <class... Args>
    explicit QorTGraRes(const char* name, Args... args)
        : QorRes(name), mHandle(new Handle(static_cast<int32_t>(getSerial()), args...)) {}
    template <class... Args>
    explicit QorTGraRes(uint32_t nameHash, Args... args)
        : QorRes(nameHash), mHandle(new Handle(static_cast<int32_t>(getSerial()), args...)) {}
    ~QorTGraRes() override {
        recordDelete();
        mHandle.reset();
    }

    // Appends the delete record when the current buffer has room for it and
    // this is the recording thread. A dropped record leaves the device object
    // to the end of the device.
    void recordDelete() {
        if (mDeleteRecorded) return;
        mDeleteRecorded = true;
        typename Handle::SPtr held = mHandle;
        QorSGraEng* engine = QorSGraEng::getInstance();
        if (engine && engine->getCmdQueue().isRecordingThread()) engine->pushCmd(DeleteCmd(held));
    }

private:
    typename Handle::SPtr mHandle;
    bool mDeleteRecorded = false;
};

class QorSGraEng::QorResIB : public QorTGraRes<QorResIB, QorHandleIB, CmdDeleteIB> {
public:
    QorResIB();
};

class QorSGraEng::QorResVB : public QorTGraRes<QorResVB, QorHandleVB, CmdDeleteVB> {
public:
    QorResVB();
};

class QorSGraEng::QorResShader : public QorTGraRes<QorResShader, QorHandleShader, CmdDeleteShader> {
public:
    QorResShader();
};

class QorSGraEng::QorResSeparateShader
    : public QorTGraRes<QorResSeparateShader, QorHandleSeparateShader, CmdDeleteSeparateShader> {
public:
    // The handle and the resource both keep the layout block (may be null).
    QorResSeparateShader(int32_t stage, QorSharedBuffer* layout);
    ~QorResSeparateShader() override;

    // Gives the handle's implementation a copy of the list.
    void setVertexElements(const VertexElements& elements);
    QorSharedBuffer* getLayout() const { return mLayout.get(); }

private:
    QorTSharedPointer<QorSharedBuffer> mLayout;
};

class QorSGraEng::QorResTexture : public QorTGraRes<QorResTexture, QorHandleTexture, CmdDeleteTex> {
public:
    QorResTexture();
    // Named "%08x" of the hash and found by it: textures read from files.
    explicit QorResTexture(uint32_t nameHash);

    // 0 until a create record for the texture is recorded.
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

// A render target: its handle and two textures, colour and depth, each offered
// as a one-slot texture set under "diffuse".
class QorSGraEng::QorResRTarget : public QorTGraRes<QorResRTarget, QorHandleRTarget, CmdDeleteRTarget> {
public:
    QorResRTarget();
    ~QorResRTarget() override;

    // The pooled render target of the name hash, or null.
    static QorTSharedPointer<QorResRTarget> find(uint32_t hash);

    // Made on first request.
    QorTSharedPointer<QorTextureSet> getTextureSet();
    QorTSharedPointer<QorTextureSet> getDepthTextureSet();
    QorResTexture* getColorTexture() const { return mColorTexture.get(); }
    QorResTexture* getDepthTexture() const { return mDepthTexture.get(); }

    // Written when a create record for the target is recorded.
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mFormat = 0;
    int32_t mDepthMode = 0; // 1: no depth buffer

private:
    QorTSharedPointer<QorResTexture> mColorTexture;
    QorTSharedPointer<QorTextureSet> mColorTextureSet;
    QorTSharedPointer<QorResTexture> mDepthTexture;
    QorTSharedPointer<QorTextureSet> mDepthTextureSet;
};

// A record that holds a resource rather than a handle.
struct QorSGraEng::CmdCreateRTarget : QorGraCmd::QorTCmd<28, CmdCreateRTarget> {
    // Also gives the target its size, format and depth mode, and its colour
    // texture its size, at once.
    CmdCreateRTarget(QorResRTarget& target, int32_t format, int32_t depthMode, int32_t width, int32_t height);
    QorTSharedPointer<QorResRTarget> mTarget;
    int32_t mFormat, mDepthMode, mWidth, mHeight;
};
