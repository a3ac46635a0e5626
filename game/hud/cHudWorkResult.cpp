#include "game/hud/cHudWorkResult.h"

#include "engine/core/QorNameHash.h"

void cHudWorkResult::appendResIds(std::vector<uint32_t>&, int32_t, int32_t) {
    // The card shares the screen's common resources until it draws.
}

void cHudWorkResult::appendCharaResId(std::vector<uint32_t>&, int32_t) {}

void cHudWorkResult::setup(const Values& values) {
    mValues = values;
    mSetUp = 1;
}

void cHudWorkResult::startActionMain() {
    startAction("coActionMain");
}

void cHudWorkResult::requestClose(float time) {
    if (mClosing) return;
    mClosing = 1;
    mCloseTime = time;
}

void appendResultHudResources(std::vector<uint32_t>& ids) {
    ids.push_back(calcNameHash(kResultHudResource));
}
