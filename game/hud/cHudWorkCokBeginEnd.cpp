#include "game/hud/cHudWorkCokBeginEnd.h"

WORK_DEFINE_DTI(cHudWorkCokBegin, cHudWork)
WORK_DEFINE_DTI(cHudWorkCokEnd, cHudWork)
WORK_DEFINE_DTI(cHudWorkCokContinue, cHudWork)

// The begin banner's last step comes at frame 134; the end and continue
// banners end after their steps (108 and 39 frames) and a 30-frame fade.
float cHudWorkCokBegin::sOpenFrames = 134.0f;
float cHudWorkCokEnd::sOpenFrames = 138.0f;
float cHudWorkCokContinue::sOpenFrames = 69.0f;

cHudWorkCokBeginEnd::cHudWorkCokBeginEnd(int32_t type, int32_t b, int32_t c, int32_t d)
    : cHudWork(type, b, c, d, 0) {
    finishHudConstruction();
}

cHudWorkCokBeginEnd::~cHudWorkCokBeginEnd() = default;

namespace {

bool isRunning(const QorTask::QorCoArgs::SPtr& action) {
    return action && !action->isEnd();
}

} // namespace

void cHudWorkCokBegin::open() {
    mOpenAction = HUD_CHANGE_ACTION(coActionOpen).get();
}

bool cHudWorkCokBegin::isOpening() const {
    return isRunning(mOpenAction);
}

CO_FUNC(cHudWorkCokBegin, coActionOpen) {
    CO_BEGIN(coActionOpen);
    CO_CALL(waitProc, {sOpenFrames});
    CO_END;
}

void cHudWorkCokEnd::open() {
    mOpenAction = HUD_CHANGE_ACTION(coActionOpen).get();
}

bool cHudWorkCokEnd::isOpening() const {
    return isRunning(mOpenAction);
}

CO_FUNC(cHudWorkCokEnd, coActionOpen) {
    CO_BEGIN(coActionOpen);
    CO_CALL(waitProc, {sOpenFrames});
    CO_END;
}

void cHudWorkCokContinue::open() {
    mOpenAction = HUD_CHANGE_ACTION(coActionOpen).get();
}

bool cHudWorkCokContinue::isOpening() const {
    return isRunning(mOpenAction);
}

CO_FUNC(cHudWorkCokContinue, coActionOpen) {
    CO_BEGIN(coActionOpen);
    CO_CALL(waitProc, {sOpenFrames});
    CO_END;
}

cHudWorkCokBeginEnd::SPtr createCokBeginEndHud(uint8_t type) {
    cHudWorkCokBeginEnd::SPtr banner;
    if (type <= 1)
        banner = new cHudWorkCokBegin(type, 0, 0, 0);
    else if (type == 2)
        banner = new cHudWorkCokEnd;
    else if (type == 3)
        banner = new cHudWorkCokContinue;
    if (banner) banner->attachToHudLayer();
    return banner;
}
