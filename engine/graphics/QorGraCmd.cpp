#include "engine/graphics/QorGraCmd.h"

#include "engine/platform/Platform.h"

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

void QorCmdBuffer::noteDropped(uint64_t size) {
    // One line per buffer: a frame that overflows drops many records at once.
    if (mDropped++ == 0)
        platform::debugPrint("graphics command buffer full: dropped a record of %llu bytes (%u of %u bytes "
                             "used); later drops of this buffer are only counted\n",
                             static_cast<unsigned long long>(size), mWriteOffset, mRecordCapacity);
}

} // namespace QorGraCmd
