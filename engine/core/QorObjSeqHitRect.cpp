#include "engine/core/QorObjSeqHitRect.h"

#include <atomic>

namespace {
std::atomic<bool> gList1{false};
std::atomic<bool> gList2{false};
} // namespace

void QorObjSeqHitRectDisplay::setAll(bool on) {
    gList1 = on;
    gList2 = on;
}
void QorObjSeqHitRectDisplay::setList1(bool on) {
    gList1 = on;
}
void QorObjSeqHitRectDisplay::setList2(bool on) {
    gList2 = on;
}
bool QorObjSeqHitRectDisplay::isList1On() {
    return gList1;
}
bool QorObjSeqHitRectDisplay::isList2On() {
    return gList2;
}
