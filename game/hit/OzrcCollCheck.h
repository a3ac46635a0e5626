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

// A selection is a mask over the collision info's area codes (closed areas)
// or line codes (area lines): bit i picks entry i. Null or 0 selects nothing.

namespace Simple {
struct Params : ParamsBase {};
struct Result : ResultBase {};

// Whether the rectangle touches terrain, an object or a selected area; the
// first part that met something (objects, terrain, areas) gives the point,
// the later ones add their kinds and bits.
bool run(const ParamsBase& params, Result& result, const uint32_t* closedAreas, const uint32_t* areaLines);
bool runWithScratch(const ParamsBase& params, const uint32_t* closedAreas, const uint32_t* areaLines);
// Cell by cell from the trailing edge to the leading one; in each row the
// centre, then the sideways walks.
bool checkTerrain(const ParamsBase& params, Result& result);
bool checkObjects(const ParamsBase& params, Result& result);
bool checkAreas(const ParamsBase& params, Result& result, const uint32_t* closedAreas,
                const uint32_t* areaLines);
bool checkClosedArea(const ParamsBase& params, Result& result, const uint32_t* closedAreas);
bool checkAreaLines(const ParamsBase& params, Result& result, const uint32_t* areaLines);
// A terrain hit at the point when the chip there is solid for the mask.
bool probePoint(const QorVector3& point, uint32_t mask, ResultBase& result);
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

// How far the leading edge must move back out of the closed areas and area
// lines it entered; the nearer of the two, ties keeping the area line.
bool run(const ParamsBase& params, Result& result, const uint32_t* closedAreas);
// The distance of run, 0 when nothing was met.
float getDistance(const ParamsBase& params, const uint32_t* closedAreas);
bool checkClosedArea(const ParamsBase& params, Result& result, const uint32_t* closedAreas);
// Every line kind counts; the last one met wins.
bool checkAreaLines(const ParamsBase& params, Result& result);
} // namespace Adjust

namespace Search {
// The rectangle runs from the given point along the direction: prepare turns
// the point into the rectangle's centre, taking the default length when none is given.
struct Params : ParamsBase {
    void prepare() override;
};
struct Result : Adjust::Result {};

// The nearest terrain surface, object or area along the direction over the
// rectangle's length; ties favour objects, then terrain.
bool run(const ParamsBase& params, Result& result, const uint32_t* closedAreas, const uint32_t* areaLines);
// Samples along the trailing edge; the surface nearest to it wins.
bool searchTerrain(const ParamsBase& params, Result& result);
void searchTerrainAt(const ParamsBase& params, const QorVector3& sample, float length, Result& result);
bool searchObjects(const ParamsBase& params, Result& result);
bool searchAreas(const ParamsBase& params, Result& result, const uint32_t* closedAreas,
                 const uint32_t* areaLines);
bool searchClosedAreas(const ParamsBase& params, Result& result, const uint32_t* closedAreas);
bool searchAreaLines(const ParamsBase& params, Result& result, const uint32_t* areaLines);
// Where the cells carrying the attribute end, sampled as searchTerrain does.
bool runOut(const ParamsBase& params, Result& result, uint32_t attributeMask);
void searchOutAt(const ParamsBase& params, const QorVector3& sample, float length, uint32_t attributeMask,
                 Result& result);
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
// The material kinds of a code through the game's collision info; 0 without one.
uint8_t getSmokeKind(const uint32_t& code);
uint8_t getFootStepKind(const uint32_t& code);

} // namespace Code

// What works ask of the map. A search runs over a rectangle that starts at the
// point and reaches `along` in the direction (0 or less: the info's default
// length) and `across` sideways (used as given); the result starts at the
// point. The coordinate forms give the result's x for Right and Left, its y
// for Up and Down, found or not.
//
// Example: the ground under a work's feet, searched at most 64 down:
//   float y = 0.0f;
//   OzrcCollEx::searchTerrainAndObjects(OzrcCollEx::Down, work, feet, 0, y, 64.0f);
Check::Search::Params makeSearchParams(uint8_t direction, const cActWork* owner, const QorVector3& point,
                                       float across, uint32_t mask, float along);

bool searchTerrain(uint8_t direction, const QorVector3& point, uint32_t mask, Check::Search::Result& result,
                   float along);
bool searchTerrain(uint8_t direction, const QorVector3& point, float across, uint32_t mask,
                   Check::Search::Result& result, float along);
// Writes 0 first, then on a hit the smoke kind of the surface's code.
bool searchTerrainSmokeKind(uint8_t direction, const QorVector3& point, uint32_t mask, uint8_t& smokeKind,
                            float along);

// Terrain and the stage's solid objects (the owner's own passed over); the
// nearest contact along the direction.
bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, float across,
                             uint32_t mask, Check::Search::Result& result, float along);
bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, uint32_t mask,
                             Check::Search::Result& result, float along);
bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, uint32_t mask,
                             float& coordinate, float along);
bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, float across,
                             uint32_t mask, float& coordinate, float along);

// Out of solid terrain, cells of water counting as solid for the walk.
bool searchTerrainOut(uint8_t direction, const QorVector3& point, float across, uint32_t mask,
                      Check::Search::Result& result, float along);
bool searchTerrainOut(uint8_t direction, const QorVector3& point, uint32_t mask,
                      Check::Search::Result& result, float along);
bool searchTerrainOut(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate,
                      float along);
bool searchTerrainOut(uint8_t direction, const QorVector3& point, float across, uint32_t mask,
                      float& coordinate, float along);

// Whether anything lies at the point facing back at a body moving toward the
// direction: the check runs toward the opposite direction. The extent lies
// across the direction.
bool checkSimple(uint8_t direction, const cActWork* owner, const QorVector3& point, uint32_t mask);
bool checkSimple(uint8_t direction, const cActWork* owner, const QorVector3& point, float extent,
                 uint32_t mask);
bool checkSimple(uint8_t direction, const cActWork* owner, const QorVector3& point, float extent,
                 uint32_t mask, Check::Simple::Result& result);
// The parameters checkSimple runs with.
Check::Simple::Params makeSimpleParams(uint8_t direction, const cActWork* owner, const QorVector3& point,
                                       float extent, uint32_t mask);

} // namespace OzrcCollEx
