#pragma once
// Writes compiled table blocks: records of one fixed size, an optional label
// per record (a balanced search tree over the label hashes) and a pool of
// zero-terminated strings, each pooled once.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TableImageWriter {
public:
    // Header words padded to this, so the index and the records stay aligned.
    static constexpr uint32_t kHeaderSize = 32;

    explicit TableImageWriter(uint32_t recordSize) : mRecordSize(recordSize) {}

    uint32_t getRecordSize() const { return mRecordSize; }
    uint32_t size() const { return uint32_t(mRecords.size()); }

    // A new zero-filled record; its number.
    uint32_t addRecord(std::optional<uint32_t> labelHash = std::nullopt);
    // Labelled with the name hash of the text.
    uint32_t addRecord(const char* label);

    // Fields of a record; each must fit inside the record.
    void putU32(uint32_t record, uint32_t offset, uint32_t value);
    void putF32(uint32_t record, uint32_t offset, float value);
    void putBytes(uint32_t record, uint32_t offset, const void* bytes, uint32_t count);
    // Pools the text and stores its pool offset.
    void putString(uint32_t record, uint32_t offset, const std::string& text);

    // The pool offset of the text, adding it when new.
    uint32_t addString(const std::string& text);

    // The block; false when two records share a label hash.
    bool write(std::vector<uint8_t>& block, std::string* error = nullptr) const;
    std::vector<uint8_t> write() const;

private:
    uint32_t mRecordSize;
    std::vector<std::vector<uint8_t>> mRecords;
    std::vector<std::optional<uint32_t>> mLabels;
    std::string mPool;
    std::map<std::string, uint32_t> mPooled;
};
