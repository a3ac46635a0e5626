#pragma once
// What events ask of the scene around them. Each does nothing (or answers
// false, 0 or the zero vector) when no scene runs or the scene lacks the part
// it needs. Events also use the forms that live with their owners:
// fadeInScene, fadeOutScene and isSceneFading (the scene manager),
// getCurrentScene and isHardMode (the application), playStageNavi and
// refreshStageHud (the stage's cockpit, StageUtility.h), getGameFlag and
// setGameFlag (the save data).

#include "engine/math/Vector.h"

#include <cstdint>

class cTaskCamera;
class cWork;

// Ends the running scene manager's fade where it stands.
void stopSceneFade();

// The action stage's cockpit panels slide in (or out) slowly; the Kind1 form
// hides them quickly.
void showStageHud();
void hideStageHud();
void hideStageHudKind1();

// In the action stage: changes to the result scene with {0, the running
// area's mission, the result code of the stage's delivery info (3 without one)}.
void goToResultScene();
// The game manager's area-clear flag (the area's goal raises it).
bool isAreaCleared();
// The marker index of the current retry point, read as a signed byte: -1 at
// the map's start and without a game manager.
int8_t getRetryPointNumber();

// The named point of the current placement data as (x, y, 0).
math::Vector3 getSetDataPos(const char* name);

// The running scene's camera aims at the point in its fixed-point mode and
// moves there by itself; placeCameraAt puts it there at once.
void setCameraFixedPos(const math::Vector3& point);
void placeCameraAt(const math::Vector3& point);
void setCameraFollow(cTaskCamera* camera, cWork* work);
// x low, y low, x high, y high; clearing sets all four to -1 (none).
void setCameraMoveLimit(cTaskCamera* camera, float xLow, float yLow, float xHigh, float yHigh);
void clearCameraMoveLimit(cTaskCamera* camera);
// A shake at priority 0 with the amplitude on x, on y, or on both.
void shakeCameraX(cTaskCamera* camera, float amplitude, float duration);
void shakeCameraY(cTaskCamera* camera, float amplitude, float duration);
void shakeCameraXY(cTaskCamera* camera, float amplitude, float duration);
void shakeStageCameraX(float amplitude, float duration);

// The zako rush's enemies still to beat, brought up to date by the enemies
// that have gone since it last looked; 0 without a rush manager.
uint32_t getZakoRushRemaining();

// The zako rush's battle music on the running scene (slot 1; start value 0,
// timings 0 and 60), and its release with the fade given.
constexpr uint64_t kZakoRushBGM = 0x8000798E0DC9ull;
void playZakoRushBGM();
void stopZakoRushBGM(float fade);
