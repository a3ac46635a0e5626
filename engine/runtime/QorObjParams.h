#pragma once
// The parameter block of every drawable engine object: its local transform,
// colour factors, visibility and time scale, and a link to its parent's block.
// World values are inherited down the parent chain as the inherit flags say
// and cached once per frame of the application's frame counter.

#include "engine/core/QorMatrix.h"
#include "engine/core/QorOVKDeclare.h"
#include "engine/runtime/QorColor.h"

#include <cstdint>

class QorObjParams {
    QOR_DECLARE_OVK_TYPE_INFO
    // Bits of mInheritFlags: which values come from the parent.
    enum : uint16_t {
        kInheritScale = 0x01,
        kInheritRotation = 0x02,
        kInheritPosition = 0x04,
        kInheritModColor = 0x08,
        kInheritAddColor = 0x10,
        kInheritVisible = 0x20,
        kInheritSpeed = 0x40,
    };
    // Bits of mColorState: the world colours are neutral.
    enum : uint16_t {
        kModColorNeutral = 0x01,
        kAddColorNeutral = 0x02,
    };

    QorObjParams() = default;
    QorObjParams(const QorObjParams&) = default;
    // Copies every field; the matrices advance their own revisions (a change).
    QorObjParams& operator=(const QorObjParams& other);

    // Reflection: the type info "QorObjParams", and the forms through it. A
    // class that is also a task node answers these with its whole object.
    QOR_DECLARE_OVK_OBJECT_OPS(virtual, )
    virtual ~QorObjParams();

    const QorMatrix& getWorldMatrix();
    const QorColor& getWorldModColor();
    const QorColor& getWorldAddColor();
    bool isWorldVisible();
    float getWorldTimeScale();
    // The product of the local matrices from this block up the parent chain,
    // stopping before `stop` (or at the top); identities are skipped.
    QorMatrix accumulateLocalMatrices(const QorObjParams* stop) const;

    // Not owned: the parent outlives or unlinks its children.
    QorObjParams* mParentParams = nullptr;
    QorMatrix mLocalMatrix;
    QorMatrix mWorldMatrix;
    QorColor mModColor{1.0f, 1.0f, 1.0f, 1.0f};
    QorColor mWorldModColor{1.0f, 1.0f, 1.0f, 1.0f};
    QorColor mAddColor;
    QorColor mWorldAddColor;
    uint8_t mVisible = 1;
    uint8_t mWorldVisible = 1;
    float mSpeed = 1.0f;
    float mWorldSpeed = 1.0f;
    uint16_t mInheritFlags = 0xFFFF;
    uint16_t mColorState = kModColorNeutral | kAddColorNeutral;
    uint32_t mWorldMatrixFrame = 0;
    uint32_t mModColorFrame = 0;
    uint32_t mAddColorFrame = 0;
    uint32_t mVisibleFrame = 0;
    uint32_t mSpeedFrame = 0;
    uint32_t mLocalRevisionSeen = 0xFFFFFFFFu;
    uint32_t mParentRevisionSeen = 0xFFFFFFFFu;

private:
    void composeWorldMatrix(const QorMatrix& parentWorld);
};
