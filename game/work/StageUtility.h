#pragma once
// What works ask of the stage around them: the cockpit HUD of the running
// action stage (nothing elsewhere or without a cockpit), the sound effects,
// and the screen's white fades. Placement points are findSetDataPoint's.

#include <cstdint>
#include <vector>

class cSceneManager;

// Shows and voices the navigator message.
void playStageNavi(const char* name);
// Every cockpit panel from the game state.
void refreshStageHud();
// Stops the navigator's voice at once; its window then closes by itself.
void closeCokMessage();
// The cockpit's hidden flag, without showing or hiding a panel.
void setStageHudHiddenFlag(uint8_t flag);

// Pauses every playing sound effect whose cue is not listed (an empty list
// spares none) for the special-skill reason; setSEPause lifts it.
void pauseAllExcept(const std::vector<uint64_t>& spared, float fadeTime);

// The scene manager's white fades (tests put recorders in their place);
// nothing without a manager.
struct WhiteFade {
    static void (*sFadeOut)(cSceneManager& manager, float frames);
    static void (*sFadeIn)(cSceneManager& manager, float frames);
};
void startFadeOutWhite(cSceneManager* manager, float frames);
void startFadeInWhite(cSceneManager* manager, float frames);
