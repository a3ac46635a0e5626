#pragma once
// The scene's screen shader-effect task: up to three full-screen filters over
// the picture at once, one per slot. Each slot has its own object sequence of
// the screen-filter resource and, while a filter runs on it, one uniform
// parameter that animates the filter's shader uniforms. Filters are started
// and stopped by index (ShaderEffect::filterNameHashes):
//
//     effect->setup(scene);              // the stage, at the start of its run
//     effect->startFilter(1, 0.0f);      // block glitch on slot 1, until stopped
//     ...                                // next step: its sequence is shown
//     effect->stopFilter(1);
//
// Filters 0 to 5 share slot 1 (a start replaces the one running there),
// filter 6 runs on slot 2; slot 0 belongs to the stage-03 water, which its
// creator fills by hand together with the map target. Until setup, every
// request is refused.

#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>

class QorObjSeq;
class QorScroll;

namespace ShaderEffect {
namespace UniformParam {
class cUniformParam;
struct StartRecord;
} // namespace UniformParam

inline constexpr uint32_t kFilterCount = 7;
// The sequence names of filters 0 to 6: "RGBShiftFilter", "BlockGlitchFilter",
// "NoiseAndScanlineFilter", "JitterGlitchFilter", "BlockFadeFilter",
// "TimeLeapFilter", "LensDistortionNoiseFilter".
extern const uint32_t filterNameHashes[kFilterCount];

} // namespace ShaderEffect

class cTaskShaderEffect : public QorTask, public QorObjParams {
    QOR_DECLARE_DTI(cTaskShaderEffect)

public:
    static constexpr int32_t kSlotCount = 3;
    static constexpr uint32_t kFilterResource = 0x8654F6DDu;
    enum : int32_t { kIdle = 0, kStartRequested = 1, kRunning = 2 };

    struct Slot {
        int32_t state = kIdle;
        uint32_t sequenceHash = 0;
        QorTSharedPointer<ShaderEffect::UniformParam::cUniformParam> param;
    };

    cTaskShaderEffect();
    ~cTaskShaderEffect() override;

    // Builds the three slot sequences under the parameter block and starts
    // the slots' coroutine; nothing without a scene-context service.
    void setup(QorObjParams* parent);
    bool isInitialised() const { return mInitialised; }

    // False, changing nothing, before setup, for an index above 6 or a filter
    // the slot's sequence cannot play. Duration 0 runs until stopped.
    bool startFilter(uint32_t index, float duration);
    // Only when the filter is the one its slot runs.
    void stopFilter(uint32_t index);
    // Filter 5 on slot 1 round a world position, its centre in screen units.
    bool startTimeLeapFilter(const ShaderEffect::UniformParam::StartRecord& record);
    // Freezes (or lets go) the uniforms of a running slot 1, which stays shown.
    void setFilterPaused(bool paused);
    // The step the parameters advance by: the world time scale times the
    // application speed.
    virtual float getTimeScale();

    CO_FUNC_PROTO(co_update, );

    QorObjSeq* getSlotSequence(int32_t slot) const;

    QorTSharedPointer<QorObjSeq> mSequences[kSlotCount];
    Slot mSlots[kSlotCount];
    // Handed to slot 0's parameter every step; its creator sets it.
    QorTWeakPointer<QorScroll> mMapTarget;
    // The name every slot's sequence starts under.
    QorString mName{"main"};

private:
    bool mInitialised = false;
};
