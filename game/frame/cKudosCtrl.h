#pragma once
// Kudos: the stage's style meter. Damage, defeats, combos and bonus items earn
// kudos, held at risk until a special skill, a checkpoint or the stage clear
// banks them into score at the current rate; a death, or a hit where hits cost
// kudos, throws them away.
//
// During a frame the game only writes the frame inputs (flags, counters,
// damage kudos, banking bits). Once per frame the stage calls update(), which
// turns them into combo steps, bonus records and kudos, recomputes the rate,
// banks or loses the kudos and clears the inputs. The results wait in three
// queues for the cockpit:
//
//   kudosCtrl.setAerialAlive();                  // player, every frame
//   scoreControl.addDefeat(defeat);              // hit score: counts the defeat
//   kudosCtrl.setLiquidateBit(0);                // special skill used
//   kudosCtrl.update(1.0f);
//   // info: the frame's bonus records, then one liquidation record holding
//   // the kudos including those bonuses; the kudos are now 0.
//
// The rate grows with the kudos held: 10.0 below 100, 20.0 plus 0.1 per 8
// above 100 (at most 29.9), 50.0 plus 0.1 per 16 above 1000 (at most 99.9).

#include <cstddef>
#include <cstdint>
#include <list>

namespace Score {
class DefeatInfo;
}

class cKudosCtrl {
public:
    class Info {
    public:
        // One bonus notice: kind 0 quick combo, 1 aerial combo, 2 aerial combo
        // with double value, 3 bonus item, 4 rank bonus.
        class BounusCB {
        public:
            BounusCB(uint8_t withLevel, uint8_t bonusKind, float kudos)
                : hasLevel(withLevel), kind(bonusKind), amount(kudos) {}
            BounusCB(uint8_t bonusKind, float kudos) : kind(bonusKind), amount(kudos) {}
            BounusCB(uint8_t bonusKind, float kudos, int32_t step)
                : hasLevel(1), kind(bonusKind), amount(kudos), level(step) {}
            BounusCB(const BounusCB&) = default;
            BounusCB& operator=(const BounusCB&) = default;
            virtual ~BounusCB() = default;

            uint8_t hasLevel = 0;
            uint8_t kind = 0;
            float amount = 0.0f;
            // The combo step, 1 to 5, and 6 for every step beyond the fifth.
            int32_t level = 0;
        };

        // Kudos banked; code is the banking bit that caused it.
        class LiquidationCB {
        public:
            LiquidationCB(uint8_t bit, float amount, float atRate) : code(bit), kudos(amount), rate(atRate) {}
            LiquidationCB(const LiquidationCB&) = default;
            LiquidationCB& operator=(const LiquidationCB&) = default;
            virtual ~LiquidationCB() = default;

            uint8_t code = 0;
            float kudos = 0.0f;
            float rate = 0.0f;
        };

        // Kudos lost; code is always 0.
        class ResetCB {
        public:
            ResetCB(uint8_t bit, float amount, float atRate) : code(bit), kudos(amount), rate(atRate) {}
            ResetCB(const ResetCB&) = default;
            ResetCB& operator=(const ResetCB&) = default;
            virtual ~ResetCB() = default;

            uint8_t code = 0;
            float kudos = 0.0f;
            float rate = 0.0f;
        };

        static constexpr size_t kMaxRecords = 128;

        Info() = default;
        Info(const Info&) = default;
        Info& operator=(const Info&) = default;
        virtual ~Info() = default;

        // Append at the back; a full queue refuses the record.
        void pushBonus(const BounusCB& record);
        void pushLiquidation(const LiquidationCB& record);
        void pushReset(const ResetCB& record);
        // Consumers take the front record and pop it; popping an empty queue does nothing.
        void popBonus();
        void popLiquidation();
        void popReset();
        void clear();

        const std::list<BounusCB>& getBonusQueue() const { return mBonus; }
        const std::list<LiquidationCB>& getLiquidationQueue() const { return mLiquidation; }
        const std::list<ResetCB>& getResetQueue() const { return mReset; }

    private:
        std::list<BounusCB> mBonus;
        std::list<LiquidationCB> mLiquidation;
        std::list<ResetCB> mReset;
    };

    class QuickComboCtrl {
    public:
        QuickComboCtrl() = default;
        QuickComboCtrl(const QuickComboCtrl&) = default;
        QuickComboCtrl& operator=(const QuickComboCtrl&) = default;
        virtual ~QuickComboCtrl() = default;

