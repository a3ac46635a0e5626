#pragma once
// The rock pieces of the rolling boulder: rubble it drops while rolling and
// the pieces it bursts into. A piece flies under gravity, bounces a number of
// times fixed by its kind, turns back at walls and fades with a puff of
// smoke; a large piece splits into two halves on its first landing instead.
// Pieces touch only the terrain.

#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

namespace BrokenPiece {

struct PieceRecord {
    // 0/1 rubble in front/behind, 2 large, 3 medium or half, 4/5 small in front/behind.
    uint8_t kind = 0;
    math::Vector3 position;
    float angle = 0.0f;
    math::Vector3 velocity;
    const char* name = "";
    uint32_t sequence = 0;
};

class cPieceWork : public cEffWork {
public:
    enum Flag : uint32_t { kSmokeAtStart = 0x1, kSmokeAtBounce = 0x2, kSmokeAtEnd = 0x4 };
    static constexpr int32_t kLayer = 9;

    explicit cPieceWork(const PieceRecord& record);
    ~cPieceWork() override;

    void spawnSmoke(const math::Vector3& point, float life, bool spread);

    CO_FUNC_PROTO(coBehaviorUpdate, );

    PieceRecord mRecord;
    uint32_t mFlags = 0;
    cObjSeq mPicture;
    // The halves' names outlive the piece that made them.
    char mName[32] = {};
};

// The piece owns itself through the task tree.
cPieceWork* createPiece(const PieceRecord& record);

} // namespace BrokenPiece
