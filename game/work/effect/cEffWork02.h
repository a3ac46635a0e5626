#pragma once
// Debris: one flying piece of a broken thing. It is thrown with a speed,
// falls after a short delay, spins, bounces off the map's walls, floors and
// ceilings a limited number of times, comes to rest and fades at the end of
// its life, or ends at once when it leaves the camera's surroundings. Pieces
// are thrown one at a time (spawn) or as a scatter of several kinds around a
// centre (spawnScatter):
//
//     cEffWork02::PieceKind kinds[1] = {};
//     kinds[0].sequence = calcNameHash("破片");
//     kinds[0].count = 4;
//     cEffWork02::ScatterParams params(1, resource, kinds, 1, origin, {1, 1, 1});
//     cEffWork02::spawnScatter(params);

#include "engine/math/Vector.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWork02 : public cEffWork {
    WORK_DECLARE_DTI(cEffWork02)

    // Piece-kind flags.
    static constexpr uint32_t kFlagMapCollision = 0x001;
    static constexpr uint32_t kFlagAdjustOption = 0x002;
    static constexpr uint32_t kFlagLandingSmoke = 0x004;
    static constexpr uint32_t kFlagRandomSignX = 0x008;
    static constexpr uint32_t kFlagRandomSignY = 0x010;
    static constexpr uint32_t kFlagRandomAngle = 0x020;
    static constexpr uint32_t kFlagSpin = 0x040;
    static constexpr uint32_t kFlagBackground = 0x080;
    static constexpr uint32_t kFlagFollowVariant = 0x100;

    // Offset x, offset y, width, height of the terrain body.
    struct TerrainBody {
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    struct CreateParams {
        uint32_t resource = 0;
        uint32_t sequence = 0;
        math::Vector3 position;
        float radius = 0.0f;
        TerrainBody body;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float angle = 0.0f;
        math::Vector3 velocity;
        math::Vector3 acceleration;
        float spin = 0.0f;
        float life = 180.0f;
        float speedVariation = 0.25f;
        float gravityDelay = 0.0f;
        int32_t layer = 9;
        int32_t drawPriority = 168;
        int32_t bounceCount = 4;
        uint8_t mapCollision = 0;
        uint8_t adjustOption = 0;
        uint8_t landingSmoke = 0;
        uint8_t followVariant = 0;
        uint32_t landingSequence = 0;
        uint8_t noSpeedInheritance = 0;
        uint8_t useColors = 0;
        float modColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float addColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    // One piece for spawn.
    struct PieceParams {
        // Preset 0 collides with the map and puffs smoke on landing, 1 neither.
        PieceParams(int32_t preset, uint32_t resource, uint32_t sequence, float size, float radius,
                    const math::Vector3& position, const math::Vector3& scale);

        uint32_t resource = 0;
        uint32_t sequence = 0;
        float radius = 0.0f;
        TerrainBody body;
        math::Vector3 position;
        math::Vector3 scale;
        int32_t unused[2] = {};
        float angle = 0.0f;
        int32_t layer = 9;
        int32_t drawPriority = 168;
        math::Vector3 velocityBase;
        math::Vector3 velocityRange;
        float delayMin = 0.0f;
        float delayRange = 0.0f;
        float life = 180.0f;
        uint32_t landingSequence = 0;
        int32_t bounceCount = 4;
        float addColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float modColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        uint8_t mapCollision = 0;
        uint8_t adjustOption = 1;
        uint8_t landingSmoke = 0;
        uint8_t spin = 1;
        uint16_t unused16 = 1;
    };

    // One kind of piece in a scatter.
    struct PieceKind {
        // 0: the scatter's default.
        uint32_t resource = 0;
        uint32_t sequence = 0;
        uint32_t landingSequence = 0;
        float radius = 0.0f;
        TerrainBody body;
        uint32_t count = 0;
        // 0 to this many more.
        uint32_t extraCount = 0;
        int32_t unused[2] = {};
        // Width and height of the spread of start points.
        float wobbleX = 0.0f;
        float wobbleY = 0.0f;
        uint32_t flags = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float angle = 0.0f;
    };

    struct ScatterParams {
        // Size presets 0, 1 and 2 throw at 2 to 4, 4 to 6 and 6 to 10; others keep 6 to 10.
        ScatterParams(int32_t sizePreset, uint32_t resource, const PieceKind* kinds, uint32_t kindCount,
                      const math::Vector3& origin, const math::Vector3& scale);

        uint32_t resource = 0;
        const PieceKind* kinds = nullptr;
        uint32_t kindCount = 0;
        math::Vector3 origin;
        math::Vector3 scale;
        int32_t unused[3] = {};
        int32_t layer = 9;
        int32_t drawPriority = 168;
        // The centre is the origin plus this.
        math::Vector3 centreOffset;
        float speedMin = 6.0f;
        float speedRange = 4.0f;
        float delayMin = 0.0f;
        float delayRange = 0.0f;
        // Radians.
        float direction = 1.5707964f;
        // 0 throws along the direction, 1 straight away from the centre.
        float outwardSpread = 0.5f;
        float randomSpread = 0.2617994f;
        float life = 180.0f;
        int32_t bounceCount = 4;
        uint8_t noSpeedInheritance = 0;
        uint8_t useColors = 0;
        float addColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float modColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    };

    cEffWork02() : cEffWork02(0, 0, 0) {}
    // The colours of the layer are not inherited.
    cEffWork02(int32_t a, int32_t b, int32_t c);
    ~cEffWork02() override;

    // Nothing without a current scene with an application; spawn returns its piece.
    static cEffWork02* spawn(const PieceParams& params);
    static void spawnScatter(const ScatterParams& params);
    // Told of every scatter asked for, before its pieces are thrown (test
    // recorders); null by default.
    static void (*sScatterObserver)(const ScatterParams& params);
    // Set up and placed on its layer of the current scene.
    static cEffWork02* create(const CreateParams& params);
    void setup(const CreateParams& params);
    // 0.5 on maps of variant 1 for pieces that follow the variant, else 1.
    float getGravityScale() const;
    void spawnLandingSmoke();

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coActionMove, int32_t bounces = 0;);
    CO_FUNC_PROTO(coActionStay, );

    cObjSeq mPicture;
    float mRadius = 0.0f;
    float mLife = 0.0f;
    int32_t mBounceCount = 0;
    uint8_t mMapCollision = 0;
    uint8_t mLandingSmoke = 0;
    uint8_t mFollowVariant = 0;
    float mBounceGravity = 0.0f;
    math::Vector3 mVelocity;
    math::Vector3 mAcceleration;
    float mSpin = 0.0f;
    float mGravityDelay = 0.0f;
    float mSpeedFactor = 1.0f;
    uint32_t mLandingSequence = 0;
    uint8_t mLandingSequenceSet = 0;
    uint8_t mLandingSequencePlaying = 0;
};

namespace Eff {

// The front end's way to the debris: the records go on unchanged.
cEffWork02* spawnDebris(const cEffWork02::PieceParams& params);
void spawnDebrisScatter(const cEffWork02::ScatterParams& params);

} // namespace Eff
