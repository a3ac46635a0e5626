// The title menu's entries: options, file selection, language and quit.
#include "game/app/cSceneTitle.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/hud/cHudWorkPauseMenu.h"

namespace {

bool isTitleSaving() {
    const Save::cManager* save = Save::cManager::getInstance();
    return save && save->getState() == Save::cManager::kStateSaving;
}

} // namespace

float cSceneTitle::getQuitOffset(int32_t language) {
    static constexpr float kOffsets[13] = {-16, -32, -24, -8, -24, -24, -24, 0, 0, -16, -16, -16, -24};
    return language >= 0 && language < 13 ? kOffsets[language] : 0.0f;
}

const cHudWorkPopup::CreateInfo& cSceneTitle::getLanguagePopup() {
    static const cHudWorkPopup::CreateInfo info = [] {
        cHudWorkPopup::CreateInfo made("Title", "LanguageChanged", "System", "SelectOK", "", "", 0);
        made.mType = 1;
        made.mOption = 0;
        return made;
    }();
    return info;
}

const cHudWorkPopup::CreateInfo& cSceneTitle::getQuitPopup() {
    static const cHudWorkPopup::CreateInfo info = [] {
        cHudWorkPopup::CreateInfo made("Title", "QuitGameCaution", "System", "SelectYes", "System", "SelectNo", 0);
        made.mOption = cHudWorkPopup::kOptionCancel;
        return made;
    }();
    return info;
}

QorTSharedPointer<cHudWorkSaveLoad> cSceneTitle::createSavingDisplay() {
    QorTSharedPointer<cHudWorkSaveLoad> display(new cHudWorkSaveLoad);
    display->startSave();
    QorWorkBase::setLayer(display.get(), 19, getInterfacePassParams());
    return display;
}

CO_FUNC(cSceneTitle, coOptions) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<cHudWorkSaveLoad> saving;
    };
    CO_BEGIN(coOptions);
    mPauseMenuCtrl->mSkip = 0;
    mPauseMenuCtrl->mOpen = 1;
    mPauseMenuCtrl->mPauseMenu->open(false);
    while (mPauseMenuCtrl->mPauseMenu->isBusy()) CO_SLEEP(0);
    {
        Save::cManager* save = Save::cManager::getInstance();
        if (save && save->beginWithSystemFlag()) coLocal.saving = createSavingDisplay();
    }
    if (coLocal.saving) {
        while (isTitleSaving()) CO_SLEEP(0);
        coLocal.saving->end();
        coLocal.saving.reset();
    }
    CO_END;
}

CO_FUNC(cSceneTitle, coFileSelect) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coFileSelect);
    mFileSelect->open(coArgs.mode);
    while (!mFileSelect->isActionEnded()) CO_SLEEP(0);
    *coArgs.chosen = mFileSelect->mCancelled ? 0 : 1;
    *coArgs.newGameOption = mFileSelect->mOption;
    mSlot = mFileSelect->mSlot;
    CO_END;
}

CO_FUNC(cSceneTitle, coLanguage) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<cHudWorkSaveLoad> saving;
        cHudWorkPopup::SPtr popup;
    };
    CO_BEGIN(coLanguage);
    mTitleHud->startActionLanguageSelect();
    while (mTitleHud->isActionBusy()) CO_SLEEP(0);
    {
        const cOZR2Suffix::SPtr suffix = getCurrentSuffix();
        if (!suffix || mTitleHud->getSelectedLanguage() == suffix->getLanguage()) CO_RETURN();
        suffix->setLanguage(mTitleHud->getSelectedLanguage());
    }
    coLocal.saving = createSavingDisplay();
    if (Save::cManager* save = Save::cManager::getInstance()) {
        save->getSystemData()[Save::kLanguageOffset] = uint8_t(mTitleHud->getSelectedLanguage());
        save->markSystemDirty();
        save->beginWithAnySave();
    }
    while (isTitleSaving()) CO_SLEEP(0);
    coLocal.saving->end();
    coLocal.saving.reset();
    coLocal.popup = cHudWorkPopup::create(getLanguagePopup());
    coLocal.popup->startAction();
    while (coLocal.popup->isBusy()) CO_SLEEP(0);
    coLocal.popup->end();
    coLocal.popup.reset();
    CO_END;
}

CO_FUNC(cSceneTitle, coQuit) {
    struct QorCoLocalImpl : QorCoLocal {
        cHudWorkPopup::SPtr popup;
        uint8_t button = 0;
    };
    CO_BEGIN(coQuit);
    coLocal.popup = cHudWorkPopup::create(getQuitPopup());
    {
        const cOZR2Suffix::SPtr suffix = getCurrentSuffix();
        coLocal.popup->moveMessage({0.0f, getQuitOffset(suffix ? suffix->getLanguage() : 1), 0.0f});
    }
    coLocal.popup->startAction();
    while (coLocal.popup->isBusy()) CO_SLEEP(0);
    coLocal.button = coLocal.popup->getResult();
    coLocal.popup->end();
    coLocal.popup.reset();
    *coArgs.chosen = coLocal.button == 0 ? 1 : 0;
    CO_END;
}
