#pragma once
// Seconds since a start point, on the monotonic counter with a millisecond fallback.

#include <cstdint>

class QorTimer {
public:
    QorTimer();
    ~QorTimer();
    QorTimer(const QorTimer&) = delete;
    QorTimer& operator=(const QorTimer&) = delete;

    float getElapsed() const;
    void setElapsed(float seconds);
    void restart();

    // Test hook: a timer that uses the millisecond timer even when a counter exists.
    static QorTimer makeMillisecondTimer();

private:
    struct State {
        bool usesPerformanceCounter;
        int64_t startCount;
        uint32_t startMilliseconds;
        int64_t frequency;
    };
    explicit QorTimer(bool allowCounter);
    State* mState;
};
