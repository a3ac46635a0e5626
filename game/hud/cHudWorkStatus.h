#pragma once
// The status tab of the pause menu (tab slot 2): the player's level, hit
// points as numbers and gauge, the skill gauge, the experience gauge towards
// the next level, the play time (updated every frame while shown) and the
// number of cleared missions of the current game. Opening refreshes the
// values once and slides the page in; Cancel ends it and with it the menu:
//
//     QorTSharedPointer<cHudWorkStatus> status(new cHudWorkStatus);
//     status->setOwner(menu);
//     menu->setStatusItem(status.get());   // the menu opens and closes it
//
// Without an owner the header stays as it is; without a player status the
// hit points read 0／0 with a full gauge and the skill gauge is empty.

#include "engine/core/QorString.h"
#include "game/hud/cHudWorkPauseMenu.h"

#include <cstdint>
#include <vector>

class QorObjSeq;
class cTaskTextSprite;

class cHudWorkStatus : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkStatus)

    static constexpr uint32_t kLayoutResource = 0xDC733EE3u;
    // The level label of every language without its own picture.
    static constexpr uint32_t kDefaultLevelLabel = 0xBE712778u;
    static constexpr int32_t kLayoutPriority = 224;
    static constexpr int32_t kDigitPriority = 225;
    static constexpr uint8_t kTextStyle = 24;
    static constexpr uint32_t kTextCount = 8;
    static constexpr uint64_t kCancelCue = 0x800059E98716ull;
    static constexpr float kFadeFrames = 4.0f;
    static constexpr float kSlideX = -30.0f;
    // Play times from here on show 99:59:59.
    static constexpr uint64_t kMaxPlayTime = 43199999ull;

    cHudWorkStatus() : cHudWorkStatus(0, 0, 0, 0) {}
    cHudWorkStatus(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkStatus() override;

    void open();
    void close();
    bool isBusy() const { return mAction && !mAction->isEnd(); }
    void setOwner(cHudWorkPauseMenu* menu) { mOwner = menu; }
    // Level, hit points, gauges and the mission count.
    void refresh();
    void updateTime();
    // The layout, then the level label of the current language.
    static void appendResIds(std::vector<uint32_t>& ids);
    static uint32_t getLevelLabelResource(uint8_t language);

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionClose, );
    CO_FUNC_PROTO(coAnimFade, float fromX = 0.0f; float toX = 0.0f; float fromAlpha = 0.0f;
                  float toAlpha = 0.0f; float frames = 0.0f;);

    QorTSharedPointer<QorCoArgs> mAction;
    QorObjSeq* mLayout = nullptr;
    QorObjSeq* mHpGauge = nullptr;
    QorObjSeq* mSpGauge = nullptr;
    QorObjSeq* mSpFull = nullptr;
    QorObjSeq* mExpGauge = nullptr;
    QorObjSeq* mLevelOne = nullptr;
    QorObjSeq* mLevelTens = nullptr;
    QorObjSeq* mLevelUnits = nullptr;
    QorObjSeq* mLevelLabel = nullptr;
    QorString mSeqName{"main"};
    cTaskTextSprite* mTexts[kTextCount] = {};
    QorTWeakPointer<cHudWorkPauseMenu> mOwner;
};

template <> struct cHudWorkPauseMenu::tItemOps<cHudWorkStatus> {
    static bool isRunning(cHudWorkStatus& page) { return page.isBusy(); }
    static void open(cHudWorkStatus& page) { page.open(); }
    static void close(cHudWorkStatus& page) { page.close(); }
    static bool isInputCaptured(cHudWorkStatus&) { return false; }
    static bool isExitRequested(cHudWorkStatus&) { return false; }
};
