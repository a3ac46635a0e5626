#pragma once
// The staging of a boss's death, one piece per instance, the kind (first
// creation value) choosing the piece: black lightning, the cube pillar, the
// impact, large, medium and small cubes that split into smaller ones, the
// white chips over the view, the black panel, the light gathering and the
// explosion. The boss base makes the pieces in order and times them:
//
//     auto panel = cEffWorkBossDead::createBlackFade();        // alpha 0
//     panel->startActBlackPanel(0.25f, 30.0f, false);          // darkens
//     auto pillar = cEffWorkBossDead::createCubePillar(centre, resource);
//     // ... once pillar->mFlags has kFlagPillarLit:
//     cEffWorkBossDead::createCubeBurst(centre, resource);
//
// Every piece goes on task root 9. The tuning comes from the registered set
// "[Eff] ボス死亡演出" read by index; a read the registry cannot answer
// gives that index's default.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>
#include <vector>

class cEffWorkBossDead : public cEffWork {
    WORK_DECLARE_DTI(cEffWorkBossDead)

    enum Kind : int32_t {
        kBlackThunder = 0,
        kCubePillar = 1,
        kChangeExplosion = 2,
        kCubeL = 3,
        kCubeM = 4,
        kCubeS = 5,
        kWhiteChip = 6,
        kBlackPanel = 7,
        kExplosionReady = 8,
        kExplosion = 9,
    };
    // Bits of mFlags.
    static constexpr uint32_t kFlagPillarLit = 0x1;
    static constexpr uint32_t kFlagSplitSound = 0x2;

    static constexpr uint32_t kBossDeadResource = 0xDAF97D20u;
    static constexpr int32_t kLayer = 9;
    static constexpr int32_t kDrawPriority = 168;
    static constexpr int32_t kPanelPriority = 44;
    static constexpr uint64_t kSplitSound = 0x8000716FFFF5ull;
    static constexpr int32_t kMotionCount = 22;
    static constexpr int32_t kParamCount = 26;
    static constexpr const char* kParamTitle = "[Eff] ボス死亡演出";

    using Ptr = QorTSharedPointer<cEffWorkBossDead>;

    cEffWorkBossDead() : cEffWorkBossDead(0, 0, 0, 0) {}
    // Both holders from the boss-death resource; coMain runs in group 64.
    cEffWorkBossDead(int32_t kind, int32_t b, int32_t c, int32_t d);
    ~cEffWorkBossDead() override;

    // The centre of the adjustment box.
    math::Vector3 getCenterPos() override;
    // The plain position.
    void getVitalGaugePos(math::Vector3& out) override;
    void getTargetPos(math::Vector3& out) override;

    // The 26 definitions of the set, as boot registers them.
    static void registerParams();
    static float getParamFloat(int32_t index);
    static int32_t getParamInt(int32_t index);
    static uint32_t getMotionHash(int32_t index);
    // (cos(atan2(y, x) + angle), sin(atan2(y, x) + angle), 0).
    static math::Vector3 rotateDirection(const math::Vector3& direction, float angle);
    // The death centre's offset from the boss for the two work types that have one.
    static math::Vector3 deathCentreOffset(int32_t workType, bool flag);

    // Each makes the piece at the point (the camera's for the view-wide
    // ones), starts it and puts it last on task root 9.
    static Ptr createBlackThunder(const math::Vector3& position, uint32_t resource);
    static Ptr createCubePillar(const math::Vector3& position, uint32_t resource);
    static Ptr createChangeExplosion(const math::Vector3& position);
    static Ptr createCubeL(const math::Vector3& position, uint32_t resource, bool splitSound);
    static Ptr createCubeM(const math::Vector3& position, const math::Vector3& direction, uint32_t resource);
    static Ptr createCubeS(const math::Vector3& position, const math::Vector3& direction, uint32_t resource);
    // Parameter 2 large cubes, the split sound on the first only; the ones made.
    static std::vector<Ptr> createCubeBurst(const math::Vector3& position, uint32_t resource);
    static Ptr createWhiteChip();
    static Ptr createBlackFade();
    static Ptr createBlackInOut(float shakeSeconds, float alpha);
    static Ptr createExplosionReady(const math::Vector3& position);
    static Ptr createExplosion(const math::Vector3& position);

    void startActBlackThunder(uint32_t resource);
    void startActCubePillar(uint32_t resource);
    void startActChangeExplosion();
    void startActCube(const math::Vector3& direction, uint32_t resource, bool splitSound);
    void startActWhiteChip();
    void startActBlackPanel(float alpha, float frames, bool endWhenDone);
    void startActBlackInOut(float shakeSeconds, float alpha);
    void startActExplosionReady();
    void startActExplosion();
    // The panel's picture at priority 44, black and clear; no action.
    void setupBlackFade();

    // Ends the holder's sequence and makes a new one from the resource at
    // priority 168, nothing played.
    void buildHolder(int32_t holder, uint32_t resource);
    void playMotion(int32_t index, int32_t holder);
    bool isMotionPlaying() const;

    CO_FUNC_PROTO(coMain, );
    CO_FUNC_PROTO(coActBlackThunder, );
    CO_FUNC_PROTO(coActCubePillar, );
    CO_FUNC_PROTO(coActChangeExplosion, );
    CO_FUNC_PROTO(coActCube, math::Vector3 direction;);
    CO_FUNC_PROTO(coActWhiteChip, );
    CO_FUNC_PROTO(coActBlackPanel, float alpha = 0.0f; float frames = 0.0f; uint8_t endWhenDone = 0;);
    CO_FUNC_PROTO(coActBlackInOut, float alpha = 0.0f; float frames = 10.0f;);
    CO_FUNC_PROTO(coActExplosionReady, );
    CO_FUNC_PROTO(coActExplosion, );
    // Speed mode: once the cube has slowed to its deceleration, it drifts at it.
    CO_FUNC_PROTO(coSubActDecManager, math::Vector3 deceleration;);

    cObjSeq mHolders[2];
    uint32_t mResource = 0;
    uint32_t mFlags = 0;
};
