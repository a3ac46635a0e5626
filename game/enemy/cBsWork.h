#pragma once
// The base of every boss: its side of the event handshake (event bits the
// event's action requests set, which the concrete boss's coroutines wait on
// through the four checks), the cockpit's navigator hints, each told at most
// once per 7200 frames, and the presentations every boss fight shares: the
// damage flash and effect, the special-skill preparation and the death
// sequence.
//
//     // in a boss's appearance action:
//     while (!checkEventStart()) CO_SLEEP(0);
//     ... appear ...
//     mEventBits |= kEventAppeared;

#include "game/enemy/cEmWork.h"

#include <vector>

class QorObjSeq;
namespace Eff::OneShot {
class cEffWorkOneshot;
}

class cBsWork : public cEmWork {
    WORK_DECLARE_DTI(cBsWork)
    WORK_DECLARE_OVK_TYPES(cBsWork)

    enum : uint32_t {
        kEventAppear = 0x001,
        kEventAppeared = 0x002,
        kEventTransform = 0x004,
        kEventTransformed = 0x008,
        kEventBattle = 0x010,
        kEventDying = 0x020,
        kEventDeathTransform = 0x040,
        kEventExit = 0x080,
        kEventDead = 0x100,
        kEventSkipped = 0x200,
    };
    // The navigation bit of the hint for an attack that does not work.
    static constexpr uint8_t kInvalidNaviBit = 2;
    static constexpr float kNaviPause = 7200.0f;

    cBsWork() : cBsWork(0, 0, 0, 0, 0) {}
    cBsWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra);
    ~cBsWork() override;

    void requestEventAction(const EventActionParams& params) override;
    void skipEventAction() override;
    uint32_t getEventStatus() override;
    bool isEventActionBusy() override;

    // True when the bit is set, or when the event link's phase is the one named.
    bool checkEventStart();
    bool checkEventTransform();
    bool checkEventFlag4State5();
    bool checkEventFlag7State3();

    // False when that hint is already being told or waits out its pause.
    bool startWeaknessNavi(uint8_t index);
    bool startInvalidNavi();

    // Blinks the picture white (two frames on, two off) for the duration in
    // the boss's time, in the action's order: an action switch ends it. With
    // the shield every defence of the boss is of kind 7 meanwhile.
    void startDamageFlash(QorObjSeq* target, float duration, uint8_t shield);
    // The damage spark with its sound, mirrored with the boss.
    QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> playDamageEffect(bool pitchFollow);

    CO_FUNC_PROTO(coDamageFlash, QorObjSeq* target = nullptr; float duration = 0.0f; uint8_t shield = 0;);
    // Vibration, damage effect, 30 frames; run as a sub-coroutine.
    CO_FUNC_PROTO(coDamageEff, );
    // The skill's activation effect with its sound.
    QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> playSpSkillEffect(bool pitchFollow);
    // The cues a special-skill preparation keeps playing: the voice's line
    // (and 472's with 471) in the voice language, and the activation sound.
    static std::vector<uint64_t> makeSpSkillKeepList(int32_t voice);

    // Effect, vibrations, line, the other sounds paused, then the cut-in;
    // the stage is asked to stop on every frame it waits. Run as a
    // sub-coroutine; a boss may replace it.
    CO_ARGS(coSpSkillPrep, int32_t cutInKind = 0; int32_t voice = -1; uint8_t ignoreSlowMotion = 0;
            uint8_t pauseOtherSounds = 1; uint8_t showEffect = 1;);
    virtual bool coSpSkillPrep(QorTask::QorContext& coContext, QorTask::Stack& coStack);

    // The standard death: darkness, black thunder, a cube pillar, the death
    // picture (whole or cut), cubes, the last explosion. Run as a
    // sub-coroutine; stopping it early removes the death pictures.
    CO_FUNC_PROTO(coDeadReactionByInfo, uint32_t voice = 0; uint32_t resource = 0; uint8_t cut = 0;
                  float extraTime = 100.0f; float offset[3] = {};);
    // Where the death explodes: by work type, else the record's offset,
    // mirrored with the boss.
    math::Vector3 getDeathCentre(uint8_t cut, const float (&offset)[3]);

    CO_FUNC_PROTO(coWeaknessZaRuNavi, uint8_t index = 0;);
    CO_FUNC_PROTO(coInvalidZaRuNavi, );

    uint32_t mNaviBits = 0;
    uint32_t mEventBits = 0;

private:
    bool checkEvent(uint32_t bit, uint8_t phase);
};
