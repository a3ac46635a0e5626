#pragma once
// The indicator on screen while the game saves or a stage loads. It does no
// file work: its owner starts an action, does the work and ends it, either
// by asking the action to finish or by ending the work:
//
//     QorTSharedPointer<cHudWorkSaveLoad> indicator(new cHudWorkSaveLoad);
//     indicator->startSave();               // the animation and "SAVING…"
//     indicator->attachToUiRoot(19);
//     while (saving) ...;
//     indicator->requestFinish();           // its pictures go at the next step
//
// startLoad(picture) shows the loading picture with the title logo on its
// node "タイトルロゴ" and a moving line, or only the load icon for picture 0.
// One action runs at a time: starting one stops the other.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class QorObjSeq;
class cHudWorkLogo;
class cTaskTextSprite;

class cHudWorkSaveLoad : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkSaveLoad>;
    static constexpr uint32_t kIndicatorResource = 0x65E80EA4u;
    static constexpr uint32_t kActionGroup = 16;
    static constexpr uint8_t kTextPreset = 8;
    static constexpr int32_t kSavePriority = -1, kLoadPriority = -2;
    // The phase of the picture's sweep runs from 0 to 60 frames and wraps.
    static constexpr float kPhaseFrames = 60.0f;
    // What the picture's effect vector holds after the phase.
    static constexpr float kSweepValues[3] = {2.0f, 0.025f, 6.0f};

    // It has no class descriptor of its own: owners create it directly.
    cHudWorkSaveLoad();
    ~cHudWorkSaveLoad() override;
    // A work's coroutines outlive its end: the action's end step runs here.
    void onEnd() override;

    void startSave();
    // A picture's resource hash, 0 for none.
    void startLoad(uint32_t picture);
    // The running action ends at its next step.
    void requestFinish() { mFinishRequest = 1; }
    // The kept action record exists and its coroutine has not finished.
    bool isActionRunning() const { return mActionArgs && !mActionArgs->isEnd(); }

    CO_FUNC_PROTO(coActionSave, );
    CO_FUNC_PROTO(coActionLoad, uint32_t picture = 0; float phase = 0.0f;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    QorObjSeq* mPictureSeq = nullptr;
    QorObjSeq* mLineSeq = nullptr;
    QorObjSeq* mIndicatorSeq = nullptr;
    QorString mSeqName{"main"};
    cTaskTextSprite* mTextSprite = nullptr;
    uint8_t mFinishRequest = 0;
    cHudWorkLogo* mLogo = nullptr;

private:
    void startAction(CoFunc action, QorCoArgs* args);
    QorObjSeq* createIndicatorSeq(uint32_t sequence, int32_t priority);
    void endPictures();
};
