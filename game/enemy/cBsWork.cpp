#include "game/enemy/cBsWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/work/StageUtility.h"

namespace {

uint32_t hashOf(const char* text) {
    return calcNameHash(text);
}

} // namespace

WORK_DEFINE_DTI_EX(cBsWork, "cBsWork", &cEmWork::sMyDTI, new cBsWork(), new cBsWork(a, b, c, d, 0))

cBsWork::cBsWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cEmWork(a, b, c, d) {
    mNodeType = static_cast<uint32_t>(extra);
}

cBsWork::~cBsWork() = default;

WORK_DEFINE_OVK_TYPES(cBsWork, cEmWork)

void cBsWork::requestEventAction(const EventActionParams& params) {
    static const uint32_t appear = hashOf("登場"), transform = hashOf("変身開始"),
                          battle = hashOf("戦闘開始"), exit = hashOf("退場"), remove = hashOf("強制削除");
    const uint32_t id = params.actionId;
    if (id == appear)
        mEventBits |= kEventAppear;
    else if (id == transform)
        mEventBits |= kEventTransform;
    else if (id == battle)
        mEventBits |= kEventBattle;
    else if (id == exit)
        mEventBits |= kEventExit;
    else if (id == remove)
        requestDestroy();
}

void cBsWork::skipEventAction() {
    if ((mEventBits & kEventAppear) && !(mEventBits & kEventBattle)) mEventBits |= kEventSkipped;
}

uint32_t cBsWork::getEventStatus() {
    if (mEventBits & kEventDead) return hashOf("死亡済み");
    if (mEventBits & kEventDeathTransform) return hashOf("死亡変身");
    if (mEventBits & kEventDying) return hashOf("死亡中");
    return 0;
}

bool cBsWork::isEventActionBusy() {
    const auto pending = [this](uint32_t asked, uint32_t done) {
        return (mEventBits & asked) && !(mEventBits & done);
    };
    return pending(kEventAppear, kEventAppeared) || pending(kEventTransform, kEventTransformed) ||
           pending(kEventExit, kEventDead);
}

bool cBsWork::checkEvent(uint32_t bit, uint8_t phase) {
    if (mEventBits & bit) return true;
    const cWorkEvent* link = mEventLink.get();
    return link && link->mPhase == phase;
}

bool cBsWork::checkEventStart() {
    return checkEvent(kEventAppear, 1);
}

bool cBsWork::checkEventTransform() {
    return checkEvent(kEventTransform, 3);
}

bool cBsWork::checkEventFlag4State5() {
    return checkEvent(kEventBattle, 5);
}

bool cBsWork::checkEventFlag7State3() {
    return checkEvent(kEventExit, 3);
}

bool cBsWork::startWeaknessNavi(uint8_t index) {
    if (index >= 32 || (mNaviBits & (1u << index))) return false;
    startCoroutine(&cBsWork::coWeaknessZaRuNavi, new QorCoArgscoWeaknessZaRuNavi({index}), kOrderPreAdjust);
    return true;
}

bool cBsWork::startInvalidNavi() {
    if (mNaviBits & (1u << kInvalidNaviBit)) return false;
    startCoroutine(&cBsWork::coInvalidZaRuNavi, new QorCoArgscoInvalidZaRuNavi(), kOrderPreAdjust);
    return true;
}

CO_FUNC(cBsWork, coWeaknessZaRuNavi) {
    CO_BEGIN(coWeaknessZaRuNavi);
    mNaviBits |= 1u << coArgs.index;
    playStageNavi("ZaRuNavi_62");
    CO_CALL(waitProc, {kNaviPause});
    mNaviBits &= ~(1u << coArgs.index);
    CO_END;
}

CO_FUNC(cBsWork, coInvalidZaRuNavi) {
    CO_BEGIN(coInvalidZaRuNavi);
    mNaviBits |= 1u << kInvalidNaviBit;
    playStageNavi("ZaRuNavi_64");
    CO_CALL(waitProc, {kNaviPause});
    mNaviBits &= ~(1u << kInvalidNaviBit);
    CO_END;
}
