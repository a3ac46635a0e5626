#pragma once
// The debris of a broken map cell: at its first update the effect throws one
// to four pieces of the cell's picture in one of eight directions and puffs a
// little smoke behind them, then ends. Each piece (cPiece) flies under
// gravity, spins, reverses off walls, bounces off floors and ceilings as its
// motion preset allows, stops, fades and ends after 120 frames of its world
// time. Neither class reflects as more than "cEffWork".

#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffMapDebri : public cEffWork {
public:
    static constexpr int32_t kLayer = 9;
    static constexpr int32_t kMotionPresetCount = 3;
    static constexpr int32_t kSmokePresetCount = 5;
    static constexpr int32_t kDirectionCount = 8;

    // The caller's description; only the low byte of each slot is read.
    struct Config {
        uint32_t motionPreset = 0;
        uint32_t smokePreset = 0;
        uint32_t spin = 0;
    };
    struct MotionPreset {
        float gravity;
        float speedMin;
        float speedMax;
        uint32_t bounceLimit;
        float bounceFactor;
    };
    struct SmokePreset {
        int32_t count;
        float addColor[4];
        float modColor[4];
    };
    static const MotionPreset kMotionPresets[kMotionPresetCount];
    static const SmokePreset kSmokePresets[kSmokePresetCount];
    // Index k throws along this vector (y up; diagonals not normalised).
    static const math::Vector3& getDirection(int32_t index);

    class cPiece : public cEffWork {
    public:
        // Draws its priority and one of the family's three pictures.
        cPiece(uint32_t resource, uint32_t debrisNumber, int32_t motionPreset);
        ~cPiece() override;

        bool main(QorContext& coContext, Stack& coStack) override;

        cObjSeq mPicture;
        int32_t mMotionPreset = 0;
    };

    cEffMapDebri(uint32_t resource, uint32_t debrisNumber, uint8_t direction, uint8_t doubled,
                 const Config& config);
    ~cEffMapDebri() override;

    // Placed on layer 9 at the position; null for a resource or debris number
    // of 0 or a preset or direction outside its table.
    static cEffMapDebri* create(const math::Vector3& position, uint32_t resource, uint32_t debrisNumber,
                                uint8_t direction, uint8_t doubled, const Config& config);

    bool main(QorContext& coContext, Stack& coStack) override;
    // base + a draw of 0 to extra pieces, then the smoke.
    void spawnPieces(int32_t base, int32_t extra);

    uint32_t mResource = 0;
    uint32_t mDebrisNumber = 0;
    int32_t mMotionPreset = 0;
    int32_t mDirection = 0;
    int32_t mSmokePreset = 0;
    uint8_t mSpin = 0;
    uint8_t mDouble = 0;
};
