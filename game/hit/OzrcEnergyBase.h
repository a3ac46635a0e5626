#pragma once
// A gauge: a value between 0 and a maximum, with explicit decreases and
// increases and an optional automatic decrease and recovery over time. An
// explicit change in one direction holds back the automatic movement in the
// other by that movement's delay; a delay runs down only while its automatic
// movement is on.

#include <cstdint>

template <class T> class OzrcEnergyBase {
public:
    static constexpr uint32_t kDecreased = 1u << 0;
    static constexpr uint32_t kIncreased = 1u << 1;
    static constexpr uint32_t kAutoDecrease = 1u << 2;
    static constexpr uint32_t kAutoRecover = 1u << 3;

    OzrcEnergyBase(T value, T maximum) : mValue(smaller(value, maximum)), mMaximum(maximum) {}
    OzrcEnergyBase(const OzrcEnergyBase&) = default;
    OzrcEnergyBase& operator=(const OzrcEnergyBase&) = default;
    virtual ~OzrcEnergyBase() = default;

    virtual void update(T step) {
        T down = 0;
        T up = 0;
        if (mFlags & kIncreased)
            mDecreaseDelay = larger(mDecreaseDelay, getDecreaseDelay());
        else if (mFlags & kAutoDecrease)
            mDecreaseDelay = larger(mDecreaseDelay - step, T(0));
        if ((mFlags & kAutoDecrease) && mDecreaseDelay <= 0) down = getDecreaseRate() * step;
        if (mFlags & kDecreased)
            mRecoverDelay = larger(mRecoverDelay, getRecoverDelay());
        else if (mFlags & kAutoRecover)
            mRecoverDelay = larger(mRecoverDelay - step, T(0));
        if ((mFlags & kAutoRecover) && mRecoverDelay <= 0) up = getRecoverRate() * step;
        const T delta = up - down;
        if (delta > 0)
            mValue = smaller(mValue + delta, mMaximum);
        else if (delta < 0)
            mValue = mValue > -delta ? mValue + delta : T(0);
        mFlags &= ~(kDecreased | kIncreased);
    }
    virtual T getValue() const { return mValue; }
    virtual T getMaximum() const { return mMaximum; }
    virtual T getRatio() const { return mMaximum > 0 ? mValue / mMaximum : T(0); }
    virtual bool isEmpty() const { return mValue <= 0; }
    virtual bool isFull() const { return mValue >= mMaximum; }
    virtual void decrease(T amount) {
        mValue = mValue > amount ? mValue - amount : T(0);
        mFlags |= kDecreased;
    }
    virtual void decreaseRate(T rate) { decrease(mMaximum * rate); }
    virtual void decreaseAll() { decrease(mMaximum); }
    virtual void increase(T amount) {
        mValue = smaller(mValue + amount, mMaximum);
        mFlags |= kIncreased;
    }
    virtual void increaseRate(T rate) { increase(mMaximum * rate); }
    virtual void increaseAll() { increase(mMaximum); }
    // Full without counting as an increase.
    virtual void refill() { set(mMaximum, mMaximum); }
    virtual void set(T value, T maximum) {
        mMaximum = maximum;
        mValue = smaller(value, maximum);
    }
    virtual void setAutoDecrease(bool on) { assignFlag(kAutoDecrease, on); }
    virtual T getDecreaseRate() const { return 0; }
    virtual T getDecreaseDelay() const { return 0; }
    virtual void holdDecrease(T delay) { mDecreaseDelay = larger(mDecreaseDelay, delay); }
    virtual void setAutoRecover(bool on) { assignFlag(kAutoRecover, on); }
    virtual T getRecoverRate() const { return 0; }
    virtual T getRecoverDelay() const { return 0; }
    virtual void holdRecover(T delay) { mRecoverDelay = larger(mRecoverDelay, delay); }

    T mValue;
    T mMaximum;
    T mDecreaseDelay = 0;
    T mRecoverDelay = 0;
    uint32_t mFlags = 0;

private:
    // std::min and std::max, without <algorithm> in a widely included header.
    static T smaller(T a, T b) { return b < a ? b : a; }
    static T larger(T a, T b) { return a < b ? b : a; }
    void assignFlag(uint32_t flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }
};
