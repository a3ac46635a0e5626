#pragma once
// Runs code when an object sequence reaches a given frame of a given
// animation. A work keeps one notification per sequence it listens to and
// steps it once a frame; each handler is keyed by {animation, frame}.
//
// A looping key fires once per pass through its animation, at the first
// step at or after its frame:
//
//     notification->setSequence(seq);
//     notification->addHandler({calcNameHash("Attack"), 12.0f, 1, 6.0f}, [this] { fireShot(); });
//
// Leaving the animation re-arms a fired handler, so playing it again fires
// again.

#include "engine/core/QorFunction.h"
#include "engine/core/QorObject.h"
#include "engine/objseq/QorObjSeq.h"

#include <cstdint>
#include <list>

class cWorkSeqNotification : public QorObject {
    QOR_DECLARE_DTI(cWorkSeqNotification)
    using SPtr = QorTSharedPointer<cWorkSeqNotification>;
    using Handler = std::function<void()>;

    struct Key {
        uint32_t anime = 0; // name hash of the animation
        float frame = 0.0f;
        uint8_t loop = 0;
        float loopOffset = 0.0f;
    };
    enum State : uint32_t { kArmed = 0, kFired = 1 };
    struct Entry {
        Key key;
        uint32_t state = kArmed;
        Handler handler;
    };

    // Listens to the sequence (or none) and drops every handler.
    void setSequence(QorObjSeq* seq);
    QorObjSeq* getSequence() const { return mSequence.get(); }
    // False, adding nothing, when an entry of the same animation and frame exists.
    bool addHandler(const Key& key, Handler handler);
    void clearHandlers();
    // Calls the handlers whose key the sequence has reached; nothing while the
    // sequence is gone or hidden.
    void step();

    const std::list<Entry>& getEntries() const { return mEntries; }

private:
    QorTWeakPointer<QorObjSeq> mSequence;
    std::list<Entry> mEntries;
    // Counts the times the list was emptied, so a step notices a handler that did it.
    uint32_t mClearCount = 0;
};
