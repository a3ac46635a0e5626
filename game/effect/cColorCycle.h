#pragma once
// Pulses the red, green and blue of an object's additive colour: each of the
// three channels (keys 0, 1, 2) may run one cycle between two values, as a sine
// or as a blink, for a number of frames or without end. The owner steps the
// cycles once a frame and applies them after its tween has written its colours,
// so a cycle overrides the tween's colour except where the tween moves it:
//
//     cycle.set(0, 4.0f, 12.0f, 0.0f, 0.75f, true); // red blinks for 12 frames
//     tween.apply(); cycle.step(); cycle.apply(tween);

#include <cstdint>
#include <map>

class QorObjParams;
class QorTween;

class cColorCycle {
public:
    struct Cycle {
        float speed = 0.0f; // radians of phase per frame
        float low = 0.0f;
        float high = 0.0f;
        float lifetime = 0.0f; // frames; negative: no end
        float phase = 0.0f;
        float elapsed = 0.0f;
        uint8_t blink = 0;
        uint8_t followOwnerTime = 0;
    };
    static constexpr int32_t kKeyCount = 3;

    explicit cColorCycle(QorObjParams* owner) : mOwner(owner) {}
    virtual ~cColorCycle();
    cColorCycle(const cColorCycle&) = default;
    // Copies the cycles and values; the owner stays this object's own.
    cColorCycle& operator=(const cColorCycle& other);

    // Starts the key's cycle afresh. Keys other than 0 to 2 are ignored.
    void set(int32_t key, float period, float lifetime, float a, float b, bool blink);
    bool contains(int32_t key) const { return mCycles.count(key) != 0; }
    void step();
    void apply(const QorTween& tween);
    // False while the tween moves the channel; else the key's value, when it cycles.
    bool getValue(const QorTween& tween, int32_t channel, int32_t key, float& out) const;

    const std::map<int32_t, Cycle>& getCycles() const { return mCycles; }

private:
    QorObjParams* mOwner;
    std::map<int32_t, Cycle> mCycles;
    float mValues[kKeyCount] = {};
};
