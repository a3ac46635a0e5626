#include "engine/graphics/QorSSceneGraphEng.h"

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorShaderSet.h"

#include <cstring>

// An arena block. Its last 4 bytes repeat its size, so the block before any
// block is found from the 4 bytes before it. The free links are meaningful
// only while the block is free; an allocated block holds, from byte 16, a
// pointer back to byte 16 and then the value block.
struct QorSSceneGraphEng::ArenaBlock {
    uint64_t mOwner;
    uint32_t mSize;
    uint32_t mSpare;
    ArenaBlock* mPrevFree;
    ArenaBlock* mNextFree;

    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
    void writeTrailer() { std::memcpy(bytes() + mSize - 4, &mSize, 4); }
    ArenaBlock* following() { return reinterpret_cast<ArenaBlock*>(bytes() + mSize); }
    ArenaBlock* preceding() {
        uint32_t size = 0;
        std::memcpy(&size, bytes() - 4, 4);
        return reinterpret_cast<ArenaBlock*>(bytes() - size);
    }
};

namespace {

constexpr uint32_t kHeadSize = 40;
constexpr uint32_t kTailSize = 32;
constexpr uint32_t kValueOffset = 24;
// Free blocks at least this large are kept at the back of the free list and
// searched from there.
constexpr uint64_t kLargeBlock = 0x200000;
// A free block is split only when what is left is worth keeping.
constexpr uint64_t kMinSplitRest = 0x1020;

} // namespace

QorSSceneGraphEng::QorSSceneGraphEng() : mArena(new QorSharedBuffer(kArenaSize)) {
    uint8_t* base = mArena->getData();
    const uint64_t inUse = reinterpret_cast<uintptr_t>(&mArenaHead);
    const uint32_t tailAt = (kArenaSize & ~7u) - kTailSize;
    mArenaHead = reinterpret_cast<ArenaBlock*>(base);
    mArenaTail = reinterpret_cast<ArenaBlock*>(base + tailAt);
    auto* free = reinterpret_cast<ArenaBlock*>(base + kHeadSize);
    *mArenaHead = ArenaBlock{inUse, kHeadSize, 0, mArenaTail, free};
    *free = ArenaBlock{0, tailAt - kHeadSize, 0, mArenaHead, mArenaTail};
    *mArenaTail = ArenaBlock{inUse, kTailSize, 0, free, mArenaHead};
    mArenaHead->writeTrailer();
    free->writeTrailer();
    mArenaTail->writeTrailer();
}

QorSSceneGraphEng::~QorSSceneGraphEng() = default;

void QorSSceneGraphEng::registerRenderer(QorSceneGraph::QorSORenderer* renderer) {
    if (!renderer) return;
    const int32_t kind = renderer->getKind();
    if (kind >= 0 && kind < QorSceneGraph::kKindCount) mRenderers[kind] = renderer;
}

QorSceneGraph::QorSORenderer* QorSSceneGraphEng::getRenderer(int32_t kind) const {
    return kind >= 0 && kind < QorSceneGraph::kKindCount ? mRenderers[kind].get() : nullptr;
}

void QorSSceneGraphEng::drawObject(QorSceneGraph::QorSO* object) {
    if (!object) return;
    if (QorSceneGraph::QorSORenderer* renderer = getRenderer(object->getKind()))
        renderer->draw(nullptr, object);
}

QorSceneGraph::QorResRenderingPass* QorSSceneGraphEng::getDefaultRenderingPass() const {
    return mDefaultRenderingPass.get();
}

void QorSSceneGraphEng::setDefaultRenderingPass(QorSceneGraph::QorResRenderingPass* pass) {
    QorSharedInstanceLock lock;
    mDefaultRenderingPass = pass;
}

QorSceneGraph::QorShaderSet* QorSSceneGraphEng::getDefaultShaderSet() const {
    return mDefaultShaderSet.get();
}

void QorSSceneGraphEng::unlinkFree(ArenaBlock* block) {
    block->mPrevFree->mNextFree = block->mNextFree;
    block->mNextFree->mPrevFree = block->mPrevFree;
}

void QorSSceneGraphEng::linkFree(ArenaBlock* block) {
    ArenaBlock* before = block->mSize < kLargeBlock ? mArenaHead : mArenaTail->mPrevFree;
    block->mPrevFree = before;
    block->mNextFree = before->mNextFree;
    before->mNextFree->mPrevFree = block;
    before->mNextFree = block;
}

QorSceneGraph::QorUniformValueBlock* QorSSceneGraphEng::allocValueBlock(uint32_t elementSize,
                                                                        uint32_t elementCount) {
    // In 64 bits: a count and size whose product passes 32 bits must not wrap
    // to a small block.
    const uint64_t size = ((4 * uint64_t(elementSize) * elementCount + 27) & ~uint64_t(7)) + 40;
    if (size > kArenaSize) return nullptr;
    ArenaBlock* found = nullptr;
    const bool forward = size < kLargeBlock;
    if (forward) {
        for (ArenaBlock* b = mArenaHead->mNextFree; b != mArenaTail && !found; b = b->mNextFree)
            if (b->mSize >= size) found = b;
    } else {
        for (ArenaBlock* b = mArenaTail->mPrevFree; b != mArenaHead && !found; b = b->mPrevFree)
            if (b->mSize >= size) found = b;
    }
    if (!found) return nullptr;

    ArenaBlock* block = found;
    if (found->mSize - size >= kMinSplitRest) {
        if (forward) {
            auto* rest = reinterpret_cast<ArenaBlock*>(found->bytes() + size);
            *rest = ArenaBlock{0, uint32_t(found->mSize - size), 0, found->mPrevFree, found->mNextFree};
            rest->mPrevFree->mNextFree = rest;
            rest->mNextFree->mPrevFree = rest;
            rest->writeTrailer();
        } else {
            found->mSize -= uint32_t(size);
            found->writeTrailer();
            block = found->following();
        }
        block->mSize = uint32_t(size);
    } else {
        unlinkFree(found);
    }
    block->mOwner = reinterpret_cast<uintptr_t>(&mArenaHead);
    block->writeTrailer();
    uint8_t* back = block->bytes() + 16;
    std::memcpy(back, &back, sizeof back);
    auto* values = reinterpret_cast<QorSceneGraph::QorUniformValueBlock*>(block->bytes() + kValueOffset);
    values->mRefCount = 0;
    values->mElementSize = elementSize;
    values->mElementCount = elementCount;
    return values;
}

void QorSSceneGraphEng::freeValueBlock(QorSceneGraph::QorUniformValueBlock* values) {
    if (!values) return;
    auto* block = reinterpret_cast<ArenaBlock*>(reinterpret_cast<uint8_t*>(values) - kValueOffset);
    block->mOwner = 0;
    ArenaBlock* result = block;
    ArenaBlock* before = block->preceding();
    ArenaBlock* after = block->following();
    if (before->mOwner == 0) {
        unlinkFree(before);
        before->mSize += block->mSize;
        if (after->mOwner == 0) {
            unlinkFree(after);
            before->mSize += after->mSize;
        }
        result = before;
    } else if (after->mOwner == 0) {
        unlinkFree(after);
        block->mSize += after->mSize;
    }
    linkFree(result);
    result->writeTrailer();
}

std::vector<uint32_t> QorSSceneGraphEng::getFreeBlockSizes() const {
    std::vector<uint32_t> sizes;
    for (const ArenaBlock* b = mArenaHead->mNextFree; b != mArenaTail; b = b->mNextFree)
        sizes.push_back(b->mSize);
    return sizes;
}
