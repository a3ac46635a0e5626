#pragma once
// A work's handle on one of its object sequences: the sequence (owned by the
// task tree as the work's child) and the player name its plays use.

#include "engine/core/QorString.h"
#include "engine/math/Vector.h"

#include <cstdint>

class QorObjSeq;

class cObjSeq {
public:
    virtual ~cObjSeq();

    // False without a sequence or such a node. With an output, the node's
    // translation in the coordinates of the scene context's root block.
    bool getNodeWorldPos(uint32_t nodeHash, math::Vector3* out) const;

    QorObjSeq* mSeq = nullptr;
    QorString mName{"main"};
};
