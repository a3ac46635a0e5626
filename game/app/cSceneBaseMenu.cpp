#include "game/app/cSceneBaseMenu.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSResPool.h"
#include "game/data/FileLoading.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWorkBaseMenu.h"
#include "game/hud/cHudWorkCredit.h"
#include "game/hud/cHudWorkPauseMenu.h"
#include "game/hud/cHudWorkRanking.h"
#include "game/hud/cHudWorkResult.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/text/TalkVoiceBanks.h"
#include "game/text/cHudWorkTalk.h"

#include <algorithm>
#include <bit>

namespace {

// Starts saving whatever is dirty, when there is a save manager; true when a save began.
bool beginDirtySave() {
    Save::cManager* save = Save::cManager::getInstance();
    return save && save->beginWithAnySave();
}

cSceneBaseMenu::DemoParams demo(const char* file, const char* label, int32_t labelNo, int32_t seenBit) {
    return {QorString(file), QorString(label), labelNo, seenBit};
}

// The epilogue of the ending kind; an ending always counts as seen with story bit 1.
cSceneBaseMenu::DemoParams endingDemo(uint8_t kind) {
    cSceneBaseMenu::DemoParams row = cSceneBaseMenu::sEpilogueDemoTbl[kind < 3 ? kind : 0];
    row.seenBit = 1;
    return row;
}

} // namespace

OZ_DEFINE_SCENE_DTI(cSceneBaseMenu, "cSceneBaseMenu", &cScene::sMyDTI,
                    new cSceneBaseMenu(manager, view, params))

const std::map<int32_t, cSceneBaseMenu::DemoParams> cSceneBaseMenu::sInterMissionDemoTbl = {
    {1, demo("Demo_01", "Demo_01_", 10, 2)},
    {2, demo("InterMissionDemo_02", "InterMissionDemo_", 2, 3)},
    {3, demo("InterMissionDemo_03", "InterMissionDemo_", 3, 4)},
    {5, demo("InterMissionDemo_05", "InterMissionDemo_", 5, 6)},
    {7, demo("InterMissionDemo_06", "InterMissionDemo_", 6, 7)},
    {8, demo("InterMissionDemo_07", "InterMissionDemo_", 7, 8)},
};

// The ending always marks story bit 1; these rows' seen bits are not used.
const cSceneBaseMenu::DemoParams cSceneBaseMenu::sEpilogueDemoTbl[3] = {
    demo("Epilogue", "Epilogue_", 0, 0),
    demo("Epilogue", "Epilogue_", 1, 0),
    demo("Demo_12", "Epilogue_", 2, 0),
};

cSceneBaseMenu::cSceneBaseMenu(cSceneManager* manager, QorWndView* view,
                               const std::shared_ptr<cSceneParams>& params)
    : cScene(manager ? manager->getApplication() : nullptr, manager, view) {
    const cSceneBaseMenuParams record = cSceneBaseMenuParams::from(params.get());
    mDebugTop = record.mDebugTop;
    mSubMode = record.mSubMode;
}

cSceneBaseMenu::~cSceneBaseMenu() {
    mPauseMenuCtrl.reset();
    mJukebox.reset();
    mRanking.reset();
    mMissionSelect.reset();
    mBaseMenu.reset();
    mWallpaper.reset();
    mDemoTalk.reset();
    mResContainers.clear();
    mResContainers.shrink_to_fit();
    QorSharedInstanceLock lock;
    mResContainer.reset();
}

bool cSceneBaseMenu::isOpeningDemoNeeded() const {
    if (mDebugTop) return false;
    const uint8_t* slot = getCurrentSlotData();
    return !slot || (loadLE32(slot + Save::kClearedMissionsOffset) & 1u) == 0;
}

void cSceneBaseMenu::changeSceneToTitle() {
    if (mSceneManager) mSceneManager->changeScene("cSceneTitle", std::make_shared<cSceneTitleParams>());
}

