#include "game/app/cSceneBoot.h"

#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/tFileTableWin.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/data/FileLoading.h"
#include "game/sound/cSoundManager.h"
#include "game/text/cOZR2FontManager.h"

const std::array<uint32_t, 21> cSceneBoot::kResources = {
    0x8654F6DDu, 0x042C9AA9u, 0x40C8D10Eu, 0x65E80EA4u, 0x453A62A0u, 0xC88D0ED5u, 0x5313B8B5u,
    0x9F3FDD0Fu, 0xDC733EE3u, 0x61202929u, 0xDE279887u, 0x45D3F1D5u, 0x99E57F13u, 0x79FC4668u,
    0x5ECD7475u, 0x1989991Du, 0x28CB0F61u, 0x574BA8CBu, 0x2DE41DA8u, 0x015855D1u, 0xE69DDCBBu,
};

OZ_DEFINE_SCENE_DTI(cSceneBoot, "cSceneBoot", &cScene::sMyDTI, new cSceneBoot(manager, view))

cSceneBoot::cSceneBoot(cSceneManager* manager, QorWndView* view)
    : cScene(manager ? manager->getApplication() : nullptr, manager, view) {}

cSceneBoot::~cSceneBoot() = default;

CO_FUNC(cSceneBoot, sceneMain) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(sceneMain);
    if (QorSFileEng* files = QorSFileEng::getInstance()) {
        files->setPackageName("ozr2.oss");
        files->setFileTable(&tFileTableWin::program());
        const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
        if (QorSFileEng::QorResContainer* shared = application ? application->getResources() : nullptr) {
            for (const uint32_t id : kResources) shared->addKey(id);
            queueAndLoad(shared);
        }
    }
    // No time limit: a load that never ends keeps the game here.
    while (isFileEngineLoading()) CO_SLEEP(0);
    finishBoot();
    CO_END;
}

void cSceneBoot::finishBoot() {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    if (cSoundManager* sound = application ? application->getSoundManager() : nullptr)
        sound->loadAddonArchives();
    cOZR2FontManager& fonts = cOZR2FontManager::getShared();
    for (const cOZR2FontManager::FontEntry& row : cOZR2FontManager::getFontTable())
        fonts.addFont(row.resHash, row.family, row.ascentScale, row.descentScale);
    if (!mSceneManager) return;
    mSceneManager->createMask();
    mSceneManager->changeScene("cSceneLogo", std::make_shared<cSceneLogoParams>());
}
