#pragma once
// The scene after a cleared mission, pushed over the held action stage. It
// scores and ranks the mission when built, books the clear into the save
// slot (not in a debug start), announces each reward and pops itself so
// that the stage goes on.

#include "engine/resource/QorSFileEng.h"
#include "game/app/MissionClear.h"
#include "game/frame/cScene.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/hud/cHudWorkResult.h"

#include <list>

class cSceneResult : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneResult)

public:
    static constexpr uint64_t kResultMusic = 0x80004BF3B927ull;
    static constexpr uint64_t kPopupSound = 0x800097F18ACAull;
    static constexpr uint64_t kOkSound = 0x8000594FEBA9ull;

    cSceneResult(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params);
    ~cSceneResult() override;

    void calcResult();
    // The rewards, unlocks, records and EC of the clear, in that order.
    void bookClear();

    bool sceneMain(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coStart, );
    CO_FUNC_PROTO(coEnd, );
    // The announcement of one reward, with a single OK button.
    void showPopup(const ResultPopupEntry& entry);

    uint8_t mDebugTop = 1;
    uint8_t mStage = 0;
    uint8_t mSubMode = 3;
    MissionResult mResult;
    bool mFirstClear = false;
    QorTSharedPointer<QorSFileEng::QorResContainer> mResContainer;
    cHudWorkPopup::SPtr mPopup;
    std::list<ResultPopupEntry> mPopupQueue;
    QorTSharedPointer<QorSFileEng::QorResContainer> mStageNameResContainer;
    cHudWorkResult::SPtr mCard;

private:
    std::list<ResultPopupEntry>::const_iterator mNextPopup;
};
