#pragma once
// A value read and written atomically, for headers. <atomic> brings mutexes,
// system errors and strings with it (some twelve thousand lines in every
// includer); the compiler's atomic built-ins do the same work as std::atomic.

#include <type_traits>

enum class QorMemoryOrder : int {
    Relaxed = __ATOMIC_RELAXED,
    Acquire = __ATOMIC_ACQUIRE,
    Release = __ATOMIC_RELEASE,
    SeqCst = __ATOMIC_SEQ_CST,
};

template <class T> class QorAtomic {
    static_assert(std::is_integral_v<T>, "an integer or bool, lock-free like std::atomic's");

public:
    constexpr QorAtomic(T value = T()) : mValue(value) {}
    QorAtomic(const QorAtomic&) = delete;
    QorAtomic& operator=(const QorAtomic&) = delete;

    T load(QorMemoryOrder order = QorMemoryOrder::SeqCst) const {
        return __atomic_load_n(&mValue, static_cast<int>(order));
    }
    void store(T value, QorMemoryOrder order = QorMemoryOrder::SeqCst) {
        __atomic_store_n(&mValue, value, static_cast<int>(order));
    }
    // Both return the value before the change.
    T fetchOr(T bits) { return __atomic_fetch_or(&mValue, bits, __ATOMIC_SEQ_CST); }
    T fetchAnd(T bits) { return __atomic_fetch_and(&mValue, bits, __ATOMIC_SEQ_CST); }

private:
    alignas(sizeof(T)) T mValue;
};
