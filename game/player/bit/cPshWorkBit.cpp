#include "game/player/bit/cPshWorkBit.h"

WORK_DEFINE_DTI(cPshWorkBit, cPshWork)

namespace {

constexpr int32_t kCueGroup = 128;

} // namespace

cPshWorkBit::cPshWorkBit(int32_t a, int32_t b, int32_t c, int32_t d)
    : cPshWork(a, b, c, d), mBitCount(b > 0 ? uint32_t(b) : 0) {}

cPshWorkBit::~cPshWorkBit() = default;

void cPshWorkBit::changeCmd(const PlBit::Cmnd::CreateInfo& info) {
    endCmd();
    mCommand = createPlBitCmd(nullptr, info);
    if (PlBit::Cmnd::isExWeaponCmdKind(info.mCmdKind)) {
        PlayerHandle handle;
        playSe(handle, kExWeaponCue, 0.0f, kCueGroup, false);
    }
}

void cPshWorkBit::endCmd() {
    if (mCommand) mCommand->end();
    mCommand.reset();
}

void cPshWorkBit::pauseByEvent(bool endCommand, bool visible) {
    mVisible = visible ? 1 : 0;
    if (endCommand) endCmd();
    mSkip = 1;
}

void cPshWorkBit::resumeByEvent(bool endCommand) {
    mVisible = 1;
    if (endCommand) endCmd();
    mSkip = 0;
}
