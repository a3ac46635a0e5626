#pragma once
// Area lines: movable invisible bounds that stage events set to fence the
// play field, one control block per line of the collision info.

#include <cstdint>
#include <vector>

class OzrcCollAreaLine {
public:
    // Four limits indexed by side: 0 upper (largest y), 1 lower (smallest y),
    // 2 right (largest x), 3 left (smallest x). -1 means the side is unset.
    class CtrlBlock {
    public:
        static constexpr float kUnset = -1.0f;

        virtual ~CtrlBlock() = default;

        void resetAll();
        void reset(uint8_t side);
        bool isSet(uint8_t side) const;
        // False when the side is unset; else writes its limit.
        bool get(uint8_t side, float& limit) const;
        void set(uint8_t side, float limit);

    private:
        float mLimit[4] = {kUnset, kUnset, kUnset, kUnset};
    };

    virtual ~OzrcCollAreaLine() = default;

    void resetCtrlBlocks();
    // Resets every block, then makes exactly `count` blocks (new ones unset);
    // a count of 0 keeps the blocks there are.
    void setCtrlBlockCount(uint32_t count);
    uint32_t getCtrlBlockCount() const { return static_cast<uint32_t>(mBlocks.size()); }
    // Null when the index is not below the block count.
    CtrlBlock* getCtrlBlock(uint32_t index);

private:
    std::vector<CtrlBlock> mBlocks;
};
