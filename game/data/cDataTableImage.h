#pragma once
// Read-only view of a table image linked into the program: a 20-byte header
// (record count, record size, offsets of the label index, the records and the
// string section), a label index of 16-byte nodes {label hash, left, right,
// record number} forming a binary search tree from node 0, the records and
// the strings. Every offset is checked against the image when it is set up.

#include <cstddef>
#include <cstdint>

class cDataTableImage {
public:
    static constexpr size_t kHeaderSize = 20;
    static constexpr size_t kNodeSize = 16;
    static constexpr uint32_t kNoNode = 0xFFFFFFFFu;

    // Turns the header's offsets into addresses; false (and an empty view) when
    // a section lies outside the image's bytes.
    bool setup(const uint8_t* image, size_t length);
    bool isValid() const { return mHeader != nullptr; }

    uint32_t size() const { return mCount; }
    uint32_t getRecordSize() const { return mRecordSize; }
    // The record with this number, or null past the end.
    const uint8_t* get(uint32_t index) const;
    // The record whose label has this name hash, or null.
    const uint8_t* getByLabelHash(uint32_t hash) const;
    // The record labelled with this text, or null.
    const uint8_t* findByName(const char* name) const;
    // The zero-terminated string at this offset of the string section, or null
    // when it does not end inside the image.
    const char* getString(uint32_t offset) const;

private:
    const uint8_t* mHeader = nullptr;
    const uint8_t* mLabelIndex = nullptr;
    const uint8_t* mRecords = nullptr;
    const uint8_t* mStrings = nullptr;
    size_t mStringsLength = 0;
    uint32_t mCount = 0;
    uint32_t mRecordSize = 0;
};
