#pragma once
// The praying cut-scene character (see cEventCharaDevava.h). Made by its
// descriptor's plain factory it stays inert.

#include "game/event/chara/cEventCharaBase.h"

class cEventCharaNull : public cEventCharaBase {
    GMK_DECLARE_DTI(cEventCharaNull)
    enum : int32_t { kCommandPray = 2, kCommandBlockNoise = 3, kCommandFlowerGarden = 4 };
    enum : int32_t { kStatusPray = 3 };
    // Block-fade filter of the scene's shader effect.
    static constexpr uint32_t kBlockFilter = 4;
    static constexpr uint64_t kBlockNoiseSound = 0x80005CE385C3ull;
    static constexpr uint64_t kFlowerGardenSound = 0x800057C5D9D0ull;

    cEventCharaNull() = default;
    // A first creation value of 1 is the garden mode.
    cEventCharaNull(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
        : cEventCharaBase(a, b, c, d, nodeTag) {}
    ~cEventCharaNull() override;

    void requestEventAction(const EventActionParams& params) override;
    uint32_t getEventStatus() override;
    void createModel() override;
    uint32_t getActionMotion() override;
    bool execCommand() override;

    // Status 3 and the pray motion, then idle at once with the motion kept.
    CO_FUNC_PROTO(coActionPray, cCommand_Base::SPtr command;);

    bool isGardenMode() const { return mCreateArg0 == 1; }

private:
    void startBlockNoise();
    void startFlowerGarden();
};
