#include "engine/resource/QorRes.h"

#include "engine/resource/QorSResPool.h"

#include <mutex>

namespace {

// Constant-initialised with a trivial destructor, so serials can be taken at
// any point of start-up and exit.
std::mutex gSerialLock;
uint32_t gSerialCounter = 0;

void registerWithPool(QorRes* res) {
    QorSharedInstanceLock lock;
    if (QorSResPool* pool = QorSResPool::getInstance()) pool->add(res);
}

} // namespace

QorRes::QorRes(uint32_t nameHash) : mKey(nameHash) {
    assignSerial();
    mName.format("%08x", nameHash);
    registerWithPool(this);
}

QorRes::QorRes(const char* name) : mName(name ? name : "") {
    assignSerial();
    if (!mName.isEmpty()) mKey = mName.getHash();
    registerWithPool(this);
}

QorRes::~QorRes() {
    QorSharedInstanceLock lock;
    if (QorSResPool* pool = QorSResPool::getInstance()) pool->remove(this);
}

void QorRes::onLostDevice() {}
void QorRes::onResetDevice() {}

uint32_t QorRes::assignSerial() {
    std::lock_guard<std::mutex> lock(gSerialLock);
    uint32_t serial = ++gSerialCounter;
    mSerial.store(serial, QorMemoryOrder::Relaxed);
    return serial;
}

void QorRes::setManualHash(uint32_t key) {
    QorSharedInstanceLock lock;
    QorSResPool* pool = QorSResPool::getInstance();
    if (!pool) return;
    pool->remove(this);
    mKey = key;
    mName.format("ManualHash:%08x", key);
    pool->add(this);
}
