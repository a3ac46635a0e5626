#pragma once
// Graphics command records and the buffer they are recorded into. A record is
// written in place; the executing side runs it and then destroys it in place.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace QorGraCmd {

// Common head of every record: the virtual destructor, the back end's handler
// index and the record's size in bytes.
struct Cmd {
    Cmd(uint32_t code, uint32_t size) : mCode(code), mSize(size) {}
    virtual ~Cmd();

    uint32_t mCode;
    uint32_t mSize;
};

// Records start on 8-byte boundaries, so every record's fields are aligned.
inline constexpr size_t kRecordAlignment = 8;

constexpr size_t alignRecordSize(size_t size) {
    return (size + kRecordAlignment - 1) & ~(kRecordAlignment - 1);
}

// A command that closes a frame; buffers keep room for these so a full buffer
// never loses the end of its frame.
template <class T>
concept UsesReservedRoom = T::kUsesReservedRoom;

class QorCmdBuffer {
public:
    // reservedBytes of the capacity are kept for the closing commands.
    QorCmdBuffer(uint32_t capacity, uint32_t reservedBytes);
    ~QorCmdBuffer();
    QorCmdBuffer(const QorCmdBuffer&) = delete;
    QorCmdBuffer& operator=(const QorCmdBuffer&) = delete;

    uint32_t getCapacity() const { return mCapacity; }
    uint32_t getUsed() const { return mUsed; }
    uint32_t getReserved() const { return mReserved; }
    uint32_t getDroppedCount() const { return mDropped; }

    // Appends a copy of the command. An ordinary record is taken only when it
    // ends strictly before the reserved room; a closing record may use that
    // room and end exactly at the capacity. False when the record was dropped.
    template <class T> bool push(const T& cmd) {
        static_assert(std::is_base_of_v<Cmd, T>);
        static_assert(alignof(T) <= kRecordAlignment);
        constexpr uint32_t size = static_cast<uint32_t>(alignRecordSize(sizeof(T)));
        constexpr bool closing = UsesReservedRoom<T>;
        uint64_t end = static_cast<uint64_t>(mUsed) + size;
        bool fits = closing ? end <= mCapacity : end + mReserved < mCapacity;
        if (mClosed || !fits) {
            noteDropped(cmd.mCode, size);
            return false;
        }
        Cmd* record = new (mData.get() + mUsed) T(cmd);
        record->mSize = size;
        mUsed = static_cast<uint32_t>(end);
        if (closing) mReserved = mReserved > size ? mReserved - size : 0;
        return true;
    }

    // Runs every record in order and destroys it in place; afterwards the
    // buffer is empty and accepts no further records.
    template <class Fn> void execute(Fn&& run) {
        uint32_t offset = 0;
        while (offset < mUsed) {
            Cmd* record = recordAt(offset);
            offset += record->mSize;
            run(*record);
            record->~Cmd();
        }
        mUsed = 0;
        mClosed = true;
    }

    // Visits the recorded records without running them.
    template <class Fn> void forEach(Fn&& visit) const {
        for (uint32_t offset = 0; offset < mUsed;) {
            const Cmd* record = recordAt(offset);
            visit(*record, offset);
            offset += record->mSize;
        }
    }

private:
    Cmd* recordAt(uint32_t offset) const {
        return std::launder(reinterpret_cast<Cmd*>(mData.get() + offset));
    }
    void noteDropped(uint32_t code, uint32_t size);

    std::unique_ptr<std::byte[]> mData;
    uint32_t mCapacity;
    uint32_t mUsed = 0;
    uint32_t mReserved;
    uint32_t mDropped = 0;
    bool mClosed = false;
};

} // namespace QorGraCmd
