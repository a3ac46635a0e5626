#pragma once
// The cockpit's main piece: the vital gauge with its trailing damage bar, the
// EX energy gauge, the skill gauge, the plate of the EX weapon with its
// neighbours and the seven-digit score. The cockpit controller feeds it every
// frame; it keeps nothing of the game, only what it shows.
//
// The gauges are cut by stencil masks, sequences of their own drawn before
// the layout: each writes its reference where it lies, from its x rightwards,
// and the bars compare against it. With the vital at 300 of 672:
//
//     vital mask x 300 (98), trail mask x 500 (99), frame mask x 672 (100)
//     green bar: stencil below 98       -> 0 to 300
//     red bar:   stencil equal to 98    -> 300 to 500 (the damage still falling)
//     frame:     stencil below 100      -> 0 to 672
//
// A missing node or animation leaves the piece without that part.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkCokMain : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkCokMain)

    static constexpr uint32_t kLayoutResource = 0xF363203Eu;
    // Node entries: the layout's sub-sequences, then the digits from the least
    // significant one.
    enum : uint32_t {
        kEntryBase,
        kEntryDamage,
        kEntryVital,
        kEntryEnergy,
        kEntrySkill,
        kEntryWeapon,
        kEntryWeaponLeft,
        kEntryWeaponRight,
        kEntryScore1,
        kEntryScore2,
        kEntryDigits,
        kEntryCount = kEntryDigits + 7
    };
    enum : uint32_t { kMaskVital, kMaskTrail, kMaskFrame, kMaskEnergy, kMaskCount };
    static constexpr int32_t kWeaponCount = 7;
    // The frame's longest length and the energy bar's length, in layout units.
    static constexpr float kFrameLimit = 672.0f;
    static constexpr float kEnergyLength = 346.0f;
    // How far above its own place the layout stands out of view.
    static constexpr float kHiddenY = 192.0f;
    static constexpr uint32_t kScoreLimit = 9999999;
    static constexpr float kSlideSpeeds[4] = {8.0f, 12.0f, 0.5f, 1.0f};
    static constexpr uint64_t kSeWeaponChange = 0x8000ABDD589Dull;
    static constexpr uint64_t kSeSkillFull = 0x800087205FC0ull;
    static constexpr uint64_t kSeRecoveryTick = 0x80008E3D05D6ull;
    // The voice fade of a weapon change that cuts the previous one short.
    static constexpr float kVoiceFade = 6.0f;

    struct Weapon {
        const char* name;
        const char* smallName;
        // Voices by column: A for most languages, B for Japanese and the two
        // East Asian ones.
        uint32_t voices[2];
    };
    static const Weapon kWeapons[kWeaponCount];

    cHudWorkCokMain();
    cHudWorkCokMain(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCokMain() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    // Score rolling, all the time.
    CO_FUNC_PROTO(coActionStay, );
    // Sub-actions of the vital gauge.
    CO_FUNC_PROTO(coAnimRecovery, );
    CO_FUNC_PROTO(coAnimDamage, );
    CO_FUNC_PROTO(coAnimSkillGauge, );

    // Clamped to the maximum; a fall leaves the damage bar behind for 40
    // frames before it follows, a rise grows the bar.
    void setVital(float value, bool immediate);
    void setVitalMax(float max);
    void refreshVitalBar();
    void refreshDamageBar();
    // Clamped to 0 to the maximum; redrawn only when it changes.
    void setExEnergy(float value);
    void setExEnergyMax(float max) { mExEnergyMax = max; }
    void setExEnergyUsable(bool usable);
    // The plate, its neighbours among the obtained weapons and, with the
    // voice, the change's sound and the weapon's voice. An index outside -1
    // to 6 changes nothing; -1 is stored without name or voice.
    void setExWeapon(int32_t index, bool withVoice);
    void setScore(uint32_t value, bool immediate);
    void refreshScoreDigits();
    // The step the counter rolls by for the distance between the two.
    static uint32_t calcScoreStep(uint32_t a, uint32_t b);
    void setSkillGauge(float ratio, bool immediate);
    // Shown 1 slides into place, 0 out of view; the speed indexes kSlideSpeeds.
    void setShown(int32_t shown, int32_t slideSpeed) {
        mShown = shown;
        mSlideSpeed = slideSpeed;
    }

    QorObjSeq::SPtr mLayout;
    QorObjSeq::SPtr mNodes[kEntryCount];
    QorObjSeq::SPtr mMasks[kMaskCount];
    QorString mPlayerName{"main"};
    float mVitalTarget = 0.0f;
    float mVitalShown = 0.0f;
    float mVitalTrail = 0.0f;
    float mVitalMax = 0.0f;
    float mFrameLength = 0.0f;
    float mExEnergy = 0.0f;
    float mExEnergyMax = 0.0f;
    int32_t mExWeapon = -1;
    uint32_t mScoreTarget = 0;
    uint32_t mScoreShown = 0;
    float mSkillRatio = -1.0f;
    int32_t mShown = 0;
    int32_t mSlideSpeed = 0;
    PlayerHandle mVoice;

private:
    void build();
    // Plays the animation on the sequence with the player name and gives its
    // "Root" the interface set (or the alternative one); null without either.
    QorObjSeq::QorPlayer* playOn(QorObjSeq* sequence, uint32_t animation, bool alt);
    void moveMask(uint32_t mask, float x);
    // Ends the vital gauge's animation and starts the coroutine in its place.
    void changeSubAction(const char* name, CoFunc coroutine, QorCoArgs* args);
};
