#pragma once
// The resources of the sprite-animation kit: QorResSSBP holds the bytes of
// one ".ssbp" animation file, which the kit reads in place under the
// resource's key; QorResSSBPI is one ".ssbpi" container, holding its
// animation and a copy of the container's further data block.

#include "engine/resource/QorRes.h"

#include <cstdint>

class QorSharedBuffer;

class QorResSSBP : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSSBP>;

    explicit QorResSSBP(const char* name);
    // Takes the kit's set of the key away (when built from these bytes)
    // before the bytes go.
    ~QorResSSBP() override;

    // Takes the buffer over: the caller's pointer is left empty.
    void setData(QorTSharedPointer<QorSharedBuffer>& buffer);
    const QorTSharedPointer<QorSharedBuffer>& getData() const { return mData; }

private:
    QorTSharedPointer<QorSharedBuffer> mData;
};

class QorResSSBPI : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSSBPI>;

    explicit QorResSSBPI(uint32_t nameHash);
    explicit QorResSSBPI(const char* name);
    // Drops the extra data, then the animation.
    ~QorResSSBPI() override;

    void setSSBP(QorResSSBP* animation);
    QorResSSBP* getSSBP() const { return mAnimation.get(); }
    void setExtraData(QorSharedBuffer* data);
    const QorTSharedPointer<QorSharedBuffer>& getExtraData() const { return mExtraData; }

private:
    QorTSharedPointer<QorResSSBP> mAnimation;
    QorTSharedPointer<QorSharedBuffer> mExtraData;
};
