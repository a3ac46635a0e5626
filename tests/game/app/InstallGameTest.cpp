#include "game/app/bootGame.h"

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/scene/QorSSetEng.h"
#include "game/data/cipher/cDataCipher.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/debug/cParamTable.h"
#include "game/hit/QorSHitEng.h"
#include "game/work/cWorkSetKinds.h"

#include <gtest/gtest.h>

TEST(InstallGame, HandsTheEngineTheGamesParts) {
    installGame();
    QorEngineHooks& hooks = getEngineHooks();
    EXPECT_EQ(QorSSetEng::getKindTable().data(), getWorkSetKinds().data());
    EXPECT_EQ(QorSSetEng::getKindTable().size(), 93u);
    EXPECT_NE(hooks.bootGameFn, nullptr);

    ASSERT_EQ(QorSHitEng::getInstance(), nullptr);
    hooks.createGameSingletons();
    EXPECT_NE(QorSHitEng::getInstance(), nullptr);
    // Making a scene current points the hit engine at the scene's record.
    QorHitContext hit;
    hooks.setHitContext(&hit);
    EXPECT_EQ(QorSHitEng::getInstance()->getContext(), &hit);
    QorSHitEng::destroy();
    hooks.setHitContext(nullptr); // no hit engine: nothing
    hooks = QorEngineHooks();
    QorSSetEng::setKindTable({});
}

TEST(InstallGame, BootRegistersTheTextKind) {
    installGame();
    QorSFileEng* files = QorSFileEng::create();
    ASSERT_EQ(files->findHandler(calcNameHash("tb2")), nullptr);
    getEngineHooks().bootGame();
    EXPECT_NE(files->findHandler(calcNameHash("tb2")), nullptr);
    QorSFileEng::destroy();
    getEngineHooks() = QorEngineHooks();
    QorSSetEng::setKindTable({});
}

TEST(InstallGame, BootRegistersTheParameterTables) {
    installGame();
    const uint32_t title = calcNameHash("サウンド距離減衰");
    registerParamTable("サウンド距離減衰", {cParamDef("stale", 1.0f)}, "Stale");
    getEngineHooks().bootGame();
    EXPECT_EQ(getParamRegistry().at(title).mParams.size(), 3u);
    EXPECT_EQ(getParamFloat(title, calcNameHash("サウンド距離減衰開始距離")), 230.0f);
    getEngineHooks() = QorEngineHooks();
    QorSSetEng::setKindTable({});
}

TEST(InstallGame, BootSetsTheDataKeyAndTheEngineDropsIt) {
    installGame();
    sDataDecryptionKey::destroy(); // made by the boots of the tests above
    getEngineHooks().bootGame();
    ASSERT_NE(sDataDecryptionKey::getInstance(), nullptr);
    EXPECT_STREQ(sDataDecryptionKey::getInstance()->mKeyText, getDataKeySetting());
    getEngineHooks().destroyDataDecryptionKey();
    EXPECT_EQ(sDataDecryptionKey::getInstance(), nullptr);
    getEngineHooks() = QorEngineHooks();
    QorSSetEng::setKindTable({});
}
