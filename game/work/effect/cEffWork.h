#pragma once
// The base of every effect work: an acting work that takes a layer of the
// current scene, shows object sequences as its own child tasks and ends
// itself once they have played. It adds no data. It fixes the family's
// identity (every effect, whatever its class, reflects as "cEffWork") and
// keeps the steps every effect shares. An effect that plays one sequence
// once reads:
//
//     QorTSharedPointer<cEffWorkX> effect(new cEffWorkX(kind, 0, 0));
//     effect->placeOnLayer(9);          // last child of task root 9
//     effect->placeAt(position);
//
//     // in its action coroutine, the handle in the coroutine's locals:
//     startSequence(coLocal.seq, kCommonResource, mDrawPriority, sequenceHash, true);
//     while (!endWithSequence(coLocal.seq)) CO_SLEEP(0);
//
// The action itself starts with cActWork's CHANGE_ACTION (groups 128 and 384
// end, the action hash is the coroutine name's hash, the new one runs in 128).
// Without task roots in the current scene context an effect is still made,
// but hangs nowhere: it neither updates nor draws until something attaches it.

#include "game/work/cActWork.h"

class cObjSeq;

class cEffWork : public cActWork {
    WORK_DECLARE_DTI(cEffWork)
    WORK_DECLARE_OVK_TYPES(cEffWork)

    // The object-sequence resources of the common effects, by name hash.
    static constexpr uint32_t kCommonResource = 0xF092B739u;
    static constexpr uint32_t kHitResource = 0x1864520Fu;
    static constexpr uint32_t kANexusResource = 0xBAED3123u;
    // The effect shader set most sequences give their node "Root", and the
    // screen-filter resource that holds it.
    static constexpr uint32_t kShaderResource = 0x8654F6DDu;
    static constexpr uint32_t kShaderSet = 0xA58A3592u;

    cEffWork() : cEffWork(0, 0, 0, 0) {}
    // The values pass to cActWork unchanged; the task node's fifth creation
    // word becomes 0.
    cEffWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEffWork() override;

    // Last child of the current scene context's task root of the index, under
    // that root's parameter block; only the index is kept without one.
    void placeOnLayer(int32_t layer);
    // The position channels, committed: the effect stands there from its first frame.
    void placeAt(const math::Vector3& position);

    // Ends the sequence the handle holds, then makes a new one from the
    // resource as a child task under this effect's block with the draw
    // priority, plays the sequence of the hash on it and, when asked, gives
    // its node "Root" the effect shader set. Returns the new sequence.
    QorObjSeq* startSequence(cObjSeq& handle, uint32_t resource, int32_t drawPriority, uint32_t sequenceHash,
                             bool effectShader);
    // Sets the end flag of the sequence the handle holds, if any, and empties it.
    static void releaseSequence(cObjSeq& handle);
    // The sequence's node "Root" (when it has one) gets the effect shader set.
    static void setEffectShader(QorObjSeq* seq);
    // No sequence, no player (an id its resource lacks) or a finished player.
    static bool isSequenceEnded(const cObjSeq& handle);
    // Once the handle's sequence has ended: hides it and ends the effect
    // (detached at its next update). True then.
    bool endWithSequence(cObjSeq& handle);
    // A sound effect that follows the effect, started now in the action's
    // group with the pitch following slow motion; the handle is let go.
    void playEffectSe(uint64_t code);
};
