#pragma once
// The table block that model, material, skeleton and motion data are built
// from. A table at byte B of the data begins with three words: where its
// element 0 begins (relative to B), the element stride and the element count.
// An element that leads to a nested table holds that table's offset, again
// relative to B, in its first word.
//
//   QorSectionTable root = QorSectionTable::at(data, size, 0);
//   QorSectionTable meshes = root.getSection(0);   // absent: isValid() false
//   const uint8_t* record = meshes.getElement(i, 80);
//
// Everything is checked against the data's size: an element at or beyond the
// count, a table whose header leaves the data or an element whose first
// `need` bytes do not lie inside it give nothing.

#include "engine/core/QorLittleEndian.h"

#include <cstdint>

class QorSectionTable {
public:
    static constexpr uint32_t kHeaderSize = 12;

    QorSectionTable() = default;
    // Invalid when the header does not fit inside the data.
    static QorSectionTable at(const uint8_t* data, uint32_t size, uint64_t base) {
        QorSectionTable table;
        if (!data || !isInside(base, kHeaderSize, size)) return table;
        table.mData = data;
        table.mSize = size;
        table.mBase = uint32_t(base);
        return table;
    }

    bool isValid() const { return mData != nullptr; }
    uint32_t getBase() const { return mBase; }
    const uint8_t* getStart() const { return mData ? mData + mBase : nullptr; }
    uint32_t getCount() const { return mData ? loadLE32(mData + mBase + 8) : 0; }
    uint32_t getStride() const { return mData ? loadLE32(mData + mBase + 4) : 0; }
    // The count, but no more records of `need` bytes than the data can hold:
    // loops over the elements end there, never at a count read from the data
    // alone (a stride of 0 repeats one record any number of times).
    uint32_t getCountWithin(uint32_t need) const {
        const uint32_t count = getCount();
        return need == 0 || count < mSize / need ? count : mSize / need;
    }

    // Byte position of element i in the data, when it is below the count and
    // its first `need` bytes lie inside the data.
    bool findElement(uint32_t index, uint32_t need, uint64_t& position) const {
        if (index >= getCount()) return false;
        position = uint64_t(mBase) + loadLE32(mData + mBase) + uint64_t(index) * getStride();
        return isInside(position, need, mSize);
    }
    const uint8_t* getElement(uint32_t index, uint32_t need) const {
        uint64_t position = 0;
        return findElement(index, need, position) ? mData + position : nullptr;
    }
    // The table that element i leads to.
    QorSectionTable getSection(uint32_t index) const {
        const uint8_t* element = getElement(index, 4);
        return element ? at(mData, mSize, uint64_t(mBase) + loadLE32(element)) : QorSectionTable();
    }

private:
    const uint8_t* mData = nullptr;
    uint32_t mSize = 0;
    uint32_t mBase = 0;
};