void cSceneBaseMenu::collectResIds(std::vector<uint32_t>& commonIds, std::vector<uint32_t>& singleIds) const {
    const int8_t language = getCurrentLanguage();
    const std::vector<uint32_t>& voiceBanks = getTalkVoiceBanks(language);
    commonIds.push_back(0x61862414u);
    commonIds.push_back(getLanguageLogoResId(language));
    commonIds.push_back(0x453A62A0u);
    commonIds.push_back(0x9A8A05D8u);
    commonIds.push_back(voiceBanks.at(0));
    for (int32_t pack = 2; pack <= 6; ++pack) appendTalkVoiceBank(pack, singleIds);
    if (mSubMode != 3) {
        commonIds.push_back(0x07830F3Du);
        commonIds.push_back(0xFA22DF25u);
    }
    // The menu's own resources only when the menu follows; the opening leads
    // straight to the stage.
    if (mSubMode == 3 && !isOpeningDemoNeeded()) {
        commonIds.insert(commonIds.end(), {0xB88A9D1Cu, 0x01235BF8u, 0xBC765A74u});
        cHudWorkPauseMenu::appendResIds(commonIds);
        commonIds.insert(commonIds.end(), {0xC88D0ED5u, 0x9F3FDD0Fu, 0x5313B8B5u, 0x242D03D2u});
        // The mission select's title: its own for French to Portuguese (6);
        // Brazilian Portuguese (12) takes the common one.
        commonIds.push_back(language == 2   ? 0xD7462B9Bu
                            : language == 3 ? 0xAEE3C949u
                            : language == 4 ? 0x72ADD47Du
                            : language == 5 ? 0xDB85F5A7u
                            : language == 6 ? 0x81EFE238u
                                            : 0xF90D93FEu);
        commonIds.insert(commonIds.end(), {0xA1F05F50u, 0xBC765A74u});
        cHudWorkRanking::appendResIds(commonIds);
        cHudWorkResult::appendCommonResIds(commonIds);
        singleIds.insert(singleIds.end(), {0x292309F1u, 0x4F618440u, 0x759FFE8Fu, 0x9BDE78DEu, 0xC21CF32Du});
    }
}

