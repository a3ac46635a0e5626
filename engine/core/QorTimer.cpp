#include "engine/core/QorTimer.h"

#include "engine/platform/Platform.h"

QorTimer::QorTimer() : QorTimer(true) {}

QorTimer::QorTimer(bool allowCounter) : mState(new State{}) {
    int64_t frequency = 0;
    if (allowCounter && platform::counterFrequency(frequency)) {
        mState->frequency = frequency;
        mState->startCount = platform::counterValue();
        mState->usesPerformanceCounter = true;
    } else {
        mState->startMilliseconds = platform::milliseconds();
        mState->usesPerformanceCounter = false;
    }
}

QorTimer QorTimer::makeMillisecondTimer() { return QorTimer(false); }

QorTimer::~QorTimer() {
    delete mState;
    mState = nullptr;
}

float QorTimer::getElapsed() const {
    if (!mState) return 0.0f;
    if (mState->usesPerformanceCounter) {
        int64_t now = platform::counterValue();
        return static_cast<float>(static_cast<double>(now - mState->startCount) /
                                  static_cast<double>(mState->frequency));
    }
    uint32_t diff = platform::milliseconds() - mState->startMilliseconds;
    return static_cast<float>(diff) / 1000.0f;
}

void QorTimer::setElapsed(float seconds) {
    if (!mState) return;
    if (mState->usesPerformanceCounter) {
        double ticks = static_cast<double>(mState->frequency) * static_cast<double>(seconds);
        mState->startCount = platform::counterValue() - static_cast<int64_t>(ticks);
    } else {
        float ms = seconds * 1000.0f;
        // Negative values wrap modulo 2^32, like the unsigned difference that reads them.
        int64_t whole = static_cast<int64_t>(ms);
        mState->startMilliseconds = platform::milliseconds() - static_cast<uint32_t>(whole);
    }
}

void QorTimer::restart() {
    if (!mState) return;
    if (mState->usesPerformanceCounter) mState->startCount = platform::counterValue();
    else mState->startMilliseconds = platform::milliseconds();
}
