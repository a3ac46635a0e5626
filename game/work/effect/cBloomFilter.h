#pragma once
// Bloom (glow) through the screen-filter resource. cBloomFilter stores a
// normalised table of sixteen blur weights ("WEIGHT") and the texel size of
// a 480 x 270 target ("PARAM") on the node "Root" of a sequence its owner
// gives it; cBloomObjSeq plays a work's picture with the bloom shader set
// "ObjBloom" (or "ObjBloomCut") and applies a transform and two shader
// constant vectors of its own to it.

#include "engine/core/QorObject.h"
#include "engine/core/QorString.h"
#include "game/debug/cDebugPrint.h"

#include <cstdint>

class QorObjSeq;
class cWork;

// Both classes' release() hides the reference count's: hold them through
// QorTSharedPointer<QorObject> (or by value), never QorTSharedPointer of
// their own type, whose reset would call the wrong release and leak.
class cBloomFilter : public QorObject, public cDebugPrint {
    QOR_DECLARE_DTI(cBloomFilter)

public:
    cBloomFilter() = default;
    ~cBloomFilter() override;

    // Nothing while the sequence is null; its node "Root" must exist.
    void update();
    // Marks the sequence finished and lets it go.
    void release();

    QorObjSeq* mSeq = nullptr;
    QorString mSeqName{"main"};
    float mBase = 4.0f;
    float mStep = 1.0f;
    float mIntensity = 1.0f;
    // Read truncated; below 1 every weight is 0.
    float mTapCount = 8.0f;
    float mWeights[16] = {};
};

class cBloomObjSeq : public QorObject {
    QOR_DECLARE_DTI(cBloomObjSeq)

public:
    cBloomObjSeq() = default;
    ~cBloomObjSeq() override;

    // Releases the current sequence, then makes one of the resource under the
    // work's own block at the draw priority.
    void create(uint32_t resourceHash, cWork* work, int32_t drawPriority);
    void release();
    // Starts the animation; the node "Root", when there is one, draws with
    // "ObjBloomCut" when cut, else "ObjBloom".
    void play(uint32_t animationHash, bool cut);
    // Scaling, the rotation about z (only when not 0), the translation, then
    // both constant vectors into the node "Root". Nothing without a sequence.
    void apply();

    void setPosition(float x, float y, float z);
    void setScale(float x, float y, float z);
    // Degrees.
    void setRotation(float degrees) { mRotation = degrees; }
    void setDrawPriority(int32_t priority);

    float mX = 0.0f, mY = 0.0f, mZ = 0.0f;
    float mScaleX = 1.0f, mScaleY = 1.0f, mScaleZ = 1.0f;
    float mRotation = 0.0f;
    QorObjSeq* mSeq = nullptr;
    QorString mSeqName{"main"};
    float mConstants[2][4] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
};
