#include "game/hit/OzrcCollCheck.h"

#include "engine/scene/QorObjAdjust.h"
#include "game/hit/OzrcCollEx.h"

namespace OzrcCollEx {

QorVector3 unsetPoint() {
    return QorVector3(kUnsetCoordinate, kUnsetCoordinate, 0.0f);
}

namespace Check {

void ResultBase::init(const QorVector3& position) {
    point = position;
    code = 0;
    object = nullptr;
    hit = 0;
    kinds = 0;
    closedAreaBits = 0;
    areaLineBits = 0;
}

void ResultBase::setTerrainHit(const QorVector3& at, uint32_t chipCode) {
    point = at;
    code = chipCode;
    object = nullptr;
    hit = 1;
    kinds = kKindTerrain;
    closedAreaBits = 0;
    areaLineBits = 0;
}

bool ResultBase::setObjectHit(const QorVector3& at, QorObjAdjust* touched) {
    if (!touched) {
        init(at);
        return false;
    }
    point = at;
    code = touched->getKindBits();
    object = touched;
    hit = 1;
    kinds = kKindObject;
    closedAreaBits = 0;
    areaLineBits = 0;
    return true;
}

void ResultBase::setAreaHit(const QorVector3& at, uint32_t areaCode, uint32_t closedAreas,
                            uint32_t areaLines) {
    point = at;
    code = areaCode;
    object = nullptr;
    hit = 1;
    kinds = kKindArea;
    closedAreaBits = closedAreas;
    areaLineBits = areaLines;
}

namespace Adjust {

void Result::init(const QorVector3& position) {
    ResultBase::init(position);
    distance = 0.0f;
}

void Result::setTerrainHit(const QorVector3& at, uint32_t chipCode, float signedDistance) {
    setTerrainHit(at, chipCode);
    distance = signedDistance;
}

bool Result::setObjectHit(const QorVector3& at, QorObjAdjust* touched, float signedDistance) {
    if (!setObjectHit(at, touched)) return false;
    distance = signedDistance;
    return true;
}

void Result::setAreaHit(const QorVector3& at, uint32_t areaCode, uint32_t closedAreas, uint32_t areaLines,
                        float signedDistance) {
    setAreaHit(at, areaCode, closedAreas, areaLines);
    distance = signedDistance;
}

} // namespace Adjust
} // namespace Check

namespace Code {

bool ResultBase::clear() {
    code = 0;
    object = nullptr;
    found = 0;
    kinds = 0;
    closedAreaBits = 0;
    areaLineBits = 0;
    return false;
}

void ResultBase::set(uint32_t chipCode, uint32_t closedAreas, uint32_t areaLines) {
    code = chipCode;
    object = nullptr;
    found = 1;
    kinds = Check::kKindTerrain;
    closedAreaBits = closedAreas;
    areaLineBits = areaLines;
}

bool check(const Params& params, Result& result) {
    result.clear();
    const uint32_t chipCode = getChipCode(params.point);
    if (!chipCode || (chipCode & params.mask)) return false;
    result.set(chipCode, 0, 0);
    return true;
}

uint32_t getCodeAt(const QorVector3& point) {
    Params params;
    params.point = point;
    Result result;
    check(params, result);
    return result.code;
}

} // namespace Code

bool testCellCodeFree(const QorVector3& point, uint32_t mask) {
    Code::Params params;
    params.point = point;
    params.mask = mask | getBarrierMask();
    Code::Result result;
    return Code::check(params, result);
}

} // namespace OzrcCollEx
