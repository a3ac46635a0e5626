#pragma once
// Hit-stop and pause: a stop request holds a fixed group of task roots for
// the frame in which it is applied. Kind 0 is the player's stop, 1 the
// bosses' time stops, 2 the talk window's; 3 is no stop. The owner asks again
// every frame it wants the stop to last; applying it clears the request.

#include "engine/runtime/QorTask.h"

#include <array>
#include <cstdint>

class cSceneContext;

class cStopControl : public QorTask {
public:
    using SPtr = QorTSharedPointer<cStopControl>;
    static constexpr uint8_t kNoStop = 3;
    // Bit i: task root i is held.
    using Masks = std::array<uint32_t, 3>;

    void setStop(uint8_t kind) { mStopKind = kind; }
    void clearStop() { mStopKind = kNoStop; }
    bool isStopped() const { return mStopKind != kNoStop; }
    bool isRootStopped(int32_t rootIndex) const;
    bool pausesScrollCells() const;

    // Kinds outside 0 to 2 throw std::out_of_range.
    static uint32_t& getMask(uint8_t kind);
    static void setMasks(uint32_t kind0, uint32_t kind1, uint32_t kind2);

    // Holds or releases roots 2 to 11 and 18 to 20 of the context as the
    // request says, marks a held player root (4) in the scene flags, and
    // clears the request; answers whether the scroll cells pause.
    bool apply(cSceneContext& context);
    // The same for a request byte kept elsewhere.
    static bool applyKind(uint8_t& stopKind, cSceneContext& context);

    uint8_t mStopKind = kNoStop;
};
