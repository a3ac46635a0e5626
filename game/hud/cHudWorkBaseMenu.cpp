#include "game/hud/cHudWorkBaseMenu.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "game/data/SaveManager.h"

#include <algorithm>

void cHudWorkBaseWallpaper::startFadeIn(cHudWorkBaseWallpaper* wallpaper, uint8_t) {
    if (!wallpaper) return;
    wallpaper->mShown = 1;
    wallpaper->startAction("coActionFade");
}

void cHudWorkBaseWallpaper::startFadeOut(cHudWorkBaseWallpaper* wallpaper) {
    if (!wallpaper) return;
    wallpaper->mShown = 0;
    wallpaper->startAction("coActionFade");
}

void cHudWorkBaseWallpaper::setOverlaysVisible(bool visible) {
    for (Overlay& overlay : mOverlays) overlay.visible = visible ? 1 : 0;
}

void cHudWorkBaseMenu::setupHeroine() {
    Save::cManager* save = Save::cManager::getInstance();
    mHeroineLevel = save ? save->getProgressLevel() : 0;
}

void cHudWorkBaseMenu::setPartsVisible(cHudWorkBaseMenu* menu, bool first, bool second, bool third) {
    if (!menu) return;
    menu->mPartsVisible[0] = first;
    menu->mPartsVisible[1] = second;
    menu->mPartsVisible[2] = third;
}

void cHudWorkBaseMenu::startSelect() {
    startAction("coActionSelect", true);
}

void cHudWorkBaseMenu::startFadeIn(cHudWorkBaseMenu* menu, float) {
    if (menu) menu->startAction("coActionFadeIn");
}

void cHudWorkBaseMenu::startFadeOut() {
    startAction("coActionFadeOut");
}

cHudWorkMissionSelect::cHudWorkMissionSelect(int32_t hardGame, int32_t, int32_t, int32_t, int32_t)
    : mHardGame(hardGame ? 1 : 0) {
    buildPages();
}

void cHudWorkMissionSelect::buildPages() {
    std::vector<int32_t> page{0};
    Save::cManager* save = Save::cManager::getInstance();
    const uint8_t* slot = save ? save->getCurrentGameData() : nullptr;
    const uint32_t open = slot ? loadLE32(slot + Save::kOpenMissionsOffset) : 0;
    for (int32_t mission = 1; mission < 32; ++mission)
        if (open >> mission & 1) page.push_back(mission);
    mPages.assign(1, page);
}

void cHudWorkMissionSelect::setCursor(cHudWorkMissionSelect* screen, int32_t mission) {
    if (!screen) return;
    for (size_t p = 0; p < screen->mPages.size(); ++p) {
        const std::vector<int32_t>& page = screen->mPages[p];
        const auto found = std::find(page.begin(), page.end(), mission);
        if (found == page.end()) continue;
        screen->mPageIndex = int32_t(p);
        screen->mEntryIndex = int32_t(found - page.begin());
        return;
    }
}

void cHudWorkMissionSelect::open() {
    mOpen = 1;
    startAction("coActionOpen");
}

void cHudWorkMissionSelect::startSelect() {
    startAction("coActionSelect", true);
}

void cHudWorkMissionSelect::close() {
    mOpen = 0;
    startAction("coActionClose");
}

void cHudWorkJukebox::start() {
    startAction("coActionMove");
}
