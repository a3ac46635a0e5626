#include "game/work/cWorkSeqNotification.h"

#include <cmath>

QOR_DEFINE_DTI(cWorkSeqNotification, QorObject)

void cWorkSeqNotification::setSequence(QorObjSeq* seq) {
    mSequence = seq;
    clearHandlers();
}

void cWorkSeqNotification::clearHandlers() {
    mEntries.clear();
    ++mClearCount;
}

bool cWorkSeqNotification::addHandler(const Key& key, Handler handler) {
    for (const Entry& entry : mEntries)
        if (entry.key.anime == key.anime && entry.key.frame == key.frame) return false;
    mEntries.push_back({key, kArmed, std::move(handler)});
    return true;
}

void cWorkSeqNotification::step() {
    // A handler may drop the sequence, the list or this notification.
    const SPtr self(this);
    const QorObjSeq::SPtr seq = mSequence.lock();
    const uint32_t clearCount = mClearCount;
    if (!seq || !seq->mVisible) return;
    const uint32_t playing = seq->getSequenceId();
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
        Entry& entry = *it;
        if (entry.key.anime != playing) {
            entry.state = kArmed;
            continue;
        }
        const QorObjSeq::QorPlayer* player = seq->getPlayer();
        float frame = player ? player->mTime : 0.0f;
        if (entry.key.loop) {
            const float length = seq->getSequenceLength(playing) + 1.0f;
            if (frame > length) frame += entry.key.loopOffset;
            const float inPass = std::fmod(frame, length);
            if (entry.state == kFired) {
                if (inPass != 0.0f) continue;
                entry.state = kArmed;
            }
            if (inPass < entry.key.frame) continue;
        } else {
            // Fires once per run of its animation, at the run's first step.
            if (entry.state == kFired || frame > entry.key.frame) continue;
        }
        entry.state = kFired;
        if (entry.handler) entry.handler();
        if (mClearCount != clearCount) return;
    }
}
