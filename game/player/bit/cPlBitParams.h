#pragma once
// The per-bit state of the player's bits: one Block per bit, with the bit
// work that owns the set and the player the bits serve. The current
// formation sequence writes the controller's set once a sub-step; a retiring
// one writes a private set of its own. Whole block vectors are ranked,
// copied and blended with the static operations:
//
//     cPlBitParams::blendBlocks(old.mBlocks, out, rate, out);  // out may be the target
//
// A set is never copied as a whole.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorColor.h"

#include <cstdint>
#include <vector>

class cWork;

class cPlBitParams {
public:
    class Block {
    public:
        Block() = default;
        Block(const Block&) = default;
        Block& operator=(const Block&) = default;
        virtual ~Block();

        // Clears the tint; the draw order stays.
        void set(const math::Vector3& pos, const uint8_t& flip);
        void setDrawOrder(const int32_t& order) { mDrawOrder = order; }

        // z is the depth.
        math::Vector3 mPos;
        // 1: flipped.
        uint8_t mFlip = 0;
        // Rank by descending z (0 = largest); written by calcDrawOrder only.
        int32_t mDrawOrder = 0;
        // 0 none, 1-3 pulsing, 4 steady.
        uint8_t mColorMode = 0;
        QorColor mColor;
    };
    using Blocks = std::vector<Block>;

    // Either work may be null; count default blocks.
    cPlBitParams(cWork* bitWork, cWork* player, const uint32_t& count);
    virtual ~cPlBitParams();
    cPlBitParams(const cPlBitParams&) = delete;
    cPlBitParams& operator=(const cPlBitParams&) = delete;

    cWork* getBitWork() const { return mBitWork.get(); }
    cWork* getPlayer() const { return mPlayer.get(); }
    void updateDrawOrder() { calcDrawOrder(mBlocks); }

    // Ranks by descending z; equal z keep their index order.
    static void calcDrawOrder(Blocks& blocks);
    // False for an empty source, the destination untouched; else the
    // destination takes the source's size and every field.
    static bool copyBlocks(const Blocks& src, Blocks& dst);
    // Positions start x (1 - rate) + target x rate, the target's facing, no
    // tint, ranked anew. False for an empty start or unequal counts, the
    // output untouched. The output may be the target.
    static bool blendBlocks(const Blocks& start, const Blocks& target, const float& rate, Blocks& out);

    Blocks mBlocks;
    QorTWeakPointer<cWork> mBitWork;
    // Set by the player right after it makes its bit work.
    QorTWeakPointer<cWork> mPlayer;
};
