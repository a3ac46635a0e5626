#include "game/frame/cStopControl.h"

#include "game/frame/cScene.h"

namespace {

cStopControl::Masks& masks() {
    static cStopControl::Masks table = {0x140EC4u, 0x140D34u, 0x140FF4u};
    return table;
}

constexpr std::array<uint8_t, 3> kPausesScrollCells = {1, 1, 1};
constexpr int32_t kPlayerRoot = 4;
constexpr uint32_t kPlayerHeldFlag = 0x2;

} // namespace

uint32_t& cStopControl::getMask(uint8_t kind) {
    return masks().at(kind);
}

void cStopControl::setMasks(uint32_t kind0, uint32_t kind1, uint32_t kind2) {
    masks() = {kind0, kind1, kind2};
}

namespace {

bool isKindStopped(uint8_t kind, int32_t rootIndex) {
    if (kind == cStopControl::kNoStop) return false;
    return (cStopControl::getMask(kind) >> (uint32_t(rootIndex) % 32u)) & 1u;
}

bool kindPausesScrollCells(uint8_t kind) {
    return kind != cStopControl::kNoStop && kPausesScrollCells.at(kind) != 0;
}

} // namespace

bool cStopControl::isRootStopped(int32_t rootIndex) const {
    return isKindStopped(mStopKind, rootIndex);
}

bool cStopControl::pausesScrollCells() const {
    return kindPausesScrollCells(mStopKind);
}

bool cStopControl::apply(cSceneContext& context) {
    return applyKind(mStopKind, context);
}

bool cStopControl::applyKind(uint8_t& stopKind, cSceneContext& context) {
    for (int32_t index = 2; index <= 20; ++index) {
        if (index > 11 && index < 18) continue;
        const bool held = isKindStopped(stopKind, index);
        context.setRootSkip(index, held);
        if (index == kPlayerRoot) {
            if (held)
                context.mSceneFlags |= kPlayerHeldFlag;
            else
                context.mSceneFlags &= ~kPlayerHeldFlag;
        }
    }
    const bool pause = kindPausesScrollCells(stopKind);
    stopKind = kNoStop;
    return pause;
}
