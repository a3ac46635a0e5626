#include "engine/core/QorRectAllocator.h"

namespace {

using QorRect = QorRectAllocator::QorRect;

uint32_t areaOf(uint32_t width, uint32_t height) {
    return width * height;
}

struct Region {
    int32_t x, y, width, height;
    int32_t slot;
    uint32_t area() const { return areaOf(width, height); }
    bool fits(uint32_t w, uint32_t h) const {
        return static_cast<uint32_t>(width) >= w && static_cast<uint32_t>(height) >= h;
    }
};

// The two regions of a node with one child, the smaller area first; on equal
// areas `second` goes first.
int orderPair(const Region& first, const Region& second, Region out[2]) {
    const bool firstSmaller = first.area() < second.area();
    out[0] = firstSmaller ? first : second;
    out[1] = firstSmaller ? second : first;
    return 2;
}

// The regions of a node that a new child may take, in the order to try them.
int candidates(const QorRect& n, Region out[2]) {
    const QorRect* c0 = n.mChildren[QorRect::kOrigin];
    const QorRect* c1 = n.mChildren[QorRect::kRight];
    const QorRect* c2 = n.mChildren[QorRect::kBelow];
    const int32_t x = n.mX, y = n.mY, w = n.mWidth, h = n.mHeight;
    if (!c0) {
        if (c1 && c2) {
            out[0] = {x, y, w - c1->mWidth, h - c2->mHeight, QorRect::kOrigin};
            return 1;
        }
        if (c1) {
            return orderPair({x, y, w - c1->mWidth, c1->mHeight, QorRect::kOrigin},
                             {x, y + c1->mHeight, w, h - c1->mHeight, QorRect::kBelow}, out);
        }
        if (c2) {
            return orderPair({x, y, c2->mWidth, h - c2->mHeight, QorRect::kOrigin},
                             {x + c2->mWidth, y, w - c2->mWidth, h, QorRect::kRight}, out);
        }
        out[0] = {x, y, w, h, QorRect::kOrigin};
        return 1;
    }
    if (!c1) {
        if (c2) {
            const int32_t height = c2->mWidth == w ? c0->mHeight : h;
            out[0] = {x + c0->mWidth, y, w - c0->mWidth, height, QorRect::kRight};
            return 1;
        }
        return orderPair({x + c0->mWidth, y, w - c0->mWidth, h, QorRect::kRight},
                         {x, y + c0->mHeight, w, h - c0->mHeight, QorRect::kBelow}, out);
    }
    if (!c2) {
        const int32_t width = c1->mHeight == h ? c0->mWidth : w;
        out[0] = {x, y + c0->mHeight, width, h - c0->mHeight, QorRect::kBelow};
        return 1;
    }
    return 0;
}

QorRect* addChild(QorRect* parent, const Region& r) {
    auto* child = new QorRect(r.x, r.y, r.width, r.height, parent, r.slot);
    parent->mChildren[r.slot] = child;
    return child;
}

} // namespace

QorRect::QorRect(int32_t x, int32_t y, int32_t width, int32_t height, QorRect* parent, int32_t index)
    : mX(x), mY(y), mWidth(width), mHeight(height), mParent(parent), mIndex(index) {}

QorRect::~QorRect() {
    if (mAllocator && mParent) {
        mParent->mChildren[mIndex] = nullptr;
        mAllocator->updateNode(mParent.get());
    }
    mParent.reset();
    mAllocator.reset();
}

QorRectAllocator::QorRectAllocator(int32_t width, int32_t height) {
    QorTSharedPointer<QorRect> root(new QorRect(0, 0, width, height, nullptr, 0));
    enterFreeList(root.get(), static_cast<int32_t>(areaOf(width, height)));
}

QorRectAllocator::~QorRectAllocator() {
    mFreeList.clear();
}

QorTSharedPointer<QorRect> QorRectAllocator::allocate(int32_t width, int32_t height) {
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    QorRect* node = nullptr;
    Region chosen{};
    for (const auto& [freeArea, entry] : mFreeList) {
        Region regions[2];
        const int count = candidates(*entry, regions);
        for (int i = 0; i < count && !node; ++i) {
            if (!regions[i].fits(w, h)) continue;
            node = entry.get();
            chosen = regions[i];
        }
        if (node) break;
    }
    if (!node) return nullptr;

    QorTSharedPointer<QorRect> result(addChild(node, chosen));
    if (static_cast<uint32_t>(chosen.width) > w || static_cast<uint32_t>(chosen.height) > h) {
        QorRect* cut = result.get();
        enterFreeList(cut, static_cast<int32_t>(chosen.area() - areaOf(w, h)));
        result = addChild(cut, {cut->mX, cut->mY, width, height, QorRect::kOrigin});
    }
    updateNode(node);
    result->mAllocator = this;
    return result;
}

void QorRectAllocator::updateNode(QorRect* node) {
    // Leaving the free list may drop the last reference to the node.
    QorTSharedPointer<QorRect> keep(node);
    bool hasChild = false;
    uint32_t freeArea = areaOf(node->mWidth, node->mHeight);
    for (const QorRect* child : node->mChildren) {
        if (!child) continue;
        hasChild = true;
        freeArea -= areaOf(child->mWidth, child->mHeight);
    }
    removeFromFreeList(node);
    if (hasChild || !node->mParent) {
        if (freeArea != 0) enterFreeList(node, static_cast<int32_t>(freeArea));
        return;
    }
    QorRect* parent = node->mParent.get();
    parent->mChildren[node->mIndex] = nullptr;
    updateNode(parent);
}

void QorRectAllocator::removeFromFreeList(QorRect* node) {
    if (!node->mInFreeList) return;
    node->mInFreeList = false;
    mFreeList.erase(node->mFreeEntry);
}

void QorRectAllocator::enterFreeList(QorRect* node, int32_t freeArea) {
    removeFromFreeList(node);
    node->mFreeEntry = mFreeList.emplace(freeArea, QorTSharedPointer<QorRect>(node));
    node->mInFreeList = true;
}
