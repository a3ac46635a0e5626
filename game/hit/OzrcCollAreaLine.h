#pragma once
// Area lines: movable invisible bounds that stage events set to fence the
// play field, one control block per line kind of the collision info.

#include <cstdint>
#include <vector>

class QorVector3;

class OzrcCollAreaLine {
public:
    // Four bounds indexed by side in direction order: 0 top (largest y),
    // 1 bottom (smallest y), 2 right (largest x), 3 left (smallest x). A bound
    // of exactly -1 is unset: no line on that side.
    class CtrlBlock {
    public:
        static constexpr float kUnset = -1.0f;

        virtual ~CtrlBlock() = default;

        void resetAll();
        void reset(uint8_t side);
        bool isSet(uint8_t side) const;
        // False when the side is unset; else writes its bound.
        bool get(uint8_t side, float& bound) const;
        void set(uint8_t side, float bound);

        // Whether the point lies beyond the bound that a push in `direction`
        // moves it away from (the bound on the opposite side). When it does,
        // `distance` (pointing along the direction) brings it back inside; an
        // unset bound answers false with 0, a point inside leaves it untouched.
        bool testPush(uint8_t direction, const QorVector3& point, float& distance) const;

    private:
        float mBound[4] = {kUnset, kUnset, kUnset, kUnset};
    };

    virtual ~OzrcCollAreaLine() = default;

    void resetCtrlBlocks();
    // Resets every block, then makes exactly `count` blocks (new ones unset);
    // a count of 0 keeps the blocks there are.
    void setBlockCount(uint32_t count);
    uint32_t getBlockCount() const { return static_cast<uint32_t>(mBlocks.size()); }
    // Null when the index is not below the block count.
    CtrlBlock* getBlock(uint32_t index);

private:
    std::vector<CtrlBlock> mBlocks;
};
