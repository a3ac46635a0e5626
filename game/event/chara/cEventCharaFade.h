#pragma once
// The companion that darkens the picture around a cut-scene character: a
// black quad ("BlackBg", scaled 240 x 135) kept halfway between its owner
// and the player, whose alpha fades between 0 and 0.5. Its owner makes it
// with createForOwner and drives it with startFadeOut and startFadeIn; the
// owner's destructor calls requestEnd, and the companion ends at its next
// step without fading back. Each fade starts from its own end value (0 for
// out, 0.5 for in): the alpha shown is never read back.

#include "engine/core/QorSharedPointer.h"
#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

class cEventCharaFade : public cGmkWork {
    WORK_DECLARE_DTI(cEventCharaFade)
    using SPtr = QorTSharedPointer<cEventCharaFade>;

    static constexpr float kScaleX = 240.0f;
    static constexpr float kScaleY = 135.0f;
    static constexpr int32_t kDrawPriority = 168;
    static constexpr int32_t kLayer = 9;
    static constexpr float kDarkAlpha = 0.5f;

    // Joins the gimmick group with the quad at alpha 0.
    cEventCharaFade();
    ~cEventCharaFade() override;

    // Follows owner and player until the end is requested.
    bool main(QorContext& coContext, Stack& coStack) override;

    // A new fade ends the running one.
    void startFadeOut(float time);
    void startFadeIn(float time);
    void requestEnd() { mEndRequested = true; }
    bool isEndRequested() const { return mEndRequested; }
    void setOwner(cWork* owner) { mOwner = owner; }

    // On layer 9, last under the current scene context's root 9 with that
    // root's block as its draw parent (only the index without a context).
    static SPtr createForOwner(cWork* owner);

    // Times in frames at normal speed.
    CO_FUNC_PROTO(coActionFadeOut, float time = 0.0f;);
    CO_FUNC_PROTO(coActionFadeIn, float time = 0.0f;);

    QorTWeakPointer<cWork> mOwner;
    QorTWeakPointer<cActWork> mPlayer;
    cObjSeq mModel;
    bool mEndRequested = false;

private:
    void setAlpha(float alpha);
    // The model while it is still the companion's child.
    QorObjSeq* model() const;
};