CO_FUNC(cSceneBaseMenu, sceneMain) {
    CO_BEGIN(sceneMain);
    startPlayTime();
    if (sGameManager* game = sGameManager::getInstance()) game->mSongOfVAVEInfo.clearFlag();
    // A black backdrop behind the HUD for the whole scene.
    mBackdrop.create(this);
    if (QorSResPool* pool = QorSResPool::getInstance(); pool && pool->find(QorObjSeq::kCommonResourceKey))
        applyObjInterfaceShader(mBackdrop->getSequence());
    mBackdrop->startFadeOut(0, 1.0f);
    if (mSceneManager) mSceneManager->startFadeOut(0);
    while (mSceneManager && mSceneManager->isFading()) CO_SLEEP(0);
    CO_CALL(coLoadRes);

    if (isOpeningDemoNeeded()) {
        CO_CALL(coPlayDemo, {demo("OpningDemo", "OpningDemo_", isHardGame() ? 1 : 0, 0), true});
        mMissionNo = 0;
        goto startTheMission;
    }
    if (mSubMode != 3) {
        CO_CALL(coEndingDemo);
        ScreenMask::cEx::startFadeOut(mBackdrop.get(), 0, 1.0f);
        if (mSceneManager) mSceneManager->startFadeIn(0);
        goto saveAndLeave;
    }
    setUpMenu();
    createScreens();
    // The story demo that is due.
    mDueDemo = findDueDemo();
    if (mDueDemo) {
        setMenuShown(false, false, false);
        if (mDueDemo->seenBit == 2) {
            // The first one waits a moment over the base music.
            playBGM(kBaseMusic, 0.0f, 0.0f, 0.0f);
            if (mSceneManager) mSceneManager->startFadeIn(30.0f);
            mWaitTimer = 60.0f;
            for (;;) {
                CO_SLEEP(0);
                mWaitTimer -= getTimeStep();
                if (mWaitTimer <= 0.0f || isKeyTrigger(kSkipButton)) break;
            }
            CO_CALL(coPlayDemo, {*mDueDemo, false});
        } else {
            CO_CALL(coPlayDemo, {*mDueDemo, true});
        }
    }
    if (getCurrentSlotData()) mMissionNo = getCurrentSlotData()[Save::kLastMissionOffset];
    if (mSceneManager) mSceneManager->startFadeIn(0);
    setOverlaysShown(true);
    mBaseMenu->setupHeroine();
    createBaseMenuPlayerStatus();
    CO_SLEEP(0);

    startMenuMusic();
    // The save runs beside the menu; only the exits to the title wait for one.
    if (beginDirtySave()) CO_CALL_ASYNC(coSaving, 0);
    if (isHardGame()) {
        mTopMenuResult = 0;
        goto missionSelect;
    }
    setMenuShown(true, true, true);
    cHudWorkBaseWallpaper::startFadeIn(mWallpaper.get(), 0);
    mWallpaper->mOverlays[1].setColor(1.0f, 1.0f, 1.0f, 0.0f);
    while (mWallpaper->isBusy()) CO_SLEEP(0);
    cHudWorkBaseMenu::startFadeIn(mBaseMenu.get(), 4.0f);
    while (mBaseMenu->isBusy()) CO_SLEEP(0);

topMenu:
    CO_CALL(coTopMenu);
    CO_SLEEP(0);
    if (mTopMenuResult != cHudWorkBaseMenu::kSystemMenu) {
        mBaseMenu->startFadeOut();
        cHudWorkBaseWallpaper::startFadeOut(mWallpaper.get());
        while (mBaseMenu->isBusy()) CO_SLEEP(0);
        while (mWallpaper->isBusy()) CO_SLEEP(0);
        setMenuShown(false, false, false);
    }
    if (mTopMenuResult == cHudWorkBaseMenu::kMissionSelect) goto missionSelect;
    if (mTopMenuResult == cHudWorkBaseMenu::kTalk) {
        mTalkMusic = hasTalkMusic(getCurrentSlotData());
        if (mTalkMusic) {
            playBGMContainer(0, 60.0f, 1.0f, 0.0f);
            playBGMContainer(2, 60.0f, 0.0f, 1.0f);
        }
        setMenuShown(false, false, false);
        setOverlaysShown(false);
        CO_CALL(coWallpaperIn, {0});
        CO_CALL(coTalk, {&mTalkSkipped});
        CO_SLEEP(0);
        if (mTalkMusic) {
            playBGMContainer(0, 60.0f, 0.0f, 1.0f);
            playBGMContainer(2, 60.0f, 1.0f, 0.0f);
        }
        if (!mTalkSkipped) {
            CO_CALL(coWallpaperOut);
        }
        setMenuShown(true, true, true);
        setOverlaysShown(true);
        goto backToTopMenu;
    }
    if (mTopMenuResult == cHudWorkBaseMenu::kSongs) {
        CO_CALL(coSongScreen);
        goto backToTopMenu;
    }
    if (mTopMenuResult == cHudWorkBaseMenu::kSystemMenu) {
        setMenuShown(false, true, true);
        setOverlaysShown(false);
        CO_CALL(coPauseMenu, {false});
        if (cHudWorkPauseMenuCtrl::getResult(mPauseMenuCtrl.get()) == 3) goto leaveToTitle;
        CO_SLEEP(0);
        setMenuShown(true, true, true);
        setOverlaysShown(true);
    }

backToTopMenu:
    // Back from the system menu the top menu opens again as it stands.
    if (mTopMenuResult == cHudWorkBaseMenu::kSystemMenu) goto topMenu;
    if (mSceneManager && mSceneManager->getFadeKind() != 0) mSceneManager->startFadeIn(0);
    setMenuShown(true, true, true);
    cHudWorkBaseWallpaper::startFadeIn(mWallpaper.get(), 1);
    mWallpaper->mOverlays[1].setColor(1.0f, 1.0f, 1.0f, 0.0f);
    cHudWorkBaseMenu::startFadeIn(mBaseMenu.get(), 1.0f);
    while (mWallpaper->isBusy() || mBaseMenu->isBusy()) CO_SLEEP(0);
    goto topMenu;

missionSelect:
    mMissionSelect->mDisplay = 1;
    cHudWorkMissionSelect::setCursor(mMissionSelect.get(), mMissionNo);
    CO_CALL(coWallpaperIn, {0});
    mMissionSelect->open();
    while (mMissionSelect->isBusy()) CO_SLEEP(0);
missionSelectChoice:
    CO_CALL(coMissionSelect);
    CO_SLEEP(0);
    if (mMissionSelectResult == cHudWorkMissionSelect::kStart) {
        if (mSceneManager) mSceneManager->startFadeOut(0);
        CO_SLEEP(0);
        goto startTheMission;
    }
    if (mMissionSelectResult == cHudWorkMissionSelect::kSongs) {
        CO_CALL(coWallpaperOut);
        mMissionSelect->mDisplay = 0;
        CO_CALL(coSongScreen);
        mMissionSelect->mDisplay = 1;
        CO_CALL(coWallpaperIn, {0});
        goto missionSelectChoice;
    }
    if (mMissionSelectResult == cHudWorkMissionSelect::kRanking) {
        CO_CALL(coWallpaperOut);
        mMissionSelect->mDisplay = 0;
        mRanking->mVisible = 1;
        mRanking->setStage(mMissionNo);
        CO_CALL(coWallpaperIn, {0});
        CO_CALL(coRanking);
        CO_SLEEP(0);
        CO_CALL(coWallpaperOut);
        mRanking->mVisible = 0;
        mMissionSelect->mDisplay = 1;
        CO_CALL(coWallpaperIn, {0});
        goto missionSelectChoice;
    }
    if (mMissionSelectResult == cHudWorkMissionSelect::kSystemMenu) {
        CO_CALL(coPauseMenu, {true});
        if (cHudWorkPauseMenuCtrl::getResult(mPauseMenuCtrl.get()) == 3) goto leaveToTitle;
        CO_SLEEP(0);
        goto missionSelectChoice;
    }
    if (mMissionSelectResult == cHudWorkMissionSelect::kBack) {
        mMissionSelect->close();
        while (mMissionSelect->isBusy()) CO_SLEEP(0);
        CO_CALL(coWallpaperOut);
        mMissionSelect->mDisplay = 0;
        goto backToTopMenu;
    }
    goto missionSelectChoice;

startTheMission:
    startMission();
    CO_RETURN();

leaveToTitle:
    ScreenMask::cEx::startFadeOut(mBackdrop.get(), 0, 1.0f);
    if (mSceneManager) mSceneManager->startFadeIn(0);
    fadeOutBGMContainer(0, 30.0f);
saveAndLeave:
    if (beginDirtySave()) CO_CALL(coSaving);
    if (mSceneManager) mSceneManager->startFadeOut(0);
    changeSceneToTitle();
    CO_END;
}

