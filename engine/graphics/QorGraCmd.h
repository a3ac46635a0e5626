#pragma once
// Graphics command records and the frame buffer they are recorded into. A
// record is constructed in place at the write offset; the executing side runs
// it and then destroys it in place.

#include "engine/core/QorSharedBuffer.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace QorGraCmd {

// Common head of every record: the virtual destructor, the back end's handler
// index and the record's byte length, payload included.
struct Cmd {
    Cmd(uint32_t code, uint32_t size) : mCode(code), mSize(size) {}
    Cmd(const Cmd&) = default;
    Cmd& operator=(const Cmd&) = delete;
    virtual ~Cmd();

    uint32_t mCode;
    uint32_t mSize;
};

// A payload may end anywhere, so every record starts on the next multiple of
// 8 behind the one before it and its fields stay aligned.
inline constexpr uint32_t kRecordAlignment = 8;

constexpr uint64_t alignRecordOffset(uint64_t offset) {
    return (offset + kRecordAlignment - 1) & ~uint64_t(kRecordAlignment - 1);
}

// Records that close a frame (end scene, flip) may use the room a buffer keeps
// behind its capacity, so a frame that filled its buffer still ends and presents.
template <class T>
concept ClosesFrame = requires {
    T::kClosesFrame;
}
&&T::kClosesFrame;

class QorCmdBuffer : public QorSharedBuffer {
public:
    using SPtr = QorTSharedPointer<QorCmdBuffer>;

    // `capacity` bytes for ordinary records, and `closingRoom` bytes more
    // behind them that only closing records may use.
    QorCmdBuffer(uint32_t capacity, uint32_t closingRoom);
    // Records never executed are destroyed here, dropping what they hold.
    ~QorCmdBuffer() override;

    uint32_t getRecordCapacity() const { return mRecordCapacity; }
    uint32_t getWriteOffset() const { return mWriteOffset; }
    uint32_t getReadOffset() const { return mReadOffset; }
    uint32_t getDroppedCount() const { return mDropped; }
    uint8_t* getWritePointer() const { return mData + mWriteOffset; }

    // Whether `size` bytes fit at the write offset: an ordinary record must end
    // strictly before the capacity; a closing record may fill the room behind it.
    bool fits(uint64_t size, bool closing) const {
        uint64_t end = uint64_t(mWriteOffset) + size;
        return end < mRecordCapacity || (closing && end <= getSize());
    }

    // Copies the record to the write offset with `payload` bytes of room behind
    // it, and sets its size to both. Null (and nothing written) when it does not fit.
    template <class T> T* place(const T& cmd, uint32_t payload = 0) {
        static_assert(std::is_base_of_v<Cmd, T>);
        static_assert(alignof(T) <= kRecordAlignment);
        uint64_t size = uint64_t(sizeof(T)) + payload;
        if (!fits(size, ClosesFrame<T>)) {
            noteDropped(size);
            return nullptr;
        }
        T* record = new (mData + mWriteOffset) T(cmd);
        record->mSize = static_cast<uint32_t>(size);
        uint64_t next = alignRecordOffset(uint64_t(mWriteOffset) + size);
        mWriteOffset = static_cast<uint32_t>(next < getSize() ? next : getSize());
        return record;
    }

    // The record at the read offset, with the read offset moved past it; null
    // once every record has been read.
    Cmd* nextCmd();

    // Visits the records not yet read, without running them.
    template <class Fn> void forEach(Fn&& visit) const {
        for (uint32_t offset = mReadOffset; offset < mWriteOffset;) {
            const Cmd* record = recordAt(offset);
            visit(*record, offset);
            offset = static_cast<uint32_t>(alignRecordOffset(uint64_t(offset) + record->mSize));
        }
    }

private:
    // Counts a record that did not fit; the first of the buffer is logged.
    void noteDropped(uint64_t size);
    Cmd* recordAt(uint32_t offset) const { return std::launder(reinterpret_cast<Cmd*>(mData + offset)); }

    uint32_t mRecordCapacity;
    uint32_t mWriteOffset = 0;
    uint32_t mReadOffset = 0;
    uint32_t mDropped = 0;
};

} // namespace QorGraCmd
