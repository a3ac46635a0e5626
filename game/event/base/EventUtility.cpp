#include "game/event/base/EventUtility.h"

#include "game/enemy/ZakoRush.h"
#include "game/frame/SetDataPoint.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/sound/AmbienceTable.h"

#include <algorithm>
#include <memory>

namespace {

cSceneManager* runningSceneManager() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

cTaskCamera* runningSceneCamera() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mCamera : nullptr;
}

void setStageHud(bool shown, uint8_t slideKind) {
    cHudzQCokCtrl* cockpit = cSceneActionStageBase::getCurrentCokCtrl();
    if (!cockpit) return;
    cockpit->setCokState(shown, slideKind != 0);
}

void shakeCamera(cTaskCamera* camera, const math::Vector3& amplitudes, float duration) {
    if (camera) camera->mShake.start(amplitudes, duration, 0);
}

} // namespace

void stopSceneFade() {
    if (cSceneManager* manager = runningSceneManager()) manager->stopFade();
}

void showStageHud() {
    setStageHud(true, 0);
}

void hideStageHud() {
    setStageHud(false, 0);
}

void hideStageHudKind1() {
    setStageHud(false, 1);
}

void goToResultScene() {
    cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent();
    if (!stage || !stage->mSceneManager) return;
    const cStageAreaEntry* row = getStageAreaEntry(stage->getAreaIndex());
    stage->mSceneManager->changeScene(
        "cSceneResult", std::make_shared<cSceneResultParams>(row ? row->mission : 0, stage->getResultCode()));
}

bool isAreaCleared() {
    const sGameManager* game = sGameManager::getInstance();
    return game && game->mGateCleared;
}

int8_t getRetryPointNumber() {
    const sGameManager* game = sGameManager::getInstance();
    return game ? int8_t(game->mRestartPoint.mNumber) : int8_t(-1);
}

math::Vector3 getSetDataPos(const char* name) {
    math::Vector3 position{};
    uint8_t facing = 0;
    if (!name || !findSetDataPoint(position, facing, name)) return {};
    return position;
}

void setCameraFixedPos(const math::Vector3& point) {
    if (cTaskCamera* camera = runningSceneCamera()) {
        camera->mFixedMode = true;
        camera->setPos(point, true);
    }
}

void placeCameraAt(const math::Vector3& point) {
    if (cTaskCamera* camera = runningSceneCamera()) {
        camera->mFixedMode = true;
        camera->setPos(point, false);
    }
}

void setCameraFollow(cTaskCamera* camera, cWork* work) {
    if (camera) camera->mFollowWorks[0] = work;
}

void setCameraMoveLimit(cTaskCamera* camera, float xLow, float yLow, float xHigh, float yHigh) {
    if (!camera) return;
    camera->mMoveLimit[0] = xLow;
    camera->mMoveLimit[1] = yLow;
    camera->mMoveLimit[2] = xHigh;
    camera->mMoveLimit[3] = yHigh;
}

void clearCameraMoveLimit(cTaskCamera* camera) {
    setCameraMoveLimit(camera, -1.0f, -1.0f, -1.0f, -1.0f);
}

void shakeCameraX(cTaskCamera* camera, float amplitude, float duration) {
    shakeCamera(camera, {amplitude, 0.0f, 0.0f}, duration);
}

void shakeCameraY(cTaskCamera* camera, float amplitude, float duration) {
    shakeCamera(camera, {0.0f, amplitude, 0.0f}, duration);
}

void shakeCameraXY(cTaskCamera* camera, float amplitude, float duration) {
    shakeCamera(camera, {amplitude, amplitude, 0.0f}, duration);
}

void shakeStageCameraX(float amplitude, float duration) {
    shakeCameraX(runningSceneCamera(), amplitude, duration);
}

uint32_t getZakoRushRemaining() {
    return uint32_t(std::max(ZakoRush::getRemaining(), 0));
}

void playZakoRushBGM() {
    if (cScene* scene = getCurrentScene()) scene->playBGM(kZakoRushBGM, 0.0f, 0.0f, 60.0f);
}

void stopZakoRushBGM(float fade) {
    if (cScene* scene = getCurrentScene()) scene->stopBGM(fade);
}
