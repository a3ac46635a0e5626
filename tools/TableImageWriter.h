#pragma once
// Writes compiled table blocks: records of one fixed size, an optional label
// per record (a balanced search tree over the label hashes) and a pool of
// zero-terminated strings, each pooled once.
//
// Two layouts. Script tables: a 32-byte header, the pool after n records of
// the full record size, strings pooled in call order. Data tables (the game's
// compiled tables): a 20-byte header, every record labelled, the pool starting
// right after the last record's field bytes (inside its tail padding), each
// string field pooled once in order of first use (record by record, field by
// field, whatever the order of the calls), the block padded to 16 bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TableImageWriter {
public:
    // Header words padded to this, so the index and the records stay aligned.
    static constexpr uint32_t kHeaderSize = 32;

    static constexpr uint32_t kDataHeaderSize = 20;
    static constexpr uint32_t kDataAlignment = 16;

    explicit TableImageWriter(uint32_t recordSize) : mRecordSize(recordSize) {}
    // The data-table layout for records of `fieldBytes` bytes of fields.
    static TableImageWriter forDataTable(uint32_t fieldBytes);

    bool isDataTable() const { return mDataTable; }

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
    // Pools the text and stores its pool offset (for data tables: when written).
    void putString(uint32_t record, uint32_t offset, const std::string& text);

    // The pool offset of the text, adding it when new (script tables only).
    uint32_t addString(const std::string& text);

    // The block; false when two records share a label hash, or in a data
    // table when a record has no label.
    bool write(std::vector<uint8_t>& block, std::string* error = nullptr) const;
    std::vector<uint8_t> write() const;

private:
    bool writeData(std::vector<uint8_t>& block, std::string* error) const;

    uint32_t mRecordSize;
    bool mDataTable = false;
    uint32_t mFieldBytes = 0;
    // Data tables: the string fields of each record by offset.
    std::vector<std::map<uint32_t, std::string>> mStringFields;
    std::vector<std::vector<uint8_t>> mRecords;
    std::vector<std::optional<uint32_t>> mLabels;
    std::string mPool;
    std::map<std::string, uint32_t> mPooled;
};
