#include "engine/graphics/QorGraCmd.h"

namespace QorGraCmd {

Cmd::~Cmd() = default;

QorCmdBuffer::QorCmdBuffer(uint32_t capacity, uint32_t closingRoom)
    : QorSharedBuffer(capacity + closingRoom), mRecordCapacity(capacity) {}

QorCmdBuffer::~QorCmdBuffer() {
    while (Cmd* record = nextCmd()) record->~Cmd();
}

Cmd* QorCmdBuffer::nextCmd() {
    if (mReadOffset >= mWriteOffset) return nullptr;
    Cmd* record = recordAt(mReadOffset);
    uint64_t next = alignRecordOffset(uint64_t(mReadOffset) + record->mSize);
    mReadOffset = static_cast<uint32_t>(next < mWriteOffset ? next : mWriteOffset);
    return record;
}

} // namespace QorGraCmd
