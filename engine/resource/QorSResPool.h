#pragma once
// The pool of live resources: finds a loaded resource by its key and tells
// every live resource about graphics-device loss and reset. Everything here
// runs under the shared-instance lock.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <map>

class QorRes;

class QorSResPool : public QorTSingleton<QorSResPool> {
public:
    QorSResPool();
    ~QorSResPool() override;

    // The resource under the key, or null (key 0, never registered, or dead).
    // Takes no reference: a caller that keeps it stores it in a shared pointer
    // at once.
    QorRes* find(uint32_t key);

    // Binds the resource's key (unless 0) to it, taking the key over from any
    // earlier resource, and adds it to the live set.
    void add(QorRes* res);
    // Erases the key's entry only while it names this resource; leaves the
    // live set.
    void remove(QorRes* res);
    // Makes the resource answer to a second key too; the live set is unchanged.
    void bindKey(uint32_t key, QorRes* res);

    // Call every live resource in registration order, holding the lock, so a
    // resource must not wait here for a thread that needs the lock.
    void onLostDevice();
    void onResetDevice();

private:
    template <class Fn> void forEachLive(Fn&& fn);

    std::map<uint32_t, QorTWeakPointer<QorRes>> mKeyMap;
    // Keyed by registration order rather than address, so the device passes
    // visit resources in the same order on every run.
    std::map<uint64_t, QorRes*> mLive;
    uint64_t mNextOrder = 0;
};
