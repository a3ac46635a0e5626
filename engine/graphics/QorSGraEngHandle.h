#pragma once
// GPU handles. The recording side creates handles, copies them into records
// and drops them at any time; the device object inside a handle's
// implementation is made, filled, bound and released only by executing records.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>
#include <vector>

// One vertex input. Formats: 0..3 one to four floats, 4 four unsigned bytes.
// Usages: 0 position, 1 blend weight, 2 blend indices, 3 normal, 4 texture
// coordinate, 5 colour, 6 tangent.
struct QorSGraEng::QorVertexElement {
    int32_t mFormat = 0;
    int32_t mUsage = 0;
    uint32_t mUsageIndex = 0;
    QorString mName;

    // Bytes of one element of the format; 0 for an unknown format.
    static uint32_t getFormatSize(int32_t format);
};

// Elements are packed in list order.
uint32_t getVertexStride(const QorSGraEng::VertexElements& elements);

// What every handle implementation starts with: the owning resource's serial,
// by which back ends tell bound objects apart.
class QorSGraEng::QorHandleImplBase {
public:
    explicit QorHandleImplBase(int32_t serial) : mSerial(serial) {}
    virtual ~QorHandleImplBase();
    QorHandleImplBase(const QorHandleImplBase&) = delete;
    QorHandleImplBase& operator=(const QorHandleImplBase&) = delete;

    int32_t mSerial;
};

// A handle owns its implementation; it is deleted with the handle.
template <class Handle> class QorTGraHandle : public QorTSharedInstanceAtomic<Handle> {
public:
    using SPtr = QorTSharedPointer<Handle>;

    ~QorTGraHandle() override { delete mImpl; }
    // Null when the selected back end has none.
    auto* getImpl() const { return static_cast<typename Handle::QorImpl*>(mImpl); }
    int32_t getSerial() const { return mImpl ? mImpl->mSerial : 0; }

protected:
    explicit QorTGraHandle(QorSGraEng::QorHandleImplBase* impl) : mImpl(impl) {}

private:
    QorSGraEng::QorHandleImplBase* mImpl;
};

class QorSGraEng::QorHandleIB : public QorTGraHandle<QorSGraEng::QorHandleIB> {
public:
    class QorImpl : public QorHandleImplBase {
    public:
        using QorHandleImplBase::QorHandleImplBase;
        // Releases the device objects a reset destroys; rebuilds them after it.
        virtual void onLostDevice() = 0;
        virtual void onResetDevice(QorResIB* owner) = 0;
        uint32_t mCount = 0;
    };
    class QorImplDX9;
    class QorImplDX11;
    class QorImplDX12;

    explicit QorHandleIB(int32_t serial);
};

class QorSGraEng::QorHandleVB : public QorTGraHandle<QorSGraEng::QorHandleVB> {
public:
    class QorImpl : public QorHandleImplBase {
    public:
        using QorHandleImplBase::QorHandleImplBase;
        // Releases the device objects a reset destroys; rebuilds them after it.
        virtual void onLostDevice() = 0;
        virtual void onResetDevice(QorResVB* owner) = 0;
    };
    class QorImplDX9;
    class QorImplDX11;
    class QorImplDX12;

    explicit QorHandleVB(int32_t serial);
};

class QorSGraEng::QorHandleShader : public QorTGraHandle<QorSGraEng::QorHandleShader> {
public:
    class QorImpl : public QorHandleImplBase {
    public:
        using QorHandleImplBase::QorHandleImplBase;
    };
    class QorImplDX9;
    class QorImplDX11;
    class QorImplDX12;

    explicit QorHandleShader(int32_t serial);
};

class QorSGraEng::QorHandleSeparateShader : public QorTGraHandle<QorSGraEng::QorHandleSeparateShader> {
public:
    class QorImpl : public QorHandleImplBase {
    public:
        QorImpl(int32_t serial, int32_t stage, QorSharedBuffer* layout);
        ~QorImpl() override;

        int32_t mStage;
        QorTSharedPointer<QorSharedBuffer> mLayout;
        VertexElements mElements;
    };
    class QorImplDX9;
    class QorImplDX11;
    class QorImplDX12;

    QorHandleSeparateShader(int32_t serial, int32_t stage, QorSharedBuffer* layout);
};

class QorSGraEng::QorHandleTexture : public QorTGraHandle<QorSGraEng::QorHandleTexture> {
public:
    class QorImpl : public QorHandleImplBase {
    public:
        using QorHandleImplBase::QorHandleImplBase;
        // Releases the device objects a reset destroys; rebuilds them after it.
        virtual void onLostDevice() = 0;
        virtual void onResetDevice(QorResTexture* owner) = 0;
    };
    class QorImplDX9;
    class QorImplDX11;
    class QorImplDX12;

    explicit QorHandleTexture(int32_t serial);
};

class QorSGraEng::QorHandleRTarget : public QorTGraHandle<QorSGraEng::QorHandleRTarget> {
public:
    class QorImpl : public QorHandleImplBase {
    public:
        using QorHandleImplBase::QorHandleImplBase;
        // Releases the device objects a reset destroys; rebuilds them after it.
        virtual void onLostDevice() = 0;
        virtual void onResetDevice(QorResRTarget* owner) = 0;
    };
    class QorImplDX9;
    class QorImplDX11;
    class QorImplDX12;

    explicit QorHandleRTarget(int32_t serial);
    ~QorHandleRTarget() override;

    // The owning render target's colour and depth textures.
    QorHandleTexture::SPtr mColorTexture;
    QorHandleTexture::SPtr mDepthTexture;
};

// An implementation without device objects: device loss has nothing to do.
template <class Impl, class Owner> class QorTNoDeviceHandleImpl : public Impl {
public:
    using Impl::Impl;
    void onLostDevice() override {}
    void onResetDevice(Owner*) override {}
};

// A back end's constructors, one entry per selector value.
struct QorSGraEng::QorBackEnd {
    QorImpl* (*createImpl)(QorCmdQueue* queue);
    QorHandleIB::QorImpl* (*createIB)(int32_t serial);
    QorHandleVB::QorImpl* (*createVB)(int32_t serial);
    QorHandleShader::QorImpl* (*createShader)(int32_t serial);
    QorHandleSeparateShader::QorImpl* (*createSeparateShader)(int32_t serial, int32_t stage,
                                                              QorSharedBuffer* layout);
    QorHandleTexture::QorImpl* (*createTexture)(int32_t serial);
    QorHandleRTarget::QorImpl* (*createRTarget)(int32_t serial);
};

// The entry of a back end whose classes take the constructor arguments above.
template <class Impl, class IB, class VB, class Shader, class SeparateShader, class Texture, class RTarget>
constexpr QorSGraEng::QorBackEnd makeBackEnd() {
    using G = QorSGraEng;
    return {
        [](G::QorCmdQueue* queue) -> G::QorImpl* { return new Impl(queue); },
        [](int32_t serial) -> G::QorHandleIB::QorImpl* { return new IB(serial); },
        [](int32_t serial) -> G::QorHandleVB::QorImpl* { return new VB(serial); },
        [](int32_t serial) -> G::QorHandleShader::QorImpl* { return new Shader(serial); },
        [](int32_t serial, int32_t stage, QorSharedBuffer* layout) -> G::QorHandleSeparateShader::QorImpl* {
            return new SeparateShader(serial, stage, layout);
        },
        [](int32_t serial) -> G::QorHandleTexture::QorImpl* { return new Texture(serial); },
        [](int32_t serial) -> G::QorHandleRTarget::QorImpl* { return new RTarget(serial); },
    };
}
