#include "game/app/bootGame.h"

#include "engine/platform/Platform.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorSAchievement.h"
#include "engine/scene/QorSSetEng.h"
#include "game/app/CloseConfirmation.h"
#include "game/app/GameParamTables.h"
#include "game/app/sActivity.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/hit/QorSHitEng.h"
#include "game/hit/cCollInfo.h"
#include "game/hud/cHudWorkZaRuNavi.h"
#include "game/text/cOZR2FontManager.h"
#include "game/text/cTextRes.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkSetKinds.h"

namespace {

void createGameSingletons() {
    QorSHitEng::create();
}

// A scene makes itself current as each of its frames starts: the hit world's
// lists of the last frame go then.
void setHitContext(QorHitContext* context) {
    QorSHitEng* hit = QorSHitEng::getInstance();
    if (!hit) return;
    hit->setContext(context);
    hit->clearAll();
}

QorHitContext* createHitContext(QorObjParams* stopNode, void (**destroy)(QorHitContext*)) {
    *destroy = &QorSHitEng::destroyWorld;
    return QorSHitEng::createWorld(stopNode);
}

void registerFontKinds() {
    if (QorSFileEng* fileEng = QorSFileEng::getInstance()) cOZR2FontManager::registerKinds(*fileEng);
}

// The game's singletons (each only when absent), the application, which
// starts the game flow, and last the parameter tables.
void bootGame() {
    platform::debugPrint("booting the game\n");
    QorSAchievement::create();
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    sGameManager::create();
    // The game manager's hit control; it lives above the manager's library.
    cHitControl::create();
    OzrcCollSys::create()->setCollInfo(new cCollInfo());
    OzrcHitSys::create()->setHitInfo(new cHitInfo);
    if (QorSFileEng* fileEng = QorSFileEng::getInstance()) registerTextResKind(*fileEng);
    sActivity::create();
    cApplication::sRegisterFontKinds = &registerFontKinds;
    cScene::sSetVibrationStrength = &OzrcTaskVibration::setMasterStrength;
    cHudWorkZaRuNavi::sIsEventFlagSet = &isEventFlagSet;
    // Owned by its main view from here on.
    cApplication::create("");
    registerGameParamTables();
}

} // namespace

void installGame() {
    QorEngineHooks& hooks = getEngineHooks();
    hooks.createGameSingletonsFn = &createGameSingletons;
    hooks.bootGameFn = &bootGame;
    hooks.queryCloseFn = &confirmClose;
    hooks.destroyDataDecryptionKeyFn = [] { sDataDecryptionKey::destroy(); };
    hooks.setHitContextFn = &setHitContext;
    hooks.createHitContextFn = &createHitContext;
    hooks.setHitStopNodeFn = [](QorHitContext* context, QorObjParams* stopNode) {
        context->mStopNode = stopNode;
    };
    QorSSetEng::setKindTable(getWorkSetKinds());
}
