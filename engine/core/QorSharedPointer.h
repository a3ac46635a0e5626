#pragma once
// Owning and observing pointers to shared instances. Every operation on an
// atomic T runs under the shared-instance lock; other T never lock.
// Pointers compare for equality only: nothing may be ordered by address.

#include "engine/core/QorSharedInstance.h"

#include <cstddef>
#include <type_traits>

template <class T> class QorTSharedPointer {
public:
    QorTSharedPointer() = default;
    QorTSharedPointer(std::nullptr_t) {}
    QorTSharedPointer(T* object) : mPtr(object) {
        if (!object) return;
        [[maybe_unused]] QorSharedInstanceRegion<T> region;
        object->addRef();
    }
    QorTSharedPointer(const QorTSharedPointer& other) : QorTSharedPointer(other.mPtr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    QorTSharedPointer(const QorTSharedPointer<U>& other) : QorTSharedPointer(other.get()) {}
    // A move hands the reference over; no count changes.
    QorTSharedPointer(QorTSharedPointer&& other) noexcept : mPtr(other.mPtr) { other.mPtr = nullptr; }
    ~QorTSharedPointer() { reset(); }

    QorTSharedPointer& operator=(const QorTSharedPointer& other) {
        assign(other.mPtr);
        return *this;
    }
    QorTSharedPointer& operator=(QorTSharedPointer&& other) noexcept {
        if (this == &other) return *this;
        T* old = mPtr;
        mPtr = other.mPtr;
        other.mPtr = nullptr;
        if (old) {
            [[maybe_unused]] QorSharedInstanceRegion<T> region;
            old->release();
        }
        return *this;
    }
    QorTSharedPointer& operator=(T* object) {
        assign(object);
        return *this;
    }

    // References the new object before releasing the old one, so assigning the
    // held object is safe.
    void assign(T* object) {
        if (!object && !mPtr) return;
        [[maybe_unused]] QorSharedInstanceRegion<T> region;
        if (object) object->addRef();
        T* old = mPtr;
        mPtr = object;
        if (old) old->release();
    }
    // Empties the slot before releasing, so a destructor that reaches this
    // pointer again finds it empty.
    void reset() {
        if (!mPtr) return;
        [[maybe_unused]] QorSharedInstanceRegion<T> region;
        T* old = mPtr;
        mPtr = nullptr;
        old->release();
    }

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    bool isNull() const { return mPtr == nullptr; }
    explicit operator bool() const { return mPtr != nullptr; }

    friend bool operator==(const QorTSharedPointer& a, const QorTSharedPointer& b) {
        return a.mPtr == b.mPtr;
    }
    friend bool operator==(const QorTSharedPointer& a, const T* b) { return a.mPtr == b; }
    friend bool operator==(const QorTSharedPointer& a, std::nullptr_t) { return a.mPtr == nullptr; }

private:
    T* mPtr = nullptr;
};

// A non-owning pointer in its target's weak ring; cleared when the target dies.
template <class T> class QorTWeakPointer : private QorWeakPointerBase {
public:
    QorTWeakPointer() = default;
    QorTWeakPointer(T* object) { assign(object); }
    QorTWeakPointer(const QorTWeakPointer& other) : QorWeakPointerBase() { assignFrom(other); }
    ~QorTWeakPointer() { reset(); }

    QorTWeakPointer& operator=(const QorTWeakPointer& other) {
        if (this != &other) assignFrom(other);
        return *this;
    }
    QorTWeakPointer& operator=(T* object) {
        assign(object);
        return *this;
    }

    // Leaves the ring it was in; joins the object's ring at its end.
    void assign(T* object) {
        [[maybe_unused]] QorSharedInstanceRegion<T> region;
        unlink();
        mTarget = nullptr;
        if (!object) return;
        mTarget = static_cast<void*>(object);
        object->getWeakRing().linkAtEnd(this);
    }
    void reset() {
        [[maybe_unused]] QorSharedInstanceRegion<T> region;
        unlink();
        mTarget = nullptr;
    }

    // A new reference to the target, or an empty pointer once it has gone.
    QorTSharedPointer<T> lock() const {
        [[maybe_unused]] QorSharedInstanceRegion<T> region;
        return QorTSharedPointer<T>(get());
    }

    // The target without a reference: only for the thread that owns the object.
    T* get() const { return static_cast<T*>(mTarget); }
    bool isNull() const { return mTarget == nullptr; }
    explicit operator bool() const { return mTarget != nullptr; }

private:
    void assignFrom(const QorTWeakPointer& other) {
        [[maybe_unused]] QorSharedInstanceRegion<T> region;
        assign(other.get());
    }
};
