#pragma once
// The player's work as the stage builds it: one kind, made by the player-kind
// table with the owner id the stage gives it, placed at the area's start
// point. What it does in play belongs to the player's own code.

#include "game/player/cPlWork.h"

#include <cstdint>

class cPlWork00 : public cPlWork {
    WORK_DECLARE_DTI(cPlWork00)
    using SPtr = QorTSharedPointer<cPlWork00>;

    explicit cPlWork00(uint32_t ownerId = 0);
    ~cPlWork00() override;
};

// The player-kind table: a kind picks the factory. It has one entry (kind 0);
// any other kind raises std::out_of_range "invalid array<T, N> subscript".
cActWork::SPtr createPlayerOfKind(int32_t kind, uint32_t ownerId);
