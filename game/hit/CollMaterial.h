#pragma once
// Collision materials. The material byte of a collision code, read in the
// material set of the current stage, names a cell of the built-in material
// table: the kind of smoke that rises from the ground and the kind of its
// footstep sound. Codes flagged as fixed cells name an entry of the fixed-cell
// table instead, which points at one cell whatever the stage.
//
// Example: material 1 in material set 3 is {smoke 5, footstep 9}; the sounds
// of footstep kind 9 are Coll::Code::Material::FootStep::getParams(9).
//
// Materials, fixed-cell indices and sets past the tables read {1, 0}: smoke
// kind 1, no footstep, as most of the table does.

#include <cstdint>

namespace Coll {
namespace Code::Material {

struct Cell {
    uint8_t smokeKind;
    uint8_t footStepKind;
};

inline constexpr uint32_t kMaterialCount = 72;
inline constexpr int32_t kMaterialSetCount = 15;
inline constexpr uint32_t kFixedCellCount = 19;
// What a lookup outside the tables answers.
inline constexpr Cell kDefaultCell = {1, 0};

// Column = material set, row = material.
Cell getCell(int32_t column, uint8_t material);
uint8_t getSmokeKind(int32_t column, uint8_t material);
uint8_t getFootStepKind(int32_t column, uint8_t material);
Cell getFixedCell(uint8_t index);
uint8_t getFixedSmokeKind(uint8_t index);
uint8_t getFixedFootStepKind(uint8_t index);
// The start of the material's row in the table image; null past the table.
const uint8_t* getRow(uint32_t material);

namespace FootStep {
// The step and landing cues of a footstep kind, as the sound playback of
// works takes them.
struct Params {
    Params(uint64_t step, uint64_t landing) : stepCue(step), landingCue(landing) {}
    virtual ~Params() = default;

    uint64_t stepCue;
    uint64_t landingCue;
};
inline constexpr uint8_t kKindCount = 35;
// Kinds 1 to 34; null for kind 0 (no sound) and past the table.
const Params* getParams(uint8_t kind);
} // namespace FootStep

namespace Smoke {
// The smoke effect takes the multiply colour as its colour and the add
// colour as its additive colour.
struct Params {
    Params(const float (&add)[4], const float (&multiply)[4]);
    virtual ~Params() = default;

    float add[4];
    float multiply[4];
};
// Kinds 1 to 5; null for kind 0 and past the table.
const Params* getParams(uint8_t kind);
} // namespace Smoke

} // namespace Code::Material

namespace Gravity {
struct Params {
    explicit Params(float scale) : scale(scale) {}
    virtual ~Params() = default;

    float scale;
};
// Kinds 0 (1.0) and 1 (0.5); null above, where callers use a scale of 1.0.
const Params* getParams(uint8_t kind);
} // namespace Gravity

} // namespace Coll
