#pragma once
// The screen-filter controller a scene keeps under its last task root: six
// full-screen filters, each on or off with a strength. The filters' own
// drawing comes with the effects that use them; this keeps their state.

#include "engine/core/QorDTI.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <string>

class cTaskShaderEffect : public QorTask {
    QOR_DECLARE_DTI(cTaskShaderEffect)

public:
    static constexpr int32_t kFilterCount = 6;

    struct Filter {
        bool active = false;
        float value = 0.0f;
    };

    cTaskShaderEffect();
    ~cTaskShaderEffect() override;

    // False, with nothing changed, for an index outside 0 to 5.
    bool startFilter(int32_t index, float value);
    bool stopFilter(int32_t index);
    // Null outside 0 to 5.
    const Filter* getFilter(int32_t index) const;

    std::string mName;

private:
    Filter mFilters[kFilterCount];
};
