#pragma once
// Reference-counted objects. A class becomes countable by deriving from
// QorTSharedInstance<T> (one thread) or QorTSharedInstanceAtomic<T> (shared with
// worker threads). The object deletes itself when the count drops to zero and
// clears every weak pointer that still observes it. Counts are plain integers:
// atomic objects are made safe by the one process-wide shared-instance lock.

#include <cstdint>
#include <type_traits>

class QorCriticalSection;

// Location of the process-wide recursive lock around every pointer operation on
// an atomic shared instance. Created on the first call, deleted at exit, after
// which the location holds null and callers run without it.
QorCriticalSection** getSharedInstanceLock();

// Enters the shared-instance lock when it exists; leaves it only when it still exists.
class QorSharedInstanceLock {
public:
    QorSharedInstanceLock();
    ~QorSharedInstanceLock();
    QorSharedInstanceLock(const QorSharedInstanceLock&) = delete;
    QorSharedInstanceLock& operator=(const QorSharedInstanceLock&) = delete;

private:
    QorCriticalSection* mEntered;
};

// Stands in for the lock on objects of one thread.
struct QorSharedInstanceNoLock {};

// One link of a weak ring: the ring head in the object, or a weak pointer.
struct QorWeakLink {
    QorWeakLink* mNext = this;
    QorWeakLink* mPrev = this;

    QorWeakLink() = default;
    // A copied link starts out of any ring.
    QorWeakLink(const QorWeakLink&) {}
    QorWeakLink& operator=(const QorWeakLink&) { return *this; }

    bool isLinked() const { return mNext != this; }
    void unlink();
    // Links `link` just before this head, at the end of the ring.
    void linkAtEnd(QorWeakLink* link);
};

// The untyped part of a weak pointer: its ring links and its target.
struct QorWeakPointerBase : QorWeakLink {
    void* mTarget = nullptr;

    QorWeakPointerBase() = default;
    QorWeakPointerBase(const QorWeakPointerBase&) = delete;
    QorWeakPointerBase& operator=(const QorWeakPointerBase&) = delete;
};

// The ring head inside a shared instance.
struct QorWeakRing : QorWeakLink {
    // Clears every weak pointer of the ring, from its end: target null, unlinked.
    void clearAll();
};

// What both variants share: the weak ring, the count and the rules for them,
// each change made inside Region.
template <class Region> class QorSharedInstanceBase {
public:
    // A copy is a new object: its own empty ring and a count of 0.
    QorSharedInstanceBase(const QorSharedInstanceBase&) {}
    QorSharedInstanceBase& operator=(const QorSharedInstanceBase&) { return *this; }

    // Also clears weak pointers left by an owner that deletes the object directly.
    virtual ~QorSharedInstanceBase() {
        [[maybe_unused]] Region region;
        mWeakRing.clearAll();
    }

    // The atomic variant locks here too (the lock is recursive), so a direct call is safe.
    void addRef() {
        [[maybe_unused]] Region region;
        ++mRefCount;
    }
    void release() {
        [[maybe_unused]] Region region;
        if (--mRefCount != 0) return;
        mWeakRing.clearAll();
        delete this;
    }
    int32_t getRefCount() const { return mRefCount; }
    QorWeakRing& getWeakRing() { return mWeakRing; }

protected:
    QorSharedInstanceBase() = default;

private:
    QorWeakRing mWeakRing;
    int32_t mRefCount = 0;
};

// Objects used on one thread: no lock.
template <class T> class QorTSharedInstance : public QorSharedInstanceBase<QorSharedInstanceNoLock> {
public:
    static constexpr bool kSharedInstanceAtomic = false;

protected:
    QorTSharedInstance() = default;
};

// Objects shared with worker threads: every change under the shared-instance lock.
template <class T> class QorTSharedInstanceAtomic : public QorSharedInstanceBase<QorSharedInstanceLock> {
public:
    static constexpr bool kSharedInstanceAtomic = true;

protected:
    QorTSharedInstanceAtomic() = default;
};

// The region every pointer operation on T runs in: the lock for atomic T, nothing otherwise.
template <class T>
using QorSharedInstanceRegion =
    typename std::conditional<T::kSharedInstanceAtomic, QorSharedInstanceLock, QorSharedInstanceNoLock>::type;
