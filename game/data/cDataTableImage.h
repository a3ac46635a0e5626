#pragma once
// Read-only view of a table image linked into the program: a 20-byte header
// (record count, record size, offsets of the label index, the records and the
// string section), a label index of 16-byte nodes {label hash, left, right,
// record number} forming a binary search tree from node 0, the records and
// the strings. Every offset is checked against the image when it is set up,
// and every string when it is read.

#include "engine/table/QorTableAccessor.h"

#include <cstddef>
#include <cstdint>

class cDataTableImage {
public:
    static constexpr size_t kHeaderSize = QorResTaskScriptScope::QorTableAccessor::kHeaderSize;
    static constexpr size_t kNodeSize = QorResTaskScriptScope::QorTableAccessor::kNodeSize;
    static constexpr uint32_t kNoNode = QorResTaskScriptScope::QorTableAccessor::kNoNode;

    // Turns the header's offsets into addresses; false (and an empty view) when
    // a section lies outside the image's bytes.
    bool setup(const uint8_t* image, size_t length);
    bool isValid() const { return mTable.isSet(); }

    uint32_t size() const { return mTable.size(); }
    uint32_t getRecordSize() const { return mTable.getRecordSize(); }
    // The record with this number, or null past the end.
    const uint8_t* get(uint32_t index) const;
    // The record whose label has this name hash, or null.
    const uint8_t* getByLabelHash(uint32_t hash) const;
    // The record labelled with this text, or null.
    const uint8_t* findByName(const char* name) const;
    // The zero-terminated string at this offset of the string section, or null
    // when it does not end inside the image.
    const char* getString(uint32_t offset) const;

    // Fields of a record at their offsets; a null record reads as zeros, so a
    // record number past the table reads like an all-zero record.
    static uint8_t readU8(const uint8_t* record, uint32_t offset);
    static uint32_t readU32(const uint8_t* record, uint32_t offset);
    static int32_t readS32(const uint8_t* record, uint32_t offset);
    static float readF32(const uint8_t* record, uint32_t offset);
    // The string a string field names; "" when it leaves the image.
    const char* readString(const uint8_t* record, uint32_t offset) const;

private:
    QorResTaskScriptScope::QorTableAccessor mTable;
};
