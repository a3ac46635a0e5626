#include "game/enemy/zako/ZkSound.h"

#include "game/work/cActWork.h"

namespace ZkSound {

namespace {

cWork::PlayerHandle start(cWork& work, uint64_t cue) {
    cWork::PlayerHandle handle;
    work.playSePos(handle, cue, 0.0f, cActWork::kOrderAction, true);
    return handle;
}

} // namespace

void play(cWork& work, uint64_t cue) {
    start(work, cue);
}

void Held::play(cWork& work, uint64_t cue) {
    mPlayer = start(work, cue).get();
}

void Held::stop() {
    const cWork::PlayerHandle player = mPlayer.lock();
    mPlayer.reset();
    if (player && !(player->getFlags() & QorSSoundEng::QorPlayer::kStopping)) player->stop(0.0f, 0.0f);
}

} // namespace ZkSound
