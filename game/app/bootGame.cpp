#include "game/app/bootGame.h"

#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/scene/QorSSetEng.h"
#include "game/app/GameParamTables.h"
#include "game/data/cipher/cDataCipher.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/hit/QorSHitEng.h"
#include "game/text/cTextRes.h"
#include "game/work/cWorkSetKinds.h"

namespace {

void createGameSingletons() {
    QorSHitEng::create();
}

void setHitContext(QorHitContext* context) {
    if (QorSHitEng* hit = QorSHitEng::getInstance()) hit->setContext(context);
}

// The game's singletons and application are created here once they exist.
void bootGame() {
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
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
    QorSSetEng::setKindTable(getWorkSetKinds());
}
