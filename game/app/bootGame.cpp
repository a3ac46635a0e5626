#include "game/app/bootGame.h"

#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/scene/QorSSetEng.h"
#include "game/app/GameParamTables.h"
#include "game/data/cipher/cDataCipher.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/hit/cCollInfo.h"
#include "game/hit/cHitInfo.h"
#include "game/text/cTextRes.h"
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

// The game's singletons and application are created here once they exist.
void bootGame() {
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    OzrcCollSys::create()->setCollInfo(new cCollInfo());
    OzrcHitSys::create()->setHitInfo(new cHitInfo);
    if (QorSFileEng* fileEng = QorSFileEng::getInstance()) registerTextResKind(*fileEng);
    registerGameParamTables();
}

} // namespace

void installGame() {
    QorEngineHooks& hooks = getEngineHooks();
    hooks.createGameSingletonsFn = &createGameSingletons;
    hooks.bootGameFn = &bootGame;
    hooks.destroyDataDecryptionKeyFn = [] { sDataDecryptionKey::destroy(); };
    hooks.setHitContextFn = &setHitContext;
    hooks.createHitContextFn = &createHitContext;
    QorSSetEng::setKindTable(getWorkSetKinds());
}