        // Any defeat keeps the window open for 300 frames; quick defeats are
        // its steps, except the one that opens a closed window.
        void update(int32_t defeats, int32_t quickDefeats, float frameTime);

        // Frames left in the combo window.
        float timer = 0.0f;
        // Steps earned in the last update.
        int32_t pending = 0;
        int32_t level = 0;
    };

    class AerialComboCtrl {
    public:
        AerialComboCtrl() = default;
        AerialComboCtrl(const AerialComboCtrl&) = default;
        AerialComboCtrl& operator=(const AerialComboCtrl&) = default;
        virtual ~AerialComboCtrl() = default;

        // The chain lives while the player's action keeps it going; its first
        // defeat only opens it, unless the player's own attack hit that frame.
        void update(uint8_t aerialAlive, uint8_t attackHit, int32_t singleDefeats, int32_t doubleDefeats);

        // Steps earned in the last update: [0] single value, [1] double value.
        int32_t steps[2] = {};
        // The chain level before the last update's steps of each kind.
        int32_t levels[2] = {};
        uint8_t started = 0;
    };

    static constexpr float kMaxKudos = 99999.0f;

    cKudosCtrl() = default;
    cKudosCtrl(const cKudosCtrl&) = default;
    cKudosCtrl& operator=(const cKudosCtrl&) = default;
    virtual ~cKudosCtrl() = default;

    // Back to a fresh stage; hardMode keeps its value.
    void reset();
    void resetForStage(bool hard);
    // Puts saved kudos back; hardMode and wasAwakened keep their values.
    void restore(float saved);
    // One frame of bookkeeping; frameTime is the stage's world time scale
    // times the application speed.
    void update(float frameTime);
    static float calcRate(float held);
    void addKudos(float amount);
    void addDamage(uint8_t rank, float damage);
    void countDefeat(const Score::DefeatInfo& defeat);
    void clearDefeatCounts();
    void clearCombos();

    void setHitTaken() { hitTaken = 1; }
    void clearHitTaken() { hitTaken = 0; }
    bool isHitTaken() const { return hitTaken != 0; }
    void setAerialAlive() { aerialAlive = 1; }
    void clearAerialAlive() { aerialAlive = 0; }
    bool isAerialAlive() const { return aerialAlive != 0; }
    void setAttackHit() { attackHit = 1; }
    void clearAttackHit() { attackHit = 0; }
    bool isAttackHit() const { return attackHit != 0; }
    void setDied() { died = 1; }
    void clearDied() { died = 0; }
    bool isDied() const { return died != 0; }
    void setAwakening() { awakening = 1; }
    void clearAwakening() { awakening = 0; }
    bool isAwakening() const { return awakening != 0; }
    void setHitLosesKudos() { hitLosesKudos = 1; }
    void clearHitLosesKudos() { hitLosesKudos = 0; }
    bool isHitLosesKudos() const { return hitLosesKudos != 0; }
    // Bit 0 special skill used, bit 1 checkpoint reached, bit 2 stage cleared.
    void setLiquidateBit(uint32_t bit);

    float kudos = 0.0f;
    float rate = 10.0f;
    // Frame inputs, cleared by every update: from hitTaken to liquidateBits.
    uint8_t hitTaken = 0;
    uint8_t aerialAlive = 0;
    uint8_t attackHit = 0;
    uint8_t died = 0;
    uint8_t awakening = 0;
    uint8_t hitLosesKudos = 0;
    float damageKudos = 0.0f;
    int32_t defeats = 0;
    int32_t quickDefeats = 0;
    int32_t aerialDefeats = 0;
    int32_t aerialDoubleDefeats = 0;
    int32_t rankDefeats[3] = {};
    int32_t itemBonuses = 0;
    uint32_t liquidateBits = 0;
    Info info;
    QuickComboCtrl quickCombo;
    AerialComboCtrl aerialCombo;
    // Hits cost kudos (hard-mode play).
    uint8_t hardMode = 0;
    // Set once awakening has been seen since the last reset.
    uint8_t wasAwakened = 0;
    // The mission's score and rank count as nothing.
    uint8_t kudosVoid = 0;

private:
    void award();
    void bankOrLose();
    void clearFrameInputs();
};
