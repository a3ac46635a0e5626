#include "game/app/bootGame.h"

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/debug/cParamTable.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkSetKinds.h"

#include "tests/game/app/AppFixture.h"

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
    // Making a scene current points the hit engine at the scene's world and
    // empties its lists for the frame.
    QorHitContext hit;
    hit.mAttackLists[0].emplace_back(nullptr);
    hooks.setHitContext(&hit);
    EXPECT_EQ(QorSHitEng::getInstance()->getContext(), &hit);
    EXPECT_TRUE(hit.mAttackLists[0].empty());
    EXPECT_EQ(hit.mAttackTagMask, 0xF0000000u);
    EXPECT_EQ(hit.mDefenseTagMask, 0xF0000000u);

    // A scene context holds a hit world whose walks stop at its camera block;
    // destroying the current one leaves the hit engine without a world.
    {
        QorSSceneContext::QorContext scene;
        ASSERT_NE(scene.mHit, nullptr);
        EXPECT_EQ(scene.mHit->mStopNode, &scene.mCamera);
        EXPECT_EQ(scene.mHit->mDefenseTagMask, 0xF0000000u);
        hooks.setHitContext(scene.mHit);
    }
    EXPECT_EQ(QorSHitEng::getInstance()->getContext(), nullptr);

    QorSHitEng::destroy();
    hooks.setHitContext(nullptr); // no hit engine: nothing
    hooks = QorEngineHooks();
    QorSSetEng::setKindTable({});
}

// Booting builds the application with its main view: the fixture gives it
// its engines and takes everything down again.
using InstallGameBoot = AppFixture;

TEST_F(InstallGameBoot, RegistersTheTextKindAndTheHitSystem) {
    installGame();
    QorSFileEng* files = QorSFileEng::getInstance();
    ASSERT_EQ(files->findHandler(calcNameHash("tb2")), nullptr);
    getEngineHooks().bootGame();
    EXPECT_NE(files->findHandler(calcNameHash("tb2")), nullptr);
    EXPECT_NE(files->findHandler(calcNameHash("otf")), nullptr);
    EXPECT_NE(files->findHandler(calcNameHash("ttf")), nullptr);
    ASSERT_NE(OzrcHitSys::getInstance(), nullptr);
    EXPECT_NE(dynamic_cast<cHitInfo*>(OzrcHitSys::getInstance()->getHitInfo()), nullptr);
    EXPECT_NE(cHitControl::getInstance(), nullptr);
}

TEST_F(InstallGameBoot, TheSetEngineMakesPlacedWorksFromTheKindTable) {
    installGame();
    QorSSetEng* set = QorSSetEng::create();
    ASSERT_EQ(set->findKind(0x10042), nullptr);
    getEngineHooks().bootGame();
    const QorSSetEng::QorKind* springer = set->findKind(0x10042);
    ASSERT_NE(springer, nullptr);
    EXPECT_STREQ(springer->resources, "#CgAssets_OBJ_Zk_Zk17_Zk17_osb");
}

TEST_F(InstallGameBoot, RegistersTheParameterTables) {
    installGame();
    const uint32_t title = calcNameHash("サウンド距離減衰");
    registerParamTable("サウンド距離減衰", {cParamDef("stale", 1.0f)}, "Stale");
    getEngineHooks().bootGame();
    EXPECT_EQ(getParamRegistry().at(title).mParams.size(), 3u);
    EXPECT_EQ(getParamFloat(title, calcNameHash("サウンド距離減衰開始距離")), 230.0f);
}

TEST_F(InstallGameBoot, SetsTheDataKeyAndTheEngineDropsIt) {
    installGame();
    getEngineHooks().bootGame();
    ASSERT_NE(sDataDecryptionKey::getInstance(), nullptr);
    EXPECT_STREQ(sDataDecryptionKey::getInstance()->mKeyText, getDataKeySetting());
    getEngineHooks().destroyDataDecryptionKey();
    EXPECT_EQ(sDataDecryptionKey::getInstance(), nullptr);
}
