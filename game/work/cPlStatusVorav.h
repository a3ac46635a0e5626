#pragma once
// The status the game makes for its player: the frame's vital view plus the
// blitz gauge, the seven EX-weapon gauges, the skill gauge and the hand-shake
// flags between the stage, the player, its partner, the bits and the HUD.
// The stage updates it once per playing frame:
//
//     status.mBlitzEnergy.mMode = 1;        // the player wants limited blitz
//     status.update(1.0f);                  // applied: full at 180, held 15 frames
//     status.mExWeaponEnergy.consume(5);    // the Frizer pays 60 from entry 3
//
// Hand-shakes are two-phase: the requester sets request and busy, the
// consumer clears the request when it starts and busy when it is done.
// Flag bits marked "one frame" are requests the update consumes.

#include "game/frame/cPlStatusBase.h"
#include "game/hit/OzrcEnergyBase.h"

#include <cstdint>

class cPlStatusVorav : public cPlStatusBase {
public:
    using SPtr = QorTSharedPointer<cPlStatusVorav>;

    static constexpr uint32_t kExWeaponCount = 7;
    static constexpr uint32_t kCostKindCount = 9;

    // One row per EX-weapon entry. A row charged at issue pays when the bit
    // controller issues the weapon; the others pay per shot or charge level.
    struct ExWeaponRow {
        uint8_t mCostKind;
        bool mChargedAtIssue;
        float mDelayAfterUse;
        float mDelayWhileNotSelected;
    };
    // One row per cost kind: the entry it is paid from and the cost.
    struct CostRow {
        uint32_t mEntry;
        float mCost;
    };
    static const ExWeaponRow kExWeaponTable[kExWeaponCount];
    static const CostRow kCostTable[kCostKindCount];

    class BlitzEnergy : public OzrcEnergyBase<float> {
    public:
        // Inputs, one frame.
        static constexpr uint32_t kRefillOnHit = 0x01;
        static constexpr uint32_t kRefillOnKick = 0x02;
        static constexpr uint32_t kHoldFull = 0x04;
        static constexpr uint32_t kEmptyUse = 0x08;
        static constexpr uint32_t kEmptied = 0x10;
        // Outputs, rewritten by every update.
        static constexpr uint32_t kDrainingNotice = 0x20;
        static constexpr uint32_t kEmptyUseNotice = 0x40;
        static constexpr uint32_t kEmptiedNotice = 0x80;

        static constexpr float kMaximum = 180.0f;
        static constexpr float kRefill = 180.0f;
        static constexpr float kHoldFrames = 15.0f;

        BlitzEnergy() : OzrcEnergyBase(kMaximum, kMaximum) {}
        explicit BlitzEnergy(uint8_t mode) : OzrcEnergyBase(kMaximum, kMaximum), mMode(mode) {}

        // A new wanted mode is applied first (requests of that frame are
        // dropped); then the requests of limited mode, the drain, the notices.
        void update(float frames) override;
        float getDecreaseRate() const override { return 1.0f; }

        // Full, mode 0, no mode applied, no flags.
        void reset();
        bool isDraining() const { return mFlags & kDrainingNotice; }
        bool isEmptyUseNotified() const { return mFlags & kEmptyUseNotice; }
        bool isEmptiedNotified() const { return mFlags & kEmptiedNotice; }
        bool isUnlimited() const { return mMode == 2; }

        // 0 off, 1 limited, 2 unlimited; written by the player every frame.
        uint8_t mMode = 0;
        // 255: none yet.
        uint8_t mAppliedMode = 255;
        // Request and notice bits; the gauge's own flags are OzrcEnergyBase::mFlags.
        uint32_t mFlags = 0;
    };

    class ExWeaponEnergy {
    public:
        // Suspends the selected weapon's recovery (one frame).
        static constexpr uint32_t kSuspendSelected = 0x01;
        // Suspends entry 3's recovery (one frame).
        static constexpr uint32_t kSuspendEntry3 = 0x02;
        // Over drive (state): ability 17 makes every cost 0.
        static constexpr uint32_t kOverDrive = 0x04;

        class Params : public OzrcEnergyBase<float> {
        public:
            Params() : OzrcEnergyBase(200.0f, 200.0f) {}
            float getRecoverRate() const override { return 2.0f; }
            // The delay after use of the entry's row.
            float getRecoverDelay() const override;

            int32_t mIndex = 0;
        };

        // Numbers the entries 0-6 and fills them.
        void reset();
        void fillAll();
        // Null for 7 or more.
        Params* getEntry(uint32_t entry);
        const Params* getEntry(uint32_t entry) const;
        // Only the selected entry recovers; the others hold their delay.
        void update(int32_t selected, float frames);
        // A cost kind below 9 whose cost its entry holds.
        bool canAfford(uint8_t kind) const;
        // Pays the kind's cost (the gauge stops at 0); false for 9 or more.
        bool consume(uint8_t kind);

        Params mParams[kExWeaponCount];
        uint32_t mFlags = 0;
    };

    class SkillEnergy {
    public:
        // Suspends the recovery (one frame).
        static constexpr uint32_t kSuspend = 0x01;

        class Params : public OzrcEnergyBase<float> {
        public:
            Params() : OzrcEnergyBase(5400.0f, 5400.0f) {}
            float getRecoverRate() const override { return 1.0f; }
        };

        void fill() { mParams.increaseAll(); }
        void update(float frames);
        bool isFull() const { return mParams.getRatio() >= 1.0f; }
        bool useAll() {
            mParams.decreaseAll();
            return true;
        }

        Params mParams;
        uint32_t mFlags = 0;
    };

    cPlStatusVorav() = default;
    ~cPlStatusVorav() override;

    void init(const float& vitalMax, const float& vital) override;
    void update(const float& frames) override;

    // The cost of a kind after the abilities: 17 in over drive frees every
    // kind, 21 frees kind 5, 8 halves; 0 for kinds of 9 or more.
    static float calcExWeaponCost(const ExWeaponEnergy& energy, uint8_t kind);

    BlitzEnergy& getBlitzEnergy() { return mBlitzEnergy; }
    ExWeaponEnergy& getExWeaponEnergy() { return mExWeaponEnergy; }
    SkillEnergy& getSkillEnergy() { return mSkillEnergy; }
    int32_t getExWeaponNo() const { return mExWeaponNo; }
    void setExWeaponNo(int32_t index) {
        if (mExWeaponNo != index) mExWeaponNo = index;
    }
    bool isPartnerPresent() const { return mPartnerPresent; }
    void requestHeal() { mHealRequest = mHealBusy = true; }
    bool isHealBusy() const { return mHealBusy; }
    bool isSPSkillAvailable() const { return mSPSkillAvailable; }
    void requestSPSkill() { mSPSkillRequest = mSPSkillBusy = true; }
    bool isSPSkillBusy() const { return mSPSkillBusy; }

    BlitzEnergy mBlitzEnergy;
    // The selected weapon, 0-6; written by the EX-weapon HUD.
    int32_t mExWeaponNo = 0;
    ExWeaponEnergy mExWeaponEnergy;
    SkillEnergy mSkillEnergy;
    // Written every frame by the partner control.
    bool mPartnerPresent = false;
    bool mHealRequest = false;
    bool mHealBusy = false;
    // Written every frame by the player: false while its skill runs.
    bool mSPSkillAvailable = false;
    bool mSPSkillRequest = false;
    bool mSPSkillBusy = false;
};
