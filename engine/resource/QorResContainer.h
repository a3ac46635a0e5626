#pragma once
// A request for a set of resources: the name hashes asked for, the resources
// loaded for them (kept alive as long as the container), and the number of
// files still on their way.

#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorRes.h"
#include "engine/resource/QorSFileEng.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

class QorSFileEng::QorResContainer : public QorTSharedInstanceAtomic<QorResContainer> {
public:
    using SPtr = QorTSharedPointer<QorResContainer>;

    QorResContainer();
    ~QorResContainer() override;
    QorResContainer(const QorResContainer&) = delete;
    QorResContainer& operator=(const QorResContainer&) = delete;

    // Requesters append keys before the container is queued.
    void addKey(uint32_t key) { mKeys.push_back(key); }
    const std::vector<uint32_t>& getKeys() const { return mKeys; }

    // The file engine appends in load order.
    void addResource(QorRes* res) { mResources.emplace_back(res); }
    const std::list<QorRes::SPtr>& getResources() const { return mResources; }

    // Raised for each file queued for the container, lowered when its resource
    // exists; the container is loaded when it is 0 again. Polled from other
    // threads.
    int32_t getPendingCount() const { return mPending.load(std::memory_order_acquire); }
    void addPending() { mPending.fetch_add(1, std::memory_order_acq_rel); }
    void removePending() { mPending.fetch_sub(1, std::memory_order_acq_rel); }
    bool isLoaded() const { return getPendingCount() == 0; }

private:
    std::vector<uint32_t> mKeys;
    std::list<QorRes::SPtr> mResources;
    std::atomic<int32_t> mPending{0};
};
