#include "engine/graphics/QorGraCmd.h"

#include <cstdio>

namespace QorGraCmd {

Cmd::~Cmd() = default;

QorCmdBuffer::QorCmdBuffer(uint32_t capacity, uint32_t reservedBytes)
    : mData(new std::byte[capacity]), mCapacity(capacity),
      mReserved(reservedBytes < capacity ? reservedBytes : capacity) {}

QorCmdBuffer::~QorCmdBuffer() {
    // Records that were never executed still own whatever their fields hold.
    execute([](Cmd&) {});
}

void QorCmdBuffer::noteDropped(uint32_t code, uint32_t size) {
    // One line per buffer: a buffer that overflows drops every later record too.
    if (mDropped++ == 0)
        std::fprintf(stderr,
                     "graphics command %u (%u bytes) dropped: command buffer full or already executed (%u of "
                     "%u bytes used)\n",
                     code, size, mUsed, mCapacity);
}

} // namespace QorGraCmd
