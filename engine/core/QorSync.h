#pragma once
// Engine synchronisation: a recursive critical section, a scoped lock that locks
// only when the section exists, and a manual-reset event.

#include <cstdint>

class QorCriticalSection {
public:
    QorCriticalSection();
    ~QorCriticalSection();
    QorCriticalSection(const QorCriticalSection&) = delete;
    QorCriticalSection& operator=(const QorCriticalSection&) = delete;

    void enter();
    void leave();
    bool tryEnter();

private:
    struct Impl;
    Impl* mImpl;
};

class QorScopedLock {
public:
    // section may be null: code that runs before a section exists takes no lock.
    explicit QorScopedLock(QorCriticalSection* section) : mSection(section) {
        if (mSection) mSection->enter();
    }
    ~QorScopedLock() {
        if (mSection) mSection->leave();
        mSection = nullptr;
    }
    QorScopedLock(const QorScopedLock&) = delete;
    QorScopedLock& operator=(const QorScopedLock&) = delete;

private:
    QorCriticalSection* mSection;
};

// A manual-reset event: once set it releases every waiter until reset.
class QorSyncEvent {
public:
    explicit QorSyncEvent(bool initiallySet = false);
    // Sets the event first, so no thread stays blocked on it, and frees the
    // state only once every thread already inside wait has left it. The owner
    // must not destroy the event while a thread may still start a call on it.
    ~QorSyncEvent();
    QorSyncEvent(const QorSyncEvent&) = delete;
    QorSyncEvent& operator=(const QorSyncEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;
    // Whether the event is set; never blocks.
    bool poll() const { return isSet(); }
    // Waits until set; timeoutMs < 0 waits without limit. Returns whether it was set.
    bool wait(int32_t timeoutMs = -1) const;
    // Threads inside wait at this moment.
    uint32_t getWaiterCount() const;

private:
    struct Impl;
    Impl* mImpl;
};
