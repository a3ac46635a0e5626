#pragma once
// The records of the one-off collision checks: what a check is asked (a
// rectangle, a direction, an owner whose own objects are skipped, a
// pass-through mask) and what it answers (a contact point, the code there, the
// object touched and which kinds of thing were met), and the one-point code
// check.

#include "engine/math/QorVector.h"

#include <cstdint>

class cActWork;
class QorObjAdjust;

namespace OzrcCollEx {

// Points of the collision records start here rather than at zero.
QorVector3 unsetPoint();

namespace Check {

// Kinds of thing a check met; a merged result ORs them.
inline constexpr uint32_t kKindTerrain = 1;
inline constexpr uint32_t kKindObject = 2;
inline constexpr uint32_t kKindArea = 4;

struct ParamsBase {
    virtual ~ParamsBase() = default;
    // Completes the parameters before a check runs; nothing to do here.
    virtual void prepare() {}

    const cActWork* owner = nullptr;
    uint8_t direction = 255;
    // The rectangle's centre; z is carried through.
    QorVector3 position;
    // A size of 0 collapses that axis to the centre line.
    float width = 0.0f;
    float height = 0.0f;
    // Cells and objects whose code shares a bit with it are passed through.
    uint32_t mask = 0;
};

struct ResultBase {
    virtual ~ResultBase() = default;
    // Every check starts with this: the point becomes the position, the rest is cleared.
    virtual void init(const QorVector3& position);

    void setTerrainHit(const QorVector3& at, uint32_t chipCode);
    // Reports the object's code; without an object the result is initialised
    // at the point instead and the answer is false.
    bool setObjectHit(const QorVector3& at, QorObjAdjust* touched);
    void setAreaHit(const QorVector3& at, uint32_t areaCode, uint32_t closedAreas, uint32_t areaLines);

    QorVector3 point = unsetPoint();
    uint32_t code = 0;
    QorObjAdjust* object = nullptr;
    uint8_t hit = 0;
    uint32_t kinds = 0;
    // Bit i: closed-area kind i, area line i.
    uint32_t closedAreaBits = 0;
    uint32_t areaLineBits = 0;
};

namespace Simple {
struct Params : ParamsBase {};
struct Result : ResultBase {};
} // namespace Simple

namespace Adjust {
struct Params : ParamsBase {};
struct Result : ResultBase {
    void init(const QorVector3& position) override;

    using ResultBase::setAreaHit;
    using ResultBase::setObjectHit;
    using ResultBase::setTerrainHit;
    void setTerrainHit(const QorVector3& at, uint32_t chipCode, float signedDistance);
    bool setObjectHit(const QorVector3& at, QorObjAdjust* touched, float signedDistance);
    void setAreaHit(const QorVector3& at, uint32_t areaCode, uint32_t closedAreas, uint32_t areaLines,
                    float signedDistance);

    // Signed, along the check's axis, from the measuring edge to the surface.
    float distance = 0.0f;
};
} // namespace Adjust

namespace Search {
struct Params : ParamsBase {};
struct Result : Adjust::Result {};
} // namespace Search

} // namespace Check

namespace Code {

struct ParamsBase {
    virtual ~ParamsBase() = default;
    virtual void prepare() {}
};

struct Params : ParamsBase {
    const cActWork* owner = nullptr;
    QorVector3 point;
    uint32_t mask = 0;
};

struct ResultBase {
    virtual ~ResultBase() = default;
    // Zeroes every field; answers false.
    virtual bool clear();

    // A terrain code: found, kinds terrain, no object.
    void set(uint32_t chipCode, uint32_t closedAreas, uint32_t areaLines);

    uint32_t code = 0;
    QorObjAdjust* object = nullptr;
    uint8_t found = 0;
    uint32_t kinds = 0;
    uint32_t closedAreaBits = 0;
    uint32_t areaLineBits = 0;
};

struct Result : ResultBase {};

// The code at the point when it is non-zero and shares no bit with the mask.
bool check(const Params& params, Result& result);
// The code at the point, 0 for empty space.
uint32_t getCodeAt(const QorVector3& point);

} // namespace Code
} // namespace OzrcCollEx