void cSceneBaseMenu::setUpMenu() {
    uint8_t* slot = getCurrentSlotData();
    if (!slot) return;
    Save::cManager* save = Save::cManager::getInstance();
    if (isHardGame() && slot[Save::kLivesOffset] < 2) {
        slot[Save::kLivesOffset] = 2;
        save->markCurrentSlotDirty();
    }
    const uint32_t flags = loadLE32(slot + Save::kSlotSwitchOffset);
    if ((flags & 2u) && !(flags & 4u)) {
        // The heroine greets the reward; shown once, without a save of its own.
        storeUnaligned<uint32_t>(slot + Save::kSlotSwitchOffset, flags | 4u);
        if (sGameManager* game = sGameManager::getInstance()) game->mHeroineText.mTalkTopic = 1;
    }
    mClearedCount = std::popcount(loadLE32(slot + Save::kClearedMissionsOffset) & 0xFFFu);
}

const cSceneBaseMenu::DemoParams* cSceneBaseMenu::findDueDemo() const {
    static const DemoParams kHardDemo = demo("Demo_08", "Demo_08_", 2, 3);
    const uint8_t* slot = getCurrentSlotData();
    if (!slot) return nullptr;
    const uint32_t story = loadLE32(slot + Save::kGameFlagsOffset);
    if (isHardGame()) return mClearedCount == 8 && !(story & 1u << 3) ? &kHardDemo : nullptr;
    const auto found = sInterMissionDemoTbl.find(mClearedCount);
    if (found == sInterMissionDemoTbl.end() || (story >> found->second.seenBit & 1)) return nullptr;
    return &found->second;
}

