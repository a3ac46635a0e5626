#pragma once
// Where a key-framed player of the map data stands in its keys, and the
// catch-up every such player runs once an update:
//
//   keys of durations 1, 1, 5 and dt 3: the first update applies key 0 and
//   leaves time 3; the second passes keys 0 and 1, applies key 2 with time 1
//   and leaves time 4.
//
// After the last key the keys continue at the continue index, or the player
// ends when there is none. A key of duration 0 is passed over; a loop of
// nothing but such keys holds its last key instead of running forever. However
// large the time, the catch-up passes each key at most about twice.

#include "engine/core/QorLittleEndian.h"

#include <cmath>
#include <cstdint>

class QorKeyPlayer {
public:
    // Back to the first key, applied again at the next update.
    void rewind() {
        mTime = 0.0f;
        mLastApplied = -1;
        mIndex = 0;
    }

    float mTime = 0.0f;
    int32_t mLastApplied = -1;
    uint32_t mIndex = 0;

protected:
    // Keys are keyStride bytes apart, each with its unsigned 16-bit duration
    // (frames) at durationAt; whoever gives them checked that they lie in
    // their data.
    QorKeyPlayer(const uint8_t* keys, uint32_t keyStride, uint32_t durationAt)
        : mKeys(keys), mKeyStride(keyStride), mDurationAt(durationAt) {}

    // For a player that finds its keys after construction.
    void setKeys(const uint8_t* keys, uint32_t keyStride) {
        mKeys = keys;
        mKeyStride = keyStride;
    }
    const uint8_t* key(uint32_t index) const { return mKeys + index * mKeyStride; }
    uint16_t duration(uint32_t index) const { return loadLE16(key(index) + mDurationAt); }

    // Passes the keys the time has run out of and applies the key reached
    // when it is not the one last applied. `next` is the continue index; one
    // that is negative or past the keys ends the player. True when the player
    // ended (nothing is applied then); the caller adds the time step after.
    template <class Apply> bool catchUp(uint32_t keyCount, int64_t next, Apply apply) {
        if (keyCount == 0 || mIndex >= keyCount) return true;
        // A time that is no number would never run out.
        if (!std::isfinite(mTime)) mTime = 0.0f;
        // In double, taking a key off a time as large as a float holds still
        // changes it; the float alone stops changing from about 2^25 frames on.
        double time = mTime;
        double d = duration(mIndex);
        // Keys passed in a row without taking any time: more than a whole
        // round of them is a loop that never ends.
        uint32_t idle = 0;
        bool wrapped = false;
        while (time >= d) {
            idle = d == 0.0 ? idle + 1 : 0;
            if (idle > keyCount) {
                mIndex = keyCount - 1;
                break;
            }
            time -= d;
            if (++mIndex >= keyCount) {
                if (next < 0 || next >= int64_t(keyCount)) {
                    mTime = float(time);
                    return true;
                }
                mIndex = uint32_t(next);
                // Whole rounds of the loop change nothing: drop them once, so
                // any time is caught up within one more round.
                if (!wrapped) {
                    wrapped = true;
                    double round = 0.0;
                    for (uint32_t i = mIndex; i < keyCount; ++i) round += duration(i);
                    if (round > 0.0) time = std::fmod(time, round);
                }
            }
            d = duration(mIndex);
        }
        mTime = float(time);
        if (int32_t(mIndex) != mLastApplied) {
            apply(key(mIndex));
            mLastApplied = int32_t(mIndex);
        }
        return false;
    }

private:
    const uint8_t* mKeys;
    uint32_t mKeyStride;
    uint32_t mDurationAt;
};
