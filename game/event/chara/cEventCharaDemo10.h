#pragma once
// The character that stages the tenth demo: a device that cracks and breaks,
// the Null that runs in and writes the storage, light particles, white and
// black full-screen pictures. An event boots it (kind 0x6004E) and drives it
// one step at a time:
//
//     ACTION_WORK demo10 <id>   ->  mActionId = id, busy
//     next update: the flow, waiting for that id, runs the step
//     WAIT_WORK demo10          ->  until the step drops busy
//
// The first creation value picks the flow: 0 and 2 the normal one (only 0
// has the black picture and the two storage pictures), any other the hard
// one. An event skip jumps to the end state of the flow.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/event/chara/cEventCharaBase.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class QorWorkBase;
class cEventCharaDemo10_Fade;
class cEventCharaDemo10_Null;

class cEventCharaDemo10 : public cEventCharaBase {
    GMK_DECLARE_DTI(cEventCharaDemo10)

    static constexpr uint32_t kDemoResource = 0xF1697066u;
    static constexpr uint32_t kPixResource = 0x3115D569u;
    static constexpr int32_t kDemoPriority = 40;
    static constexpr int32_t kPixPriority = 168;
    static constexpr int32_t kLayer = 2;
    // Coroutine groups: the flow (with the base's main), the battle end, the skip.
    static constexpr uint32_t kGroupFlow = 64;
    static constexpr uint32_t kGroupBattleEnd = 65;
    static constexpr uint32_t kGroupSkip = 128;
    // The Null starts this far to the left of the character.
    static constexpr float kNullStartOffset = -240.0f;

    // The action ids the flows wait for.
    enum : uint32_t {
        kActFirstFadeIn = 0xA7999384u,
        kActBreakDevice = 0xF0DE9032u,
        kActNullIn = 0xA257C527u,
        kActNullWriteStrage = 0x5C04153Cu,
        kActEndFadeOut = 0xDE5C062Eu,
        kActBattleEnd = 0x1DE181CAu,
        kActShineNull = 0xC82CEC26u,
        kActPixChargeAce = 0xD02337E8u,
        kActPixChargeFinish = 0x30BA01D2u,
        kActWhiteFlash = 0x3D0C263Au,
    };

    // Inert, as the base's default.
    cEventCharaDemo10() = default;
    // The node tag is not the character's: the base is made with 0.
    cEventCharaDemo10(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag = 0);
    ~cEventCharaDemo10() override;

    // The kind table's factory: creation values i1 to i4, at the point, on layer 2.
    static QorWorkBase* create(const math::Vector3* point, int32_t i0, int32_t i1, int32_t i2, int32_t i3,
                               int32_t i4, int32_t i5);

    // A request of a skipped event is ignored; any other is taken as the
    // step to run and makes the character busy.
    void requestEventAction(const EventActionParams& params) override;
    void skipEventAction() override;
    bool isEventActionBusy() override;
    // Red, green and blue go into the demo picture's colour.
    void setBlinkColor(const QorColor& color) override;

    bool isNormalFlow() const { return mMode == 0 || mMode == 2; }

    // Debris from the picture's "Debri_A" to "Debri_D" nodes: heavy throws
    // the many large pieces of the break, light the few of an explosion.
    void scatterDebris(bool heavy);

    CO_FUNC_PROTO(coMain, );
    CO_FUNC_PROTO(coNormalModeFunc, );
    CO_FUNC_PROTO(coHardModeFunc, );
    CO_FUNC_PROTO(coFuncBattleEnd, );
    CO_FUNC_PROTO(coSubIsDetectSkip, );
    CO_FUNC_PROTO(coWhenDemoSkip, );
    // The steps, run as calls of the flows.
    CO_FUNC_PROTO(coFirstFadeIn, );
    CO_FUNC_PROTO(coBreakDevice, );
    CO_FUNC_PROTO(coNullIn, );
    CO_FUNC_PROTO(coNullWriteStrage, );
    CO_FUNC_PROTO(coEndFadeOut, );
    CO_FUNC_PROTO(coShineNull, );
    CO_FUNC_PROTO(coPixChargeAce, );

    int32_t mMode = 0;
    cObjSeq mDemoSeq;
    cObjSeq mPixSeq;
    cObjSeq mPixGatherSeq;
    uint32_t mActionId = 0;
    bool mIsBusy = false;
    bool mIsSkipRequested = false;
    QorTWeakPointer<cEventCharaDemo10_Fade> mFade;
    QorTWeakPointer<cEventCharaDemo10_Null> mNull;
    bool mIsNormalDemoActive = false;
    bool mIsHardFadeShown = false;
    PlayerHandle mFirstSound;
    PlayerHandle mBreakSound;

    // Makes the handle's sequence anew from the resource; the old one is
    // marked for removal.
    QorObjSeq* makeSeq(cObjSeq& handle, uint32_t resource, int32_t priority);
    // Plays on the handle's sequence; nothing without one.
    static void playOn(cObjSeq& handle, uint32_t sequence);
    static void showSeq(cObjSeq& handle, bool shown);
    // Stops a held sound that is not already stopping.
    static void stopSound(PlayerHandle& handle, float fade);
    // The new fade picture on layer 18, linked as mFade.
    void makeFade();
    // The fade picture made visible with these colours; nothing without one.
    void colourFade(const QorColor& mod, const QorColor* add);
    void endNull();
};
