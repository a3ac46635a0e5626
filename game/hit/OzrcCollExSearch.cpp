#include "game/hit/OzrcCollCheck.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/cCollInfo.h"

namespace OzrcCollEx {
namespace {

bool isVerticalSearch(uint8_t direction) {
    return getAxis(direction) == 1;
}

float coordinateOf(uint8_t direction, const QorVector3& point) {
    return isVerticalSearch(direction) ? point.y : point.x;
}

const cCollInfo* searchCollInfo() {
    const OzrcCollSys* sys = OzrcCollSys::getInstance();
    return sys ? asCollInfo(sys->getCollInfo()) : nullptr;
}

} // namespace

namespace Code {

uint8_t getSmokeKind(const uint32_t& code) {
    const cCollInfo* info = searchCollInfo();
    return info ? info->getSmokeKind(code) : 0;
}

uint8_t getFootStepKind(const uint32_t& code) {
    const cCollInfo* info = searchCollInfo();
    return info ? info->getFootStepKind(code) : 0;
}

} // namespace Code

Check::Search::Params makeSearchParams(uint8_t direction, const cActWork* owner, const QorVector3& point,
                                       float across, uint32_t mask, float along) {
    Check::Search::Params params;
    params.owner = owner;
    params.direction = direction;
    params.position = point;
    params.width = isVerticalSearch(direction) ? across : along;
    params.height = isVerticalSearch(direction) ? along : across;
    params.mask = mask;
    params.prepare();
    return params;
}

bool searchTerrain(uint8_t direction, const QorVector3& point, uint32_t mask, Check::Search::Result& result,
                   float along) {
    return searchTerrain(direction, point, 0.0f, mask, result, along);
}

bool searchTerrain(uint8_t direction, const QorVector3& point, float across, uint32_t mask,
                   Check::Search::Result& result, float along) {
    return Check::Search::searchTerrain(makeSearchParams(direction, nullptr, point, across, mask, along),
                                        result);
}

bool searchTerrainSmokeKind(uint8_t direction, const QorVector3& point, uint32_t mask, uint8_t& smokeKind,
                            float along) {
    smokeKind = 0;
    Check::Search::Result result;
    if (!searchTerrain(direction, point, mask, result, along)) return false;
    smokeKind = Code::getSmokeKind(result.code);
    return true;
}

bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, float across,
                             uint32_t mask, Check::Search::Result& result, float along) {
    // No closed area or area line is selected: terrain and objects only.
    return Check::Search::run(makeSearchParams(direction, owner, point, across, mask, along), result, nullptr,
                              nullptr);
}

bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, uint32_t mask,
                             Check::Search::Result& result, float along) {
    return searchTerrainAndObjects(direction, owner, point, 0.0f, mask, result, along);
}

bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, uint32_t mask,
                             float& coordinate, float along) {
    return searchTerrainAndObjects(direction, owner, point, 0.0f, mask, coordinate, along);
}

bool searchTerrainAndObjects(uint8_t direction, const cActWork* owner, const QorVector3& point, float across,
                             uint32_t mask, float& coordinate, float along) {
    Check::Search::Result result;
    const bool found = searchTerrainAndObjects(direction, owner, point, across, mask, result, along);
    coordinate = coordinateOf(direction, result.point);
    return found;
}

bool searchTerrainOut(uint8_t direction, const QorVector3& point, float across, uint32_t mask,
                      Check::Search::Result& result, float along) {
    return Check::Search::runOut(makeSearchParams(direction, nullptr, point, across, mask, along), result,
                                 getWaterMask());
}

bool searchTerrainOut(uint8_t direction, const QorVector3& point, uint32_t mask,
                      Check::Search::Result& result, float along) {
    return searchTerrainOut(direction, point, 0.0f, mask, result, along);
}

bool searchTerrainOut(uint8_t direction, const QorVector3& point, uint32_t mask, float& coordinate,
                      float along) {
    return searchTerrainOut(direction, point, 0.0f, mask, coordinate, along);
}

bool searchTerrainOut(uint8_t direction, const QorVector3& point, float across, uint32_t mask,
                      float& coordinate, float along) {
    Check::Search::Result result;
    const bool found = searchTerrainOut(direction, point, across, mask, result, along);
    coordinate = coordinateOf(direction, result.point);
    return found;
}

Check::Simple::Params makeSimpleParams(uint8_t direction, const cActWork* owner, const QorVector3& point,
                                       float extent, uint32_t mask) {
    Check::Simple::Params params;
    params.owner = owner;
    params.direction = direction <= 3 ? getOppositeSide(direction) : direction;
    params.position = point;
    params.width = isVerticalSearch(direction) ? extent : 0.0f;
    params.height = isVerticalSearch(direction) ? 0.0f : extent;
    params.mask = mask;
    return params;
}

bool checkSimple(uint8_t direction, const cActWork* owner, const QorVector3& point, uint32_t mask) {
    return checkSimple(direction, owner, point, 0.0f, mask);
}

bool checkSimple(uint8_t direction, const cActWork* owner, const QorVector3& point, float extent,
                 uint32_t mask) {
    Check::Simple::Result result;
    return checkSimple(direction, owner, point, extent, mask, result);
}

bool checkSimple(uint8_t direction, const cActWork* owner, const QorVector3& point, float extent,
                 uint32_t mask, Check::Simple::Result& result) {
    return Check::Simple::run(makeSimpleParams(direction, owner, point, extent, mask), result, nullptr,
                              nullptr);
}

} // namespace OzrcCollEx