void cSceneBaseMenu::startMission() {
    if (!mSceneManager) return;
    if (mDebugTop) {
        mSceneManager->changeScene("cSceneDebugTop", nullptr);
        return;
    }
    if (uint8_t* slot = getCurrentSlotData(); slot && slot[Save::kLastMissionOffset] != uint8_t(mMissionNo)) {
        slot[Save::kLastMissionOffset] = uint8_t(mMissionNo);
        Save::cManager::getInstance()->markCurrentSlotDirty();
    }
    auto params = std::make_shared<cSceneActionStageParams>();
    params->mAreaIndex = (params->mAreaIndex & ~0xFF) | (mMissionNo & 0xFF);
    params->mPlayerKind = 0;
    mSceneManager->pushScene("cSceneActionStage", params, true);
}

CO_FUNC(cSceneBaseMenu, coLoadRes) {
    CO_BEGIN(coLoadRes);
    {
        std::vector<uint32_t> commonIds;
        mSingleIds.clear();
        collectResIds(commonIds, mSingleIds);
        ContainerPtr container(new QorSFileEng::QorResContainer);
        for (uint32_t id : commonIds) container->addKey(id);
        QorSharedInstanceLock lock;
        mResContainer = container;
    }
    while (isFileEngineLoading()) CO_SLEEP(0);
    queueAndLoad(mResContainer.get());
    while (isFileEngineLoading()) CO_SLEEP(0);
    for (mNextSingle = 0; mNextSingle < mSingleIds.size(); ++mNextSingle) {
        while (isFileEngineLoading()) CO_SLEEP(0);
        {
            ContainerPtr container(new QorSFileEng::QorResContainer);
            container->addKey(mSingleIds[mNextSingle]);
            queueAndLoad(container.get());
            mResContainers.push_back(container);
        }
        while (isFileEngineLoading()) CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coPlayDemo) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<cHudWorkTalk::QorCoArgscoActionDemo> action;
    };
    CO_BEGIN(coPlayDemo);
    mDemoFadeTime = 0.0f;
    if (!isKeyTrigger(kSkipButton)) {
        mDemoTalk = new cHudWorkTalk;
        mDemoTalk->attachToUiRoot(kHudTaskList);
        if (coArgs.stopMusic) stopBGM(60.0f);
        mDemoFadeTime = 30.0f;
        coLocal.action = mDemoTalk->startActionDemo(coArgs.demo.file.getText(), coArgs.demo.label.getText(),
                                                    coArgs.demo.labelNo);
        while (!coLocal.action->isEnd()) {
            CO_SLEEP(0);
            if (isKeyTrigger(kSkipButton)) {
                mDemoFadeTime = 0.0f;
                break;
            }
        }
    }
    if (mSceneManager) mSceneManager->startFadeOut(mDemoFadeTime);
    stopBGM(60.0f);
    while (mSceneManager && mSceneManager->isFading()) CO_SLEEP(0);
    if (uint8_t* slot = getCurrentSlotData()) {
        const uint32_t flags = loadLE32(slot + Save::kGameFlagsOffset);
        const uint32_t bit = 1u << (uint32_t(coArgs.demo.seenBit) & 31);
        if (!(flags & bit)) {
            storeUnaligned<uint32_t>(slot + Save::kGameFlagsOffset, flags | bit);
            Save::cManager::getInstance()->markCurrentSlotDirty();
        }
    }
    if (mDemoTalk) {
        mDemoTalk->end();
        mDemoTalk.reset();
    }
    if (const std::shared_ptr<cApplication> application = mContext.mApplication.lock()) {
        if (cOZR2SoundBGMController* bgm = application->getBGMController())
            for (uint32_t slot = 0; slot < cOZR2SoundBGMController::kSlotCount; ++slot)
                bgm->setSlotBgmCode(slot, cSoundBGMControllerBase::kNoMusic);
    }
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coEndingDemo) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<cHudWorkCredit> credit;
    };
    CO_BEGIN(coEndingDemo);
    {
        cHudWorkCredit::SPtr credit(new cHudWorkCredit(mSubMode, 0, 0, 0));
        credit->attachToHudLayer();
        coLocal.credit = credit.get();
    }
    for (;;) {
        {
            const cHudWorkCredit::SPtr credit = coLocal.credit.lock();
            if (!credit || credit->mEnd) break;
        }
        CO_SLEEP(0);
    }
    CO_CALL(coPlayDemo, {endingDemo(mSubMode), true});
    CO_END;
}

