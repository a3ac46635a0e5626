#pragma once
// The player's money in the current game slot as a right-aligned number. It
// follows the save data by itself: each frame it compares the stored amount
// with the one shown and lays the text out again only when they differ.
// Amounts from 10000000 on show "9999999+". The owner places it:
//
//     QorTSharedPointer<cHudWorkMoneyText> money(new cHudWorkMoneyText);
//     money->raisePriority();
//     owner->addHudChild(money.get());
//     money->mParentParams = layoutNode;   // where the number stands

#include "game/hud/cHudWork.h"

#include <cstdint>

class cTaskTextSprite;

class cHudWorkMoneyText : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkMoneyText)

    static constexpr uint8_t kTextStyle = 15;
    static constexpr int32_t kRaisedPriority = 240;
    static constexpr uint32_t kCap = 9999999;
    static constexpr int32_t kNothingShown = -1;

    cHudWorkMoneyText() : cHudWorkMoneyText(0, 0, 0, 0) {}
    cHudWorkMoneyText(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkMoneyText() override;

    void setAmount(uint32_t amount);
    // Shows the current slot's money when it differs from the shown amount.
    void refresh();
    void raisePriority();

    bool main(QorContext& coContext, Stack& coStack) override;

    cTaskTextSprite* mText = nullptr;
    // Capped: an amount past kCap is kept as kCap + 1, so that reaching the
    // cap adds the plus sign while two capped amounts compare equal.
    int32_t mShownAmount = kNothingShown;
};

// The money of the current game slot (slot 0 for an index of 20 or more);
// 0 without a save manager.
uint32_t getCurrentSlotMoney();
