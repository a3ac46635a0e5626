#pragma once
// The screen-filter controller a scene keeps under its last task root: six
// full-screen filters, each on or off with a strength. The filters' own
// drawing comes with the effects that use them; this keeps their state and
// the three sequences of the screen-filter resource they play on. Until the
// scene sets it up, every request is refused.

#include "engine/core/QorDTI.h"
#include "engine/runtime/QorTask.h"

#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <string>

class QorObjParams;
class QorObjSeq;

class cTaskShaderEffect : public QorTask {
    QOR_DECLARE_DTI(cTaskShaderEffect)

public:
    static constexpr int32_t kFilterCount = 6;

    struct Filter {
        bool active = false;
        float value = 0.0f;
    };

    static constexpr int32_t kSlotCount = 3;
    static constexpr uint32_t kFilterResource = 0x8654F6DDu;

    cTaskShaderEffect();
    ~cTaskShaderEffect() override;

    // Builds the slot sequences under the parameter block; nothing without a
    // scene-context service.
    void setup(QorObjParams* parent);
    bool isInitialised() const { return mInitialised; }
    QorObjSeq* getSlotSequence(int32_t slot) const;

    // False, with nothing changed, before set-up or for an index outside 0 to 5.
    bool startFilter(int32_t index, float value);
    bool stopFilter(int32_t index);
    // Null outside 0 to 5.
    const Filter* getFilter(int32_t index) const;

    std::string mName;

private:
    Filter mFilters[kFilterCount];
    QorTSharedPointer<QorObjSeq> mSequences[kSlotCount];
    bool mInitialised = false;
};