// ---- talk choice and player level ---------------------------------------------

int32_t chooseTalkNumber(uint8_t* slot, const std::function<uint32_t()>& random) {
    struct Topic {
        uint32_t flagBit;
        int32_t talk;
        uint32_t heardBit;
    };
    static constexpr Topic kTopics[] = {{0, 0, 10}, {2, 1, 11}, {1, 2, 12}, {6, 3, 13},
                                        {4, 4, 14}, {3, 5, 15}, {5, 6, 16}};
    const uint32_t topics = loadLE32(slot + 0x890);
    const uint32_t story = loadLE32(slot + Save::kGameFlagsOffset);
    std::vector<int32_t> candidates;
    for (const Topic& topic : kTopics)
        if (topics >> topic.flagBit & 1) candidates.push_back(topic.talk);
    const uint32_t n = uint32_t(candidates.size());

    if (story >> 1 & 1) return int32_t(random() % 36);
    if (loadLE32(slot + Save::kClearedMissionsOffset) >> 9 & 1) return 37;
    if (story >> 8 & 1) return 36;
    for (const Topic& topic : kTopics) {
        if (!(topics >> topic.flagBit & 1) || (story >> topic.heardBit & 1)) continue;
        // Heard from now on, even if skipped; the slot is not marked for this.
        storeUnaligned<uint32_t>(slot + Save::kGameFlagsOffset, story | 1u << topic.heardBit);
        return topic.talk;
    }
    const uint32_t chats = (story >> 5 & 1) ? 19 : 10;
    const uint32_t first = (story >> 5 & 1) ? 17 : 7;
    if (random() % (n + chats) < n) return candidates[random() % n];
    return int32_t(random() % chats + first);
}

uint32_t getBaseMenuPlayerLevel(const uint8_t* slot) {
    if (!(loadLE32(slot + Save::kAbilityOffset) & 1) || !(loadLE32(slot + Save::kAbility2Offset) & 1) ||
        slot[Save::kLevelOffset] < 1)
        return 1;
    return std::min<uint32_t>(slot[Save::kLevelOffset], 99);
}
