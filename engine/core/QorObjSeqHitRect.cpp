#include "engine/core/QorObjSeqHitRect.h"

#include <atomic>
#include <vector>

namespace {
std::atomic<uint64_t> gList1{0};
std::atomic<uint64_t> gList2{0};

uint64_t wordOf(bool on) {
    return on ? QorObjSeqHitRectDisplay::kOnMarker : 0;
}
} // namespace

void QorObjSeqHitRectDisplay::setAll(bool on) {
    gList1 = wordOf(on);
    gList2 = wordOf(on);
}
void QorObjSeqHitRectDisplay::setList1(bool on) {
    gList1 = wordOf(on);
}
void QorObjSeqHitRectDisplay::setList2(bool on) {
    gList2 = wordOf(on);
}
bool QorObjSeqHitRectDisplay::isList1On() {
    return gList1 == kOnMarker;
}
bool QorObjSeqHitRectDisplay::isList2On() {
    return gList2 == kOnMarker;
}
uint64_t QorObjSeqHitRectDisplay::getList1Word() {
    return gList1;
}
uint64_t QorObjSeqHitRectDisplay::getList2Word() {
    return gList2;
}

QorObjSeqHitRectSink::~QorObjSeqHitRectSink() = default;

void QorObjSeqHitRectSink::removeOwner(const QorObjParams* owner) {
    const auto same = [owner](const QorRecord& record) { return record.owner == owner; };
    std::erase_if(mList1, same);
    std::erase_if(mList2, same);
}
