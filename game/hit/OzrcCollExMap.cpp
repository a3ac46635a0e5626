// The collision probes that sit on the game's collision info and the stage map:
// the info's entry points, the walk along the ground and the breaking of cells.

#include "game/frame/sGameManager.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/cCollInfo.h"

namespace OzrcCollEx {
namespace {

// A walk along the map never takes more steps than this, however far it goes
// or small the cells are.
constexpr uint32_t kMaxWalkSteps = 1u << 16;

cCollInfo* currentCollInfo() {
    OzrcCollSys* sys = OzrcCollSys::getInstance();
    return sys ? asCollInfo(sys->getCollInfo()) : nullptr;
}

float floorBelow(const QorVector3& point, uint32_t mask, float length) {
    float y = point.y;
    searchCellYMinus(point, mask, y, length);
    return y;
}

// Whether the column at the point stops a move in the direction: a wall faces
// against the move.
bool testWall(uint8_t direction, const QorVector3& point, uint32_t mask) {
    return isSolidFor(getOppositeSide(direction), point, mask);
}

} // namespace

cCollInfo* asCollInfo(OzrcCollInfo* info) {
    return dynamic_cast<cCollInfo*>(info);
}

void setMaterialOverride(const uint8_t& flag) {
    if (cCollInfo* info = currentCollInfo()) info->setMaterialOverride(flag);
}

uint8_t getGravityKind() {
    const cCollInfo* info = currentCollInfo();
    return info ? info->getGravityKind() : 0;
}

void refreshCollInfo() {
    OzrcCollSys* sys = OzrcCollSys::getInstance();
    if (!sys || !sys->getCollInfo()) return;
    sys->getAreaLine().resetCtrlBlocks();
    if (cCollInfo* info = asCollInfo(sys->getCollInfo())) info->applyStageSettings();
}

bool moveAlongMapX(const QorVector3& start, const float& dx, const int32_t& mask, QorVector3& out) {
    const float w = getCellWidth(), h = getCellHeight();
    const uint32_t bits = static_cast<uint32_t>(mask);
    const float target = start.x + dx;
    out = start;
    if (toCellIndex(start.x, w) == toCellIndex(target, w)) {
        out.x = target;
        out.y = floorBelow(QorVector3(target, start.y - h / 2.0f, start.z), bits, h);
        return false;
    }
    const float sign = dx >= 0.0f ? 1.0f : -1.0f;
    const float step = getStepX() * sign;
    const uint8_t direction = dx >= 0.0f ? Right : Left;
    QorVector3 walker = start;
    if (testWall(direction, walker, bits)) {
        out.x = snapToCellEdge(direction, walker.x);
        return true;
    }
    for (uint32_t i = 0; i < kMaxWalkSteps; ++i) {
        if (walker.x == target) {
            out.x = target;
            out.y = floorBelow(out, bits, 2.0f * h);
            return false;
        }
        out.x = snapToCellEdge(direction, walker.x);
        out.y = floorBelow(out, bits, 2.0f * h);
        walker.y = out.y;
        walker.x += step;
        if ((target - walker.x) * sign <= 0.0f) {
            walker.x = out.x = target;
            out.y = floorBelow(out, bits, 2.0f * h);
            return false;
        }
        if (testWall(direction, walker, bits)) {
            out.x = snapToCellEdge(direction, walker.x);
            return true;
        }
    }
    return false;
}

void breakMapCell(const QorVector3& point, const uint8_t& flag) {
    if (sGameManager* manager = sGameManager::getInstance())
        manager->mScrollCellControl.breakCell(point, flag);
}

void breakMapCellsInRect(const Rect& rect, const uint8_t& flag) {
    const float w = getCellWidth(), h = getCellHeight();
    const float right = rect.width > 0.0f ? rect.centreX + rect.width / 2.0f - kClearance : rect.centreX;
    const float top = rect.height > 0.0f ? rect.centreY + rect.height / 2.0f - kClearance : rect.centreY;
    // Without a positive cell size a row (or the rectangle) is one cell.
    float y = rect.centreY - rect.height / 2.0f;
    do {
        float x = rect.centreX - rect.width / 2.0f;
        do {
            breakMapCell(QorVector3(x, y, 0.0f), flag);
            x += w;
        } while (w > 0.0f && x < right);
        y += h;
    } while (h > 0.0f && y < top);
}

} // namespace OzrcCollEx
