#pragma once
// The mission timer: minutes, seconds and hundredths of the game manager's
// mission time. Mode 0 is the cockpit's six-digit layout, which slides 192
// units up out of view and back with the cockpit; mode 1 a right-aligned and
// any other mode a centred text line (the pause menu's). The digits are
// redrawn only when the counter has changed; the cockpit form hides while
// the timer option is off and draws at once when it is switched on.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cTaskTextSprite;

class cHudWorkMissionTime : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkMissionTime)

    static constexpr uint32_t kLayoutResource = 0x5E43C856u;
    static constexpr uint32_t kNodeCount = 8;
    // Of the layout's nodes, the digits' in the order of the six figures.
    static constexpr uint32_t kDigitNodes[6] = {0, 1, 3, 4, 6, 7};
    static constexpr uint8_t kTextStyle = 15;
    // The layout's place out of view; 0 is its own place.
    static constexpr float kOutOfView = 192.0f;
    static constexpr float kSlideSpeeds[2] = {8.0f, 12.0f};
    // Bit 1 of the option bits: show the timer.
    static constexpr uint32_t kTimerOptionBit = 2;

    cHudWorkMissionTime();
    cHudWorkMissionTime(int32_t mode, int32_t b, int32_t c, int32_t d);
    ~cHudWorkMissionTime() override;

    bool main(QorContext& coContext, Stack& coStack) override;

    // 1 slides the cockpit form into its place, 0 out of view; the speed
    // index picks 8 or 12 units a frame.
    void setShown(int32_t shown, int32_t slideSpeed);
    void refresh();

    int32_t mMode = 0;
    QorObjSeq::SPtr mLayout;
    // "数字1", "数字2", ":1", "数字3", "数字4", ":2", "数字5", "数字6".
    QorObjSeq::SPtr mNodes[kNodeCount];
    QorString mPlayerName{"main"};
    cTaskTextSprite* mTextTask = nullptr;
    int32_t mShown = 0;
    int32_t mSlideSpeed = 0;
    uint64_t mLastTicks = ~uint64_t(0);

private:
    void build();
};
