#pragma once
// How HUD menus read logical buttons, and the table of menu axes.
//
// testHudButton looks at every physical key the application's maps give the
// button: first the active device's keys, each judged by the current scene's
// virtual-key marks when the context overrides it and by its own state
// otherwise, then the keyboard's keys by their own state alone. Buttons 41 and
// 42 trade places under the save data's swap option. Window focus, the work's
// input lock and the scene's input suspension play no part:
//
//     if (isHudButtonRepeated(Decide)) ...             // menus, context 1
//     if (isHudButtonTriggered(ActionPause, 0)) ...    // the cockpit, context 0

#include "engine/runtime/QorSInputEng.h"
#include "game/frame/cVirtualKeyCtrl.h"
#include "game/hud/HudMap.h"

#include <cstdint>

// A test of one key of a device's key-state block.
using HudKeyTest = bool (*)(const QorSInputEng::QorKeyState& block, uint8_t code);
// A test of one mark of a key the context overrides.
using HudVirtualKeyTest = bool (cVirtualKeyCtrl::*)(int32_t context, uint32_t code) const;

// Went down this step; went down or auto-repeats.
bool isHudKeyTriggered(const QorSInputEng::QorKeyState& block, uint8_t code);
bool isHudKeyTriggeredOrRepeated(const QorSInputEng::QorKeyState& block, uint8_t code);

// Numbers outside 0 to 51 and buttons without keys test false.
bool testHudButton(int32_t button, HudKeyTest keyTest, HudVirtualKeyTest virtualTest, int32_t context);
bool isHudButtonTriggered(int32_t button, int32_t context);
// Menus' test: triggered or repeated, context 1.
bool isHudButtonRepeated(int32_t button);

// A menu axis's logical buttons: the first counts +1, the second -1.
struct MenuKeyPair {
    int32_t positive = 0;
    int32_t negative = 0;
};
// By the name hash of the axis: "水平" (38, 37), "垂直" (40, 39), "タブ" (46, 45)
// and "ページ" (44, 43); filled at start-up. `at` of another axis throws.
extern const HudMap<uint32_t, MenuKeyPair> menuKeyPairs;
// The axes' ids, the name hashes of their names.
extern const uint32_t kMenuAxisHorizontal, kMenuAxisVertical, kMenuAxisTab, kMenuAxisPage;

// +1, -1 or 0 for this frame on the axis, with auto-repeat (the menus' test);
// both buttons held cancel out. std::out_of_range for an id not in the table.
int32_t getMenuKeyDirection(uint32_t directionId);
