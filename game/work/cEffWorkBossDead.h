#pragma once
// The boss-death effect, as far as the boss's death sequence drives it: a
// kind (its first creation value), the actions it is given, kept in order,
// and its state. The pictures come with the effects; here the cube pillar
// signals at once that it is done, the explosion build-up ends at once and
// a dark panel told to end does so.

#include "game/work/cActWork.h"

#include <string>
#include <vector>

class cEffWorkBossDead : public cActWork {
    WORK_DECLARE_DTI(cEffWorkBossDead)

    enum Kind : int32_t {
        kBlackThunder = 0,
        kCubePillar = 1,
        kChangeExplosion = 2,
        kCube = 3,
        kWhiteChip = 6,
        kDarkPanel = 7,
        kExplosionReady = 8,
        kExplosion = 9,
    };
    // Bit of the state: the cube pillar has risen.
    static constexpr uint8_t kStateDone = 0x1;
    static constexpr int32_t kTaskRoot = 9;

    cEffWorkBossDead() = default;
    cEffWorkBossDead(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
    ~cEffWorkBossDead() override;

    // A dark panel at the camera under task root 9.
    static QorTSharedPointer<cEffWorkBossDead> createDarkPanel();

    void startBlackInOut(float power, float flash);
    void startBlackPanel(float alpha, float frames, bool endWhenDone);
    void startBlackThunder(uint32_t resource);
    void startCubePillar(uint32_t resource);
    void startCube(const void* cubeTable, uint32_t resource, bool first);
    void startChangeExplosion();
    void startExplosionReady();
    void startExplosion();
    void startWhiteChip();

    int32_t getKind() const { return mCreateArg0; }

    std::vector<std::string> mActions;
    uint8_t mState = 0;
};
