#pragma once
// The player's motion table: 67 rows of four sequence-name hashes, built
// from the shared motion names before boot. A motion plays by row in the
// column form * 2 + variant (form 1 blitz, variant 1 light):
//
//     motionHash(34, 1, 1);   // "ジャンプ射撃_光(ブリッツ)"
//     motionHash(67, 0, 0);   // 0: no such row

#include "game/data/Pl00SeqBodyData.h"

#include <cstdint>
#include <span>

std::span<const Pl00SeqBodyData> getPl00MotionTable();
// 0 for a row outside the table.
uint32_t motionHash(int32_t row, int32_t form, int32_t variant);
