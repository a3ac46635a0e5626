#pragma once
// The screen mask: one black rectangle over the whole screen ("BlackBg" of
// the picture resource) whose opacity fades, for fading the picture to black
// (or a colour) and back. The mask is a task owning that picture as its child
// sequence; the sequence's block carries the mask's state: the visible flag,
// the alpha of its multiplicative colour (the opacity) and the red, green and
// blue of its additive colour (the colour added to the black). An owner
// (cInstance) makes a mask under a task and ends it when released:
//
//     ScreenMask::cInstance owner;
//     owner.create(scene);                // hidden, priority -2, layer 0
//     owner->startFadeOut(30, 1);         // to opaque black over 30 frames
//     while (owner->isBusy()) CO_SLEEP(0);
//     owner->startFadeIn(30);             // back, then hidden
//
// Fades are coroutines of group 0, beside coAdjustMaskSize; a new fade does
// not stop a running one, and fades running together write the alpha each
// frame in the order they were started. They count frames by the
// application's frame step, whatever the time scales.

#include "engine/core/QorObject.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>

class QorObjParams;
class QorObjSeq;
class QorSceneGraph;
class QorTaskNode;

namespace ScreenMask {

// The black picture every mask and backdrop shows.
inline constexpr uint32_t kPictureResource = 0x40C8D10Eu;

// A sequence playing "BlackBg" from the picture, unlit, drawn in `drawList`
// at `priority`; the caller scales it and adds it as a child. The scene
// manager's fades and the logo's backdrop draw with it.
QorTSharedPointer<QorObjSeq> createPicture(QorObjParams* parentParams, QorTaskNode* emissionParent,
                                           QorSceneGraph* drawList, int32_t priority);

class cEx : public QorTask {
    QOR_DECLARE_DTI(cEx)

public:
    using SPtr = QorTSharedPointer<cEx>;

    struct CreateInfo {
        int32_t drawPriority = 0;
        int32_t layer = 0;
    };

    // Draw priority 0, layer 0.
    cEx();
    // The picture bound to the current scene context, hidden. The creator
    // attaches the mask where it likes.
    explicit cEx(const CreateInfo& info);
    // Ends the picture (it leaves the tree at its next update).
    ~cEx() override;

    // To the alpha over the duration in black; shows the mask at once.
    void startFadeOut(float duration, float alpha);
    void startFadeOutColor(float duration, float red, float green, float blue, float alpha);
    // From the alpha it has to 0 over the duration, then hidden.
    void startFadeIn(float duration);
    // The mask's startFadeOut for callers that may hold none.
    static void startFadeOut(cEx* mask, float time, float value);
    // Draws the mask in the interface pass with its shader set, over the HUD.
    void setInterfacePass();
    // The interface pass lives with the rendering info above this library,
    // which installs this; without it setInterfacePass does nothing.
    static void (*sSetInterfacePass)(QorObjSeq& sequence);

    QorObjSeq* getSequence() const { return mSequence.get(); }
    bool isBusy() const { return mBusy != 0; }

    CO_FUNC_PROTO(coFadeOut, float alpha = 1.0f; float duration = 0.0f; float red = 0.0f; float green = 0.0f;
                  float blue = 0.0f;);
    CO_FUNC_PROTO(coFadeIn, float duration = 0.0f;);
    // Alpha and colour from where they are to the targets; the visible flag
    // stays as it is.
    CO_FUNC_PROTO(coColorChange, float alpha = 1.0f; float duration = 0.0f; float red = 0.0f;
                  float green = 0.0f; float blue = 0.0f;);
    // Every frame, for ever: the picture scaled to cover the screen.
    CO_FUNC_PROTO(coAdjustMaskSize, );

    QorTSharedPointer<QorObjSeq> mSequence;
    // Set by every fade start, cleared when a fade ends; callers poll it.
    uint8_t mBusy = 0;
};

// Owns one mask under a task of the caller's choice.
class cInstance : public QorObject {
    QOR_DECLARE_DTI(cInstance)

public:
    cInstance();
    // Ends the mask held.
    ~cInstance() override;

    // Ends the mask held, then makes a new one (priority -2, layer 0) as the
    // parent's last child.
    void create(QorTask* parent);
    // Ends the mask held and lets it go.
    void end();

    cEx* get() const { return mMask.get(); }
    cEx* operator->() const { return mMask.get(); }

private:
    cEx::SPtr mMask;
};

} // namespace ScreenMask
