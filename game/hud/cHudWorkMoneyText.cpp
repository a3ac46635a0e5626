#include "game/hud/cHudWorkMoneyText.h"

#include "engine/core/QorLittleEndian.h"
#include "game/data/SaveManager.h"
#include "game/text/cTaskTextSprite.h"

#include <cstdio>

WORK_DEFINE_DTI(cHudWorkMoneyText, cHudWork)

uint32_t getCurrentSlotMoney() {
    Save::cManager* save = Save::cManager::getInstance();
    return save ? loadLE32(save->getCurrentGameData() + Save::kMoneyOffset) : 0;
}

cHudWorkMoneyText::cHudWorkMoneyText(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    mText = new cTaskTextSprite(kTextStyle, kHudLayoutPriority);
    mText->mParentParams = this;
    addChild(mText);
    setAmount(getCurrentSlotMoney());
    stopCoroutines(kGroupPostProc);
}

cHudWorkMoneyText::~cHudWorkMoneyText() = default;

void cHudWorkMoneyText::setAmount(uint32_t amount) {
    const bool capped = amount > kCap;
    const auto shown = int32_t(capped ? kCap + 1 : amount);
    if (shown == mShownAmount) return;
    mShownAmount = shown;
    char text[24];
    std::snprintf(text, sizeof text, capped ? "%u+   " : "%u   ", capped ? kCap : amount);
    mText->setText(text, 2, 1);
}

void cHudWorkMoneyText::refresh() {
    const uint32_t amount = getCurrentSlotMoney();
    if (int64_t(amount) != mShownAmount) setAmount(amount);
}

void cHudWorkMoneyText::raisePriority() {
    mText->mDrawPriority = kRaisedPriority;
}

CO_FUNC(cHudWorkMoneyText, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    for (;;) {
        refresh();
        CO_SLEEP(0);
    }
    CO_END;
}
