#pragma once
// The speed lines of the player's acceleration: a layout tilted to the
// direction of motion carries two looping line animations on two of its
// corners; they start at twice their speed and settle to normal over 15
// frames. Direction 1 mirrors the tilt and runs the lines left to right on
// the left corners; every other direction runs them right to left on the
// right corners.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkAcceleration : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkAcceleration)

    static constexpr uint32_t kResource = 0x384A4BA4u;
    static constexpr float kEaseFrames = 15.0f;
    static constexpr float kStartTimeScale = 2.0f;
    // Corner node indexes: upper right, lower left, upper left, lower right.
    enum : uint32_t { kUpperRight, kLowerLeft, kUpperLeft, kLowerRight, kCornerCount };

    cHudWorkAcceleration();
    cHudWorkAcceleration(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkAcceleration() override;

    // Tilts the layout by angle (radians) times the direction's sign,
    // restarts both loops on the direction's corners at twice their speed
    // and the easing back to normal.
    void startAccel(float angle, uint8_t direction);
    // -1 for direction 1, +1 for every other.
    static float directionSign(uint8_t direction);

    CO_FUNC_PROTO(coActionAccel, );

    QorObjSeq::SPtr mLayoutSeq;
    // 0 the upper loop, 1 the lower.
    QorObjSeq::SPtr mLoopSeq[2];
    QorTSharedPointer<QorObjSeq::QorNode> mCornerNode[kCornerCount];
    QorString mSeqName{"main"};
    float mAngleSign = 1.0f;

private:
    void build();
    void setLoopTimeScale(float scale);
};
