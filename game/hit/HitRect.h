#pragma once
// Hit rectangles: the attack and defence areas a hit party exposes, in the
// units of its transform node. The tag's low bits pick the party's attack or
// defence parameters; its top bits key the contacts the hit engine records.

#include <cstdint>
#include <vector>

struct HitRect {
    int32_t centerX = 0;
    int32_t centerY = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t tag = 0;
};

// A rectangle placed in the world: centre and size in world units.
struct HitBox {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class HitRectList {
public:
    // Replaces the content by `count` rectangles copied from `rects`.
    void assign(const HitRect* rects, uint32_t count);
    void clear() { mRects.clear(); }

    bool empty() const { return mRects.empty(); }
    uint32_t size() const { return static_cast<uint32_t>(mRects.size()); }
    const HitRect* data() const { return mRects.data(); }
    const std::vector<HitRect>& getRects() const { return mRects; }

private:
    std::vector<HitRect> mRects;
};
