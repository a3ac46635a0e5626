#include "game/player/bit/cPlBitParams.h"

#include "game/work/cWork.h"

#include <algorithm>
#include <array>

namespace {

struct PlBitDepthRank {
    float z;
    uint32_t index;
};

// Insertion into a descending list: a block goes before the first entry of
// strictly smaller z, so equal depths keep their index order.
void rankPlBitBlocks(cPlBitParams::Blocks& blocks, PlBitDepthRank* list) {
    uint32_t used = 0;
    for (uint32_t i = 0; i < uint32_t(blocks.size()); ++i) {
        const float z = blocks[i].mPos.z;
        uint32_t at = 0;
        while (at < used && !(list[at].z < z)) ++at;
        std::move_backward(list + at, list + used, list + used + 1);
        list[at] = {z, i};
        ++used;
    }
    for (uint32_t rank = 0; rank < used; ++rank) blocks[list[rank].index].mDrawOrder = int32_t(rank);
}

// The player's set and the controller's sub-step vectors fit on the stack.
constexpr size_t kPlBitRankOnStack = 32;

} // namespace

cPlBitParams::Block::~Block() = default;

void cPlBitParams::Block::set(const math::Vector3& pos, const uint8_t& flip) {
    mPos = pos;
    mFlip = flip;
    mColorMode = 0;
    mColor = {};
}

cPlBitParams::cPlBitParams(cWork* bitWork, cWork* player, const uint32_t& count)
    : mBlocks(count), mBitWork(bitWork), mPlayer(player) {}

cPlBitParams::~cPlBitParams() = default;

void cPlBitParams::calcDrawOrder(Blocks& blocks) {
    if (blocks.size() <= kPlBitRankOnStack) {
        std::array<PlBitDepthRank, kPlBitRankOnStack> list;
        rankPlBitBlocks(blocks, list.data());
    } else {
        std::vector<PlBitDepthRank> list(blocks.size());
        rankPlBitBlocks(blocks, list.data());
    }
}

bool cPlBitParams::copyBlocks(const Blocks& src, Blocks& dst) {
    const uint32_t count = uint32_t(src.size());
    if (count == 0) return false;
    if (&src == &dst) return true;
    dst.resize(count);
    for (uint32_t i = 0; i < count; ++i) dst[i] = src[i];
    return true;
}

bool cPlBitParams::blendBlocks(const Blocks& start, const Blocks& target, const float& rate, Blocks& out) {
    const uint32_t count = uint32_t(start.size());
    if (count == 0 || count != target.size()) return false;
    const float r = rate;
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Element i of both inputs is read before the output's is written,
        // so the output may be either input.
        const math::Vector3 from = start[i].mPos;
        const math::Vector3 to = target[i].mPos;
        const uint8_t flip = target[i].mFlip;
        Block& o = out[i];
        o.mPos = {from.x * (1.0f - r) + to.x * r, from.y * (1.0f - r) + to.y * r,
                  from.z * (1.0f - r) + to.z * r};
        o.mFlip = flip;
        o.mColorMode = 0;
        o.mColor = {};
    }
    calcDrawOrder(out);
    return true;
}
