#pragma once
// The title screen: loads the save data and the title's resources, announces
// a newly opened hard mode once, waits for a button and runs the title menu
// (options, a normal or a hard game, the language, quitting). A chosen save
// file leads to the base menu.

#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorSFileEng.h"
#include "game/frame/cScene.h"
#include "game/hud/cHudActionWork.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/hud/cHudWorkSaveLoad.h"
#include "game/hud/cHudWorkTitle.h"

#include <array>
#include <cstdint>

class cSceneTitle : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneTitle)

public:
    using Container = QorTSharedPointer<QorSFileEng::QorResContainer>;
    static const std::array<uint32_t, 8> kResources;
    static const std::array<uint32_t, 3> kLogoResources;
    // The quit message's vertical offset by language index 0 to 12.
    static float getQuitOffset(int32_t language);
    static const cHudWorkPopup::CreateInfo& getAnnouncement();
    static const cHudWorkPopup::CreateInfo& getLanguagePopup();
    static const cHudWorkPopup::CreateInfo& getQuitPopup();

    cSceneTitle(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params);
    ~cSceneTitle() override;

    bool sceneMain(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coLoadRes, );
    CO_FUNC_PROTO(coLoadResLogo, );
    CO_FUNC_PROTO(coAnnounce, );
    CO_FUNC_PROTO(coPressAnyButton, );
    CO_FUNC_PROTO(coSelect, );
    CO_FUNC_PROTO(coOptions, );
    CO_FUNC_PROTO(coFileSelect, uint8_t* chosen = nullptr; uint8_t mode = 0;
                  uint8_t* newGameOption = nullptr;);
    CO_FUNC_PROTO(coLanguage, );
    CO_FUNC_PROTO(coQuit, uint8_t* chosen = nullptr;);

    // The save manager's bookkeeping for a chosen slot of the file selection.
    void applyNormalGameChoice();
    void applyHardGameChoice(bool newGameOption);

    uint8_t mDebugTop = 1;
    Container mResContainer;
    Container mLogoContainer;
    QorTSharedPointer<cHudWorkTitle> mTitleHud;
    int32_t mMenuChoice = cHudWorkTitle::kNormalGame;
    QorTSharedPointer<cHudWorkFileSelect> mFileSelect;
    int32_t mSlot = 0;
    cHudWorkPauseMenuCtrl::SPtr mPauseMenuCtrl;

private:
    void buildScreen();
    bool isHudBusy() const { return mTitleHud && mTitleHud->isActionBusy(); }
    // A saving display under root 19, its save started.
    QorTSharedPointer<cHudWorkSaveLoad> createSavingDisplay();
};
