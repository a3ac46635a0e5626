#pragma once
// The base of every loaded resource: a name, a pool key, a serial number and a
// ready state, counted by shared pointers. Every resource is registered with
// the resource pool for its whole life.

#include "engine/core/QorAtomic.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"

#include <cstdint>

class QorRes : public QorTSharedInstanceAtomic<QorRes> {
public:
    using SPtr = QorTSharedPointer<QorRes>;

    // Named "%08x" of the hash; the hash is the key.
    explicit QorRes(uint32_t nameHash);
    // Named by the text, keyed by its name hash; an empty (or null) text gives
    // key 0, which is never found by key.
    explicit QorRes(const char* name);
    ~QorRes() override;
    QorRes(const QorRes&) = delete;
    QorRes& operator=(const QorRes&) = delete;

    // Before and after a graphics-device reset; resources that own device
    // objects release and re-create them.
    virtual void onLostDevice();
    virtual void onResetDevice();

    const QorString& getName() const { return mName; }
    uint32_t getKey() const { return mKey; }
    uint32_t getSerial() const { return mSerial.load(QorMemoryOrder::Relaxed); }

    // Takes the next process-wide serial (the first is 1) and returns it.
    uint32_t assignSerial();
    // Moves the resource to another key and names it "ManualHash:%08x"; does
    // nothing while there is no pool.
    void setManualHash(uint32_t key);

    // 1 when usable, 0 while a loader fills it. The loader's last write is
    // published to the thread that reads 1.
    int32_t getState() const { return mState.load(QorMemoryOrder::Acquire); }
    void setState(int32_t state) { mState.store(state, QorMemoryOrder::Release); }
    bool isReady() const { return getState() != 0; }

private:
    friend class QorSResPool;

    QorString mName;
    uint32_t mKey = 0;
    QorAtomic<uint32_t> mSerial{0};
    QorAtomic<int32_t> mState{1};
    // Place in the pool's registration order; 0 while not registered.
    uint64_t mPoolOrder = 0;
};
