#include "engine/resource/QorSResPool.h"

#include "engine/resource/QorRes.h"

QorSResPool::QorSResPool() = default;

QorSResPool::~QorSResPool() {
    QorSharedInstanceLock lock;
    // Resources that outlive the pool skip unregistering; they must not carry
    // a place in a pool that is gone.
    for (auto& [order, res] : mLive) res->mPoolOrder = 0;
    mLive.clear();
    mKeyMap.clear();
}

QorRes* QorSResPool::find(uint32_t key) {
    QorSharedInstanceLock lock;
    auto it = mKeyMap.find(key);
    return it == mKeyMap.end() ? nullptr : it->second.get();
}

void QorSResPool::add(QorRes* res) {
    QorSharedInstanceLock lock;
    if (res->mKey != 0) mKeyMap[res->mKey].assign(res);
    if (res->mPoolOrder != 0) return;
    res->mPoolOrder = ++mNextOrder;
    mLive.emplace(res->mPoolOrder, res);
}

void QorSResPool::remove(QorRes* res) {
    QorSharedInstanceLock lock;
    if (res->mKey != 0) {
        auto it = mKeyMap.find(res->mKey);
        if (it != mKeyMap.end() && it->second.get() == res) mKeyMap.erase(it);
    }
    if (res->mPoolOrder == 0) return;
    mLive.erase(res->mPoolOrder);
    res->mPoolOrder = 0;
}

void QorSResPool::bindKey(uint32_t key, QorRes* res) {
    if (key == 0) return; // key 0 is never found
    QorSharedInstanceLock lock;
    mKeyMap[key].assign(res);
}

// A resource's call may release others (or itself), so the walk never holds an
// iterator across a call: it looks up the next registration after the last one
// visited.
template <class Fn> void QorSResPool::forEachLive(Fn&& fn) {
    QorSharedInstanceLock lock;
    for (auto it = mLive.begin(); it != mLive.end();) {
        uint64_t order = it->first;
        fn(*it->second);
        it = mLive.upper_bound(order);
    }
}

void QorSResPool::onLostDevice() {
    forEachLive([](QorRes& res) { res.onLostDevice(); });
}

void QorSResPool::onResetDevice() {
    forEachLive([](QorRes& res) { res.onResetDevice(); });
}
