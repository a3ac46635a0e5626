#pragma once
// The handle on a running special-skill cut-in. The cut-in keeps one
// reference to its handle and its starter another; the starter waits until
// the handle's cut-in is gone or has set its end flag:
//
//     CutIn::cPlayer::SPtr cutIn = startCutInSpSkill(kind);
//     while (cutIn && cutIn->isPlaying()) CO_SLEEP(0);
//
// The cut-in itself is a HUD work; works see it as a cWork.

#include "engine/core/QorSharedPointer.h"
#include "game/work/cWork.h"

namespace CutIn {

class cPlayer : public QorTSharedInstance<cPlayer> {
public:
    using SPtr = QorTSharedPointer<cPlayer>;

    explicit cPlayer(cWork* cutIn) : mCutIn(cutIn) {}

    // Null once the cut-in has been destroyed.
    cWork* getCutIn() const { return mCutIn.get(); }
    // The cut-in exists and has not set its end flag.
    bool isPlaying() const { return mCutIn && !mCutIn.get()->mEnd; }

    QorTWeakPointer<cWork> mCutIn;
};

} // namespace CutIn
