#pragma once
// What a work asks of the vital-gauge HUD that floats next to it. The HUD
// library makes the gauges (cHitWork::sCreateVitalGauge) and answers these;
// the work feeds its gauge once a frame.

#include <cstdint>

namespace VitalGauge {

class cView {
public:
    // Value index 0 to 2 (others are ignored) gets a fill ratio; the total
    // life matters for the common-enemy gauge only.
    virtual void setValue(uint32_t index, float ratio, float total) = 0;
    virtual void startActionOpen() = 0;
    virtual void startActionClose() = 0;
    // An open or a close still runs.
    virtual bool isActionBusy() const = 0;
    // From the start of an open until the end of a close.
    virtual bool isOpen() const = 0;

protected:
    ~cView() = default;
};

} // namespace VitalGauge
