#pragma once
// A full-screen black mask task (a scene's backdrop, or what it fades the
// screen with) and a holder of one. The mask's opacity is the alpha of its
// multiplicative colour, which its picture (the sequence "BlackBg", a child
// task drawn in the current scene context) takes from it.
//
//     ScreenMask::cInstance backdrop;
//     backdrop.set(new ScreenMask::cEx({.priority = -2, .layer = 0}));
//     backdrop->startFadeIn(0);                             // shown at once
//     ScreenMask::cEx::startFadeOut(backdrop.get(), 0, 1);  // before leaving

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>

class QorObjSeq;
class QorSceneGraph;
class QorTaskNode;

namespace ScreenMask {

// The black picture every mask and backdrop shows.
inline constexpr uint32_t kPictureResource = 0x40C8D10Eu;

// A sequence playing "BlackBg" from the picture, unlit, drawn in `drawList`
// at `priority`; the caller scales it and adds it as a child.
QorTSharedPointer<QorObjSeq> createPicture(QorObjParams* parentParams, QorTaskNode* emissionParent,
                                           QorSceneGraph* drawList, int32_t priority);

struct CreateParams {
    int32_t priority = 0;
    int32_t layer = 0;
};

class cEx : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cEx>;
    static constexpr uint32_t kFadeGroup = 1;

    explicit cEx(const CreateParams& params);
    // Ends the picture with the mask.
    ~cEx() override;
    QOR_DECLARE_OVK_OBJECT_OPS(, override)

    // Opacity 0 to 1 over `time` frames; 0 shows the mask at once.
    void startFadeIn(float time);
    // Marks the mask fading and moves its opacity to `value` over `time`
    // frames; nothing without a mask.
    static void startFadeOut(cEx* mask, float time, float value);
    bool isFading() const { return mFading != 0; }
    float getOpacity() const { return mModColor.a; }
    QorObjSeq* getSequence() const { return mSequence.get(); }

    CO_FUNC_PROTO(coFadeIn, float time = 0.0f;);
    CO_FUNC_PROTO(coFadeOut, float time = 0.0f; float value = 1.0f;);

    int32_t mPriority;
    int32_t mLayer;
    uint8_t mFading = 0;

private:
    void startFade(CoFunc fade, QorCoArgs* args);

    QorTSharedPointer<QorObjSeq> mSequence;
};

// Holds one mask; a new one ends the one held before.
class cInstance {
public:
    void set(cEx* mask);
    cEx* get() const { return mMask.get(); }
    cEx* operator->() const { return mMask.get(); }

private:
    cEx::SPtr mMask;
};

} // namespace ScreenMask
