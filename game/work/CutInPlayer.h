#pragma once
// The handle on a running special-skill cut-in. The cut-in keeps one
// reference to its handle and its starter another; the starter waits until
// the handle's cut-in is gone or has set its end flag.

#include "engine/core/QorSharedPointer.h"
#include "game/work/cWork.h"

namespace CutIn {

class cPlayer : public QorTSharedInstance<cPlayer> {
public:
    using SPtr = QorTSharedPointer<cPlayer>;

    explicit cPlayer(cWork* cutIn) : mCutIn(cutIn) {}

    // Null once the cut-in has been destroyed.
    cWork* getCutIn() const { return mCutIn.get(); }
    bool isPlaying() const { return mCutIn && !mCutIn.get()->mEnd; }

    QorTWeakPointer<cWork> mCutIn;
};

// A cut-in work keeps its handle, releasing the one it had.
class cHolder {
public:
    virtual void setPlayer(cPlayer* player) = 0;

protected:
    ~cHolder() = default;
};

} // namespace CutIn
